#pragma once
// A text appended to a web script's text as ZSizableComponent::ZconvertTextForJavaScript gives
// it; plain ASCII goes in as it is, in one pass and without a copy of the text.
#include "objects/ZSizableComponent.h"

#include <string>

inline void ZappendTextForJavaScript(std::string& out, const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    size_t length = 0;
    for (unsigned char c; (c = (unsigned char) bytes[length]) != 0; ++length)
        if (c < 0x20 || c >= 0x80 || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>')
        {
            const juce::String escaped = ZSizableComponent::ZconvertTextForJavaScript(text);
            out.append(escaped.toRawUTF8(), escaped.getNumBytesAsUTF8());
            return;
        }
    out.append(bytes, length);
}

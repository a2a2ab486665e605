// The two escapers of the web files over any text: the output stays inside its literal (a
// double-quoted script string, HTML text or a double-quoted attribute) and means exactly
// the input.
#include "core/ZInputText.h"
#include "objects/ZSizableComponent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool zisHex(juce::juce_wchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads the escaped text as a script string body would be read; false when any character
// could end the string, the script block or the line.
bool zreadScriptString(const juce::String& escaped, juce::String& meaning)
{
    auto p = escaped.getCharPointer();
    while (!p.isEmpty())
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c == '"' || c == '<' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c < 0x20)
            return false;
        if (c != '\\')
        {
            meaning << juce::String::charToString(c);
            continue;
        }
        const juce::juce_wchar e = p.getAndAdvance();
        int digits = e == 'x' ? 2 : e == 'u' ? 4 : 0;
        if (digits > 0)
        {
            juce::String hex;
            for (; digits > 0; --digits)
            {
                const juce::juce_wchar h = p.getAndAdvance();
                if (!zisHex(h))
                    return false;
                hex << juce::String::charToString(h);
            }
            meaning << juce::String::charToString((juce::juce_wchar) hex.getHexValue32());
        }
        else if (e == 'n')
            meaning << "\n";
        else if (e == 'r')
            meaning << "\r";
        else if (e == '\\' || e == '"' || e == '\'')
            meaning << juce::String::charToString(e);
        else
            return false;
    }
    return true;
}

// Reads the escaped text as HTML text would be read; false on any markup character or an
// ampersand that starts no entity of the escaper.
bool zreadHTML(const juce::String& escaped, juce::String& meaning)
{
    static const char* const entities[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (int i = 0; i < escaped.length();)
    {
        const juce::juce_wchar c = escaped[i];
        if (c == '<' || c == '>' || c == '"' || c == '\'')
            return false;
        if (c != '&')
        {
            meaning << juce::String::charToString(c);
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& entity : entities)
            if (escaped.substring(i).startsWith(entity[0]))
            {
                meaning << entity[1];
                i += (int) strlen(entity[0]);
                known = true;
                break;
            }
        if (!known)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::String text = ZInputText::ZdecodeText(data, size);

    juce::String script;
    if (!zreadScriptString(ZSizableComponent::ZconvertTextForJavaScript(text), script) || script != text)
        std::abort();

    juce::String html;
    if (!zreadHTML(ZSizableComponent::ZconvertTextForHTML(text), html) || html != text)
        std::abort();
    return 0;
}

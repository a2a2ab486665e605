// The two escapers of the web files over any text: the output stays inside its literal (a
// double-quoted script string, HTML text or a double-quoted attribute) and means exactly
// the input.
#include "core/ZInputText.h"
#include "objects/ZSizableComponent.h"
#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_web_escapers_fuzzer(const uint8_t* data, size_t size)
{
    const juce::String text = ZInputText::ZdecodeText(data, size);

    juce::String script;
    if (!zfuzzweb::readScriptString(ZSizableComponent::ZconvertTextForJavaScript(text), "\"", script) || script != text)
        std::abort();

    juce::String html;
    if (!zfuzzweb::readHTML(ZSizableComponent::ZconvertTextForHTML(text), "\"'", html) || html != text)
        std::abort();
    return 0;
}

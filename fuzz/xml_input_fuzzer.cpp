// Arbitrary bytes through the safe text decoder and XML parser; the parser keeping the content of
// repeated PRESET elements must give the plain parse's tree once that content is made.
#include "core/ZInputText.h"
#include "core/ZXMLParser.h"

#include <cstdlib>

extern "C" int zfuzz_xml_input_fuzzer(const uint8_t* data, size_t size)
{
    juce::String error;
    auto root = ZInputText::ZparseXMLBytes(data, size, &error);
    if (root != nullptr)
        (void) root->toString();

    const auto* text = reinterpret_cast<const char*>(data);
    juce::String plainError, keptError;
    auto plain = ZXMLParser::Zparse(text, size, ZInputText::C_maxXMLDepth, plainError);
    ZXMLKeptContent kept("PRESET");
    auto keeping = ZXMLParser::Zparse(text, size, ZInputText::C_maxXMLDepth, keptError, {}, 0, &kept);
    if ((plain == nullptr) != (keeping == nullptr))
        std::abort();
    if (keeping != nullptr)
    {
        kept.Zmake(*keeping, {});
        if (!kept.ZisEmpty() || keeping->toString() != plain->toString())
            std::abort();
    }
    return 0;
}

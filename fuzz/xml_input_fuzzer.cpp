// Arbitrary bytes through the safe text decoder and XML parser.
#include "core/ZInputText.h"

extern "C" int zfuzz_xml_input_fuzzer(const uint8_t* data, size_t size)
{
    juce::String error;
    auto root = ZInputText::ZparseXMLBytes(data, size, &error);
    if (root != nullptr)
        (void) root->toString();
    return 0;
}

// Reads the header of arbitrary file contents.
#include <cstddef>
#include <cstdint>

#include <juce_core/juce_core.h>

#include "core/ZXMLUtility.h"

extern "C" int zfuzz_xml_header_fuzzer(const uint8_t* data, size_t size)
{
    // Named once per process from the clock; later runs overwrite the same file.
    static const juce::File file =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("xml_header_fuzzer_" + juce::String(juce::Time::currentTimeMillis()))
            .withFileExtension("xml");
    // Built after file, so destroyed before it at exit, while the path is still usable.
    static struct Cleanup
    {
        ~Cleanup() { file.deleteFile(); }
    } cleanup;
    // Without the write, an earlier input would be read.
    if (!file.replaceWithData(data, size))
        return 0;
    juce::String app, version;
    ZorvanOemID oem = 0;
    ZXMLUtility::ZretrieverZorvanXMLType(file, app, version, oem);
    return 0;
}

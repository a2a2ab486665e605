// FIR coefficient, AEC configuration and whole-file loaders over arbitrary file contents.
#include "core/ZUtility.h"

#include <cstddef>
#include <cstdint>

// Runs three loaders in turn over one temporary file holding the input; their results are ignored,
// so only a crash shows.
extern "C" int zfuzz_fir_aec_loader_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File work =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("fir_aec_fuzzer", "", false);
    work.createDirectory();
    const auto file = work.getChildFile("input.txt");
    file.replaceWithData(data, size);

    juce::MemoryBlock block;
    juce::String error;
    // The first byte doubles as the limit, 0 to 255: a file starting with "A" gets 65, an empty
    // one 64.
    const int maxTaps = size > 0 ? data[0] : 64;
    ZUtility::ZloadFIRCoefficientFromFile(file, block, maxTaps, error);
    ZUtility::ZloadAECADIConfigFromFile(file, block, error);

    std::unique_ptr<unsigned char[]> bytes;
    unsigned int length = 0;
    ZUtility::ZloadDataFromFile(file.getFullPathName(), bytes, length);
    return 0;
}

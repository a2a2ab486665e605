// ZIP helpers over arbitrary bytes held in memory and in a file.
#include "core/ZUtility.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_zip_fuzzer(const uint8_t* data, size_t size)
{
    ZUtility::ZisZipData(data, size);

    // Both unzip calls share this block, so the second starts with whatever the first left in it.
    juce::MemoryBlock block;
    ZUtility::ZunzipMemoryToMemory(data, size, block);
    ZUtility::ZunzipIndividualFileMemoryToMemory(data, size, "a.txt", block);

    // The folder is chosen once per process and reused by later runs.
    static const juce::File work =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zip_fuzzer", "", false);
    work.createDirectory();
    const auto archive = work.getChildFile("input.zip");
    archive.replaceWithData(data, size);
    ZUtility::ZgetZipFileNamesFilteredSystemFiles(archive);

    const auto target = work.getChildFile("out");
    // Entries left by an interrupted run must not mix with this input's.
    target.deleteRecursively();
    target.createDirectory();
    ZUtility::ZunzipBinaryData(data, size, target);
    target.deleteRecursively();
    return 0;
}

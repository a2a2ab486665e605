// Any bytes as a finished download: a firmware file kept whole or unpacked from an archive, and a
// design template archive. Only the expected names may enter the cache folder, and only when the
// whole check passed; the staged file never stays. A design that arrived has its signature read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <juce_core/juce_core.h>

#include "core/ZDownloadCheck.h"
#include "core/ZUtility.h"

namespace
{
juce::StringArray zcontents(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*",
                                                  juce::File::FollowSymlinks::no))
        names.add(file.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}
} // namespace

extern "C" int zfuzz_cache_download_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                       .getChildFile("cache_download_fuzzer_" + juce::String(juce::Time::currentTimeMillis()));
    static struct Cleanup
    {
        ~Cleanup() { root.deleteRecursively(); }
    } cleanup;
    if (size > 1024 * 1024)
        return 0;
    const juce::File cache = root.getChildFile("Cache");
    cache.deleteRecursively();
    if (!cache.createDirectory().wasOk())
        return 0;
    const juce::File staged = cache.getChildFile(".fw.bin.download");

    for (int round = 0; round < 3; ++round)
    {
        if (!staged.replaceWithData(data, size))
            return 0;
        bool accepted = false;
        juce::StringArray allowed;
        if (round < 2)
        {
            accepted = ZDownloadCheck::ZacceptFirmware(staged, cache, "fw.bin", round == 1);
            allowed.add("fw.bin");
        }
        else
        {
            accepted = ZDownloadCheck::ZacceptTemplate(staged, cache, "t.sxml", "t.png");
            allowed.addArray({"t.png", "t.sxml"});
        }
        const auto names = zcontents(cache);
        if (staged.exists() || (accepted && names != allowed) || (!accepted && !names.isEmpty()))
            std::abort();
        if (accepted && round == 2)
            (void) ZUtility::ZvalidateFileSignature(cache.getChildFile("t.sxml"));
        cache.deleteRecursively();
        cache.createDirectory();
    }
    (void) ZDownloadCheck::ZisZipIntact(data, size);
    return 0;
}

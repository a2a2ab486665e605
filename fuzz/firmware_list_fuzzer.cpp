// Loads arbitrary contents as the firmware list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <juce_core/juce_core.h>

#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZDownloadCheck.h"

// Loads the input as a firmware list and walks the entries found for each boot ID, aborting if one
// breaks the cache folder or address rule. The folder is made once per process and reused, with
// the list file replaced on each run.
extern "C" int zfuzz_firmware_list_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("firmware_list_fuzzer_" + juce::String(juce::Time::currentTimeMillis()));
    static const bool created = folder.getChildFile("FirmwareCache").createDirectory().wasOk();
    (void) created;
    // Declared after folder, so it is destroyed first at exit, while the path it deletes is still
    // valid.
    static struct Cleanup
    {
        ~Cleanup() { folder.deleteRecursively(); }
    } cleanup;
    const auto file = folder.getChildFile("FirmwareVersion.xml");
    if (!file.replaceWithData(data, size))
        return 0;

    ZDeviceFirmwareInfo list;
    juce::String version;
    list.ZloadFromFile(file, folder.getFullPathName(), version);
    for (auto bootID : list.bootIDs)
        if (auto* versions = list.ZfindFirmwareList(static_cast<short>(bootID)))
            for (auto* desc : *versions)
            {
                (void) ZDeviceFirmwareInfo::ZhashText(desc->descName);
                // Cache files stay directly inside the cache folder; addresses are HTTPS or dropped.
                const juce::File cacheFile(desc->cacheFile);
                // Only the direct parent counts: FirmwareCache/a.bin passes,
                // FirmwareCache/sub/a.bin aborts. An empty address passes.
                if (cacheFile.getParentDirectory() != folder.getChildFile("FirmwareCache") ||
                    (desc->url.isNotEmpty() && !ZDownloadCheck::ZisDownloadAddress(desc->url)))
                    std::abort();
            }
    return 0;
}

// Loads arbitrary contents as the design template list and queries it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <juce_core/juce_core.h>

#include "core/ZDSPDesignInfo.h"
#include "core/ZDownloadCheck.h"

// Writes the input to a list file in a temporary folder kept for the whole process, loads it as a
// design list and runs two look-ups on it. Each loaded design must then have both cache files
// directly in the cache folder, and a download address that is empty or accepted by
// ZisDownloadAddress; otherwise the process aborts.
extern "C" int zfuzz_template_list_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("template_list_fuzzer_" + juce::String(juce::Time::currentTimeMillis()));
    static const bool created = folder.getChildFile("DSPDesignTemplate").createDirectory().wasOk();
    (void) created;
    // Constructed after folder, so destroyed before it: the path is still valid when the
    // destructor runs at normal exit. An abort skips it.
    static struct Cleanup
    {
        ~Cleanup() { folder.deleteRecursively(); }
    } cleanup;
    const auto file = folder.getChildFile("DSPTemplateList.xml");
    if (!file.replaceWithData(data, size))
        return 0;

    ZDSPDesignInfo list;
    juce::String version;
    list.ZloadFromFile(file, folder.getFullPathName(), version);
    juce::Array<ZDSPDesignDesc*> found;
    list.ZfindDesigns("A", found);
    list.ZhasDesign("");
    // Cache files stay directly inside the cache folder; addresses are HTTPS or dropped.
    const juce::File cacheFolder = folder.getChildFile("DSPDesignTemplate");
    for (auto* design : list.designs)
        if (juce::File(design->designCacheFile).getParentDirectory() != cacheFolder ||
            juce::File(design->imageCacheFile).getParentDirectory() != cacheFolder ||
            (design->downloadURL.isNotEmpty() && !ZDownloadCheck::ZisDownloadAddress(design->downloadURL)))
            std::abort();
    return 0;
}

#pragma once
// The list of downloadable DSP design templates (DSPTemplateList.xml in the data folder).
#include <juce_core/juce_core.h>

#include <cstdint>

// One design template. The preview picture is kept as its encoded file bytes (PNG, JPEG or GIF);
// the user interface decodes it.
class ZDSPDesignDesc
{
public:
    // Loads the preview picture from imageCacheFile, or the built-in placeholder (also for a file
    // larger than C_maxImageFileSize).
    void ZloadImageDataFromFile();
    // Deletes the cached design and picture files (not while downloading).
    void ZclearCacheFiles();

    juce::String name;
    juce::String description;
    juce::String designCacheFile;
    juce::String imageCacheFile;
    juce::String downloadURL;
    juce::String supportedModels; // "(model)(model)..."
    bool cached = false;
    bool downloading = false;
    int32_t index = 0;
    bool imageLoaded = false;
    juce::MemoryBlock image;

    // The built-in placeholder picture "TemplateNotLoaded_png".
    static juce::MemoryBlock ZgetPlaceholderImage();

    static constexpr juce::int64 C_maxImageFileSize = 16 * 1024 * 1024;
};

class ZDSPDesignInfo
{
public:
    ZDSPDesignInfo() = default;
    ~ZDSPDesignInfo();
    ZDSPDesignInfo(const ZDSPDesignInfo&) = delete;
    ZDSPDesignInfo& operator=(const ZDSPDesignInfo&) = delete;

    // Reloads the downloaded list from the data folder's DSPTemplateList.xml.
    static void ZloadDesignListFromFile(const juce::String& dataFolder);
    // Empties result and fills it with the downloaded templates supporting model (all when model is empty).
    static void ZgetAllDesignDescription(const juce::String& model, juce::Array<ZDSPDesignDesc*>& result);
    static bool ZhasDesignDescription(const juce::String& model);

    // The downloaded list and its DESIGN_TEMPLATE_VERSION.
    static ZDSPDesignInfo C_downloaded;
    juce::String listVersion;

    // Rebuilds this list from a list file; the cache paths lie below dataFolder.
    // False (list empty) when the file is missing, a folder or has no document element.
    bool ZloadFromFile(const juce::File& listFile, const juce::String& dataFolder, juce::String& listVersion);
    bool ZloadFromText(const juce::String& xmlText, const juce::String& dataFolder, juce::String& listVersion);
    void ZfindDesigns(const juce::String& model, juce::Array<ZDSPDesignDesc*>& result);
    bool ZhasDesign(const juce::String& model);
    void ZcleanupList();

    juce::CriticalSection listLock;
    juce::OwnedArray<ZDSPDesignDesc> designs;

    static const char* const C_listFileName;    // "DSPTemplateList.xml"
    static const char* const C_cacheFolderName; // "DSPDesignTemplate"
};

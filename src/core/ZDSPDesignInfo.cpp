/*
 * Turns the XML list of design templates into ZDSPDesignDesc objects, matches each with its files
 * in the cache folder, and answers which templates fit a model. The static functions work on the
 * one shared list C_downloaded and leave the work to the member functions. Loading, searching and
 * clearing hold listLock, which the same thread may take again, so the nested calls do not block.
 * A load empties the list first, so a failed one leaves no old entries.
 */
#include "core/ZDSPDesignInfo.h"
#include "core/ZInputText.h"

#include "BinaryData.h"
#include "core/ZDownloadCheck.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"

#include <unordered_set>

ZDSPDesignInfo ZDSPDesignInfo::C_downloaded;
const char* const ZDSPDesignInfo::C_listFileName = "DSPTemplateList.xml";
const char* const ZDSPDesignInfo::C_cacheFolderName = "DSPDesignTemplate";

namespace
{
// PNG and JPEG are the picture formats the user interface decodes (ZImageDecoder).
bool zlooksLikeImage(const juce::MemoryBlock& data)
{
    // The size is tested before the bytes in both checks, so an empty or very short block gives
    // false without a read past its end.
    const auto* bytes = static_cast<const unsigned char*>(data.getData());
    const auto size = data.getSize();
    const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
    return png || jpeg;
}
} // namespace

juce::MemoryBlock ZDSPDesignDesc::ZgetPlaceholderImage()
{
    int size = 0;
    const char* data = BinaryData::getNamedResource("TemplateNotLoaded_png", size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::MemoryBlock(data, static_cast<size_t>(size));
}

void ZDSPDesignDesc::ZloadImageDataFromFile()
{
    // Once imageLoaded is set, the file is not read again until ZclearCacheFiles resets the flag.
    if (imageLoaded)
        return;

    const juce::File file = imageCacheFile.isNotEmpty() ? juce::File(imageCacheFile) : juce::File();
    if (imageCacheFile.isNotEmpty() && file.existsAsFile() && file.getSize() <= C_maxImageFileSize)
    {
        juce::MemoryBlock data;
        if (file.loadFileAsData(data))
        {
            // Bytes of neither format leave image empty but still count as loaded, so the file is
            // not read again on each call. The placeholder is for a file that is absent, too large
            // or unreadable.
            if (zlooksLikeImage(data))
                image = std::move(data);
            else
                image.reset();
            imageLoaded = true;
            return;
        }
    }
    image = ZgetPlaceholderImage();
    // The flag stays false with the placeholder, so a later call tries the file again once it is
    // there.
    imageLoaded = false;
}

void ZDSPDesignDesc::ZclearCacheFiles()
{
    if (downloading)
        return;

    if (designCacheFile.isNotEmpty() && juce::File(designCacheFile).existsAsFile())
        juce::File(designCacheFile).deleteFile();
    cached = false;
    if (imageCacheFile.isNotEmpty() && juce::File(imageCacheFile).existsAsFile())
        juce::File(imageCacheFile).deleteFile();
    // Resetting the flag along with the bytes lets the next ZloadImageDataFromFile run; with the
    // file gone it falls back to the placeholder.
    imageLoaded = false;
    image.reset();
}

ZDSPDesignInfo::~ZDSPDesignInfo()
{
    ZcleanupList();
}

void ZDSPDesignInfo::ZcleanupList()
{
    const juce::ScopedLock lock(listLock);
    // The array owns its entries, so this deletes them, and pointers handed out earlier by
    // ZfindDesigns must not be used afterwards.
    designs.clear();
}

bool ZDSPDesignInfo::ZloadFromFile(const juce::File& listFile, const juce::String& dataFolder,
                                   juce::String& listVersion)
{
    const juce::ScopedLock lock(listLock);
    ZcleanupList();
    juce::String text;
    if (!ZInputText::ZreadTextFile(listFile, text) || !ZloadFromText(text, dataFolder, listVersion))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPDesignInfo::ZloadDesignListFromFile: File not found");
        return false;
    }
    return true;
}

bool ZDSPDesignInfo::ZloadFromText(const juce::String& xmlText, const juce::String& dataFolder,
                                   juce::String& listVersion)
{
    const juce::ScopedLock lock(listLock);
    ZcleanupList();

    const auto root = ZXMLUtility::ZparseXMLText(xmlText);
    if (root == nullptr)
        return false;

    const juce::String cacheFolder = dataFolder + "/" + C_cacheFolderName + "/";
    // The cache folder is read once; an entry's files are looked up by name.
    std::unordered_set<juce::String> cachedNames;
    // A relative cacheFolder is not walked; the name set then stays empty and the entries count as
    // not cached.
    if (juce::File::isAbsolutePath(cacheFolder))
        for (const auto& entry : juce::RangedDirectoryIterator(juce::File(cacheFolder), false, "*", juce::File::findFiles))
            cachedNames.insert(entry.getFile().getFileName());
    const juce::MemoryBlock placeholder = ZDSPDesignDesc::ZgetPlaceholderImage();
    int32_t runningIndex = 0;
    for (auto* list : root->getChildIterator())
    {
        if (!list->getTagName().equalsIgnoreCase("DESIGN_LIST"))
            continue;

        // Several DESIGN_LIST elements add to the same list, and the version of the last one
        // stays. Text that does not parse has returned above with listVersion untouched.
        listVersion = list->getStringAttribute("DESIGN_TEMPLATE_VERSION");
        for (auto* design : list->getChildIterator())
        {
            if (!design->getTagName().equalsIgnoreCase("DESIGN"))
                continue;

            const auto designName = design->getStringAttribute("DESIGN_CACHE_LOCATION");
            const auto imageName = design->getStringAttribute("IMAGE_CACHE_LOCATION");
            // A downloaded list may only name files directly inside the cache folder.
            if (!ZUtility::ZisCacheFileName(designName) || !ZUtility::ZisCacheFileName(imageName))
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZDSPDesignInfo::ZloadDesignListFromFile: Invalid cache location NAME=\"" +
                                              design->getStringAttribute("NAME") + "\"");
                continue;
            }

            auto desc = std::make_unique<ZDSPDesignDesc>();
            desc->name = design->getStringAttribute("NAME");
            desc->description = design->getStringAttribute("DESC");
            desc->designCacheFile = cacheFolder + designName;
            desc->imageCacheFile = cacheFolder + imageName;
            desc->downloadURL = design->getStringAttribute("DESIGN_DOWNLOAD_URL");
            // Only an HTTPS address is kept; another one is dropped.
            if (!ZDownloadCheck::ZisDownloadAddress(desc->downloadURL))
                desc->downloadURL = {};
            desc->supportedModels = design->getStringAttribute("SUPPORTED_MODEL");
            const bool imageCached = cachedNames.count(imageName) != 0;
            // Both files must be present: with the picture alone, the picture is loaded but cached
            // stays false.
            desc->cached = imageCached && cachedNames.count(designName) != 0;
            desc->downloading = false;
            if (imageCached)
                desc->ZloadImageDataFromFile();
            else
                desc->image = placeholder;
            // Rejected entries take no number, so index equals the position in designs: of three
            // entries with a bad second one, the others get 0 and 1.
            desc->index = runningIndex++;
            designs.add(std::move(desc));
        }
    }
    return true;
}

void ZDSPDesignInfo::ZfindDesigns(const juce::String& model, juce::Array<ZDSPDesignDesc*>& result)
{
    const juce::ScopedLock lock(listLock);
    result.clear();
    result.minimiseStorageOverheads();
    // The brackets make this a whole-name match: model "M8" is found in "(M8)(M16)", while "M1" is
    // not, as "(M1)" does not occur there.
    const juce::String key = "(" + model + ")";
    for (auto* design : designs)
        if (model.isEmpty() || design->supportedModels.contains(key))
            result.add(design);
}

bool ZDSPDesignInfo::ZhasDesign(const juce::String& model)
{
    const juce::ScopedLock lock(listLock);
    const juce::String key = "(" + model + ")";
    for (auto* design : designs)
        if (model.isEmpty() || design->supportedModels.contains(key))
            return true;
    return false;
}

void ZDSPDesignInfo::ZloadDesignListFromFile(const juce::String& dataFolder)
{
    // The shared listVersion is passed as the output reference, so a successful load updates it in
    // place.
    C_downloaded.ZloadFromFile(juce::File(dataFolder + "/" + C_listFileName), dataFolder, C_downloaded.listVersion);
}

void ZDSPDesignInfo::ZgetAllDesignDescription(const juce::String& model, juce::Array<ZDSPDesignDesc*>& result)
{
    C_downloaded.ZfindDesigns(model, result);
}

bool ZDSPDesignInfo::ZhasDesignDescription(const juce::String& model)
{
    return C_downloaded.ZhasDesign(model);
}

#include "core/ZDownloadCheck.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"

#include <vector>

namespace
{
// The unpacked file of a plain name directly in folder, or an invalid file.
juce::File ztopFile(const juce::File& folder, const juce::String& name)
{
    if (!ZUtility::ZisCacheFileName(name))
        return {};
    const juce::File file = folder.getChildFile(name);
    return file.existsAsFile() && !file.isSymbolicLink() && file.getParentDirectory() == folder ? file : juce::File();
}

// Unpacks an intact staged archive into a fresh staging folder beside the cache folder, moves the
// named top-level files into the cache folder when all of them are there, and removes the staging.
bool zunpackNamed(const juce::File& staged, const juce::File& cacheFolder, const juce::StringArray& names)
{
    if (!staged.existsAsFile() || staged.getSize() <= 0 || staged.getSize() > ZDownloadCheck::C_maxStagedSize ||
        !cacheFolder.createDirectory().wasOk())
        return false;
    const juce::File unpacked = cacheFolder.getNonexistentChildFile(".unpack", ".download", false);
    bool ok = false;
    {
        const juce::MemoryMappedFile mapped(staged, juce::MemoryMappedFile::readOnly);
        // The unpacker checks every entry against its recorded CRC-32 and size.
        ok = mapped.getData() != nullptr && unpacked.createDirectory().wasOk() &&
             ZUtility::ZunzipBinaryData(mapped.getData(), mapped.getSize(), unpacked);
    }
    juce::Array<juce::File> found;
    for (const auto& name : names)
    {
        found.add(ok ? ztopFile(unpacked, name) : juce::File());
        ok = ok && found.getLast() != juce::File();
    }
    for (int i = 0; ok && i < names.size(); ++i)
        ok = found[i].replaceFileIn(cacheFolder.getChildFile(names[i]));
    unpacked.deleteRecursively();
    return ok;
}
} // namespace

bool ZDownloadCheck::ZisDownloadAddress(const juce::String& url)
{
    if (!url.startsWithIgnoreCase("https://"))
        return false;
    const juce::String host = url.substring(8).upToFirstOccurrenceOf("/", false, false);
    return host.isNotEmpty() && !host.containsAnyOf(" \t\r\n\\");
}

juce::File ZDownloadCheck::ZgetStagingFile(const juce::File& cacheFile)
{
    return cacheFile.getSiblingFile("." + cacheFile.getFileName() + ".download");
}

bool ZDownloadCheck::ZisZipIntact(const void* bytes, size_t size, juce::int64 maxEntrySize)
{
    return ZUtility::ZisZipIntact(bytes, size, maxEntrySize);
}

bool ZDownloadCheck::ZacceptFirmware(const juce::File& staged, const juce::File& cacheFolder,
                                     const juce::String& fileName, bool unzip)
{
    bool ok = false;
    if (unzip)
        ok = zunpackNamed(staged, cacheFolder, {fileName});
    else if (ZUtility::ZisCacheFileName(fileName) && staged.existsAsFile() && staged.getSize() > 0 &&
             staged.getSize() <= C_maxStagedSize && cacheFolder.createDirectory().wasOk())
    {
        {
            const juce::MemoryMappedFile mapped(staged, juce::MemoryMappedFile::readOnly);
            const bool zip = mapped.getData() != nullptr && ZUtility::ZisZipData(mapped.getData(), mapped.getSize());
            ok = mapped.getData() != nullptr &&
                 (zip || fileName.endsWithIgnoreCase(".zip")
                      ? ZisZipIntact(mapped.getData(), mapped.getSize())
                      : true);
        }
        ok = ok && staged.moveFileTo(cacheFolder.getChildFile(fileName));
    }
    staged.deleteFile();
    return ok;
}

bool ZDownloadCheck::ZacceptTemplate(const juce::File& staged, const juce::File& cacheFolder,
                                     const juce::String& designName, const juce::String& imageName)
{
    const bool ok = designName != imageName && zunpackNamed(staged, cacheFolder, {designName, imageName});
    staged.deleteFile();
    return ok;
}

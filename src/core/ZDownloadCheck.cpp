#include "core/ZDownloadCheck.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"

#include <vector>

namespace
{
juce::uint32 zle32(const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

int zle16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

struct ZRecordedEntry
{
    juce::String name;
    juce::uint32 crc = 0;
    juce::int64 size = 0;
};

// The central directory as recorded: the last end record, then its entries one after another,
// each with its signature. False when any of it is missing or runs past the bytes.
bool zreadCentralDirectory(const unsigned char* bytes, size_t size, std::vector<ZRecordedEntry>& entries)
{
    if (size < 22)
        return false;
    size_t end = size - 22;
    const size_t lowest = end > 65535 ? end - 65535 : 0;
    for (;; --end)
    {
        if (zle32(bytes + end) == 0x06054b50u)
            break;
        if (end == lowest)
            return false;
    }
    const int count = zle16(bytes + end + 10);
    size_t pos = zle32(bytes + end + 16);
    for (int i = 0; i < count; ++i)
    {
        if (pos > end || end - pos < 46 || zle32(bytes + pos) != 0x02014b50u)
            return false;
        const size_t nameLength = (size_t) zle16(bytes + pos + 28);
        const size_t more = nameLength + (size_t) zle16(bytes + pos + 30) + (size_t) zle16(bytes + pos + 32);
        if (end - pos - 46 < more)
            return false;
        ZRecordedEntry entry;
        entry.crc = zle32(bytes + pos + 16);
        entry.size = (juce::int64) zle32(bytes + pos + 24);
        entry.name = juce::String::fromUTF8((const char*) bytes + pos + 46, (int) nameLength);
        entries.push_back(entry);
        pos += 46 + more;
    }
    return true;
}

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
        ok = mapped.getData() != nullptr &&
             ZDownloadCheck::ZisZipIntact(mapped.getData(), mapped.getSize()) &&
             unpacked.createDirectory().wasOk() &&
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
    if (bytes == nullptr || !ZUtility::ZisZipData(bytes, size))
        return false;
    std::vector<ZRecordedEntry> recorded;
    if (!zreadCentralDirectory(static_cast<const unsigned char*>(bytes), size, recorded) || recorded.empty())
        return false;
    try
    {
        juce::MemoryInputStream stream(bytes, size, false);
        juce::ZipFile zip(stream);
        if ((size_t) zip.getNumEntries() != recorded.size())
            return false;
        juce::HeapBlock<unsigned char> chunk(65536);
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto& want = recorded[(size_t) i];
            const auto* entry = zip.getEntry(i);
            if (entry == nullptr || entry->filename != want.name || !ZInputText::ZisValidText(entry->filename) ||
                want.size > maxEntrySize)
                return false;
            std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(i));
            if (in == nullptr)
                return false;
            juce::uint32 crc = 0xFFFFFFFFu;
            juce::int64 total = 0;
            for (;;)
            {
                const int got = in->read(chunk.get(), 65536);
                if (got <= 0)
                    break;
                total += got;
                if (total > want.size)
                    return false;
                crc = ZUtility::ZcalculateCRC32(crc, chunk.get(), got);
            }
            if (total != want.size || (crc ^ 0xFFFFFFFFu) != want.crc)
                return false;
        }
        return true;
    }
    catch (...)
    {
        return false;
    }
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

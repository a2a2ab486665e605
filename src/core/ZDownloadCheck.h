#pragma once
// What a downloaded file must pass before it enters a download cache: its address is HTTPS, the
// body was stored whole, a ZIP archive opens and every entry matches its CRC-32, and only the
// expected names move into the cache folder (from an archive: unpacked all or nothing into a
// staging folder first). A refused download leaves the cache as it was.
#include <juce_core/juce_core.h>

class ZDownloadCheck
{
public:
    ZDownloadCheck() = delete;

    // An address a download may go to: "https://" and a host.
    static bool ZisDownloadAddress(const juce::String& url);
    // Where the download of a cache file waits until it is checked: beside the cache file, under
    // a name no list can give (".download" files are never cache names the program uses).
    static juce::File ZgetStagingFile(const juce::File& cacheFile);
    // True when the bytes are a ZIP archive whose every entry unpacks to its recorded CRC-32
    // and size (at most maxEntrySize bytes each).
    static bool ZisZipIntact(const void* bytes, size_t size, juce::int64 maxEntrySize = 512 * 1024 * 1024);

    // A firmware download: the staged file becomes cacheFolder/fileName. With unzip the staged
    // archive is unpacked and only its top-level fileName moves in; otherwise the staged file
    // itself, which must be an intact ZIP when it is one or its name ends ".zip". The staged file
    // is always removed. True when the cache file is in place.
    static bool ZacceptFirmware(const juce::File& staged, const juce::File& cacheFolder, const juce::String& fileName,
                                bool unzip);
    // A design template download: an archive holding both names at its top; only those two move
    // into the cache folder. The staged file is always removed.
    static bool ZacceptTemplate(const juce::File& staged, const juce::File& cacheFolder, const juce::String& designName,
                                const juce::String& imageName);

    static constexpr juce::int64 C_maxStagedSize = 256 * 1024 * 1024;
};

#pragma once
// File, digest and dump helpers shared by the compiled configuration images.
#include <juce_core/juce_core.h>

#include <functional>

class ZImageFile
{
public:
    ZImageFile() = delete;

    // Largest cache file read whole (the biggest image is a 1 MiB netlist plus its sections;
    // schematic texts may be larger).
    static constexpr juce::int64 C_maxCacheFileSize = 256 * 1024 * 1024;

    enum ZWriteResult
    {
        Z_WRITE_OK = 0,
        Z_WRITE_OPEN_FAILED,   // the temporary file could not be created
        Z_WRITE_FAILED,        // a write or the flush failed; the target is untouched
        Z_WRITE_REPLACE_FAILED // the target could not be replaced (a folder, no rights)
    };

    // The settings' data folder (initialised on first use), without a trailing separator.
    static juce::String ZgetDataFolder();
    // The device's cache file: ZDeviceFiles::ZgetDeviceFile(deviceID, suffix).
    static juce::File ZgetCacheFile(juce::uint64 deviceID, const char* suffix);
    // Lower-case hexadecimal MD5 text of the bytes (the digest of no bytes for a null pointer).
    static juce::String ZgenerateDigest(const void* data, size_t size);

    // Saves the target through ZSafeFile::Zwrite, so a failed write leaves the previous
    // file as it was.
    static ZWriteResult ZwriteFileReplacing(const juce::File& target,
                                            const std::function<bool(juce::OutputStream&)>& writer);
    static ZWriteResult ZwriteFileReplacing(const juce::File& target, const void* data, size_t size);

    // Appends text to a dump buffer with every line feed written as carriage return and line feed.
    static void ZappendDumpText(juce::MemoryOutputStream& out, const char* text, size_t length);
    static void ZappendDumpText(juce::MemoryOutputStream& out, const char* text);
};

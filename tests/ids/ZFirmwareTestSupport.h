#pragma once
// Builders of small firmware files for the firmware holder tests: CPU images with CRC-32 and
// length, zip archives made in memory, recovery files.
#include "ZImageTestSupport.h"
#include "ZTestSupport.h"

#include "core/ZUtility.h"

#include <cstring>
#include <utility>
#include <vector>

namespace zfirmwaretest
{
using Bytes = std::vector<unsigned char>;

inline void putBigEndian32(unsigned char* p, juce::uint32 value)
{
    p[0] = (unsigned char) (value >> 24);
    p[1] = (unsigned char) (value >> 16);
    p[2] = (unsigned char) (value >> 8);
    p[3] = (unsigned char) value;
}

inline juce::uint32 bigEndian32(const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

// The common zip CRC-32 (with the final complement) of bytes 4 to the end, stored at offset 0.
inline void sealCRC(Bytes& bytes)
{
    putBigEndian32(bytes.data(), ~ZUtility::ZcalculateCRC32(bytes.data() + 4, (int) bytes.size() - 4));
}

// CPU image: CRC-32, length of what follows offset 8, boot ID high and low, body.
inline Bytes cpuImage(unsigned char high, unsigned char low, size_t bodySize = 32)
{
    Bytes bytes(10 + bodySize);
    putBigEndian32(bytes.data() + 4, (juce::uint32)(bytes.size() - 8));
    bytes[8] = high;
    bytes[9] = low;
    for (size_t i = 0; i < bodySize; ++i)
        bytes[10 + i] = (unsigned char) (i * 7 + 3);
    sealCRC(bytes);
    return bytes;
}

inline Bytes text(const char* s)
{
    return Bytes(s, s + std::strlen(s));
}

// A zip archive of the named entries, in order, deflated.
inline Bytes zipOf(const std::vector<std::pair<juce::String, Bytes>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& entry : entries)
        builder.addEntry(new juce::MemoryInputStream(entry.second.data(), entry.second.size(), true), 6, entry.first,
                         juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    const auto* p = static_cast<const unsigned char*>(out.getData());
    return Bytes(p, p + out.getDataSize());
}

// Sets the uncompressed size that the central directory claims for every entry.
inline void claimUncompressedSize(Bytes& zip, juce::uint32 size)
{
    for (size_t i = 0; i + 28 <= zip.size(); ++i)
        if (zip[i] == 0x50 && zip[i + 1] == 0x4b && zip[i + 2] == 0x01 && zip[i + 3] == 0x02)
        {
            zip[i + 24] = (unsigned char) size;
            zip[i + 25] = (unsigned char) (size >> 8);
            zip[i + 26] = (unsigned char) (size >> 16);
            zip[i + 27] = (unsigned char) (size >> 24);
        }
}

inline Bytes bytesOf(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return Bytes(p, p + size);
}

inline juce::File writeFile(const ztest::TempFolder& folder, const juce::String& name, const Bytes& bytes)
{
    const auto file = folder.file(name);
    if (bytes.empty())
    {
        // replaceWithData deletes the file when given no bytes.
        file.deleteFile();
        file.create();
    }
    else
    {
        file.replaceWithData(bytes.data(), bytes.size());
    }
    return file;
}
} // namespace zfirmwaretest

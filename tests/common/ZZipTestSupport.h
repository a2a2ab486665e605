#pragma once
// ZIP archives made in a test, to be served by the HTTP test peer's /hex path.
#include <juce_core/juce_core.h>

#include <memory>
#include <utility>
#include <vector>

namespace ztest
{
// An archive of the entries (stored path, text); level 0 stores the bytes as they are.
inline juce::MemoryBlock Zzip(const std::vector<std::pair<juce::String, juce::String>>& entries, int level = 9)
{
    juce::ZipFile::Builder builder;
    for (const auto& [path, text] : entries)
        builder.addEntry(std::make_unique<juce::MemoryInputStream>(text.toRawUTF8(), text.getNumBytesAsUTF8(), true)
                             .release(),
                         level, path, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// Damage done to an archive of stored (level 0) entries, as a bad download does it.
enum class ZZipDamage
{
    flippedByte, // one byte of the first entry's data changed: its CRC no longer matches
    cutShort     // the first entry's data declared half as long as it is: it unpacks short
};

inline juce::MemoryBlock ZdamagedZip(juce::MemoryBlock zip, ZZipDamage damage)
{
    auto* bytes = static_cast<unsigned char*>(zip.getData());
    const auto le16 = [bytes](size_t at) { return (size_t) bytes[at] | ((size_t) bytes[at + 1] << 8); };
    const auto le32 = [&](size_t at) { return le16(at) | (le16(at + 2) << 16); };
    // The first local header: its data follows the name and extra field.
    if (damage == ZZipDamage::flippedByte)
    {
        bytes[30 + le16(26) + le16(28)] ^= 0x55;
        return zip;
    }
    for (size_t i = 0; i + 46 <= zip.getSize(); ++i)
        if (le32(i) == 0x02014b50u)
        {
            const auto half = (juce::uint32) le32(i + 20) / 2;
            for (int b = 0; b < 4; ++b)
                bytes[i + 20 + (size_t) b] = (unsigned char) (half >> (8 * b));
            break;
        }
    return zip;
}

// An archive of the entries (stored path, text), as hexadecimal digits.
inline juce::String ZhexOf(const juce::MemoryBlock& bytes)
{
    return juce::String::toHexString(bytes.getData(), (int) bytes.getSize(), 0);
}

inline juce::String ZzipHex(const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    return ZhexOf(Zzip(entries));
}
} // namespace ztest

#pragma once
// Pictures named by page items and buttons: where a name's bytes come from (the name when it is
// absolute, else the data folder, else a built-in resource; never the working folder), and their
// decoding, bounded by the sides the header announces and cached under a hash of the bytes so
// that items showing the same bytes share one decoded picture.
#include "core/ZImageDecoder.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <limits>

namespace ZPictureSource
{
// The picture files' own size limit.
constexpr size_t C_maxBytes = 2097152;
// The largest side of a picture on a page item or button.
constexpr int C_maxItemSide = 4096;

// Where a name's bytes were found.
enum class ZFrom
{
    none,
    file,       // the name itself, an absolute path
    dataFolder, // the data folder + "/" + name
    resource    // the built-in resource of the converted name
};

// Reads the file at an absolute path into the caller's bytes; false (bytes unchanged) when it
// is missing, unreadable or refused.
using ZFileLoader = std::function<bool(const juce::String& absolutePath)>;

// Fills bytes for the name, trying the name when absolute, then the data folder + "/" + name
// (when the data folder is absolute), then the built-in image resource of the converted name
// (its bytes copied into bytes). A relative name is never read from the working folder.
ZFrom ZloadNamed(const juce::String& name, const juce::String& dataFolder, const ZFileLoader& loadFile,
                 juce::MemoryBlock& bytes);
// The same with the settings' data folder.
ZFrom ZloadNamed(const juce::String& name, const ZFileLoader& loadFile, juce::MemoryBlock& bytes);

// The count ZdecodeCount reads.
inline std::atomic<juce::int64> C_decodeCount{0};

inline juce::uint32 zbig32(const juce::uint8* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

// The width and height a PNG, JPEG, GIF or BMP header announces; false when the bytes are of
// another kind or the header is cut short.
inline bool ZreadDimensions(const void* data, size_t size, int& width, int& height)
{
    const auto* b = static_cast<const juce::uint8*>(data);
    width = height = 0;
    if (b == nullptr)
        return false;
    static const juce::uint8 png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (size >= 24 && std::memcmp(b, png, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0)
    {
        const juce::uint32 w = zbig32(b + 16), h = zbig32(b + 20);
        if (w > 0x7fffffffu || h > 0x7fffffffu)
            return false;
        width = (int) w;
        height = (int) h;
        return true;
    }
    if (size >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    {
        width = b[6] | (b[7] << 8);
        height = b[8] | (b[9] << 8);
        return true;
    }
    if (size >= 26 && b[0] == 'B' && b[1] == 'M')
    {
        const juce::int32 w = (juce::int32) (b[18] | (b[19] << 8) | (b[20] << 16) | ((juce::uint32) b[21] << 24));
        const juce::int32 h = (juce::int32) (b[22] | (b[23] << 8) | (b[24] << 16) | ((juce::uint32) b[25] << 24));
        if (w <= 0 || h == std::numeric_limits<juce::int32>::min())
            return false;
        width = w;
        height = h < 0 ? -h : h;
        return true;
    }
    if (size >= 4 && b[0] == 0xff && b[1] == 0xd8)
    {
        // Walk the JPEG segments to the first frame header.
        size_t i = 2;
        while (i + 4 <= size)
        {
            if (b[i] != 0xff)
                return false;
            const juce::uint8 marker = b[i + 1];
            if (marker == 0xff)
            {
                ++i;
                continue;
            }
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            {
                i += 2;
                continue;
            }
            const size_t length = (size_t) ((b[i + 2] << 8) | b[i + 3]);
            if (length < 2)
                return false;
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame)
            {
                if (i + 9 > size)
                    return false;
                height = (b[i + 5] << 8) | b[i + 6];
                width = (b[i + 7] << 8) | b[i + 8];
                return true;
            }
            i += 2 + length;
        }
    }
    return false;
}

// A hash of the bytes, the cache key of the decoded picture.
inline juce::int64 ZhashBytes(const void* data, size_t size)
{
    juce::uint64 h = 1469598103934665603ull;
    const auto* b = static_cast<const juce::uint8*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    h ^= (juce::uint64) size;
    return (juce::int64) (h & 0x7fffffffffffffffull);
}

// The decoded picture, or an invalid image when the bytes are over C_maxBytes, their header
// announces no size or a side over maxSide (nothing is decoded then), or they do not decode
// within maxSide. With useCache (the message thread only) a picture of the same bytes is taken
// from the image cache, and a newly decoded one is put there.
inline juce::Image Zdecode(const void* data, size_t size, int maxSide, bool useCache)
{
    int width = 0, height = 0;
    if (data == nullptr || size == 0 || size > C_maxBytes || !ZreadDimensions(data, size, width, height) ||
        width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return {};
    const juce::int64 key = ZhashBytes(data, size);
    if (useCache)
        if (auto cached = juce::ImageCache::getFromHashCode(key); cached.isValid())
            return cached;
    ++C_decodeCount;
    auto image = ZImageDecoder::ZdecodeImage(data, size, maxSide);
    if (!image.isValid() || image.getWidth() > maxSide || image.getHeight() > maxSide)
        return {};
    if (useCache)
        juce::ImageCache::addImageToCache(image, key);
    return image;
}

// How many times Zdecode has decoded bytes (cache hits do not count).
inline juce::int64 ZdecodeCount()
{
    return C_decodeCount.load();
}

// The picture of an item whose model keeps a picture's name, bytes and reload flag: bytes held
// and not stale are decoded; else the name's bytes are loaded (ZloadNamed) into the model's
// bytes, clearing the flag; with no name or nothing found, the blank picture. The new picture
// replaces `shown`, and the cache drops the pictures no longer in use (a picture still shown by
// another item stays cached). Bytes that do not decode leave `shown` invalid; a missing blank
// picture leaves it as it was.
void ZrefreshPicture(const juce::String& name, juce::MemoryBlock& bytes, bool& reload, const ZFileLoader& loadFile,
                     int maxSide, juce::Image& shown);

// A built-in image resource decoded through the cache, or an invalid image.
juce::Image ZresourceImage(const char* resourceName);
// The built-in blank picture items show when they have none.
juce::Image ZblankImage();
} // namespace ZPictureSource

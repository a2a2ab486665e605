#pragma once
// Decoding a page background picture from bytes that come from a project file: the size is
// checked before anything is decoded, and decoded pictures are cached under a hash of their
// bytes (never under the address the bytes happen to lie at).
#include "core/ZImageDecoder.h"

#include <juce_graphics/juce_graphics.h>

namespace ZBackgroundImage
{
// Limits of a background picture: the picture files' own limit, and a pixel count a panel
// can sensibly show.
constexpr size_t C_maxBytes = 2097152;
constexpr int C_maxSide = 8192;
constexpr juce::int64 C_maxPixels = 16 * 1024 * 1024;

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
        const juce::int32 w = (juce::int32)(b[18] | (b[19] << 8) | (b[20] << 16) | ((juce::uint32) b[21] << 24));
        const juce::int32 h = (juce::int32)(b[22] | (b[23] << 8) | (b[24] << 16) | ((juce::uint32) b[25] << 24));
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

// Whether bytes of this size announcing these dimensions may be decoded.
inline bool ZisAcceptable(size_t size, int width, int height)
{
    return size > 0 && size <= C_maxBytes && width > 0 && height > 0 && width <= C_maxSide && height <= C_maxSide &&
           (juce::int64) width * height <= C_maxPixels;
}

// A hash of the bytes, the cache key of the decoded picture.
inline juce::int64 ZhashBytes(const void* data, size_t size)
{
    juce::uint64 h = 1469598103934665603ull;
    const auto* b = static_cast<const juce::uint8*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    h ^= (juce::uint64) size;
    return (juce::int64)(h & 0x7fffffffffffffffull);
}

// The decoded picture, or an invalid image when the bytes are refused or do not decode to
// what their header announced. The cache is used when asked (the message thread only).
inline juce::Image Zdecode(const void* data, size_t size, bool useCache)
{
    int width = 0, height = 0;
    if (!ZreadDimensions(data, size, width, height) || !ZisAcceptable(size, width, height))
        return {};
    const juce::int64 key = ZhashBytes(data, size);
    if (useCache)
        if (auto cached = juce::ImageCache::getFromHashCode(key); cached.isValid())
            return cached;
    auto image = ZImageDecoder::ZdecodeImage(data, size);
    if (!image.isValid() || image.getWidth() > C_maxSide || image.getHeight() > C_maxSide)
        return {};
    if (useCache)
        juce::ImageCache::addImageToCache(image, key);
    return image;
}
} // namespace ZBackgroundImage

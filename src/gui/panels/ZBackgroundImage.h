#pragma once
// Decoding a page background picture from bytes that come from a project file: the size is
// checked before anything is decoded, and decoded pictures are cached under a hash of their
// bytes (never under the address the bytes happen to lie at), shared with the page items.
#include "gui/foundation/ZPictureSource.h"

#include <juce_graphics/juce_graphics.h>

namespace ZBackgroundImage
{
// Limits of a background picture: the picture files' own limit, and a pixel count a panel
// can sensibly show.
constexpr size_t C_maxBytes = ZPictureSource::C_maxBytes;
constexpr int C_maxSide = 8192;
constexpr juce::int64 C_maxPixels = 16 * 1024 * 1024;

// The width and height a PNG, JPEG, GIF or BMP header announces; false when the bytes are of
// another kind or the header is cut short.
inline bool ZreadDimensions(const void* data, size_t size, int& width, int& height)
{
    return ZPictureSource::ZreadDimensions(data, size, width, height);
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
    return ZPictureSource::ZhashBytes(data, size);
}

// The decoded picture, or an invalid image when the bytes are refused or do not decode to
// what their header announced. The cache is used when asked (the message thread only).
inline juce::Image Zdecode(const void* data, size_t size, bool useCache)
{
    int width = 0, height = 0;
    if (!ZreadDimensions(data, size, width, height) || !ZisAcceptable(size, width, height))
        return {};
    return ZPictureSource::Zdecode(data, size, C_maxSide, useCache);
}
} // namespace ZBackgroundImage

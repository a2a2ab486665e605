#pragma once
// Decoding a page background picture from bytes that come from a project file: the size is
// checked before anything is decoded, and decoded pictures are cached under a hash of their
// bytes (never under the address the bytes happen to lie at).
#include "core/ZPictureBytes.h"

#include <juce_graphics/juce_graphics.h>

namespace ZBackgroundImage
{
using ZPictureBytes::C_maxBytes;
using ZPictureBytes::C_maxPixels;
using ZPictureBytes::C_maxSide;
using ZPictureBytes::ZisAcceptable;
using ZPictureBytes::ZreadDimensions;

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
    auto image = juce::ImageFileFormat::loadFrom(data, size);
    if (!image.isValid() || image.getWidth() > C_maxSide || image.getHeight() > C_maxSide)
        return {};
    if (useCache)
        juce::ImageCache::addImageToCache(image, key);
    return image;
}
} // namespace ZBackgroundImage

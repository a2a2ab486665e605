#pragma once
#include <juce_graphics/juce_graphics.h>

// Decodes pictures from outside (project files, devices, definitions): PNG and JPEG, through the
// system libraries with error handling of our own, since JUCE's loaders expect their bundled
// copies and misbehave on malformed input with the system ones. Other formats are refused (JUCE's
// GIF reader trusts its header too).
namespace ZImageDecoder
{
// Largest side accepted; bigger pictures are refused before any pixel is allocated.
constexpr int C_maxSide = 16384;

// The picture, or an invalid image when the bytes are malformed, truncated or too large.
juce::Image ZdecodeImage(const void* data, size_t size, int maxSide = C_maxSide);
} // namespace ZImageDecoder

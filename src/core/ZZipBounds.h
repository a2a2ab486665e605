#pragma once
// Whether an archive is refused by the ZIP bounds of ZUtility (too many entries, too deep, a path
// too long, too many bytes declared), not merely damaged or no archive; nothing is logged.
#include <juce_core/juce_core.h>

namespace ZZipBounds
{
bool ZisPastTheBounds(const juce::File& archive);
bool ZisPastTheBounds(const void* bytes, size_t length);
} // namespace ZZipBounds

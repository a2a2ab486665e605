#pragma once
// How many copies of whole objects the undo buffers have made so far: checks read it to tell
// that an edit recorded its field rows. No product code includes this header.
#include <juce_core/juce_core.h>

namespace ZUndoCopyCount
{
juce::uint64 ZcopiesMade();
}

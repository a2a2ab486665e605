#pragma once

#include "core/ZUniqueIDAllocator.h"

// Hands out 32-bit IDs that are unique within one owner (1 upward; 0 means failure).
// Released IDs are handed out again before new ones. No locking.
class ZUnique32BitID : public ZUniqueIDAllocator<juce::uint32>
{
public:
    ZUnique32BitID();
    ~ZUnique32BitID();
};

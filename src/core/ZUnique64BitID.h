#pragma once

#include "core/ZUniqueIDAllocator.h"

// Hands out 64-bit IDs that are unique within one owner (0 means failure).
// The Dante layer starts at C_danteFirstID so its IDs lie above every 48-bit value.
class ZUnique64BitID : public ZUniqueIDAllocator<juce::uint64>
{
public:
    static constexpr juce::uint64 C_danteFirstID = 0x0001000000000000ULL;

    explicit ZUnique64BitID(juce::uint64 firstID = 1);
    ~ZUnique64BitID();

    using ZUniqueIDAllocator::ZnextID;
    // For callers that keep no owner.
    juce::uint64 ZnextID() { return ZnextID(nullptr); }
};

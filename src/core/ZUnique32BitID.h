#pragma once

#include <juce_core/juce_core.h>

// Hands out 32-bit IDs that are unique within one owner (1 upward; 0 means failure).
// Released IDs are handed out again before new ones. No locking.
class ZUnique32BitID
{
public:
    ZUnique32BitID();
    ~ZUnique32BitID();

    // Next free ID registered for the owner; 0 when none is left.
    juce::uint32 ZnextID (const void* owner);
    // Gives an ID back for reuse (also an ID never handed out).
    void ZreleaseID (juce::uint32 id);
    // Forgets every ID; the next ID handed out is 1 again.
    void Zclear();

    bool ZisIDUsed (juce::uint32 id) const;

private:
    juce::HashMap<juce::uint32, const void*> inUse;
    juce::HashMap<juce::uint32, juce::uint32> released;
    juce::uint32 lastID = 1;

    JUCE_DECLARE_NON_COPYABLE (ZUnique32BitID)
};

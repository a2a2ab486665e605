#pragma once

#include <juce_core/juce_core.h>

// Hands out 64-bit IDs that are unique within one owner (0 means failure).
// The Dante layer starts at C_danteFirstID so its IDs lie above every 48-bit value.
class ZUnique64BitID
{
public:
    static constexpr juce::uint64 C_danteFirstID = 0x0001000000000000ULL;

    explicit ZUnique64BitID (juce::uint64 firstID = 1);
    ~ZUnique64BitID();

    juce::uint64 ZnextID (const void* owner);
    // For callers that keep no owner.
    juce::uint64 ZnextID() { return ZnextID (nullptr); }
    void ZreleaseID (juce::uint64 id);
    // Forgets every ID; the search starts at the first ID given to the constructor again.
    void Zclear();

    bool ZisIDUsed (juce::uint64 id) const;

private:
    juce::HashMap<juce::uint64, const void*> inUse;
    juce::HashMap<juce::uint64, juce::uint64> released;
    juce::uint64 firstLastID;
    juce::uint64 lastID;

    JUCE_DECLARE_NON_COPYABLE (ZUnique64BitID)
};

#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <unordered_map>

// The set of names in use within one scope (children of a container, control names,
// definitions of a library). Names are compared without regard to case through a
// 64-bit key of their upper-case form.
class ZUniqueName
{
public:
    ZUniqueName();
    ~ZUniqueName();

    // Registers a name; false (and an error line) when it is taken.
    bool ZaddName(const juce::String& name);
    bool ZisNameUsed(const juce::String& name) const;
    // The name itself when free; otherwise the first free name of its numbering chain
    // (Gain -> Gain-1 -> Gain-2 ..., Gain_3 -> Gain_4, Gain 9 -> Gain 10, Gain3 -> Gain3-1).
    // Nothing is registered. The result is never in use, so a caller's
    // "repeat until free" loop ends after one call.
    juce::String ZgenerateName(const juce::String& name) const;
    void ZreleaseName(const juce::String& name);
    void Zclear();

    int ZgetNumNames() const { return (int) names.size(); }

    // Case-insensitive 64-bit key of a name.
    static juce::uint64 ZgetNameKey(const juce::String& name);

private:
    // A name of the form prefix + decimal number (no leading zero, number >= 1)
    // whose prefix ends in '_', '-' or ' ': the members of one numbering chain.
    struct ChainEntry
    {
        juce::uint64 prefixKey = 0;
        juce::uint64 number = 0;
    };
    static bool zsplitChainName(const juce::String& name, ChainEntry& entry);
    void zaddChainNumber(const ChainEntry& entry);
    void zremoveChainNumber(const ChainEntry& entry);
    juce::uint64 zfirstFreeChainNumber(juce::uint64 prefixKey, juce::uint64 from) const;

    // Key -> the name that registered it.
    std::unordered_map<juce::uint64, juce::String> names;
    // Per chain prefix: used numbers as disjoint inclusive intervals (first -> last).
    std::unordered_map<juce::uint64, std::map<juce::uint64, juce::uint64>> chains;

    JUCE_DECLARE_NON_COPYABLE(ZUniqueName)
};

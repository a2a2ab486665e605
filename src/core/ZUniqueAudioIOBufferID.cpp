/*
 * Gives out the lowest free 16-bit ID of a range from a two-level bitmap. ZtakeNext finds the ID
 * through ZpeekNext and clears its bit; Zrelease sets the bit again, so a returned ID goes out
 * before higher ones. The pool wraps one such set and logs when it runs dry, as ztakeFromRange
 * does for a per-kind set. Sets don't consult each other, so IDs are distinct across sets only if
 * their ranges are disjoint.
 */
#include "core/ZUniqueAudioIOBufferID.h"

#include "core/ZLogger.h"

//==============================================================================
ZUniqueIOBufferIDSet::ZUniqueIOBufferIDSet(ZUniqueIDRange r) : range(r)
{
    // IDs are 16-bit and 0xFFFF means none: a range reaching further is cut at 0xFFFE.
    const int last = juce::jmin(range.last, 0xFFFE);
    // An empty range or a negative start leaves size at 0: both vectors stay empty and ZtakeNext
    // returns 0xFFFF.
    if (range.first >= 0 && last >= range.first)
        size = last - range.first + 1;
    freeBits.assign(((size_t) size + 63) / 64, ~(juce::uint64) 0);
    // Bits past the range must start clear, or ZpeekNext would return IDs beyond it: 70 IDs need
    // two words, the second with 70 % 64 = 6 bits set, 0x3F.
    if (size % 64 != 0)
        freeBits.back() = ((juce::uint64) 1 << (size % 64)) - 1;
    // Every word has a free ID: a bit for each, the last summary word holding the rest.
    summary.assign((freeBits.size() + 63) / 64, ~(juce::uint64) 0);
    if (freeBits.size() % 64 != 0)
        summary.back() = ((juce::uint64) 1 << (freeBits.size() % 64)) - 1;
}

// The index is not checked here; both callers pass one inside the range.
void ZUniqueIOBufferIDSet::zsetFree(int index, bool free)
{
    const auto word = (size_t) index / 64;
    const auto bit = (juce::uint64) 1 << (index % 64);
    freeBits[word] = free ? (freeBits[word] | bit) : (freeBits[word] & ~bit);
    // The summary bit must follow the word, because ZpeekNext runs __builtin_ctzll on each word
    // the summary marks, and that is undefined for 0.
    const auto summaryBit = (juce::uint64) 1 << (word % 64);
    if (freeBits[word] != 0)
        summary[word / 64] |= summaryBit;
    else
        summary[word / 64] &= ~summaryBit;
}

bool ZUniqueIOBufferIDSet::Zcontains(juce::uint16 id) const
{
    const int index = (int) id - range.first;
    return index >= 0 && index < size && (freeBits[(size_t) index / 64] & ((juce::uint64) 1 << (index % 64))) == 0;
}

juce::uint16 ZUniqueIOBufferIDSet::ZpeekNext() const
{
    for (size_t s = 0; s < summary.size(); ++s)
        if (summary[s] != 0)
        {
            // With a range from 100 and IDs 100 to 163 taken, word 0 is used up, so the summary
            // leads to word 1 and its lowest bit gives index 64, ID 164.
            const size_t word = s * 64 + (size_t) __builtin_ctzll(summary[s]);
            const int index = (int) (word * 64) + __builtin_ctzll(freeBits[word]);
            return (juce::uint16)(range.first + index);
        }
    return 0xFFFF;
}

juce::uint16 ZUniqueIOBufferIDSet::ZtakeNext()
{
    const auto id = ZpeekNext();
    if (id == 0xFFFF)
        return 0xFFFF;
    zsetFree((int) id - range.first, false);
    ++count;
    return id;
}

void ZUniqueIOBufferIDSet::Zrelease(juce::uint16 id)
{
    // Skipping IDs that are free or outside the range keeps count equal to the number of taken
    // IDs, even after a double release.
    if (!Zcontains(id))
        return;
    zsetFree((int) id - range.first, true);
    --count;
}

//==============================================================================
ZUniqueIOBufferIDPool::ZUniqueIOBufferIDPool(const char* family, juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                             juce::uint16 poolStart)
    : emptyInputBufferID(emptyInput), emptyOutputBufferID(emptyOutput), poolStartID(poolStart),
      // A start above the last pool ID gives an empty range.
      poolSet({poolStart, C_poolLastID}), familyName(family)
{
}

ZUniqueIOBufferIDPool::~ZUniqueIOBufferIDPool() = default;

juce::uint16 ZUniqueIOBufferIDPool::ZgetNextIOBufferID()
{
    const auto id = poolSet.ZtakeNext();
    if (id == C_invalidID)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(familyName) + "::ZgetNextIOBufferID: Object ID exceed maximum count");
    return id;
}

// The result can lie below IDs in use: with a pool start of 100, 100 to 104 taken and 102
// released, it is 102.
juce::uint16 ZUniqueIOBufferIDPool::ZgetLargestIOBufferID() const
{
    const auto id = poolSet.ZpeekNext();
    if (id == C_invalidID)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(familyName) + "::ZgetLargestIOBufferID: Object ID exceed maximum count");
        return 0;
    }
    return id;
}

void ZUniqueIOBufferIDPool::ZreleaseIOBufferID(juce::uint16 id)
{
    poolSet.Zrelease(id);
}

juce::uint16 ZUniqueIOBufferIDPool::ztakeFromRange(ZUniqueIOBufferIDSet& set, const char* className,
                                                   const char* operation)
{
    const auto id = set.ZtakeNext();
    if (id == C_invalidID)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + "::" + operation + ": Object ID exceed maximum count");
    return id;
}

// Touches no set; the caller gets the same 0xFFFF as on exhaustion, and only the log line differs.
juce::uint16 ZUniqueIOBufferIDPool::zrefuse(const char* className, const char* operation)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + "::" + operation + ": Should not be called. Error");
    return C_invalidID;
}

//==============================================================================
ZUniqueAudioIOBufferID::ZUniqueAudioIOBufferID(ZUniqueIDRange analogInput, ZUniqueIDRange networkInput,
                                               ZUniqueIDRange analogOutput, ZUniqueIDRange networkOutput,
                                               juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                               juce::uint16 poolStart)
    : ZUniqueIOBufferIDPool("ZUniqueAudioIOBufferID", emptyInput, emptyOutput, poolStart), analogInputSet(analogInput),
      analogOutputSet(analogOutput), networkInputSet(networkInput), networkOutputSet(networkOutput)
{
}

ZUniqueAudioIOBufferID::~ZUniqueAudioIOBufferID() = default;

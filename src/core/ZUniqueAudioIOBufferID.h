#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// An inclusive range of 16-bit buffer IDs; empty when last < first (a count of 0 from ID 0 gives 0 to -1,
// so the bounds are held as int).
struct ZUniqueIDRange
{
    int first = 0;
    int last = 0;
};

// The buffer IDs taken from one range (a per-kind range or the general pool) during one
// schematic compile. Free IDs are bits of a bitmap with a summary word per 64 words, so the
// lowest free ID is found in a few word steps however many IDs are taken.
class ZUniqueIOBufferIDSet
{
public:
    explicit ZUniqueIOBufferIDSet(ZUniqueIDRange range);

    // First free ID of the range, registered; 0xFFFF when none is left.
    juce::uint16 ZtakeNext();
    // First free ID without registering; 0xFFFF when none is left.
    juce::uint16 ZpeekNext() const;
    void Zrelease(juce::uint16 id);
    bool Zcontains(juce::uint16 id) const;
    int Zsize() const { return count; }

    const ZUniqueIDRange range;

private:
    void zsetFree(int index, bool free);

    std::vector<juce::uint64> freeBits; // one bit per ID of the range: set while free
    std::vector<juce::uint64> summary;  // one bit per word of freeBits: set while it has a free ID
    int size = 0;
    int count = 0;
};

// The general pool (pool start .. 0xFFF3) and the empty in/out buffer IDs shared by the audio and
// logic allocators. Log lines name the allocator family given at construction.
class ZUniqueIOBufferIDPool
{
public:
    static constexpr juce::uint16 C_invalidID = 0xFFFF;
    static constexpr juce::uint16 C_poolLastID = 0xFFF3;

    virtual ~ZUniqueIOBufferIDPool();

    // Next free pool ID (pool start .. 0xFFF3), registered; 0xFFFF when none is left.
    juce::uint16 ZgetNextIOBufferID();
    // First pool ID not yet registered, not registered; 0 when the pool is exhausted.
    juce::uint16 ZgetLargestIOBufferID() const;
    void ZreleaseIOBufferID(juce::uint16 id);

    const juce::uint16 emptyInputBufferID;
    const juce::uint16 emptyOutputBufferID;
    const juce::uint16 poolStartID;
    ZUniqueIOBufferIDSet poolSet;

protected:
    ZUniqueIOBufferIDPool(const char* familyName, juce::uint16 emptyInputBufferID, juce::uint16 emptyOutputBufferID,
                          juce::uint16 poolStartID);

    // Per-kind allocation shared by the subclasses: logs "<className>::<operation>: ..." on exhaustion.
    static juce::uint16 ztakeFromRange(ZUniqueIOBufferIDSet& set, const char* className, const char* operation);
    static juce::uint16 zrefuse(const char* className, const char* operation);

private:
    const char* const familyName;

    JUCE_DECLARE_NON_COPYABLE(ZUniqueIOBufferIDPool)
};

class ZUniqueAudioIOBufferID : public ZUniqueIOBufferIDPool
{
public:
    ZUniqueAudioIOBufferID(ZUniqueIDRange analogInput, ZUniqueIDRange networkInput, ZUniqueIDRange analogOutput,
                           ZUniqueIDRange networkOutput, juce::uint16 emptyInputBufferID,
                           juce::uint16 emptyOutputBufferID, juce::uint16 poolStartID);
    ~ZUniqueAudioIOBufferID() override;

    virtual juce::uint16 ZgetNextAnalogInputID() = 0;
    virtual juce::uint16 ZgetNextNetworkInputID() = 0;
    virtual juce::uint16 ZgetNextAnalogOutputID() = 0;
    virtual juce::uint16 ZgetNextNetworkOutputID() = 0;

    ZUniqueIOBufferIDSet analogInputSet, analogOutputSet, networkInputSet, networkOutputSet;
};

// The two layouts of a processor's audio pool, defined in the families' folders: per-kind ranges
// laid out from the analog (A), network (N) and reserved (R) counts (Varnello processors), and the
// pool only, whose per-kind operations refuse (Tolmar processors and the control-logic schematic).
std::unique_ptr<ZUniqueAudioIOBufferID> ZmakeRangedAudioIOBufferIDs(int analogCount, int networkCount,
                                                                    int reservedCount);
std::unique_ptr<ZUniqueAudioIOBufferID> ZmakePoolOnlyAudioIOBufferIDs(juce::uint16 emptyInputBufferID,
                                                                      juce::uint16 emptyOutputBufferID,
                                                                      juce::uint16 poolStartID);

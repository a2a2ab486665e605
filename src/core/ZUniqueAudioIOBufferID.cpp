#include "core/ZUniqueAudioIOBufferID.h"

#include "core/ZLogger.h"

//==============================================================================
ZUniqueIOBufferIDSet::ZUniqueIOBufferIDSet(ZUniqueIDRange r) : range(r), cursor(r.first)
{
    // IDs are 16-bit and 0xFFFF means none: a range reaching further is cut at 0xFFFE.
    const int last = juce::jmin(range.last, 0xFFFE);
    if (range.first >= 0 && last >= range.first)
        taken.resize((size_t) (last - range.first + 1), false);
}

bool ZUniqueIOBufferIDSet::Zcontains(juce::uint16 id) const
{
    const int index = (int) id - range.first;
    return index >= 0 && index < (int) taken.size() && taken[(size_t) index];
}

juce::uint16 ZUniqueIOBufferIDSet::ZpeekNext() const
{
    // Every ID of the range below the cursor is taken.
    while (cursor - range.first < (int) taken.size() && taken[(size_t) (cursor - range.first)])
        ++cursor;
    if (cursor - range.first >= (int) taken.size())
        return 0xFFFF;
    return (juce::uint16) cursor;
}

juce::uint16 ZUniqueIOBufferIDSet::ZtakeNext()
{
    const auto id = ZpeekNext();
    if (id == 0xFFFF)
        return 0xFFFF;
    taken[(size_t) (id - range.first)] = true;
    ++count;
    ++cursor;
    return id;
}

void ZUniqueIOBufferIDSet::Zrelease(juce::uint16 id)
{
    if (!Zcontains(id))
        return;
    taken[(size_t) ((int) id - range.first)] = false;
    --count;
    if ((int) id < cursor)
        cursor = id;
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

juce::uint16 ZUniqueIOBufferIDPool::zrefuse(const char* className, const char* operation)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + "::" + operation + ": Should not be called. Error");
    return C_invalidID;
}

//==============================================================================
namespace
{
ZUniqueIDRange rangeOf(int first, int count)
{
    return {first, first + count - 1};
}
} // namespace

ZUniqueAudioIOBufferID::ZUniqueAudioIOBufferID(ZUniqueIDRange analogInput, ZUniqueIDRange networkInput,
                                               ZUniqueIDRange analogOutput, ZUniqueIDRange networkOutput,
                                               juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                               juce::uint16 poolStart)
    : ZUniqueIOBufferIDPool("ZUniqueAudioIOBufferID", emptyInput, emptyOutput, poolStart), analogInputSet(analogInput),
      analogOutputSet(analogOutput), networkInputSet(networkInput), networkOutputSet(networkOutput)
{
}

ZUniqueAudioIOBufferID::~ZUniqueAudioIOBufferID() = default;

//==============================================================================
ZUniqueVarnelloAudioIOBufferID::ZUniqueVarnelloAudioIOBufferID(ZUniqueIDRange analogInput, ZUniqueIDRange networkInput,
                                                               ZUniqueIDRange analogOutput,
                                                               ZUniqueIDRange networkOutput, juce::uint16 emptyInput,
                                                               juce::uint16 emptyOutput, juce::uint16 poolStart)
    : ZUniqueAudioIOBufferID(analogInput, networkInput, analogOutput, networkOutput, emptyInput, emptyOutput, poolStart)
{
}

ZUniqueVarnelloAudioIOBufferID::ZUniqueVarnelloAudioIOBufferID(int a, int n, int r)
    : ZUniqueAudioIOBufferID(rangeOf(0, a), rangeOf(a, n), rangeOf(a + n, a), rangeOf(2 * a + n, n),
                             (juce::uint16)(2 * a + 2 * n + r), (juce::uint16)(2 * a + 2 * n + r + 1),
                             (juce::uint16)(2 * a + 2 * n + r + 2))
{
}

static const char* const varnelloAudioName = "ZUniqueVarnelloAudioIOBufferID";

juce::uint16 ZUniqueVarnelloAudioIOBufferID::ZgetNextAnalogInputID()
{
    return ztakeFromRange(analogInputSet, varnelloAudioName, "ZgetNextAnalogInputID");
}

juce::uint16 ZUniqueVarnelloAudioIOBufferID::ZgetNextNetworkInputID()
{
    return ztakeFromRange(networkInputSet, varnelloAudioName, "ZgetNextNetworkInputID");
}

juce::uint16 ZUniqueVarnelloAudioIOBufferID::ZgetNextAnalogOutputID()
{
    return ztakeFromRange(analogOutputSet, varnelloAudioName, "ZgetNextAnalogOutputID");
}

juce::uint16 ZUniqueVarnelloAudioIOBufferID::ZgetNextNetworkOutputID()
{
    return ztakeFromRange(networkOutputSet, varnelloAudioName, "ZgetNextNetworkOutputID");
}

//==============================================================================
ZUniqueTolmarAudioIOBufferID::ZUniqueTolmarAudioIOBufferID(juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                                           juce::uint16 poolStart)
    : ZUniqueAudioIOBufferID({}, {}, {}, {}, emptyInput, emptyOutput, poolStart)
{
}

static const char* const tolmarAudioName = "ZUniqueTolmarAudioIOBufferID";

juce::uint16 ZUniqueTolmarAudioIOBufferID::ZgetNextAnalogInputID()
{
    return zrefuse(tolmarAudioName, "ZgetNextAnalogInputID");
}

juce::uint16 ZUniqueTolmarAudioIOBufferID::ZgetNextNetworkInputID()
{
    return zrefuse(tolmarAudioName, "ZgetNextNetworkInputID");
}

juce::uint16 ZUniqueTolmarAudioIOBufferID::ZgetNextAnalogOutputID()
{
    return zrefuse(tolmarAudioName, "ZgetNextAnalogOutputID");
}

juce::uint16 ZUniqueTolmarAudioIOBufferID::ZgetNextNetworkOutputID()
{
    return zrefuse(tolmarAudioName, "ZgetNextNetworkOutputID");
}

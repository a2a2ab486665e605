#include "core/varnello/ZUniqueVarnelloIOBufferID.h"

namespace
{
ZUniqueIDRange rangeOf(int first, int count)
{
    return {first, first + count - 1};
}
} // namespace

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
ZUniqueVarnelloLogicIOBufferID::ZUniqueVarnelloLogicIOBufferID(ZUniqueIDRange logicInput, ZUniqueIDRange controlInput,
                                                               ZUniqueIDRange logicOutput, ZUniqueIDRange controlOutput,
                                                               ZUniqueIDRange triggerOutput, juce::uint16 emptyInput,
                                                               juce::uint16 emptyOutput, juce::uint16 poolStart)
    : ZUniqueLogicIOBufferID(logicInput, controlInput, logicOutput, controlOutput, triggerOutput, emptyInput,
                             emptyOutput, poolStart)
{
}

ZUniqueVarnelloLogicIOBufferID::ZUniqueVarnelloLogicIOBufferID(int l, int k, int t)
    : ZUniqueLogicIOBufferID(rangeOf(0, l), rangeOf(2 * l, k), rangeOf(l, l), rangeOf(2 * l + k, k),
                             rangeOf(2 * l + 2 * k, t), (juce::uint16)(2 * l + 2 * k + t),
                             (juce::uint16)(2 * l + 2 * k + t + 1), (juce::uint16)(2 * l + 2 * k + t + 2))
{
}

static const char* const varnelloLogicName = "ZUniqueVarnelloLogicIOBufferID";

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextLogicInputID()
{
    return ztakeFromRange(logicInputSet, varnelloLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextControlInputID()
{
    return ztakeFromRange(controlInputSet, varnelloLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ztakeFromRange(logicOutputSet, varnelloLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextControlOutputID()
{
    return ztakeFromRange(controlOutputSet, varnelloLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ztakeFromRange(triggerOutputSet, varnelloLogicName, "ZgetNextTriggerOutputID");
}

//==============================================================================
std::unique_ptr<ZUniqueAudioIOBufferID> ZmakeRangedAudioIOBufferIDs(int analogCount, int networkCount,
                                                                    int reservedCount)
{
    return std::make_unique<ZUniqueVarnelloAudioIOBufferID>(analogCount, networkCount, reservedCount);
}

std::unique_ptr<ZUniqueLogicIOBufferID> ZmakeRangedLogicIOBufferIDs(int logicCount, int controlCount,
                                                                    int triggerCount)
{
    return std::make_unique<ZUniqueVarnelloLogicIOBufferID>(logicCount, controlCount, triggerCount);
}

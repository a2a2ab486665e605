#include "core/ZUniqueLogicIOBufferID.h"

namespace
{
ZUniqueIDRange rangeOf(int first, int count)
{
    return {first, first + count - 1};
}
} // namespace

ZUniqueLogicIOBufferID::ZUniqueLogicIOBufferID(ZUniqueIDRange logicInput, ZUniqueIDRange controlInput,
                                               ZUniqueIDRange logicOutput, ZUniqueIDRange controlOutput,
                                               ZUniqueIDRange triggerOutput, juce::uint16 emptyInput,
                                               juce::uint16 emptyOutput, juce::uint16 poolStart)
    : ZUniqueIOBufferIDPool("ZUniqueLogicIOBufferID", emptyInput, emptyOutput, poolStart), logicInputSet(logicInput),
      logicOutputSet(logicOutput), controlInputSet(controlInput), controlOutputSet(controlOutput),
      triggerOutputSet(triggerOutput)
{
}

ZUniqueLogicIOBufferID::~ZUniqueLogicIOBufferID() = default;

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
ZUniqueTolmarLogicIOBufferID::ZUniqueTolmarLogicIOBufferID(juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                                           juce::uint16 poolStart)
    : ZUniqueLogicIOBufferID({}, {}, {}, {}, {}, emptyInput, emptyOutput, poolStart)
{
}

static const char* const tolmarLogicName = "ZUniqueTolmarLogicIOBufferID";

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextLogicInputID()
{
    return zrefuse(tolmarLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextControlInputID()
{
    return zrefuse(tolmarLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextLogicOutputID()
{
    return zrefuse(tolmarLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextControlOutputID()
{
    return zrefuse(tolmarLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return zrefuse(tolmarLogicName, "ZgetNextTriggerOutputID");
}

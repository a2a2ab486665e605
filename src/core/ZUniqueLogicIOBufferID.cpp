#include "core/ZUniqueLogicIOBufferID.h"

#include "core/ZLogger.h"

namespace
{
ZUniqueIDRange rangeOf (int first, int count)
{
    return { first, first + count - 1 };
}
} // namespace

ZUniqueLogicIOBufferID::ZUniqueLogicIOBufferID (ZUniqueIDRange logicInput, ZUniqueIDRange controlInput,
                                                ZUniqueIDRange logicOutput, ZUniqueIDRange controlOutput,
                                                ZUniqueIDRange triggerOutput, juce::uint16 emptyInput,
                                                juce::uint16 emptyOutput, juce::uint16 poolStart)
    : logicInputSet (logicInput), logicOutputSet (logicOutput), controlInputSet (controlInput),
      controlOutputSet (controlOutput), triggerOutputSet (triggerOutput),
      emptyInputBufferID (emptyInput), emptyOutputBufferID (emptyOutput), poolStartID (poolStart),
      poolSet ({ poolStart, C_poolLastID })
{
}

ZUniqueLogicIOBufferID::~ZUniqueLogicIOBufferID() = default;

juce::uint16 ZUniqueLogicIOBufferID::ZgetNextIOBufferID()
{
    const auto id = poolSet.ZtakeNext();
    if (id == C_invalidID)
        ZLogger::Zlog (ZLOG_ERROR, "ZUniqueLogicIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count");
    return id;
}

juce::uint16 ZUniqueLogicIOBufferID::ZgetLargestIOBufferID() const
{
    const auto id = poolSet.ZpeekNext();
    if (id == C_invalidID)
    {
        ZLogger::Zlog (ZLOG_ERROR, "ZUniqueLogicIOBufferID::ZgetLargestIOBufferID: Object ID exceed maximum count");
        return 0;
    }
    return id;
}

void ZUniqueLogicIOBufferID::ZreleaseIOBufferID (juce::uint16 id)
{
    poolSet.Zrelease (id);
}

juce::uint16 ZUniqueLogicIOBufferID::ztakeFromRange (ZUniqueIOBufferIDSet& set, const char* className,
                                                     const char* operation)
{
    const auto id = set.ZtakeNext();
    if (id == C_invalidID)
        ZLogger::Zlog (ZLOG_ERROR, juce::String (className) + "::" + operation + ": Object ID exceed maximum count");
    return id;
}

juce::uint16 ZUniqueLogicIOBufferID::zrefuse (const char* className, const char* operation)
{
    ZLogger::Zlog (ZLOG_ERROR, juce::String (className) + "::" + operation + ": Should not be called. Error");
    return C_invalidID;
}

//==============================================================================
ZUniqueVarnelloLogicIOBufferID::ZUniqueVarnelloLogicIOBufferID (
    ZUniqueIDRange logicInput, ZUniqueIDRange controlInput, ZUniqueIDRange logicOutput,
    ZUniqueIDRange controlOutput, ZUniqueIDRange triggerOutput, juce::uint16 emptyInput, juce::uint16 emptyOutput,
    juce::uint16 poolStart)
    : ZUniqueLogicIOBufferID (logicInput, controlInput, logicOutput, controlOutput, triggerOutput, emptyInput,
                              emptyOutput, poolStart)
{
}

ZUniqueVarnelloLogicIOBufferID::ZUniqueVarnelloLogicIOBufferID (int l, int k, int t)
    : ZUniqueLogicIOBufferID (rangeOf (0, l), rangeOf (2 * l, k), rangeOf (l, l), rangeOf (2 * l + k, k),
                              rangeOf (2 * l + 2 * k, t), (juce::uint16) (2 * l + 2 * k + t),
                              (juce::uint16) (2 * l + 2 * k + t + 1), (juce::uint16) (2 * l + 2 * k + t + 2))
{
}

static const char* const varnelloLogicName = "ZUniqueVarnelloLogicIOBufferID";

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextLogicInputID()
{
    return ztakeFromRange (logicInputSet, varnelloLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextControlInputID()
{
    return ztakeFromRange (controlInputSet, varnelloLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ztakeFromRange (logicOutputSet, varnelloLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextControlOutputID()
{
    return ztakeFromRange (controlOutputSet, varnelloLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueVarnelloLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ztakeFromRange (triggerOutputSet, varnelloLogicName, "ZgetNextTriggerOutputID");
}

//==============================================================================
ZUniqueTolmarLogicIOBufferID::ZUniqueTolmarLogicIOBufferID (juce::uint16 emptyInput, juce::uint16 emptyOutput,
                                                            juce::uint16 poolStart)
    : ZUniqueLogicIOBufferID ({}, {}, {}, {}, {}, emptyInput, emptyOutput, poolStart)
{
}

static const char* const tolmarLogicName = "ZUniqueTolmarLogicIOBufferID";

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextLogicInputID()
{
    return zrefuse (tolmarLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextControlInputID()
{
    return zrefuse (tolmarLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextLogicOutputID()
{
    return zrefuse (tolmarLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextControlOutputID()
{
    return zrefuse (tolmarLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueTolmarLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return zrefuse (tolmarLogicName, "ZgetNextTriggerOutputID");
}

#include "core/tolmar/ZUniqueTolmarIOBufferID.h"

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

//==============================================================================
std::unique_ptr<ZUniqueAudioIOBufferID> ZmakePoolOnlyAudioIOBufferIDs(juce::uint16 emptyInputBufferID,
                                                                      juce::uint16 emptyOutputBufferID,
                                                                      juce::uint16 poolStartID)
{
    return std::make_unique<ZUniqueTolmarAudioIOBufferID>(emptyInputBufferID, emptyOutputBufferID, poolStartID);
}

std::unique_ptr<ZUniqueLogicIOBufferID> ZmakePoolOnlyLogicIOBufferIDs(juce::uint16 emptyInputBufferID,
                                                                      juce::uint16 emptyOutputBufferID,
                                                                      juce::uint16 poolStartID)
{
    return std::make_unique<ZUniqueTolmarLogicIOBufferID>(emptyInputBufferID, emptyOutputBufferID, poolStartID);
}

/*
 * Sets up five per-kind ID sets beside the inherited pool, each with its own bitmap, so taking an
 * ID from one leaves the others unchanged.
 */
#include "core/ZUniqueLogicIOBufferID.h"

// The five ranges share one type, so swapped arguments would still compile: inputs come first,
// then outputs.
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

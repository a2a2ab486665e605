#pragma once

#include "core/ZUniqueAudioIOBufferID.h"

class ZUniqueLogicIOBufferID : public ZUniqueIOBufferIDPool
{
public:
    ZUniqueLogicIOBufferID(ZUniqueIDRange logicInput, ZUniqueIDRange controlInput, ZUniqueIDRange logicOutput,
                           ZUniqueIDRange controlOutput, ZUniqueIDRange triggerOutput, juce::uint16 emptyInputBufferID,
                           juce::uint16 emptyOutputBufferID, juce::uint16 poolStartID);
    ~ZUniqueLogicIOBufferID() override;

    virtual juce::uint16 ZgetNextLogicInputID() = 0;
    virtual juce::uint16 ZgetNextControlInputID() = 0;
    virtual juce::uint16 ZgetNextLogicOutputID() = 0;
    virtual juce::uint16 ZgetNextControlOutputID() = 0;
    virtual juce::uint16 ZgetNextTriggerOutputID() = 0;

    ZUniqueIOBufferIDSet logicInputSet, logicOutputSet, controlInputSet, controlOutputSet, triggerOutputSet;
};

// Varnello processors: per-kind ranges from the logic (L), control (K) and trigger (T) counts.
class ZUniqueVarnelloLogicIOBufferID : public ZUniqueLogicIOBufferID
{
public:
    ZUniqueVarnelloLogicIOBufferID(ZUniqueIDRange logicInput, ZUniqueIDRange controlInput, ZUniqueIDRange logicOutput,
                                   ZUniqueIDRange controlOutput, ZUniqueIDRange triggerOutput,
                                   juce::uint16 emptyInputBufferID, juce::uint16 emptyOutputBufferID,
                                   juce::uint16 poolStartID);
    // Ranges laid out as logic in, logic out, control in, control out, trigger out, empty in/out, pool.
    ZUniqueVarnelloLogicIOBufferID(int logicCount, int controlCount, int triggerCount);

    juce::uint16 ZgetNextLogicInputID() override;
    juce::uint16 ZgetNextControlInputID() override;
    juce::uint16 ZgetNextLogicOutputID() override;
    juce::uint16 ZgetNextControlOutputID() override;
    juce::uint16 ZgetNextTriggerOutputID() override;
};

class ZUniqueTolmarLogicIOBufferID : public ZUniqueLogicIOBufferID
{
public:
    ZUniqueTolmarLogicIOBufferID(juce::uint16 emptyInputBufferID, juce::uint16 emptyOutputBufferID,
                                 juce::uint16 poolStartID);
    // The control-logic schematic's pool: 0, 1, 2.
    ZUniqueTolmarLogicIOBufferID() : ZUniqueTolmarLogicIOBufferID(0, 1, 2) {}

    juce::uint16 ZgetNextLogicInputID() override;
    juce::uint16 ZgetNextControlInputID() override;
    juce::uint16 ZgetNextLogicOutputID() override;
    juce::uint16 ZgetNextControlOutputID() override;
    juce::uint16 ZgetNextTriggerOutputID() override;
};

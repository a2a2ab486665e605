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

// The two layouts of a processor's logic pool (as for the audio pool): per-kind ranges from the
// logic (L), control (K) and trigger (T) counts, and the pool only.
std::unique_ptr<ZUniqueLogicIOBufferID> ZmakeRangedLogicIOBufferIDs(int logicCount, int controlCount,
                                                                    int triggerCount);
std::unique_ptr<ZUniqueLogicIOBufferID> ZmakePoolOnlyLogicIOBufferIDs(juce::uint16 emptyInputBufferID,
                                                                      juce::uint16 emptyOutputBufferID,
                                                                      juce::uint16 poolStartID);

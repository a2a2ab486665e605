#pragma once
// The buffer-ID allocators of Varnello processors.
#include "core/ZUniqueLogicIOBufferID.h"

// Varnello processors: per-kind ranges from the processor's analog (A), network (N) and reserved (R) counts.
class ZUniqueVarnelloAudioIOBufferID : public ZUniqueAudioIOBufferID
{
public:
    ZUniqueVarnelloAudioIOBufferID(ZUniqueIDRange analogInput, ZUniqueIDRange networkInput, ZUniqueIDRange analogOutput,
                                   ZUniqueIDRange networkOutput, juce::uint16 emptyInputBufferID,
                                   juce::uint16 emptyOutputBufferID, juce::uint16 poolStartID);
    // Ranges laid out as analog in, network in, analog out, network out, reserved, empty in/out, pool.
    ZUniqueVarnelloAudioIOBufferID(int analogCount, int networkCount, int reservedCount);

    juce::uint16 ZgetNextAnalogInputID() override;
    juce::uint16 ZgetNextNetworkInputID() override;
    juce::uint16 ZgetNextAnalogOutputID() override;
    juce::uint16 ZgetNextNetworkOutputID() override;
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

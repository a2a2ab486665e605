#pragma once
// The buffer-ID allocators of Tolmar processors and the control-logic schematic.
#include "core/ZUniqueLogicIOBufferID.h"

// Tolmar processors: the pool only; the per-kind operations refuse.
class ZUniqueTolmarAudioIOBufferID : public ZUniqueAudioIOBufferID
{
public:
    // Processor schematics: 4096, 4097, 4098. Control-logic schematic: 0, 1, 2.
    ZUniqueTolmarAudioIOBufferID(juce::uint16 emptyInputBufferID, juce::uint16 emptyOutputBufferID,
                                 juce::uint16 poolStartID);
    // The control-logic schematic's pool: 0, 1, 2.
    ZUniqueTolmarAudioIOBufferID() : ZUniqueTolmarAudioIOBufferID(0, 1, 2) {}

    juce::uint16 ZgetNextAnalogInputID() override;
    juce::uint16 ZgetNextNetworkInputID() override;
    juce::uint16 ZgetNextAnalogOutputID() override;
    juce::uint16 ZgetNextNetworkOutputID() override;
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

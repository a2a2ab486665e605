#pragma once
// What a schematic compile or validation holds while it runs: the buffer-ID
// pools of the schematic's DSP type made from the design device's I/O counts,
// installed as the current pools and cleared on every way out, and the first
// free general IDs of the pair.
#include "model/modules/ZCompileBufferPoolScope.h"

class ZBaseDevice;

class ZSchematicCompileSession
{
public:
    // The device's physical I/O counts, per category.
    struct ZCounts
    {
        juce::uint32 audio = 0, network = 0, reserved = 0, logic = 0, control = 0, trigger = 0;
        static ZCounts ZfromDevice(ZBaseDevice& device);
    };

    // Whether the Varnello layouts, worked out in 32 bits, keep their first
    // general ID at or below 0xFFF3; the 16-bit pools would otherwise wrap into
    // the category ranges.
    static bool ZvarnelloLayoutFits(const ZCounts& counts);
    // The pools of a DSP type: Varnello from the counts (empty when the layout
    // does not fit: the pre-compile refuses it), Tolmar and Raruzoviru 0x1000,
    // 0x1001, general from 0x1002.
    static std::unique_ptr<ZUniqueAudioIOBufferID> ZmakeAudioPool(int dspType, const ZCounts& counts);
    static std::unique_ptr<ZUniqueLogicIOBufferID> ZmakeLogicPool(int dspType, const ZCounts& counts);

    ZSchematicCompileSession(ZBaseDevice& device, int dspType);

    // False with status 2 and a message when another compile or validation holds
    // the pools.
    bool ZisReady(ZorvanResultStatus& status, juce::String& message) const
    {
        return scope.ZcheckInstalled(status, message);
    }

    juce::uint16 audioNext = 0;
    juce::uint16 logicNext = 0;

private:
    // Both pools from one reading of the device's counts.
    ZSchematicCompileSession(const ZCounts& counts, int dspType);

    ZCompileBufferPoolScope scope;

    JUCE_DECLARE_NON_COPYABLE(ZSchematicCompileSession)
};

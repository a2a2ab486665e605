/*
 * Turns a device's I/O counts into the pair of buffer-ID pools a compile works with, and reads
 * back where the general IDs begin. The public constructor reads the counts once and delegates to
 * the private one, which hands both pools to the scope. DSP type 0 gets ranges sized by the
 * counts, other types a fixed layout. ZisReady has to be asked before the next IDs are used, since
 * they stay 0 when the pools could not be installed.
 */
#include "model/schematic/ZSchematicCompileSession.h"

#include "model/devices/ZBaseDevice.h"

namespace
{
constexpr juce::uint16 C_tolmarEmptyInput = 0x1000, C_tolmarEmptyOutput = 0x1001, C_tolmarFirstGeneral = 0x1002;
}

ZSchematicCompileSession::ZCounts ZSchematicCompileSession::ZCounts::ZfromDevice(ZBaseDevice& device)
{
    ZCounts counts;
    counts.audio = device.ZgetDeviceMaxAudioIO();
    counts.network = device.ZgetDeviceMaxNetworkAudioIO();
    counts.reserved = device.ZgetDeviceMaxReservedIO();
    counts.logic = device.ZgetDeviceMaxLogicIO();
    counts.control = device.ZgetDeviceMaxControlIO();
    counts.trigger = device.ZgetDeviceMaxTriggerIO();
    return counts;
}

bool ZSchematicCompileSession::ZvarnelloLayoutFits(const ZCounts& c)
{
    // The 64-bit factors keep large counts from wrapping round and passing the test. For 64 audio,
    // 32 network and 8 reserved the start is 128 + 64 + 8 + 2 = 202.
    const juce::uint64 audioStart = 2ull * c.audio + 2ull * c.network + c.reserved + 2;
    const juce::uint64 logicStart = 2ull * c.logic + 2ull * c.control + c.trigger + 2;
    return audioStart <= ZUniqueIOBufferIDPool::C_poolLastID && logicStart <= ZUniqueIOBufferIDPool::C_poolLastID;
}

std::unique_ptr<ZUniqueAudioIOBufferID> ZSchematicCompileSession::ZmakeAudioPool(int dspType, const ZCounts& counts)
{
    if (dspType != 0)
        return ZmakePoolOnlyAudioIOBufferIDs(C_tolmarEmptyInput, C_tolmarEmptyOutput, C_tolmarFirstGeneral);
    // ZmakeLogicPool makes the same test over both layouts, so one that does not fit empties both
    // pools together.
    const ZCounts c = ZvarnelloLayoutFits(counts) ? counts : ZCounts();
    return ZmakeRangedAudioIOBufferIDs((int) c.audio, (int) c.network, (int) c.reserved);
}

std::unique_ptr<ZUniqueLogicIOBufferID> ZSchematicCompileSession::ZmakeLogicPool(int dspType, const ZCounts& counts)
{
    if (dspType != 0)
        return ZmakePoolOnlyLogicIOBufferIDs(C_tolmarEmptyInput, C_tolmarEmptyOutput, C_tolmarFirstGeneral);
    const ZCounts c = ZvarnelloLayoutFits(counts) ? counts : ZCounts();
    return ZmakeRangedLogicIOBufferIDs((int) c.logic, (int) c.control, (int) c.trigger);
}

ZSchematicCompileSession::ZSchematicCompileSession(ZBaseDevice& device, int dspType)
    : ZSchematicCompileSession(ZCounts::ZfromDevice(device), dspType)
{
}

ZSchematicCompileSession::ZSchematicCompileSession(const ZCounts& counts, int dspType)
    : scope(ZmakeAudioPool(dspType, counts), ZmakeLogicPool(dspType, counts))
{
    if (scope.ZisInstalled())
    {
        audioNext = scope.ZgetAudioPool().ZgetLargestIOBufferID();
        logicNext = scope.ZgetLogicPool().ZgetLargestIOBufferID();
    }
}

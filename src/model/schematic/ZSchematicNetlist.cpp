// Netlist generation of a compiled schematic: module records in execution
// order, parameters, action triggers, per-core I/O pin limits and the core
// section headers.

#include "model/schematic/ZSchematicContainer.h"

#include "core/ZLogger.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicCompileText.h"
#include "texts/ZLiteral.h"

namespace
{
const char* const C_netlistLog = "ZSchematicContainer::zgenerateSchematicNetlist: ";

// Limits of a netlist by DSP type.
struct ZNetlistLimits
{
    // zcountFailure takes parameters and meters as the highest counts allowed, while dataSize is
    // the first size refused: with 4092, a size of 4091 passes.
    juce::uint32 parameters, meters, dataSize;
    juce::uint16 bufferBase;
};

// Types 1 and 2 share one set. Any other type gets the default, which differs from type 0 only in
// its meters, though the pre-compile already refuses types outside 0 to 2.
ZNetlistLimits zlimitsOf(int dspType)
{
    switch (dspType)
    {
    case 0:
        return {4094, 1024, 4092, 0};
    case 1:
    case 2:
        return {16384, 2048, 8188, 0xF000};
    default:
        return {4094, 2048, 4092, 0};
    }
}

constexpr juce::uint16 C_maxIOPinsPerCore = 1536;

// Action trigger values: module type 7, aux 0; parameter 7 the flag, 8 the
// trigger value.
constexpr juce::uint8 C_triggerModuleType = 7;
constexpr juce::uint8 C_triggerFlagParameter = 7;
constexpr juce::uint8 C_triggerValueParameter = 8;

// Turns the last buffer ID into a count, relying on 16-bit wraparound. With base 0xF000 this
// subtracts 4096 and adds one: ID 4101 gives 4101 + 61440 + 1 = 65542, which wraps to 6. With base
// 0, ID 5 gives 6 as well.
juce::uint16 zcountOf(juce::uint16 id, juce::uint16 base)
{
    return (juce::uint16)(id + base + 1);
}
} // namespace

// Writes the trigger value of each channel whose flag is 1. Having nothing to write is success, so
// false means that the netlist cannot take triggers or refused one.
bool ZSchematicContainer::zwriteActionTriggers(ZDSPZorvanNetlist* netlist)
{
    auto* trigger = dynamic_cast<ZDSPActionTriggerCompilableComponent*>(cpuModule.get());
    if (dspType != 1 || trigger == nullptr)
        return true;
    // Asked before the channels are looked at, so a type 1 design with a trigger module needs a
    // netlist that carries triggers even if no flag is set.
    if (netlist == nullptr || !netlist->ZcarriesActionTriggers())
        return false;
    const ZModulePreset* values = trigger->ZgetPreset(ZCompilableComponent::C_currentValuePresetID);
    if (trigger->numInputPoints < 1 || values == nullptr)
        return true;
    for (int channel = 0; channel < trigger->numInputPoints; ++channel)
    {
        juce::var flag, value;
        // A channel lacking either value is skipped like one that is switched off, and does not
        // fail the compile.
        if (!values->ZgetValue(C_triggerModuleType, (juce::uint8) channel, 0, C_triggerFlagParameter, flag) ||
            !values->ZgetValue(C_triggerModuleType, (juce::uint8) channel, 0, C_triggerValueParameter, value) ||
            (int) flag != 1)
            continue;
        if (!netlist->ZsetActionTrigger((juce::uint32) channel, (juce::uint16)(int) value))
            return false;
    }
    return true;
}

namespace
{
// Reports the count over its limit (parameters, then meters) or else the error of the code, and
// fails the compile.
bool zcountFailure(juce::uint32 parameterTotal, juce::uint32 meterTotal, const ZNetlistLimits& limits, const char* code,
                   ZorvanResultStatus& status, juce::String& message)
{
    // Parameters are tested first, so when both counts are over only they are reported. The code
    // passed in is used only when neither is over: with a limit of 4094, a total of 4094 goes on
    // to the meter test.
    if (parameterTotal > limits.parameters)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Parameter count exceed system limit. Count is:" +
                                      juce::String(parameterTotal));
        message << ZLiteral::ZgetLiteral(65) << juce::String(parameterTotal) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(limits.parameters) << "\n";
    }
    else if (meterTotal > limits.meters)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) +
                                      "Meter count exceed system limit. Count is:" + juce::String(meterTotal));
        message << ZLiteral::ZgetLiteral(66) << juce::String(meterTotal) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(limits.meters) << "\n";
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Unknown compile error!");
        ZSchematicCompileText::ZappendInternalError(message, code);
    }
    status = ZORVAN_RESULT_FAILED;
    return false;
}

// Each core's header: its modules, buffers, pins and sampling rate.
void zwriteCoreHeaders(ZDSPZorvanNetlist* netlist, juce::uint32 cores, const juce::uint16* moduleCounts,
                       const juce::uint16* pinCounts, juce::uint16 audioNext, juce::uint16 logicNext,
                       juce::uint16 audioLast, const ZNetlistLimits& limits, int samplingRate)
{
    // Module and pin counts differ by core, while the buffer counts and the sampling rate are the
    // same in every header.
    for (juce::uint32 core = 0; core < cores; ++core)
    {
        netlist->ZsetHeaderNumOfModule(core, moduleCounts[core]);
        netlist->ZsetHeaderNumOfAudioIOBuffer(core, zcountOf(audioNext, limits.bufferBase));
        netlist->ZsetHeaderNumOfLogicIOBuffer(core, zcountOf(logicNext, limits.bufferBase));
        netlist->ZsetHeaderNumOfIOPin(core, pinCounts[core]);
        netlist->ZsetHeaderNumOfEQ(core, 0);
        netlist->ZsetHeaderNumOfBand(core, 0);
        netlist->ZsetHeaderNumOfInterCoreAudioBuffer(core, zcountOf(audioLast, limits.bufferBase));
        netlist->ZsetHeaderNumOfIIR(core, 0);
        netlist->ZsetHeaderNumOfFIR(core, 0);
        netlist->ZsetHeaderSamplingRate(core, (juce::uint8) samplingRate);
    }
}
} // namespace

// Writes the module records in execution order, then the parameters of the fixed modules, the
// action triggers, the parameters of the sorted modules and last the headers. Each failure sets
// status, adds to message and returns at once, leaving in the netlist what was written before it.
bool ZSchematicContainer::zgenerateSchematicNetlist(
    ZBaseDevice* device, const juce::Array<ZDSPCompilableComponent*>& sequence,
    const juce::Array<ZDSPCompilableComponent*>& sorted, ZDSPZorvanNetlist* netlist, juce::uint32 numOfCores,
    juce::uint16 audioNext, juce::uint16 logicNext, juce::uint16& audioLast, juce::uint16& logicLast, bool interCore,
    ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap, ZorvanResultStatus& status, juce::String& message)
{
    juce::ignoreUnused(device, logicLast);
    juce::uint16 moduleCounts[ZSchematicResource::C_maxCores] = {};
    juce::uint16 pinCounts[ZSchematicResource::C_maxCores] = {};
    juce::uint32 parameterTotal = 0, meterTotal = 0;
    const auto limits = zlimitsOf(dspType);
    // Cores beyond the model's three are refused by the pre-compile; never index
    // past them.
    const juce::uint32 cores = juce::jmin(numOfCores, (juce::uint32) ZSchematicResource::C_maxCores);

    for (auto* module : sequence)
    {
        // Has to come before the counting below, since the two count arrays have room for
        // C_maxCores cores only.
        if (module->coreNumber < 0 || module->coreNumber >= (int) cores)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(C_netlistLog) + "Invalid core number:" + juce::String(module->coreNumber));
            ZSchematicCompileText::ZappendInternalError(message, "SCH0006");
            status = ZORVAN_RESULT_FAILED;
            return false;
        }
        module->ZupdateModuleCountAndIOPin(moduleCounts, pinCounts);
        // The remap tables must already be filled by the inter-core renumbering when interCore is
        // set, because the records are written with them.
        if (module->ZwriteNetlistData(netlist, interCore, audioRemap, logicRemap) >= limits.dataSize)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Netlist overflow");
            message << ZLiteral::ZgetLiteral(64) << "\n";
            status = ZORVAN_RESULT_FAILED;
            return false;
        }
    }

    // The order of this list is the order of the parameters in the netlist. Modules the design
    // does not have are null and skipped, and the two totals run on into the loop over sorted.
    for (auto* fixed : {cpuModule.get(), hwModule.get(), sysModule.get(), sysCore2Module.get()})
        if (fixed != nullptr && !fixed->ZwriteNetlistParam(parameterTotal, meterTotal, netlist))
            return zcountFailure(parameterTotal, meterTotal, limits, "SCH0005", status, message);

    if (!zwriteActionTriggers(netlist))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "error generating action trigger parameter!");
        ZSchematicCompileText::ZappendInternalError(message, "SCH0008");
        status = ZORVAN_RESULT_FAILED;
        return false;
    }

    for (auto* module : sorted)
        if (!module->ZwriteNetlistParam(parameterTotal, meterTotal, netlist))
            return zcountFailure(parameterTotal, meterTotal, limits, "SCH0006", status, message);

    // With no cores the check above refuses any module, so only an empty sequence gets this far,
    // and there are no headers to write.
    if (numOfCores == 0)
        return true;

    // Pin counts are complete only after the whole sequence has been walked. Exactly 1536 pins on
    // a core still pass; 1537 fail.
    for (juce::uint32 core = 0; core < cores; ++core)
        if (pinCounts[core] > C_maxIOPinsPerCore)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Maximum # of IO pin has reached per core limit!");
            // The limit is spelled out as text in this message and has to change together with
            // C_maxIOPinsPerCore.
            message << ZLiteral::ZgetLiteral(399) << juce::String(pinCounts[core]) << "\n"
                    << ZLiteral::ZgetLiteral(164) << "1536\n";
            status = ZORVAN_RESULT_FAILED;
            return false;
        }

    // Headers come last, so they are written only for a design that passed every check above.
    zwriteCoreHeaders(netlist, cores, moduleCounts, pinCounts, audioNext, logicNext, audioLast, limits, samplingRate);
    return true;
}


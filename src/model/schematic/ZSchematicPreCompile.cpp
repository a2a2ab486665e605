// Pre-compilation of a DSP schematic: levels, execution sequence, I/O buffers,
// buffer counts, fixed sequence IDs and the inter-core renumbering; the silent
// validation runs it alone.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicCompileSession.h"
#include "model/schematic/ZSchematicCompileText.h"
#include "model/schematic/ZSchematicWiring.h"

#include <vector>

namespace
{
const char* const C_preCompileLog = "ZSchematicContainer::zpreCompileSchematic: ";

// Fixed sequence IDs of the system modules: system, hardware, processor, system
// of core 2.
struct ZFixedSequenceIDs
{
    int system, hardware, processor, systemCore2; // -1: not set
};

bool zfixedSequenceIDs(int dspType, ZFixedSequenceIDs& ids)
{
    switch (dspType)
    {
    case 0:
        ids = {0x1FF, 0x201, 0x202, -1};
        return true;
    case 1:
    case 2:
        ids = {0x3FF, 0x401, 0x402, 0x13FF};
        return true;
    default:
        return false;
    }
}

void zsetSequenceID(ZDSPCompilableComponent* module, int id)
{
    if (module != nullptr && id >= 0)
        module->sequenceID = (juce::uint16) id;
}
// Logs why the compile stops, adds the internal error of the code and fails it.
bool zrefuseCompile(const juce::String& why, const char* code, ZorvanResultStatus& status, juce::String& message)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(C_preCompileLog) + why);
    ZSchematicCompileText::ZappendInternalError(message, code);
    status = ZORVAN_RESULT_FAILED;
    return false;
}

// Outside the model: core counts other than 1-3, DSP types other than 0-2, and Varnello pool
// layouts whose general range would start past 0xFFF3. Empty when the device is inside it.
juce::String zdeviceRefusal(int cores, int dspType, const ZSchematicCompileSession::ZCounts& counts)
{
    if (cores < 1 || cores > ZSchematicResource::C_maxCores)
        return "Invalid number of DSP cores:" + juce::String(cores);
    if (dspType < 0 || dspType > 2)
        return "Invalid DSP type:" + juce::String(dspType);
    if (dspType == 0 && !ZSchematicCompileSession::ZvarnelloLayoutFits(counts))
        return "I/O buffer layout exceeds the buffer range";
    return {};
}

// The next buffers come after the device's physical ones.
void zskipPhysicalBuffers(const ZSchematicCompileSession::ZCounts& counts, juce::uint16& audioNext,
                          juce::uint16& logicNext)
{
    const juce::uint16 audioPhysical = (juce::uint16)(counts.audio + counts.network);
    const juce::uint16 logicPhysical = (juce::uint16)(counts.logic + counts.control + counts.trigger);
    if (audioPhysical >= audioNext)
        audioNext = (juce::uint16)(audioPhysical + 1);
    if (logicPhysical >= logicNext)
        logicNext = (juce::uint16)(logicPhysical + 1);
}
} // namespace

//==============================================================================
bool ZSchematicContainer::ZvalidateSchematic(ZBaseDevice* device, ZorvanResultStatus& status, juce::String& message)
{
    juce::Array<ZDSPCompilableComponent*> sequence;
    juce::uint16 moduleCount = 0, pinCount = 0, audioNext = 0, logicNext = 0, audioLast = 0, logicLast = 0;
    bool interCore = false;
    ZIOBufferMap audioRemap, logicRemap;
    if (device == nullptr) // the pre-compile refuses it
        return zpreCompileSchematic(device, sequence, moduleCount, pinCount, audioNext, logicNext, audioLast, logicLast,
                                    interCore, audioRemap, logicRemap, false, status, message);

    zupdatePhysicalIOCardIOBufferPosition();
    ZSchematicCompileSession session(*device, dspType);
    if (!session.ZisReady(status, message))
        return false;
    return zpreCompileSchematic(device, sequence, moduleCount, pinCount, session.audioNext, session.logicNext,
                                audioLast, logicLast, interCore, audioRemap, logicRemap, false, status, message);
}

//==============================================================================
int ZSchematicContainer::zlevelAndSequence(const juce::Array<ZDSPCompilableComponent*>& modules, int moduleCount,
                                           juce::Array<ZDSPCompilableComponent*>& sequence, juce::uint16& audioNext,
                                           juce::uint16& logicNext)
{
    // Levels: from every source and every module without a connected input;
    // outputs and feedback modules last.
    for (auto* module : modules)
    {
        bool root = module->ZisSource();
        if (!root)
        {
            root = true;
            for (int p = 0; p < module->numInputPoints && p < module->inputPoints.size() && root; ++p)
                if (auto* point = module->inputPoints.getUnchecked(p); point != nullptr && point->connected)
                    root = false;
        }
        if (root)
            module->ZcompileObject();
    }
    for (auto* module : modules)
        if (module->ZisFeedback() || module->ZisOutput())
            module->level = moduleCount;

    // Sequence and buffers, level by level; the modules are bucketed by level
    // once.
    int sequenced = 0;
    if (moduleCount != 0 && !modules.isEmpty())
    {
        std::vector<std::vector<ZDSPCompilableComponent*>> levels((size_t) moduleCount + 1);
        for (auto* module : modules)
        {
            // A feedback module runs twice: its output half at level 1, its input half last.
            if (module->ZisFeedback() && module->level != 1)
                levels[1].push_back(module);
            if (module->level >= 1 && module->level <= moduleCount)
                levels[(size_t) module->level].push_back(module);
        }
        sequence.ensureStorageAllocated(moduleCount);
        for (int level = 1; level <= moduleCount; ++level)
        {
            for (auto* module : levels[(size_t) level])
                module->ZfillInSequenceArray(level, sequence, sequenced, audioNext, logicNext);
            if (sequenced == moduleCount)
                break;
        }
    }
    return sequenced;
}

//==============================================================================
bool ZSchematicContainer::zpreCompileSchematic(ZBaseDevice* device, juce::Array<ZDSPCompilableComponent*>& sequence,
                                               juce::uint16& moduleCount, juce::uint16& pinCount,
                                               juce::uint16& audioNext, juce::uint16& logicNext,
                                               juce::uint16& audioLast, juce::uint16& logicLast, bool& interCore,
                                               ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap, bool interactive,
                                               ZorvanResultStatus& status, juce::String& message)
{
    if (device == nullptr)
        return zrefuseCompile("Null device passed in. Abort!", "SCH0001", status, message);
    const auto counts = ZSchematicCompileSession::ZCounts::ZfromDevice(*device);
    if (const juce::String refusal = zdeviceRefusal(numOfDSPCore, dspType, counts); refusal.isNotEmpty())
        return zrefuseCompile(refusal, "SCH0002", status, message);

    const juce::uint16 audioEntry = audioNext, logicEntry = logicNext;
    const int mipsLimit = ZSchematicCompileText::ZgetMIPSLimitPercent(dspType);

    // Initialise.
    moduleCount = 0;
    pinCount = 0;
    juce::Array<ZDSPCompilableComponent*> modules;
    modules.ensureStorageAllocated(children.size());
    for (int i = 0; i < children.size(); ++i)
        if (auto* module = ZcastByClass<ZDSPCompilableComponent>(children.getUnchecked(i)))
            modules.add(module);
    // The levels, sequence and buffers walk the compact copy of the wiring where the design allows
    // one, the modules themselves otherwise.
    ZSchematicWiring wiring;
    const bool compact = wiring.Zbuild(modules, [&moduleCount, &pinCount](ZDSPCompilableComponent& module)
                                       { return module.ZcompileInitialization(moduleCount, pinCount); });
    int sequenced = 0;
    if (compact)
    {
        wiring.Zlevel(moduleCount);
        sequenced = wiring.Zsequence(moduleCount, sequence, audioNext, logicNext);
        wiring.ZwriteBack();
    }
    else
        sequenced = zlevelAndSequence(modules, moduleCount, sequence, audioNext, logicNext);
    zskipPhysicalBuffers(counts, audioNext, logicNext);
    if (sequenced != (int) moduleCount || sequence.size() != sequenced)
        return zrefuseCompile("Invalid Sequence!", "SCH0002", status, message);

    // Buffer counts and fixed sequence IDs.
    ZFixedSequenceIDs fixed{};
    if (zfixedSequenceIDs(dspType, fixed))
    {
        zsetSequenceID(sysModule.get(), fixed.system);
        zsetSequenceID(hwModule.get(), fixed.hardware);
        zsetSequenceID(cpuModule.get(), fixed.processor);
        zsetSequenceID(sysCore2Module.get(), fixed.systemCore2);
        if (dspType == 0)
        {
            audioIOBuffer = (int) audioNext + 1;
            logicIOBuffer = (int) logicNext + 1;
        }
        else
        {
            audioIOBuffer = (int) audioNext - 4095;
            logicIOBuffer = (int) logicNext - 4095;
        }
    }
    resourceDirty = true;

    // Core placement and the per-core figures.
    const bool tooMany = zplaceModulesOnCores(sequence, message);
    resourceDirty = false;
    interCore = false;
    audioLast = audioNext;
    logicLast = logicNext;

    // Inter-core renumbering: the buffers that cross cores first.
    if (numOfDSPCore > 1)
    {
        interCore = true;
        juce::uint16 audioCounter = audioEntry, logicCounter = logicEntry;
        if (compact)
            wiring.ZremapInterCore(audioRemap, audioCounter, logicRemap, logicCounter, audioLast, logicLast);
        else
        {
            for (auto* module : sequence)
                module->ZreMapInterCoreIOBuffers(audioRemap, audioCounter, logicRemap, logicCounter);
            audioLast = (juce::uint16)(audioCounter - 1);
            logicLast = (juce::uint16)(logicCounter - 1);
            for (auto* module : sequence)
                module->ZreMapOtherIOBuffers(audioRemap, audioCounter, logicRemap, logicCounter);
        }
    }

    return zcheckCompileLimits(device, tooMany, audioEntry, audioLast, mipsLimit, interactive, status, message);
}

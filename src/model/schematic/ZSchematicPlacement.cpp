// Core placement of a pre-compiled sequence, the per-core figures, and the
// limit checks that decide whether the design fits (MIPS, memories, per-core
// limits, phantom power).
#include "model/schematic/ZSchematicContainer.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicCompileText.h"
#include "model/ZModelQuestions.h"
#include "texts/ZLiteral.h"

using namespace ZSchematicResource;

namespace
{
constexpr double C_restMargin = 1.1;
constexpr juce::uint32 C_crossCoreMIPS = 300;

// One placement: the device's figures, the demand still to place, and the core being filled
// with its load so far.
struct Placement
{
    ZSchematicContainer& schematic;
    int cores = 1, lastCore = 0;
    juce::uint32 capacity = 0, overhead = 0, target = 0;
    std::array<juce::int64, C_numMemories> usable{};
    ZMemories remaining{};
    bool recorded[C_maxCores] = {};
    int core = 0;
    juce::uint32 currentMIPS = 0;
    ZMemories current{};
};

// The figures of a filled core, in percent of the device's.
void zrecordCore(Placement& run, int which, juce::uint32 mipsUsed, const ZMemories& memoryUsed)
{
    auto& schematic = run.schematic;
    if (run.capacity != 0)
        schematic.compileMIPS[which] = (double) mipsUsed * 100.0 / (double) run.capacity;
    for (int k = 0; k < C_numMemories; ++k)
        if (schematic.deviceMemory[k] != 0)
            schematic.compileMemory[which][k] =
                ZgetMemoryFigure((double) memoryUsed[(size_t) k], schematic.deviceMemory[k], run.usable[(size_t) k]);
    run.recorded[which] = true;
}

// Whether a module of this demand moves on to the next core: past the target when the rest still
// fits the cores to come, over the capacity, or over a usable memory.
bool zcoreIsFull(const Placement& run, juce::uint32 mips, const ZMemories& memory)
{
    const auto& deviceMemory = run.schematic.deviceMemory;
    if (mips > 0 && run.currentMIPS > run.target)
    {
        // Balance: move on when the rest still fits the cores to come.
        const double coresLeft = (double) (run.cores - 1 - run.core);
        bool restFits = true;
        for (int k = 0; k < C_numMemories && restFits; ++k)
        {
            const double capacityLeft = deviceMemory[k] == 0 ? 0.0 : (double) run.usable[(size_t) k] * coresLeft;
            restFits = C_restMargin * (double) run.remaining[(size_t) k] <= capacityLeft;
        }
        if (restFits)
            return true;
    }
    else if (run.capacity > run.target && (juce::uint64) run.currentMIPS + mips > run.capacity)
        return true;
    for (int k = 0; k < C_numMemories; ++k)
        if (deviceMemory[k] != 0 &&
            (juce::int64) run.current[(size_t) k] + (juce::int64) memory[(size_t) k] >= run.usable[(size_t) k])
            return true;
    return false;
}

// Records the filled core and starts the next (the last one for an output module) with this
// module's demand.
void zstartNextCore(Placement& run, bool output, juce::uint32 mips, const ZMemories& memory)
{
    zrecordCore(run, run.core, run.currentMIPS, run.current);
    if (output)
    {
        for (int passed = run.core + 1; passed < run.lastCore; ++passed)
            zrecordCore(run, passed, run.overhead, ZMemories{});
        run.core = run.lastCore;
    }
    else
        ++run.core;
    run.currentMIPS = run.overhead + mips;
    run.current = memory;
    for (size_t k = 0; k < (size_t) C_numMemories; ++k)
        run.remaining[k] = ZsubtractDemand(run.remaining[k], memory[k]);
}

void zaddToCore(Placement& run, juce::uint32 mips, const ZMemories& memory)
{
    run.currentMIPS += mips;
    for (size_t k = 0; k < (size_t) C_numMemories; ++k)
    {
        run.current[k] += memory[k];
        run.remaining[k] = ZsubtractDemand(run.remaining[k], memory[k]);
    }
}

// The sequence visits the modules in no order of memory: the fields the placement reads of the
// module a few places ahead are asked for early. Reads only.
constexpr int C_fetchAhead = 8;

void zfetchAhead(const ZDSPCompilableComponent* module)
{
    if (module == nullptr)
        return;
    __builtin_prefetch(&module->definition);
    __builtin_prefetch(&module->objectID);
    __builtin_prefetch(&module->moduleDefinition);
    __builtin_prefetch(&module->moduleMemory);
}
} // namespace

bool ZSchematicContainer::zplaceModulesOnCores(const juce::Array<ZDSPCompilableComponent*>& sequence,
                                               juce::String& message)
{
    // Estimate: the demand still to place and the average load per core.
    juce::uint32 mipsTotal = 0;
    Placement run{*this};
    zreGenerateSchematicResource(true, audioIOBuffer, logicIOBuffer, mipsTotal, run.remaining);

    run.cores = juce::jlimit(1, C_maxCores, numOfDSPCore);
    run.lastCore = run.cores - 1;
    run.capacity = deviceMIPS;
    run.overhead = ZgetOverheadMIPS(dspType, run.capacity);
    run.target = (juce::uint32)(compileMIPS[0] * (double) run.capacity / 100.0);
    const juce::int64 audioBuffers = audioIOBuffer > 0 ? audioIOBuffer : (juce::int64) maxAudioIO + maxNetworkIO;
    const juce::int64 logicBuffers = logicIOBuffer >= 0 ? logicIOBuffer : 0;
    const juce::int64 reservation = ZgetBufferReservation(audioBuffers, logicBuffers);
    for (int k = 0; k < C_numMemories; ++k)
        run.usable[(size_t) k] = ZgetUsableSize(k, deviceMemory[k], reservation);

    for (int core = 0; core < run.cores; ++core)
    {
        compileMIPS[core] = ZgetOverheadFraction(dspType) * 100.0;
        for (int k = 0; k < C_numMemories; ++k)
            compileMemory[core][k] = 0.0;
    }
    message = {};
    ZCoreLoad load;
    zinitialObjectPerCoreLimit();

    juce::uint16 sequenceCounter = 0;
    run.currentMIPS = run.overhead;
    bool tooMany = false;
    for (int i = 0; i < sequence.size(); ++i)
    {
        if (i + C_fetchAhead < sequence.size())
            zfetchAhead(sequence.getUnchecked(i + C_fetchAhead));
        auto* module = sequence.getUnchecked(i);
        if (module == nullptr)
            continue;
        bool nextCore = false;
        const ZModuleResourceRule rule = zresourceRuleOf(module);
        if (zcheckOverObjectPerCoreLimit(module, rule, load))
        {
            load.Zclear();
            nextCore = true;
            if (run.core == run.lastCore)
            {
                const auto* definition = module->ZgetDSPModuleDefinition();
                message = ZLiteral::ZgetLiteral(356) +
                          (definition != nullptr ? definition->description : juce::String()) +
                          ZLiteral::ZgetLiteral(357);
                tooMany = true;
            }
        }

        juce::uint32 mips = 0;
        ZMemories memory{};
        zobtainComponentResource(module, rule, false, mips, memory, load);
        // On the last core there is no next one to move to, so whether this one is full is not asked.
        if (!nextCore && run.core != run.lastCore)
            nextCore = zcoreIsFull(run, mips, memory);

        const bool output = module->ZisOutput();
        if ((nextCore || output) && !module->ZisFeedback() && run.core != run.lastCore)
        {
            zstartNextCore(run, output, mips, memory);
            sequenceCounter = (juce::uint16)(run.core * 4096);
            load.Zclear();
        }
        else
            zaddToCore(run, mips, memory);

        zassignObjectPerCoreLimit(module, rule, load);
        // A feedback module's input half runs after everything else, on the last core.
        module->coreNumber = module->ZisFeedback() ? run.lastCore : run.core;
        module->sequenceID = sequenceCounter++;
    }

    if (!run.recorded[run.core])
        zrecordCore(run, run.core, run.currentMIPS, run.current);
    return tooMany;
}

bool ZSchematicContainer::zcheckCompileLimits(ZBaseDevice* device, bool tooMany, juce::uint16 audioEntry,
                                              juce::uint16 audioLast, int mipsLimit, bool interactive,
                                              ZorvanResultStatus& status, juce::String& message)
{
    const int cores = juce::jlimit(1, C_maxCores, numOfDSPCore);

    // Every audio buffer that crosses cores costs 300 MIPS on every core.
    if (numOfDSPCore > 1 && deviceMIPS != 0)
    {
        const int crossing = (int) audioLast - (int) audioEntry + 1;
        for (int core = 0; core < cores; ++core)
            compileMIPS[core] += (double) C_crossCoreMIPS * crossing * 100.0 / (double) deviceMIPS;
    }

    double largestMIPS = 0.0;
    double largestMemory[C_numMemories] = {};
    for (int core = 0; core < cores; ++core)
    {
        largestMIPS = juce::jmax(largestMIPS, compileMIPS[core]);
        for (int k = 0; k < C_numMemories; ++k)
            largestMemory[k] = juce::jmax(largestMemory[k], compileMemory[core][k]);
    }

    if (interactive)
    {
        const juce::String exceeded = ZLiteral::ZgetLiteral(267);
        if (largestMIPS > (double) mipsLimit)
        {
            ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(264) + ZSchematicCompileText::ZformatFigure(largestMIPS) +
                                   "%\n\n" + ZLiteral::ZgetLiteral(268));
            status = ZORVAN_RESULT_FAILED;
            message = exceeded;
            return false;
        }
        if (largestMIPS > 100.0 && !ZModelQuestions::ZaskYesNo(ZLiteral::ZgetLiteral(265)))
        {
            status = ZORVAN_RESULT_FAILED;
            message = exceeded;
            return false;
        }
        bool memoryOver = false;
        for (double figure : largestMemory)
            memoryOver = memoryOver || figure > 100.0;
        if (memoryOver)
        {
            juce::String text = ZLiteral::ZgetLiteral(266);
            for (int k = 0; k < C_numMemories; ++k)
                text << (k > 0 ? "% : " : "") << C_memoryNames[k] << " "
                     << ZSchematicCompileText::ZformatFigure(largestMemory[k]);
            text << "%\n\n" << ZLiteral::ZgetLiteral(268);
            ZModelQuestions::Zwarn(text);
            status = ZORVAN_RESULT_FAILED;
            message = exceeded;
            return false;
        }
    }

    if (tooMany)
    {
        status = ZORVAN_RESULT_FAILED;
        return false;
    }

    // Phantom power of a device with a phantom budget.
    phantomUsage = -1.0;
    int maxPhantom = 0;
    if (device == nullptr || !device->ZgetPhantomPowerLimit(maxPhantom))
        return true;
    const int switchedOn = hwModule != nullptr ? hwModule->ZcheckNumberOfLimitedPowerDSPParameter() : 0;
    if (maxPhantom != 0)
        phantomUsage = (double) switchedOn * 100.0 / (double) maxPhantom;
    if (phantomUsage > 100.0)
    {
        if (status == ZORVAN_RESULT_SUCCESS)
            status = ZORVAN_RESULT_SKIPPED;
        ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(ZLITERAL_DEVICE_PREFIX) + device->ZgetLoadListName() + "\n" +
                               ZLiteral::ZgetLiteral(495));
    }
    return true;
}

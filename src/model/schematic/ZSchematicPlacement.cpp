// Core placement of a pre-compiled sequence, the per-core figures, and the
// limit checks that decide whether the design fits (MIPS, memories, per-core
// limits, phantom power).
#include "model/schematic/ZSchematicContainer.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "model/devices/ZTolmarBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicCompileText.h"
#include "model/ZModelQuestions.h"
#include "texts/ZLiteral.h"

using namespace ZSchematicResource;

namespace
{
constexpr double C_restMargin = 1.1;
constexpr juce::uint32 C_crossCoreMIPS = 300;
} // namespace

bool ZSchematicContainer::zplaceModulesOnCores(const juce::Array<ZDSPCompilableComponent*>& sequence,
                                               juce::String& message)
{
    // Estimate: the demand still to place and the average load per core.
    juce::uint32 mipsTotal = 0;
    ZMemories remaining{};
    zreGenerateSchematicResource(true, audioIOBuffer, logicIOBuffer, mipsTotal, remaining);

    const int cores = juce::jlimit(1, C_maxCores, numOfDSPCore);
    const int lastCore = cores - 1;
    const juce::uint32 capacity = deviceMIPS;
    const juce::uint32 overhead = ZgetOverheadMIPS(dspType, capacity);
    const juce::uint32 target = (juce::uint32)(compileMIPS[0] * (double) capacity / 100.0);
    const juce::int64 audioBuffers = audioIOBuffer > 0 ? audioIOBuffer : (juce::int64) maxAudioIO + maxNetworkIO;
    const juce::int64 logicBuffers = logicIOBuffer >= 0 ? logicIOBuffer : 0;
    const juce::int64 reservation = ZgetBufferReservation(audioBuffers, logicBuffers);
    std::array<juce::int64, C_numMemories> usable{};
    for (int k = 0; k < C_numMemories; ++k)
        usable[(size_t) k] = ZgetUsableSize(k, deviceMemory[k], reservation);

    bool recorded[C_maxCores] = {};
    for (int core = 0; core < cores; ++core)
    {
        compileMIPS[core] = ZgetOverheadFraction(dspType) * 100.0;
        for (int k = 0; k < C_numMemories; ++k)
            compileMemory[core][k] = 0.0;
    }
    message = {};
    ZCoreLoad load;
    zinitialObjectPerCoreLimit();

    int core = 0;
    juce::uint16 sequenceCounter = 0;
    juce::uint32 currentMIPS = overhead;
    ZMemories current{};
    bool tooMany = false;

    auto record = [&](int which, juce::uint32 mipsUsed, const ZMemories& memoryUsed)
    {
        if (capacity != 0)
            compileMIPS[which] = (double) mipsUsed * 100.0 / (double) capacity;
        for (int k = 0; k < C_numMemories; ++k)
            if (deviceMemory[k] != 0)
                compileMemory[which][k] =
                    ZgetMemoryFigure((double) memoryUsed[(size_t) k], deviceMemory[k], usable[(size_t) k]);
        recorded[which] = true;
    };

    for (auto* module : sequence)
    {
        if (module == nullptr)
            continue;
        bool nextCore = false;
        if (zcheckOverObjectPerCoreLimit(module, load))
        {
            load.Zclear();
            nextCore = true;
            if (core == lastCore)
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
        zobtainComponentResource(module, false, mips, memory, load);

        if (!nextCore)
        {
            if (mips > 0 && currentMIPS > target)
            {
                // Balance: move on when the rest still fits the cores to come.
                const double coresLeft = (double) (cores - 1 - core);
                bool restFits = true;
                for (int k = 0; k < C_numMemories && restFits; ++k)
                {
                    const double capacityLeft = deviceMemory[k] == 0 ? 0.0 : (double) usable[(size_t) k] * coresLeft;
                    restFits = C_restMargin * (double) remaining[(size_t) k] <= capacityLeft;
                }
                nextCore = restFits;
            }
            else if (capacity > target && (juce::uint64) currentMIPS + mips > capacity)
                nextCore = true;

            for (int k = 0; k < C_numMemories && !nextCore; ++k)
                if (deviceMemory[k] != 0 &&
                    (juce::int64) current[(size_t) k] + (juce::int64) memory[(size_t) k] >= usable[(size_t) k])
                    nextCore = true;
        }

        const bool output = module->ZisOutput();
        if ((nextCore || output) && !module->ZisFeedback() && core != lastCore)
        {
            record(core, currentMIPS, current);
            if (output)
            {
                for (int passed = core + 1; passed < lastCore; ++passed)
                    record(passed, overhead, ZMemories{});
                core = lastCore;
            }
            else
                ++core;
            sequenceCounter = (juce::uint16)(core * 4096);
            currentMIPS = overhead + mips;
            current = memory;
            for (size_t k = 0; k < (size_t) C_numMemories; ++k)
                remaining[k] = ZsubtractDemand(remaining[k], memory[k]);
            load.Zclear();
        }
        else
        {
            currentMIPS += mips;
            for (size_t k = 0; k < (size_t) C_numMemories; ++k)
            {
                current[k] += memory[k];
                remaining[k] = ZsubtractDemand(remaining[k], memory[k]);
            }
        }

        zassignObjectPerCoreLimit(module, load);
        // A feedback module's input half runs after everything else, on the last core.
        module->coreNumber = module->ZisFeedback() ? lastCore : core;
        module->sequenceID = sequenceCounter++;
    }

    if (!recorded[core])
        record(core, currentMIPS, current);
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

    // Phantom power of a Tolmar device.
    phantomUsage = -1.0;
    auto* tolmar = dynamic_cast<ZTolmarBaseDevice*>(device);
    if (tolmar == nullptr)
        return true;
    const int switchedOn = hwModule != nullptr ? hwModule->ZcheckNumberOfLimitedPowerDSPParameter() : 0;
    const auto* definition = dynamic_cast<const ZTolmarDeviceDefinition*>(tolmar->ZgetDeviceDefinition());
    const int maxPhantom = definition != nullptr ? definition->maxPhantom : 0;
    if (maxPhantom != 0)
        phantomUsage = (double) switchedOn * 100.0 / (double) maxPhantom;
    if (phantomUsage > 100.0)
    {
        if (status == ZORVAN_RESULT_SUCCESS)
            status = ZORVAN_RESULT_SKIPPED;
        ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(ZLITERAL_DEVICE_PREFIX) + tolmar->name + "\n" +
                               ZLiteral::ZgetLiteral(495));
    }
    return true;
}

// The design-wide resource estimate and the per-module cost, sharing and
// per-core limit operations the estimate and the core placement are built on.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZClassCast.h"
#include "model/modules/ZDSPModuleComponent.h"

using namespace ZSchematicResource;

// Estimates the load as if the modules were spread evenly over the cores, without assigning them
// to real ones. The totals are handed back through mipsTotal and memoryTotals, the percentages are
// stored in compileMIPS and compileMemory.
void ZSchematicContainer::zreGenerateSchematicResource(bool recalculate, int audioBuffers, int logicBuffers,
                                                       juce::uint32& mipsTotal, ZMemories& memoryTotals)
{
    // With nothing changed since the last estimate, both totals are left as the caller passed
    // them, so they need a value beforehand.
    if (!resourceDirty)
        return;
    // An audio count of 0 also falls back to the schematic's own maximum, while a logic count of 0
    // is taken as it is.
    if (audioBuffers <= 0)
        audioBuffers = (int) (maxAudioIO + maxNetworkIO);
    if (logicBuffers < 0)
        logicBuffers = 0;

    // Truncated once for all cores together: 3 cores of 100 MIPS with type 0 give 38, not three
    // times the 12 of a single core.
    mipsTotal = (juce::uint32)((double) (juce::uint32)(deviceMIPS * (juce::uint32) numOfDSPCore) *
                               ZgetOverheadFraction(dspType));
    memoryTotals.fill(0);
    ZCoreLoad load;
    zinitialObjectPerCoreLimit();
    for (int i = 0; i < children.size(); ++i)
    {
        // Each child is an allocation of its own: the one a few places ahead is asked for early.
        if (i + 8 < children.size())
            __builtin_prefetch(children.getUnchecked(i + 8));
        auto* module = ZcastByClass<ZDSPCompilableComponent>(children.getUnchecked(i));
        if (module == nullptr)
            continue;
        const ZModuleResourceRule rule = zresourceRuleOf(module);
        // When the type's allowance is used up, counting goes on as on a fresh core, where shared
        // groups must be paid again. This has to come before the cost is taken, or the module
        // would still profit from groups paid on the full core.
        if (zcheckOverObjectPerCoreLimit(module, rule, load))
            load.Zclear();
        juce::uint32 mips = 0;
        ZMemories memory{};
        zobtainComponentResource(module, rule, recalculate, mips, memory, load);
        mipsTotal += mips;
        for (size_t k = 0; k < (size_t) C_numMemories; ++k)
            memoryTotals[k] += memory[k];
        zassignObjectPerCoreLimit(module, rule, load);
        // Any core number the module had before is overwritten by the estimate.
        module->coreNumber = 0;
    }

    if (numOfDSPCore > 0)
    {
        // Only the stored figures are capped at C_maxCores; the shares below still divide by the
        // full numOfDSPCore.
        const int cores = juce::jmin(numOfDSPCore, C_maxCores);
        const juce::int64 reservation = ZgetBufferReservation(audioBuffers, logicBuffers);
        for (int core = 0; core < cores; ++core)
        {
            // All cores get the same figure: 600 MIPS on 2 cores of 400 each give 75 percent. A
            // capacity of 0 would divide by zero, so the old figure stays.
            if (deviceMIPS != 0)
                compileMIPS[core] = (double) mipsTotal * 100.0 / (double) numOfDSPCore / (double) deviceMIPS;
            for (int k = 0; k < C_numMemories; ++k)
                if (deviceMemory[k] != 0)
                    compileMemory[core][k] =
                        ZgetMemoryFigure((double) memoryTotals[(size_t) k] / (double) numOfDSPCore, deviceMemory[k],
                                         ZgetUsableSize(k, deviceMemory[k], reservation));
        }
    }
    // Cleared even when there are no cores and no figures were stored; later calls do nothing
    // until the flag is set again.
    resourceDirty = false;
}

// For callers that need only the stored percentages; the totals are thrown away.
void ZSchematicContainer::zreGenerateSchematicResource(bool recalculate, int audioBuffers, int logicBuffers)
{
    juce::uint32 mipsTotal = 0;
    ZMemories memoryTotals{};
    zreGenerateSchematicResource(recalculate, audioBuffers, logicBuffers, mipsTotal, memoryTotals);
}

ZModuleResourceRule ZSchematicContainer::zresourceRuleOf(ZDSPCompilableComponent* module) const
{
    return ZModuleResourceRule::ZfromDefinition(module->ZgetDSPModuleDefinition(), dspType);
}

// A clear rule (no definition) shares nothing and records nothing.
void ZSchematicContainer::zobtainComponentResource(ZDSPCompilableComponent* module, const ZModuleResourceRule& rule,
                                                   bool recalculate, juce::uint32& mips, ZMemories& memory,
                                                   const ZCoreLoad& load)
{
    // Without recalculate, the costs already stored in the module are used as they stand.
    if (recalculate)
        module->ZcalculateModuleResource(deviceMIPS, deviceMemory.data(), (ZorvanDSPSamplingRate) samplingRate);
    // The costs are copied out first, so sharing reduces only the caller's figures and the module
    // keeps its full cost for the next estimate.
    mips = module->moduleMIPS;
    for (size_t k = 0; k < (size_t) C_numMemories; ++k)
        memory[k] = module->moduleMemory[k];
    ZapplySharing(rule, load, mips, memory);
}

void ZSchematicContainer::zassignObjectPerCoreLimit(ZDSPCompilableComponent* module, const ZModuleResourceRule& rule,
                                                    ZCoreLoad& load)
{
    // The allowance is kept by objectID, so modules with the same ID draw on one count. The limit
    // test must use the same key.
    ZrecordPlacement(rule, (juce::uint32) module->objectID, load);
}

// A module without a definition has the clear rule, which no limit holds back.
bool ZSchematicContainer::zcheckOverObjectPerCoreLimit(ZDSPCompilableComponent* module, const ZModuleResourceRule& rule,
                                                       const ZCoreLoad& load)
{
    return ZisOverPerCoreLimit(rule, (juce::uint32) module->objectID, load);
}

// Nothing to prepare: ZrecordPlacement creates a type's count when its first module is placed.
void ZSchematicContainer::zinitialObjectPerCoreLimit() {}

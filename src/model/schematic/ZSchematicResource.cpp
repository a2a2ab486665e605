/*
 * Works out what a DSP module costs on one core and how full that leaves the core, and converts
 * per-core figures to and from text. A rule is read from the module's definition for one DSP type,
 * then used with a ZCoreLoad that the caller owns and passes in. For each module the order is
 * limit test, sharing, recording: recording first would make a module find its own group already
 * paid and cost nothing. The functions keep no state between calls, so clearing the load is what
 * starts a new core.
 */
#include "model/schematic/ZSchematicResource.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZNumberText.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "objects/ZComponent.h"

#include <cstdio>

namespace ZSchematicResource
{
const char* const C_memoryNames[C_numMemories] = {"Data Mem A",    "Data Mem B",        "Program Mem A",
                                                  "Program Mem B", "Instruction Mem A", "Instruction Mem B",
                                                  "External Mem"};

double ZgetOverheadFraction(int dspType)
{
    switch (dspType)
    {
    case 0:
        return (double) 0.13f;
    case 1:
    case 2:
        return (double) 0.15f;
    default:
        return 0.0;
    }
}

juce::uint32 ZgetOverheadMIPS(int dspType, juce::uint32 capacity)
{
    // The widened 0.13f lies slightly below 0.13, and truncation makes that visible: type 0 with a
    // capacity of 100 gives 12.9999995 and so 12, where a double 0.13 would give 13.
    return (juce::uint32)(ZgetOverheadFraction(dspType) * (double) capacity);
}

juce::int64 ZgetBufferReservation(juce::int64 audioBuffers, juce::int64 logicBuffers)
{
    // For example, 4 audio and 10 logic buffers take 64 * 4 + 10 = 266 words.
    return 64 * audioBuffers + logicBuffers;
}

juce::int64 ZgetUsableSize(int memory, juce::uint32 size, juce::int64 reservation)
{
    // The subtraction is signed and 64 bits wide, so a reservation larger than the memory gives a
    // negative size and does not wrap: 100 - 266 is -166.
    return memory == 0 ? (juce::int64) size - reservation : (juce::int64) size;
}

// A demand of 50 on 200 usable words gives 25. With a size of 100 and a usable size of -20, a
// demand of 10 gives (10 + 120) * 100 / 100 = 130.
double ZgetMemoryFigure(double demand, juce::uint32 size, juce::int64 usable)
{
    if (usable > 0)
        return demand * 100.0 / (double) usable;
    // Besides answering no demand with 0, this keeps a size of 0 from reaching the division below.
    if (demand <= 0.0 || size == 0)
        return 0.0;
    // Nothing usable: the share of the whole memory that the reservation and the demand take,
    // which is above 100 for any demand.
    return (demand + (double) ((juce::int64) size - usable)) * 100.0 / (double) size;
}

ZModuleResourceRule ZModuleResourceRule::ZfromDefinition(const ZDSPModuleDefinition* definition, int dspType)
{
    ZModuleResourceRule rule;
    // dspType indexes the definition's per-type arrays below, so it has to be checked before the
    // first read.
    if (definition == nullptr || dspType < 0 || dspType >= ZDSPModuleDefinition::C_numFamilies)
        return rule;
    const auto t = (size_t) dspType;
    rule.limited = definition->limitedObject;
    rule.perCoreLimit = (juce::uint32) definition->perCoreLimit[t];
    rule.singleMIPS = definition->singleMips[t];
    rule.mipsGroup = (juce::uint32) definition->singleMipsGroup[t];
    rule.memoryGroup = (juce::uint32) definition->singleDmGroup[t];
    for (size_t k = 0; k < (size_t) C_numMemories; ++k)
        rule.groupMemory[k] = (juce::uint32) definition->singleDmBase[t][k];
    return rule;
}

bool ZisAudioWeaverModule(const ZComponent* module)
{
    // Either the component's own class or the class of its definition is enough.
    return module != nullptr && (ZcastByClass<ZAWDSPModuleComponent>(module) != nullptr ||
                                 ZcastByClass<ZAWDSPModuleDefinition>(module->definition) != nullptr);
}

void ZapplySharing(const ZModuleResourceRule& rule, const ZCoreLoad& load, juce::uint32& mips, ZMemories& memory)
{
    // The first module of a group pays its full MIPS; later ones on the same core pay nothing.
    // Group 0 means no group.
    if (rule.singleMIPS && rule.mipsGroup != 0 && load.mipsGroups.contains(rule.mipsGroup))
        mips = 0;
    if (rule.memoryGroup == 0)
        return;
    const bool paid = load.memoryGroups.contains(rule.memoryGroup);
    // The group's figure replaces the module's own, it is not added. With a group figure of 100
    // for the first memory and none for the second, a module needing 120 and 30 is charged 100 and
    // 30 if first in its group, 0 and 30 after that.
    for (size_t k = 0; k < (size_t) C_numMemories; ++k)
        if (rule.groupMemory[k] != 0)
            memory[k] = paid ? 0 : rule.groupMemory[k];
}

bool ZisOverPerCoreLimit(const ZModuleResourceRule& rule, juce::uint32 objectType, const ZCoreLoad& load)
{
    if (!rule.limited || rule.perCoreLimit == 0)
        return false;
    // A type not yet placed on this core has no entry and so is not over. With a limit of 2 the
    // entry is 1 after the first module and 0 after the second, so the third is over.
    const auto found = load.allowance.find(objectType);
    return found != load.allowance.end() && found->second == 0;
}

void ZrecordPlacement(const ZModuleResourceRule& rule, juce::uint32 objectType, ZCoreLoad& load)
{
    if (rule.limited && rule.perCoreLimit != 0)
    {
        const auto found = load.allowance.find(objectType);
        if (found == load.allowance.end())
            load.allowance[objectType] = rule.perCoreLimit - 1;
        else if (found->second != 0)
            --found->second;
        else
        {
            // Reached when a module is recorded although its type's allowance is already 0, which
            // happens if the caller did not test the limit and clear the load first.
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZSchematicContainer::zassignObjectPerCoreLimit: ***** Should not hit this case. Program error!");
            // Counting starts again with this module as the first one; decrementing 0 would wrap
            // to a huge allowance.
            found->second = rule.perCoreLimit - 1;
        }
    }
    if (rule.singleMIPS && rule.mipsGroup != 0)
        load.mipsGroups.addIfNotAlreadyThere(rule.mipsGroup);
    if (rule.groupMemory[0] != 0 && rule.memoryGroup != 0)
        load.memoryGroups.addIfNotAlreadyThere(rule.memoryGroup);
}
} // namespace ZSchematicResource

namespace ZSchematicPerCoreList
{
juce::String Zformat(const double* values, int numOfCores)
{
    juce::String text;
    const int cores = juce::jmin(numOfCores, ZSchematicResource::C_maxCores);
    for (int core = 0; core < cores; ++core)
    {
        if (core > 0)
            text << " ";
        char digits[64];
        // %g keeps six significant digits, so 33.3333333 is written as 33.3333 and Zparse does not
        // get the exact value back.
        std::snprintf(digits, sizeof(digits), "%g", values[core]);
        text << digits;
    }
    return text;
}

void Zparse(const juce::String& text, double* values)
{
    auto p = text.getCharPointer();
    for (int core = 0; core < ZSchematicResource::C_maxCores; ++core)
    {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        // Tested after the blanks are skipped, so trailing blanks do not count as a token. For "10
        // 20" the third round ends here and values[2] is left alone.
        if (p.isEmpty())
            return;
        auto end = p;
        while (!end.isEmpty() && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n')
            ++end;
        values[core] = ZNumberText::ZparseDouble(juce::String(p, end));
        p = end;
    }
}
} // namespace ZSchematicPerCoreList

#pragma once
// The DSP resource model of a schematic: per-core overhead, the I/O buffer reservation in
// memory 1, the sharing and per-core limit data of a module type, and the per-core figure
// lists saved with the schematic.
#include <juce_core/juce_core.h>

#include <array>
#include <map>

class ZComponent;
class ZDSPModuleDefinition;

namespace ZSchematicResource
{
constexpr int C_maxCores = 3;
constexpr int C_numMemories = 7;
using ZMemories = std::array<juce::uint32, C_numMemories>;

// Names of the seven memories in messages, in memory order.
extern const char* const C_memoryNames[C_numMemories];

// The system's MIPS overhead of one core as a fraction of its capacity, by DSP type (single
// precision values widened: 0.13 Varnello, 0.15 Tolmar and Raruzoviru, 0 otherwise).
double ZgetOverheadFraction(int dspType);
// trunc(fraction x capacity).
juce::uint32 ZgetOverheadMIPS(int dspType, juce::uint32 capacity);

// Words of memory 1 the I/O buffers take: 64 per audio buffer, 1 per logic buffer.
juce::int64 ZgetBufferReservation(juce::int64 audioBuffers, juce::int64 logicBuffers);
// Usable size of memory k (0-based): memory 1 less the reservation (may be 0 or below), the
// others their size.
juce::int64 ZgetUsableSize(int memory, juce::uint32 size, juce::int64 reservation);
// A demand as percent of a memory's usable size. When the reservation leaves nothing usable,
// any demand is over 100 (the share of the whole memory that demand and reservation take),
// and no demand is 0. Only called for sizes other than 0.
double ZgetMemoryFigure(double demand, juce::uint32 size, juce::int64 usable);

// Clamped subtraction for the remaining demand of a placement.
inline juce::uint32 ZsubtractDemand(juce::uint32 remaining, juce::uint32 used)
{
    return used >= remaining ? 0u : remaining - used;
}

// Sharing and per-core limit data of a module type for one DSP type.
struct ZModuleResourceRule
{
    bool limited = false;
    juce::uint32 perCoreLimit = 0; // 0: no limit
    bool singleMIPS = false;
    juce::uint32 mipsGroup = 0;
    juce::uint32 memoryGroup = 0;
    ZMemories groupMemory{};

    // The rule of a definition for a DSP type; no rule (all clear) without a definition or for
    // a type outside 0-2.
    static ZModuleResourceRule ZfromDefinition(const ZDSPModuleDefinition* definition, int dspType);
};

// Placement state of one core: MIPS groups and memory groups already paid, and the remaining
// count of each limited object type.
struct ZCoreLoad
{
    juce::Array<juce::uint32> mipsGroups;
    juce::Array<juce::uint32> memoryGroups;
    std::map<juce::uint32, juce::uint32> allowance;

    void Zclear()
    {
        mipsGroups.clearQuick();
        memoryGroups.clearQuick();
        allowance.clear();
    }
};

// Whether a module is an Audio Weaver module (its definition is an Audio Weaver definition).
bool ZisAudioWeaverModule(const ZComponent* module);

// Applies group sharing to a module's own cost on the current core.
void ZapplySharing(const ZModuleResourceRule& rule, const ZCoreLoad& load, juce::uint32& mips, ZMemories& memory);
// True when the type's allowance on this core is used up.
bool ZisOverPerCoreLimit(const ZModuleResourceRule& rule, juce::uint32 objectType, const ZCoreLoad& load);
// Records a module of the type as placed on this core.
void ZrecordPlacement(const ZModuleResourceRule& rule, juce::uint32 objectType, ZCoreLoad& load);
} // namespace ZSchematicResource

// The per-core lists of the MIPS and Memory1 to Memory7 attributes: the values of cores 1 to
// min(cores, 3) separated by single blanks.
namespace ZSchematicPerCoreList
{
// Empty for a core count of 0 or below.
juce::String Zformat(const double* values, int numOfCores);
// Splits at blanks, tabs and line breaks; token k (k < 3) is read as a decimal number (0 when it
// holds none) into core k + 1. Cores without a token keep their value.
void Zparse(const juce::String& text, double* values);
} // namespace ZSchematicPerCoreList

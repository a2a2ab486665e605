// The compile steps of a DSP module: initialisation, sequencing, inter-core renumbering, the
// netlist record and the resource cost.
#include "model/modules/ZDSPModuleComponent.h"

#include "core/ZLogger.h"
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"

namespace
{
constexpr juce::uint16 C_firstGeneralBuffer = 0x1000;
constexpr juce::uint16 C_logicBit = 0x8000;
constexpr int C_maxCores = (int) ZDSPZorvanNetlist::C_maxNumOfCores;

bool zisLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}

bool zisPhysicalType(int type)
{
    return type == Z_IO_PHYSICAL_AUDIO || type == Z_IO_PHYSICAL_LOGIC || type == Z_IO_PHYSICAL_CONTROL;
}

// Resets a point and the wires it holds for a new compile; false at a wire that is missing or
// not a compilable wire.
bool zresetPoint(ZCompilableIO& point)
{
    auto valid = [](ZComponent* link)
    {
        if (ZCompilableLink::ZasCompilable(link) != nullptr)
            return true;
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZcompileInitialization: Error initialize link object");
        return false;
    };
    // An input without a wire is merely unconnected and passes. All wires are checked before the
    // point is reset, so a point that fails keeps its old compile state.
    if (point.ZisInput() && point.inputLink != nullptr && !valid(point.inputLink))
        return false;
    for (auto* list : {&point.outputLinks, &point.inOutSourceLinks})
        for (auto* link : *list)
            if (!valid(link))
                return false;
    point.ZresetCompileState();
    return true;
}

bool zresetPoints(const juce::OwnedArray<ZIO>& points, int count, const char* sizeMessage)
{
    // A wrong size is only logged, and the loop goes by the array itself. A bad wire does end it,
    // leaving the points before it already reset.
    if (points.size() != count)
        ZLogger::Zlog(ZLOG_ERROR, sizeMessage);
    for (auto* point : points)
        if (auto* compilable = ZCompilableIO::ZasCompilable(point))
            if (!zresetPoint(*compilable))
                return false;
    return true;
}

// Enters b in the map with the next number unless it is there.
void zremap(ZIOBufferRemap& map, juce::uint16& next, juce::uint16 buffer)
{
    // A buffer keeps the number of its first visit, and next moves only when a number is used, so
    // the numbers have no gaps. With next at 7, buffers 0x1005, 0x1009 and 0x1005 again give 7, 8
    // and nothing new.
    if (map.find(buffer) != map.end())
        return;
    map[buffer] = next;
    ++next;
}

// Enters the point's buffer in the table of its kind.
void zremapPoint(const ZCompilableIO& point, ZIOBufferRemap& audioRemap, juce::uint16& nextAudio,
                 ZIOBufferRemap& logicRemap, juce::uint16& nextLogic)
{
    if (point.ioType == Z_IO_LOCAL_AUDIO)
        zremap(audioRemap, nextAudio, point.ioBufferID);
    else if (zisLogicType(point.ioType))
        zremap(logicRemap, nextLogic, point.ioBufferID);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZreMapInterCoreIOBuffers: Invalid point type!");
}

// The connected compilable output points inside both the count and the array.
template <typename Visit>
void zforEachConnectedOutput(ZConnectivityComponent& module, Visit visit)
{
    // The declared count and the array can differ, since zresetPoints lets a mismatch pass, so the
    // smaller one bounds the unchecked access.
    const int limit = juce::jmin(module.numOutputPoints, module.outputPoints.size());
    for (int i = 0; i < limit; ++i)
        if (auto* point = ZCompilableIO::ZasCompilable(module.outputPoints.getUnchecked(i)))
            if (point->connected)
                visit(*point);
}
} // namespace

// ---------------------------------------------------------------- initialisation and counts

juce::uint16 ZDSPCompilableComponent::ZgetIOPinCount() const
{
    // A side without points takes the count of the other side: 0 inputs and 8 outputs give 8 + 8 +
    // 1 = 17, 2 and 3 give 6, and a module with no points gives 1.
    const int inputs = numInputPoints != 0 ? numInputPoints : numOutputPoints;
    const int outputs = numOutputPoints != 0 ? numOutputPoints : numInputPoints;
    return (juce::uint16)(inputs + outputs + 1);
}

bool ZDSPCompilableComponent::ZcompileInitialization(juce::uint16& moduleCount, juce::uint16& pinCount)
{
    moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZcompileInitialization: Connot obtain module definition!");
        return false;
    }
    moduleCount = (juce::uint16)(moduleCount + 1);
    pinCount = (juce::uint16)(pinCount + ZgetIOPinCount());

    // Level -1 matches no sequence level counted from 0, so ZfillInSequenceArray passes the module
    // by until a level is set.
    level = -1;
    highestInputHop = 0;
    levelKnown = false;
    compiled = false;
    readyForAssignment = false;
    buffersReleased = false;
    inputsToRelease = true;
    // The costs start at 0 because ZcalculateModuleResource leaves a figure it cannot work out at
    // its present value.
    moduleMIPS = 0;
    moduleMemory.fill(0);
    mipsPercentage = 0.0;
    memoryPercentage.fill(0.0);

    // Without inputs there is nothing upstream to wait for, so the level counts as known at once;
    // its value is still -1 here.
    if (numInputPoints == 0)
        levelKnown = true;
    else if (!zresetPoints(inputPoints, numInputPoints,
                           "ZDSPCompilableComponent::ZcompileInitialization: Input point array size invalid"))
        return false;
    return zresetPoints(outputPoints, numOutputPoints,
                        "ZDSPCompilableComponent::ZcompileInitialization: Output point array size invalid");
}

bool ZDSPCompilableComponent::ZupdateModuleCountAndIOPin(juce::uint16* moduleCounts, juce::uint16* pinCounts)
{
    const int core = ZgetCoreNumber();
    // The arrays hold one entry per core a netlist can have; a core read from a file may lie outside.
    if (moduleCounts == nullptr || pinCounts == nullptr || !juce::isPositiveAndBelow(core, C_maxCores))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPCompilableComponent::ZupdateModuleCountAndIOPin: Invalid core number:" + juce::String(core));
        // Still true, so a bad core number does not report failure; the module is just left out of
        // the per-core counts.
        return true;
    }
    moduleCounts[core] = (juce::uint16)(moduleCounts[core] + 1);
    pinCounts[core] = (juce::uint16)(pinCounts[core] + ZgetIOPinCount());
    return true;
}

void ZDSPCompilableComponent::ZfillInSequenceArray(int sequenceLevel, juce::Array<ZDSPCompilableComponent*>& sequence,
                                                   int& sequenced, juce::uint16& highestAudio,
                                                   juce::uint16& highestLogic)
{
    // Only modules of the asked level join, so the sequence is in level order when the caller goes
    // through the levels in order. Buffers are assigned as each module joins, so they too follow
    // the order of the calls.
    if (level != sequenceLevel)
        return;
    ++sequenced;
    readyForAssignment = true;
    sequence.add(this);
    ZassignIOBuffer(sequenceLevel, highestAudio, highestLogic);
}

// ---------------------------------------------------------------- inter-core renumbering

void ZDSPCompilableComponent::ZreMapInterCoreIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio,
                                                       ZIOBufferRemap& logicRemap, juce::uint16& nextLogic)
{
    const int core = ZgetCoreNumber();
    // Run for all modules before ZreMapOtherIOBuffers with the same maps, this gives the buffers
    // that cross cores one unbroken run of numbers ahead of the rest. The returns below leave only
    // the lambda, so the next point is still visited.
    zforEachConnectedOutput(*this,
                            [&](ZCompilableIO& point)
                            {
                                if (!point.ZisOutput())
                                {
                                    ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZisConnectedToDifferentCore: Invalid "
                                                              "IO point behaviour!");
                                    return;
                                }
                                bool crosses = false;
                                for (auto* entry : point.outputLinks)
                                {
                                    auto* link = ZCompilableLink::ZasCompilable(entry);
                                    if (link == nullptr)
                                        continue;
                                    auto* destination = ZCompilableComponent::ZasCompilable(link->destinationComponent);
                                    // A destination that is missing or not compilable counts as
                                    // core 0: such a wire crosses from core 1 but not from core 0.
                                    const int destinationCore =
                                        destination != nullptr ? destination->ZgetCoreNumber() : 0;
                                    if (destinationCore != core)
                                    {
                                        crosses = true;
                                        break;
                                    }
                                }
                                if (!crosses)
                                    return;
                                zremapPoint(point, audioRemap, nextAudio, logicRemap, nextLogic);
                            });
}

void ZDSPCompilableComponent::ZreMapOtherIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio,
                                                   ZIOBufferRemap& logicRemap, juce::uint16& nextLogic)
{
    // Takes every connected output, whether it crosses or not; a buffer the inter-core pass has
    // entered keeps its number because zremap skips it.
    zforEachConnectedOutput(*this, [&](ZCompilableIO& point)
                            { zremapPoint(point, audioRemap, nextAudio, logicRemap, nextLogic); });
}

// ---------------------------------------------------------------- netlist record

bool ZDSPModuleComponent::ZisPhysicalIOCard() const
{
    // zphysicalWord asks this of the module at the other end of a wire and takes a card buffer
    // only on true.
    return false;
}

juce::uint16 ZDSPModuleComponent::ZgetIOBufferForPhysicalPoint(int)
{
    return ZCompilableLink::C_noBuffer;
}

juce::uint16 ZDSPCompilableComponent::zpointWord(const ZCompilableIO& point, bool remap,
                                                 const ZIOBufferRemap& audioRemap,
                                                 const ZIOBufferRemap& logicRemap) const
{
    const juce::uint16 buffer = point.ioBufferID;
    const bool logic = zisLogicType(point.ioType);
    // The logic bit is added after the lookup, since the maps are keyed by the plain number. With
    // 0x1005 mapped to 0x1002, a logic point gives 0x9002 with remap and 0x9005 without; logic
    // buffer 3 gives 0x8003 either way.
    if (!remap || buffer < C_firstGeneralBuffer)
        return logic ? (juce::uint16)(buffer | C_logicBit) : buffer;
    const ZIOBufferRemap& table = logic ? logicRemap : audioRemap;
    const auto found = table.find(buffer);
    // A buffer that no renumbering pass entered is written as number 0, so a logic point then
    // gives 0x8000.
    const juce::uint16 renumbered = found != table.end() ? found->second : 0;
    return logic ? (juce::uint16)(renumbered | C_logicBit) : renumbered;
}

bool ZDSPCompilableComponent::zphysicalWord(int type, bool inputSlot, int slot, int instance, juce::uint16& word)
{
    // inputSlot names the module's own side, and the physical side is the reverse: an input slot
    // pairs with a physical output, an output slot with a physical input.
    const bool logic = zisLogicType(type);
    const juce::uint16 bit = logic ? C_logicBit : 0;
    auto* audioPool = ZgetAudioIOBufferPool();
    auto* logicPool = ZgetLogicIOBufferPool();
    ZUniqueIOBufferIDPool* pool = logic ? (ZUniqueIOBufferIDPool*) logicPool : (ZUniqueIOBufferIDPool*) audioPool;

    if (dspType == 1 || dspType == 2)
    {
        // The number comes from the instance alone, with no pool, card or logic bit: instance 3
        // gives 323 for control and 67 for audio or logic.
        if (moduleDefinition->isZIONetworkIO)
        {
            word = (juce::uint16)(instance + (type == Z_IO_LOCAL_CONTROL ? 320 : 64));
            return true;
        }
        // Stays at this marker whenever a step of the search below fails, so a missing wire, type
        // or card ends in the same fallback.
        juce::uint16 answer = ZCompilableLink::C_noBuffer;
        if (inputSlot)
        {
            // A physical output: the card point that this module's output point r drives.
            ZIO* point = ZgetOutputPoint(slot);
            // Only the first wire of the output is followed, and the card is asked by its own
            // point index, not by this module's slot.
            if (point != nullptr && zisPhysicalType(point->ioType) && point->connected && point->ZisOutput() &&
                !point->outputLinks.isEmpty())
                if (auto* link = ZCompilableLink::ZasCompilable(point->outputLinks.getFirst()))
                    if (auto* card = dynamic_cast<ZDSPModuleComponent*>(link->destinationComponent))
                        if (card->ZisPhysicalIOCard())
                            answer = card->ZgetIOBufferForPhysicalPoint(link->destinationIndex);
        }
        else
        {
            // A physical input: the card point that drives this module's input point r.
            ZIO* point = ZgetInputPoint(slot);
            if (point != nullptr && zisPhysicalType(point->ioType) && point->connected && point->ZisInput())
                if (auto* link = ZCompilableLink::ZasCompilable(point->inputLink))
                    if (auto* card = dynamic_cast<ZDSPModuleComponent*>(link->sourceComponent))
                        if (card->ZisPhysicalIOCard())
                            answer = card->ZgetIOBufferForPhysicalPoint(link->sourceIndex);
        }
        // Also reached when the card itself has no buffer. The empty IDs follow the physical side,
        // so an input slot takes the empty output buffer; without a pool the number is 0.
        if (answer == ZCompilableLink::C_noBuffer)
        {
            if (pool == nullptr)
                answer = 0;
            else
                answer = inputSlot ? pool->emptyOutputBufferID : pool->emptyInputBufferID;
        }
        word = (juce::uint16)(answer | bit);
        return true;
    }
    if (dspType == 0)
    {
        // The next ID is asked of the pool on each call, so the ID a slot gets follows the order
        // of the calls. Without the pool for its kind the number is 0.
        juce::uint16 fresh = 0;
        if (!logic && audioPool != nullptr)
        {
            const bool network = moduleDefinition->isNetworkIO;
            if (inputSlot)
                fresh = network ? audioPool->ZgetNextNetworkOutputID() : audioPool->ZgetNextAnalogOutputID();
            else
                fresh = network ? audioPool->ZgetNextNetworkInputID() : audioPool->ZgetNextAnalogInputID();
        }
        else if (logic && logicPool != nullptr)
            fresh = inputSlot ? logicPool->ZgetNextLogicOutputID() : logicPool->ZgetNextLogicInputID();
        word = (juce::uint16)(fresh | bit);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZDSPCompilableComponent::ZwriteNetlistData: Invalid DSP device Type:" + juce::String(dspType));
    return false;
}

juce::uint16 ZDSPCompilableComponent::ZwriteNetlistData(ZDSPZorvanNetlist* netlist, bool remap,
                                                        const ZIOBufferRemap& audioRemap,
                                                        const ZIOBufferRemap& logicRemap)
{
    if (netlist == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistData: null netlist parameter");
        return 0;
    }
    // Set by ZcompileInitialization, and looked up here if that has not run, since zphysicalWord
    // reads it too.
    if (moduleDefinition == nullptr)
        moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistData: Connot obtain module definition!");
        return 0;
    }
    // A negative core reads as a huge index, which the netlist refuses like any other bad core.
    const auto core = (juce::uint32) coreNumber;
    auto write = [netlist, core](juce::uint16 word) { netlist->ZwriteBinaryDataArray(core, word); };
    const ZDSPModuleDefinition& def = *moduleDefinition;
    const bool physical = def.isPhysicalIO;

    write((juce::uint16)(def.definitionID & 0xFFFF));
    // A physical source writes its output count in the input field as well: 0 inputs and 8 outputs
    // write 8 and 8. A physical output does the reverse on the next line. The repeated side stands
    // for the physical words written below.
    write((juce::uint16)((def.isSignalSource && physical) ? numOutputPoints : numInputPoints));
    write((juce::uint16)((def.isSignalOutput && physical) ? numInputPoints : numOutputPoints));
    write((juce::uint16) numOfFrequencyBand);

    static const int c_types[] = {Z_IO_LOCAL_AUDIO, Z_IO_LOCAL_LOGIC, Z_IO_LOCAL_CONTROL};
    // Slot numbers run on through all groups, instances and types, separately for each direction,
    // so the point arrays must be laid out in the order of these loops. With only group 1, two
    // instances and one audio input and output each, the points are written as input 0, output 0,
    // input 1, output 1.
    int inputIndex = 0;
    int outputIndex = 0;
    for (int group = 0; group < Z_IO_GROUP_MAX; ++group)
    {
        const int instances = group == 1 ? numInputGroups : (group == 2 ? numOutputGroups : 1);
        if (instances <= 0 || !def.hasGroup[(size_t) group])
            continue;
        const bool physicalGroup = group == 1 && physical;
        for (int instance = 0; instance < instances; ++instance)
        {
            for (int direction : {(int) Z_IO_INPUT, (int) Z_IO_OUTPUT})
            {
                const bool input = direction == Z_IO_INPUT;
                for (int type : c_types)
                {
                    if (!def.hasType[(size_t) type])
                        continue;
                    const int slots =
                        def.ZgetDimension((ZorvanIOGroupType) group, (ZorvanIOType) type, (ZorvanIOBehavior) direction);
                    for (int k = 0; k < slots; ++k)
                    {
                        int& index = input ? inputIndex : outputIndex;
                        // Advances even when the point turns out missing or of another type, so
                        // that the slots after it still meet their own points.
                        const int slot = index++;
                        juce::uint16 physicalWord = 0;
                        // The call is made only in group 1 of a physical module and once per slot,
                        // as family 0 asks the pool for a next ID each time.
                        const bool hasPhysical =
                            physicalGroup && zphysicalWord(type, input, slot, instance, physicalWord);
                        // Each pair follows the signal: a physical input comes before the output
                        // point it feeds, and a physical output comes after its input point.
                        if (hasPhysical && !input)
                            write(physicalWord);
                        auto* point =
                            ZCompilableIO::ZasCompilable(input ? ZgetInputPoint(slot) : ZgetOutputPoint(slot));
                        if (point != nullptr && point->ioType == type)
                            write(zpointWord(*point, remap, audioRemap, logicRemap));
                        else
                            ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPCompilableComponent::ZwriteNetlistData: "
                                                                   "unmatch ") +
                                                          (input ? "Input" : "Output") +
                                                          " point type:" + juce::String(type));
                        if (hasPhysical && input)
                            write(physicalWord);
                    }
                }
            }
        }
    }
    // Checked after the last word, so the filler 0 ends the record and the position returned
    // includes it.
    if (netlist->ZgetNetlistPos(core) % 4 != 0)
        write(0);
    return netlist->ZgetNetlistPos(core);
}

// ---------------------------------------------------------------- resource cost

// Family rows 0 (Varnello), 1 (Tolmar), 2 (Raruzoviru).
const juce::int32 ZDSPCompilableComponent::C_roomCombinerMIPs[3][C_roomCombinerChannels] = {
    {0,     3515,   5213,   7175,   9401,   11891,  14645,  17663,  20945,  24491, 28301,
     32375, 36713,  41315,  46181,  51311,  57600,  63000,  69000,  75600,  82200, 88800,
     96000, 103800, 111000, 118800, 127200, 135600, 144600, 153600, 162600, 172200},
    {0,     12028,  13049,  14474,  16256,  18566,  21113,  24182,  26924,  29768, 32846,
     36158, 39704,  43065,  46586,  50705,  57600,  63000,  69000,  75000,  81600, 88800,
     95400, 103200, 110400, 118200, 126600, 135000, 143400, 152400, 161400, 170400},
    {0,     12028,  13049,  14474,  16256,  18566,  21113,  24182,  26924,  29768, 32846,
     36158, 39704,  43065,  46586,  50705,  57600,  63000,  69000,  75000,  81600, 88800,
     95400, 103200, 110400, 118200, 126600, 135000, 143400, 152400, 161400, 170400}};
// Indexed by channels - 1 and the same for the three families: 4 channels cost 650. Used for bank
// 0 only.
const juce::int32 ZDSPCompilableComponent::C_roomCombinerDM[3][C_roomCombinerChannels] = {
    {0,    458,  548,  650,  764,  890,  1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
     3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378},
    {0,    458,  548,  650,  764,  890,  1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
     3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378},
    {0,    458,  548,  650,  764,  890,  1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
     3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378}};
// Cost of one channel, indexed by bands - 1 and multiplied by the channels on use. Family 0 has no
// cost here, and from 10 bands on the figure stays at 131554. The two tables below work the same
// way for memory banks 0 and 2.
const juce::int32 ZDSPCompilableComponent::C_firMIPs[3][C_firBands] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                                       {4578, 8674, 12770, 16866, 20962, 25058, 33250,
                                                                        66018, 98786, 131554, 131554, 131554},
                                                                       {4578, 8674, 12770, 16866, 20962, 25058, 33250,
                                                                        66018, 98786, 131554, 131554, 131554}};
const juce::int32 ZDSPCompilableComponent::C_firDM[3][C_firBands] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                                     {147, 275, 403, 531, 659, 787, 1043, 2067, 3091,
                                                                      4115, 4115, 4115},
                                                                     {147, 275, 403, 531, 659, 787, 1043, 2067, 3091,
                                                                      4115, 4115, 4115}};
const juce::int32 ZDSPCompilableComponent::C_firPM[3][C_firBands] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                                     {134, 262, 390, 518, 646, 774, 1030, 2054, 3078,
                                                                      4102, 4102, 4102},
                                                                     {134, 262, 390, 518, 646, 774, 1030, 2054, 3078,
                                                                      4102, 4102, 4102}};

namespace
{
// Whether a count is within its resource table; logged when it is not.
bool zwithinTable(juce::int64 count, juce::int64 limit, const char* what)
{
    if (count <= limit)
        return true;
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String("ZDSPCompilableComponent::ZcalculateModuleResource: ") + what + juce::String(count));
    return false;
}
} // namespace

void ZDSPCompilableComponent::ZcalculateModuleResource(juce::uint32 mipsCapacity,
                                                       const juce::uint32 memorySizes[C_numMemoryBanks],
                                                       ZorvanDSPSamplingRate samplingRate)
{
    if (moduleDefinition == nullptr)
        moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPCompilableComponent::ZcalculateModuleResource: Connot obtain module definition!");
        return;
    }
    const ZDSPModuleDefinition& def = *moduleDefinition;
    // A family outside the three has no figures: every count reads as 0.
    const bool family = juce::isPositiveAndBelow(dspType, ZDSPModuleDefinition::C_numFamilies);
    // Row 0 only keeps the index in range for an unknown family; figure and the family tests stop
    // its values from being used.
    const auto f = (size_t) (family ? dspType : 0);
    auto figure = [family](int value) { return family ? (juce::uint32) value : 0u; };
    // The enum value itself serves as the shift count applied to the costs, so a value of 1 would
    // double them; the rates not named here shift by 0.
    const int rate = (samplingRate == Z_SAMPLING_RATE_96K || samplingRate == Z_SAMPLING_RATE_192K) ? samplingRate : 0;

    // m is the number of channels charged: 8 input groups, 4 output groups and 3 bands give 96, or
    // 8 when the family is marked chOnly. Output groups and bands below 2 multiply by 1.
    juce::uint32 m = (juce::uint32) numInputGroups;
    if (!(family && def.chOnly[f]))
        m *= (juce::uint32)(numOutputGroups < 2 ? 1 : numOutputGroups) *
             (juce::uint32)(numOfFrequencyBand < 2 ? 1 : numOfFrequencyBand);
    // The bands are tested separately because chOnly leaves them out of m: one input group with 3
    // bands is not single.
    const bool single = m <= 1 && numOfFrequencyBand <= 1;
    const bool roomCombiner = def.definitionID == 125;
    const bool fir = def.definitionID == 65 || def.definitionID == 66;
    // The tables start at one channel and one band: a lower count counts as one.
    const juce::uint32 tableChannels = m < 1 ? 1u : m;
    const int bands = numOfFrequencyBand < 1 ? 1 : numOfFrequencyBand;
    const auto roomCombinerFits = [&]
    {
        return zwithinTable((juce::int64) tableChannels, (juce::int64) C_roomCombinerChannels,
                            "Room combiner exceed number of channels :!");
    };
    const auto firFits = [&] { return zwithinTable(bands, C_firBands, "FIR exceed number of Frequency Band :!"); };

    // A cost the tables cannot give stays as it was, and is not scaled again.
    bool mipsComputed = true;
    // One channel and one band cost base plus first channel, even for a hardcoded module. The last
    // branch adds the further channels: m = 5 costs base + first + 4 * added.
    if (single)
        moduleMIPS = figure(def.mipsBase[f]) + figure(def.mips1Ch[f]);
    else if (family && def.mipsHardcode[f])
    {
        // Stays false for a hardcoded module that is neither kind or exceeds its table. Shifting
        // the kept value would scale it at every call: 1000 with a shift of 1 would turn into
        // 2000, then 4000.
        mipsComputed = false;
        if (roomCombiner && roomCombinerFits())
        {
            // Family 1 with 4 channels reads entry 3, 14474, which is the cost of the whole module
            // and not of one channel.
            moduleMIPS = (juce::uint32) C_roomCombinerMIPs[f][tableChannels - 1];
            mipsComputed = true;
        }
        else if (fir && firFits())
        {
            // For family 1 with chOnly set, 2 channels of 3 bands cost 2 * 12770 = 25540.
            moduleMIPS = tableChannels * (juce::uint32) C_firMIPs[f][bands - 1];
            mipsComputed = true;
        }
    }
    else
        moduleMIPS = figure(def.mipsBase[f]) + figure(def.mips1Ch[f]) + (m - 1) * figure(def.mipsAddCh[f]);
    if (mipsComputed)
        moduleMIPS <<= rate;
    if (mipsCapacity != 0)
        mipsPercentage = (double) moduleMIPS / (double) mipsCapacity * 100.0;

    // The tables' banks of a hardcoded module of several channels keep their cost when the
    // tables cannot give it; every other bank costs its figures.
    const bool tables = family && def.dmHardcode[f] && !single;
    // single also covers m = 0, where m - 1 would wrap to a huge unsigned count.
    const juce::uint32 addedChannels = single ? 0u : m - 1;
    for (size_t bank = 0; bank < (size_t) C_numMemoryBanks; ++bank)
    {
        // Tables give bank 0 of a room combiner and banks 0 and 2 of an FIR; their other banks
        // cost the plain figures. dmHardcode decides this apart from mipsHardcode.
        if (!tables || !((roomCombiner && bank == 0) || (fir && (bank == 0 || bank == 2))))
        {
            juce::uint32 cost = 0;
            if (family)
                cost = (juce::uint32) def.memBase[f][bank] + (juce::uint32) def.mem1Ch[f][bank] +
                       addedChannels * (juce::uint32) def.memAddCh[f][bank];
            // Bank 6 is the one bank whose cost grows with the sampling rate.
            if (bank == 6)
                cost <<= rate;
            moduleMemory[bank] = cost;
        }
        else if (roomCombiner)
        {
            if (roomCombinerFits())
                moduleMemory[bank] = (juce::uint32) C_roomCombinerDM[f][tableChannels - 1];
        }
        else if (firFits())
            moduleMemory[bank] = tableChannels * (juce::uint32)(bank == 0 ? C_firDM : C_firPM)[f][bands - 1];
        // Rounds an odd cost up to the next even one, so 3 FIR channels of 2 bands go from 825 to
        // 826. A cost kept from an earlier call is even already and does not grow.
        moduleMemory[bank] += moduleMemory[bank] & 1u;
        // Taken from the rounded cost; a bank of size 0, or no size array at all, leaves the
        // percentage alone.
        if (memorySizes != nullptr && memorySizes[bank] != 0)
            memoryPercentage[bank] = (double) moduleMemory[bank] / (double) memorySizes[bank] * 100.0;
    }
}

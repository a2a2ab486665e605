// Control-logic compile: the pre-compile of generated control schematics of 1,000, 3,000 and
// 10,000 blocks (goal: the time per block at 10,000 within 1.5 times that at 1,000), and the
// netlist entries of 16,384 block values (goal: within 2 times writing the same pairs straight
// into the netlist).
#include "ZBenchGoal.h"

#include "core/ZLogger.h"
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZCompileBufferPoolScope.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_and = 800100, C_not = 800102;

void zwire(ZCTLCompilableComponent& from, ZCTLCompilableComponent& to, int input)
{
    ZIO* out = from.ZgetOutputPoint(0);
    ZIO* in = to.ZgetInputPoint(input);
    auto* link = dynamic_cast<ZCompilableLink*>(
        ZBaseObject::ZcreateObject(out->ZgetLinkObjectID(), out, nullptr, Z_OBJECT_KIND_LINK));
    link->sourceComponent = &from;
    link->destinationComponent = &to;
    link->sourceComponentID = from.componentID;
    link->destinationComponentID = to.componentID;
    link->destinationIndex = input;
    out->outputLinks.add(link);
    in->inputLink = link;
    out->ZupdateConnectedFlag();
    in->ZupdateConnectedFlag();
}

// A control schematic of `count` blocks (NOT and two-input AND gates) whose inputs each take the
// output of an earlier block, as drawn designs do: mostly the block before (chains), else one of
// the 64 before it (a page of logic), and one input in fifty from anywhere earlier (long links).
// The same seed, the same design.
struct Design
{
    explicit Design(int count, int inputs = 1, bool wired = true)
    {
        if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_and) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        schematic.objectID = 130022;
        schematic.ZobjectInitialize();
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i)
        {
            const bool gate = wired && i > 1 && random() % 10 < 3;
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(gate ? C_and : C_not, &schematic, nullptr));
            auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
            block->numInputGroups = gate ? 2 : inputs;
            block->ZreConstructIOPointsFromDefinition();
            block->componentID = (juce::uint16) (i + 1);
            schematic.ZaddChild(std::move(object));
            if (wired && i > 0)
                for (int in = 0; in < block->ZgetNumInputs(); ++in)
                {
                    const unsigned pick = random() % 100;
                    int from = i - 1;
                    if (pick < 2)
                        from = (int) (random() % (unsigned) i);
                    else if (pick >= 50)
                        from = std::max(0, i - 1 - (int) (random() % 64));
                    zwire(*blocks[(size_t) from], *block, in);
                }
            blocks.push_back(block);
        }
    }
    ~Design()
    {
        for (auto* block : blocks)
            for (auto* io : block->inputPoints)
                io->inputLink = nullptr;
    }
    bool preCompile()
    {
        ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                      std::make_unique<ZUniqueTolmarLogicIOBufferID>());
        juce::Array<ZCTLCompilableComponent*> sequence;
        juce::uint16 count = 0, largest = 0;
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        return schematic.zpreCompileSchematic(sequence, count, largest, status, message) &&
               sequence.size() == (int) blocks.size();
    }

    ZControlSchematicContainer schematic;
    std::vector<ZCTLCompilableComponent*> blocks;
};

double zsecondsPerBlock(int count, int runs)
{
    Design design(count);
    std::vector<double> each;
    for (int r = 0; r < runs; ++r)
    {
        // Cold caches and fresh scratch memory for both sizes, as a large design's always is.
        ZreleaseFreeMemory();
        ZevictCaches();
        const double start = ZthreadSeconds();
        if (!design.preCompile())
            return -1.0;
        each.push_back(ZthreadSeconds() - start);
    }
    return Zmedian(each) / count;
}

void BM_ControlLogicPreCompile(benchmark::State& state)
{
    ZLogger::C_CurrentLogLevel = 0;
    std::vector<double> small, middle, large;
    for (auto _ : state)
    {
        small.push_back(zsecondsPerBlock(1000, 5));
        middle.push_back(zsecondsPerBlock(3000, 3));
        large.push_back(zsecondsPerBlock(10000, 3));
    }
    if (Zmedian(small) < 0.0 || Zmedian(middle) < 0.0 || Zmedian(large) < 0.0)
        state.SkipWithError("the pre-compile failed");
    state.counters["us_per_block_1000"] = Zmedian(small) * 1e6;
    state.counters["us_per_block_3000"] = Zmedian(middle) * 1e6;
    state.counters["us_per_block_10000"] = Zmedian(large) * 1e6;
    ZgoalAtMost(state, "per_block_10000_over_1000", ZmedianRatio(large, small), 1.5);
}
BENCHMARK(BM_ControlLogicPreCompile)->Iterations(3)->Unit(benchmark::kMillisecond);

// 16,384 entries: eight schematics of 256 NOT blocks with four inputs (eight values each), each
// generated with fresh counts as one controller device's schematic is (the polled-value limit
// of 2,048 holds per generation), all into one netlist.
void BM_ControlLogicNetlist(benchmark::State& state)
{
    ZLogger::C_CurrentLogLevel = 0;
    constexpr int schematics = 8, blocksEach = 256;
    std::vector<std::unique_ptr<Design>> designs;
    for (int i = 0; i < schematics; ++i)
        designs.push_back(std::make_unique<Design>(blocksEach, 4, false));
    // The same pairs, made before the floor's timing.
    std::vector<std::pair<juce::String, juce::String>> pairs;
    for (auto& design : designs)
        for (auto* block : design->blocks)
            for (int channel = 0; channel < 4; ++channel)
                for (juce::uint8 param = 0; param < 2; ++param)
                    pairs.emplace_back(ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
                                           1, "NOT____C", block->componentID, 9, (juce::uint8) channel, 0, param),
                                       "0");
    std::vector<double> measured, floor;
    juce::uint32 entries = 0;
    bool failed = false;
    for (auto _ : state)
        for (int r = 0; r < 15; ++r)
        {
            ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
            netlist->ZinitializeNetlistHeader(1, 1);
            double start = ZthreadSeconds();
            entries = 0;
            for (auto& design : designs)
            {
                juce::uint32 parameters = 0, meters = 0;
                ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
                juce::String message;
                failed |= !design->schematic.ZgenerateNetlistParam(parameters, meters, netlist.get(), status, message);
                entries += parameters;
            }
            measured.push_back(ZthreadSeconds() - start);

            ZDSPTolmarNetlist::Ptr straight(new ZDSPTolmarNetlist());
            straight->ZinitializeNetlistHeader(1, 1);
            start = ZthreadSeconds();
            for (const auto& pair : pairs)
                failed |= !straight->ZwriteParameterTarget(pair.first, pair.second);
            floor.push_back(ZthreadSeconds() - start);
        }
    if (failed || entries != 16384)
        state.SkipWithError("the netlist was not written");
    state.counters["entries"] = entries;
    state.counters["generate_ms"] = Zmedian(measured) * 1000.0;
    state.counters["straight_ms"] = Zmedian(floor) * 1000.0;
    ZgoalAtMost(state, "generate_over_straight", ZmedianRatio(measured, floor), 2.0);
}
BENCHMARK(BM_ControlLogicNetlist)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

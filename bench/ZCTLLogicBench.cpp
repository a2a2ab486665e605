// 1,000 gate blocks (AND, OR, XOR, two inputs each, built from the library) through evaluation
// passes as a driver runs them: every block asked whether it must run, run when it must, the
// changed flags cleared at the end.
// - nothing changed: within 2x a loop reading the same slots (each input's changed and valid
//   flag and value);
// - every input changed: within 3x a floor doing the same slot writes and report texts (one
//   output written and three reports a gate).
// Ratios of medians taken in the same run.
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLLogicBlocks.h"
#include "objects/ZBaseObject.h"

#include "ZBenchGoal.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_gates = 1000;
constexpr int C_runs = 201;

void loadDefinitions()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

// The gates and the slots of their buffer IDs: inputs 2 .. 2001, outputs after them.
struct GateField
{
    GateField()
    {
        loadDefinitions();
        const ZorvanObjectID ids[] = {800100, 800101, 800103};
        int next = 2;
        for (int g = 0; g < C_gates; ++g)
        {
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(ids[g % 3], nullptr, nullptr));
            auto* gate = dynamic_cast<ZCTLCompilableComponent*>(object.get());
            if (gate == nullptr)
                return;
            gate->numInputGroups = 2;
            gate->ZreConstructIOPointsFromDefinition();
            gate->zreGenerateCurrentValueList(true, false, 0);
            if (gate->ZgetNumInputs() != 2)
                return;
            object.release();
            gate->componentID = (juce::uint16)(g + 1);
            gate->inBuf[0] = next++;
            gate->inBuf[1] = next++;
            blocks.emplace_back(gate);
        }
        for (auto& gate : blocks)
            gate->outBuf[0] = next++;
        count = (size_t) next;
        slots.assign(count, juce::var());
        pointers.resize(count);
        for (size_t i = 0; i < count; ++i)
            pointers[i] = &slots[i];
        valid.assign(count, 0);
        changed.assign(count, 0);
        floorTargets.resize(blocks.size());
        for (auto& gate : blocks)
            gate->ZinitializeProcessControl();
    }
    ~GateField()
    {
        for (auto& gate : blocks)
            gate->ZcleanupProcessControl();
    }

    bool ZisBuilt() const { return (int) blocks.size() == C_gates; }
    bool* ZvalidFlags() { return reinterpret_cast<bool*>(valid.data()); }
    bool* ZchangedFlags() { return reinterpret_cast<bool*>(changed.data()); }

    // Writes every input (valid and changed), alternating its value pass by pass.
    void ZwriteAllInputs(bool value)
    {
        for (auto& gate : blocks)
            for (int i = 0; i < 2; ++i)
            {
                const int slot = gate->inBuf[i];
                slots[(size_t) slot] = juce::var(i == 0 ? value : !value);
                valid[(size_t) slot] = 1;
                changed[(size_t) slot] = 1;
            }
    }

    // One pass in sequence order; the reports are dropped at its end, the changed flags cleared.
    void Zpass()
    {
        for (auto& gate : blocks)
            if (gate->ZneedToProcessModule(ZchangedFlags()))
                gate->ZprocessControlModule(pointers.data(), ZvalidFlags(), ZchangedFlags(), 0, targets, texts);
        ZendPass();
    }

    // Reads what the gates read when nothing changed: each input's changed flag, and its valid
    // flag and value.
    int ZreadLoop()
    {
        int seen = 0;
        for (auto& gate : blocks)
            for (int i = 0; i < 2; ++i)
            {
                const int slot = gate->inBuf[i];
                seen += changed[(size_t) slot] + valid[(size_t) slot] + ((bool) slots[(size_t) slot] ? 1 : 0);
            }
        ZendPass();
        return seen;
    }

    // What a gate writes when its inputs changed: its output slot and three reports.
    void ZwriteFloor()
    {
        static const juce::String one("1"), zero("0");
        for (size_t g = 0; g < blocks.size(); ++g)
        {
            auto& gate = blocks[g];
            const bool a = (bool) slots[(size_t) gate->inBuf[0]];
            const bool b = (bool) slots[(size_t) gate->inBuf[1]];
            targets.add(&floorTargets[g]);
            texts.add(a ? one : zero);
            targets.add(&floorTargets[g]);
            texts.add(b ? one : zero);
            const int out = gate->outBuf[0];
            slots[(size_t) out] = juce::var(a && b);
            valid[(size_t) out] = 1;
            changed[(size_t) out] = 1;
            targets.add(&floorTargets[g]);
            texts.add(a && b ? one : zero);
        }
        ZendPass();
    }

    void ZendPass()
    {
        targets.clearQuick();
        texts.clearQuick();
        std::fill(changed.begin(), changed.end(), (char) 0);
    }

    std::vector<std::unique_ptr<ZCTLCompilableComponent>> blocks;
    size_t count = 0;
    std::vector<juce::var> slots;
    std::vector<juce::var*> pointers;
    std::vector<char> valid, changed;
    std::vector<juce::String> floorTargets;
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
};

template <typename Work>
double threadSeconds(Work&& work)
{
    const double start = ZthreadSeconds();
    work();
    return ZthreadSeconds() - start;
}
} // namespace

void BM_GatePassNothingChanged(benchmark::State& state)
{
    GateField field;
    if (!field.ZisBuilt())
    {
        state.SkipWithError("the gate blocks could not be built");
        return;
    }
    field.ZwriteAllInputs(true);
    field.Zpass(); // clears every block's pending flag
    std::vector<double> passes, floor;
    int seen = 0;
    for (auto _ : state)
    {
        passes.clear();
        floor.clear();
        for (int r = 0; r < C_runs; ++r)
        {
            passes.push_back(threadSeconds([&] { field.Zpass(); }));
            floor.push_back(threadSeconds([&] { seen += field.ZreadLoop(); }));
        }
    }
    benchmark::DoNotOptimize(seen);
    state.counters["pass_us"] = Zmedian(passes) * 1e6;
    state.counters["floor_us"] = Zmedian(floor) * 1e6;
    ZgoalAtMost(state, "unchanged_over_reading", ZmedianRatio(passes, floor), 2.0);
}
BENCHMARK(BM_GatePassNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GatePassAllChanged(benchmark::State& state)
{
    GateField field;
    if (!field.ZisBuilt())
    {
        state.SkipWithError("the gate blocks could not be built");
        return;
    }
    std::vector<double> passes, floor;
    bool value = false;
    for (auto _ : state)
    {
        passes.clear();
        floor.clear();
        for (int r = 0; r < C_runs; ++r)
        {
            value = !value;
            field.ZwriteAllInputs(value);
            passes.push_back(threadSeconds([&] { field.Zpass(); }));
            value = !value;
            field.ZwriteAllInputs(value);
            floor.push_back(threadSeconds([&] { field.ZwriteFloor(); }));
        }
    }
    state.counters["pass_us"] = Zmedian(passes) * 1e6;
    state.counters["floor_us"] = Zmedian(floor) * 1e6;
    ZgoalAtMost(state, "changed_over_writes", ZmedianRatio(passes, floor), 3.0);
}
BENCHMARK(BM_GatePassAllChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

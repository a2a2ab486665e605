#pragma once
// Control-logic blocks built from the library, 1,000 at a time, through evaluation passes as a
// driver runs them: every block asked whether it must run, run when it must, the changed flags
// cleared at the end. A family names the blocks (two inputs each), the input values, and what
// the floor computes and reports for one block.
// - nothing changed: within 2x a loop reading the same slots (each input's changed and valid
//   flag and value);
// - every input changed: within 3x a floor doing the same slot writes and report texts (one
//   output written and three reports a block).
// Ratios of medians taken in the same run.
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZCTLValueKind.h"
#include "objects/ZBaseObject.h"

#include "ZBenchGoal.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace zctlbench
{
constexpr int C_blocks = 1000;
constexpr int C_runs = 201;

inline void loadDefinitions()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

template <typename Family>
struct BlockField
{
    using Kind = typename Family::Kind;

    BlockField()
    {
        loadDefinitions();
        int next = 2;
        for (int g = 0; g < C_blocks; ++g)
        {
            const size_t which = (size_t) g % std::size(Family::C_ids);
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(Family::C_ids[which], nullptr, nullptr));
            auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
            if (block == nullptr)
                return;
            block->numInputGroups = Family::C_inputGroups[which];
            block->ZreConstructIOPointsFromDefinition();
            block->zreGenerateCurrentValueList(true, false, 0);
            if (block->ZgetNumInputs() != 2)
                return;
            object.release();
            block->componentID = (juce::uint16) (g + 1);
            block->inBuf[0] = next++;
            block->inBuf[1] = next++;
            blocks.emplace_back(block);
        }
        for (auto& block : blocks)
            block->outBuf[0] = next++;
        count = (size_t) next;
        slots.assign(count, juce::var());
        pointers.resize(count);
        for (size_t i = 0; i < count; ++i)
            pointers[i] = &slots[i];
        valid.assign(count, 0);
        changed.assign(count, 0);
        floorTargets.resize(blocks.size());
        for (auto& block : blocks)
            block->ZinitializeProcessControl();
    }
    ~BlockField()
    {
        for (auto& block : blocks)
            block->ZcleanupProcessControl();
    }

    bool ZisBuilt() const { return (int) blocks.size() == C_blocks; }
    bool* ZvalidFlags() { return reinterpret_cast<bool*>(valid.data()); }
    bool* ZchangedFlags() { return reinterpret_cast<bool*>(changed.data()); }

    // Writes every input (valid and changed) with a value that differs from the last pass's.
    void ZwriteAllInputs(int pass)
    {
        for (size_t g = 0; g < blocks.size(); ++g)
            for (int i = 0; i < 2; ++i)
            {
                const int slot = blocks[g]->inBuf[i];
                slots[(size_t) slot] = Family::value(pass, (int) g, i);
                valid[(size_t) slot] = 1;
                changed[(size_t) slot] = 1;
            }
    }

    void Zpass()
    {
        for (auto& block : blocks)
            if (block->ZneedToProcessModule(ZchangedFlags()))
                block->ZprocessControlModule(pointers.data(), ZvalidFlags(), ZchangedFlags(), 0, targets, texts);
        ZendPass();
    }

    int ZreadLoop()
    {
        int seen = 0;
        for (auto& block : blocks)
            for (int i = 0; i < 2; ++i)
            {
                const int slot = block->inBuf[i];
                seen += changed[(size_t) slot] + valid[(size_t) slot] + (slots[(size_t) slot].isVoid() ? 0 : 1);
            }
        ZendPass();
        return seen;
    }

    // What a block writes when its inputs changed: two input reports, its output slot and its report.
    void ZwriteFloor()
    {
        for (size_t g = 0; g < blocks.size(); ++g)
        {
            auto& block = blocks[g];
            const juce::var& a = slots[(size_t) block->inBuf[0]];
            const juce::var& b = slots[(size_t) block->inBuf[1]];
            targets.add(&floorTargets[g]);
            texts.add(Family::text(a));
            targets.add(&floorTargets[g]);
            texts.add(Family::text(b));
            const int out = block->outBuf[0];
            slots[(size_t) out] = Family::combine(a, b);
            valid[(size_t) out] = 1;
            changed[(size_t) out] = 1;
            targets.add(&floorTargets[g]);
            texts.add(Family::text(slots[(size_t) out]));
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
inline double threadSeconds(Work&& work)
{
    const double start = ZthreadSeconds();
    work();
    return ZthreadSeconds() - start;
}

template <typename Family>
void passNothingChanged(benchmark::State& state)
{
    BlockField<Family> field;
    if (!field.ZisBuilt())
    {
        state.SkipWithError("the blocks could not be built");
        return;
    }
    field.ZwriteAllInputs(0);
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

template <typename Family>
void passAllChanged(benchmark::State& state)
{
    BlockField<Family> field;
    if (!field.ZisBuilt())
    {
        state.SkipWithError("the blocks could not be built");
        return;
    }
    std::vector<double> passes, floor;
    int pass = 0;
    for (auto _ : state)
    {
        passes.clear();
        floor.clear();
        for (int r = 0; r < C_runs; ++r)
        {
            field.ZwriteAllInputs(++pass);
            passes.push_back(threadSeconds([&] { field.Zpass(); }));
            field.ZwriteAllInputs(++pass);
            floor.push_back(threadSeconds([&] { field.ZwriteFloor(); }));
        }
    }
    state.counters["pass_us"] = Zmedian(passes) * 1e6;
    state.counters["floor_us"] = Zmedian(floor) * 1e6;
    ZgoalAtMost(state, "changed_over_writes", ZmedianRatio(passes, floor), 3.0);
}
} // namespace zctlbench

// 1,000 numeric blocks (NADD, NSUB, NMULT) and 1,000 byte-string blocks (BCOMB), two inputs each,
// built from the library, through evaluation passes as a driver runs them: every block asked
// whether it must run, run when it must, the changed flags cleared at the end.
// - nothing changed: within 2x a loop reading the same slots (each input's changed and valid
//   flag and value);
// - every input changed: within 3x a floor doing the same slot writes and report texts (one
//   output written and three reports a block).
// Ratios of medians taken in the same run.
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLNumericBlocks.h"
#include "objects/ZBaseObject.h"

#include "ZBenchGoal.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_blocks = 1000;
constexpr int C_runs = 201;

// What differs between the numeric and the byte-string field: the blocks, the input values and
// the floor's work for one block.
struct NumericKind
{
    using Kind = ZCTLNumericKind;
    static constexpr ZorvanObjectID C_ids[] = {800304, 800305, 800306};
    static constexpr int C_inputGroups[] = {2, 1, 2};
    static juce::var value(int pass, int block, int input) { return juce::var((double) (pass * 7 + block + input)); }
    static juce::var combine(const juce::var& a, const juce::var& b) { return juce::var((double) a + (double) b); }
};

struct BytesKind
{
    using Kind = ZCTLBytesKind;
    static constexpr ZorvanObjectID C_ids[] = {800402};
    static constexpr int C_inputGroups[] = {2};
    static juce::var value(int pass, int block, int input)
    {
        const juce::uint8 bytes[4] = {(juce::uint8) pass, (juce::uint8) block, (juce::uint8) input, 0x5a};
        return juce::var(bytes, sizeof(bytes));
    }
    static juce::var combine(const juce::var& a, const juce::var& b)
    {
        juce::MemoryBlock joined(*a.getBinaryData());
        joined.append(b.getBinaryData()->getData(), b.getBinaryData()->getSize());
        return juce::var(joined);
    }
};

void loadDefinitions()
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
            texts.add(Kind::Ztext(Kind::Zread(a)));
            targets.add(&floorTargets[g]);
            texts.add(Kind::Ztext(Kind::Zread(b)));
            const int out = block->outBuf[0];
            slots[(size_t) out] = Family::combine(a, b);
            valid[(size_t) out] = 1;
            changed[(size_t) out] = 1;
            targets.add(&floorTargets[g]);
            texts.add(Kind::Ztext(Kind::Zread(slots[(size_t) out])));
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
} // namespace

void BM_NumericPassNothingChanged(benchmark::State& state)
{
    passNothingChanged<NumericKind>(state);
}
BENCHMARK(BM_NumericPassNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NumericPassAllChanged(benchmark::State& state)
{
    passAllChanged<NumericKind>(state);
}
BENCHMARK(BM_NumericPassAllChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BytesPassNothingChanged(benchmark::State& state)
{
    passNothingChanged<BytesKind>(state);
}
BENCHMARK(BM_BytesPassNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BytesPassAllChanged(benchmark::State& state)
{
    passAllChanged<BytesKind>(state);
}
BENCHMARK(BM_BytesPassAllChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

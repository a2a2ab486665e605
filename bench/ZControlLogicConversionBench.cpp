// Control-logic evaluation of 1,000 numeric and byte-string conversion blocks (number to bytes,
// bytes to number, number to logic, logic to number), one channel each, every input a slot of its
// own. A pass with nothing changed (goal: within 2 times a loop reading the same changed flags)
// and a pass with every input changed (goal: within 3 times a floor doing the same slot writes and
// report texts).
#include "ZBenchGoal.h"

#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLConversionBlocks.h"
#include "model/modules/ZModulePreset.h"

#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_ntob = 800504, C_bton = 800507, C_ntol = 800503, C_lton = 800501;
constexpr int C_blocks = 1000;

// The blocks and their slots: buffer 0 and 1 are the shared empty slots, then one input and one
// output slot per block.
struct Evaluation
{
    Evaluation()
    {
        if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_ntob) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        const ZorvanObjectID kinds[] = { C_ntob, C_bton, C_ntol, C_lton };
        const size_t count = 2 + 2 * (size_t) C_blocks;
        slots.assign(count, juce::var());
        for (auto& slot : slots)
            pointers.push_back(&slot);
        valid.reset(new bool[count]());
        changed.reset(new bool[count]());
        for (int i = 0; i < C_blocks; ++i)
        {
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(kinds[i % 4], nullptr, nullptr));
            auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
            if (block == nullptr)
                continue;
            object.release();
            block->componentID = (juce::uint16) (i + 1);
            block->numInputGroups = 1;
            block->ZreConstructIOPointsFromDefinition();
            block->inBuf[0] = 2 + 2 * i;
            block->outBuf[0] = 3 + 2 * i;
            block->currentValues = ZModulePreset::ZcreateEmpty(block, ZCompilableComponent::C_currentValuePresetID);
            block->currentValues->ZsetValue(0, 255, 0, 2, 2); // 32-bit fields, "greater than"
            blocks.emplace_back(block);
        }
        for (auto& block : blocks)
            block->ZinitializeProcessControl();
        floorTargets.resize(2 * blocks.size());
        // A first pass so that no block is pending any more.
        zwriteInputs(0);
        Zpass();
    }
    ~Evaluation()
    {
        for (auto& block : blocks)
            block->ZcleanupProcessControl();
    }

    // Every input written with a value of its kind; `round` makes the values new.
    void zwriteInputs(int round)
    {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            const int buffer = blocks[i]->inBuf[0];
            switch (i % 4)
            {
            case 1:
            {
                const juce::uint32 value = (juce::uint32) (i + (size_t) round);
                slots[(size_t) buffer] = juce::var(juce::MemoryBlock(&value, sizeof value));
                break;
            }
            case 3:
                slots[(size_t) buffer] = juce::var(round % 2 == 0);
                break;
            default:
                slots[(size_t) buffer] = juce::var((double) i + round);
                break;
            }
            valid[buffer] = true;
            changed[buffer] = true;
        }
    }

    // The first block from `from` on that must run, or the number of blocks: the scan is a loop
    // of its own, its values kept in registers rather than around the block calls.
    [[gnu::noinline]] size_t znextToRun(size_t from)
    {
        bool* const flags = changed.get();
        const size_t count = blocks.size();
        while (from < count && !blocks[from]->ZneedToProcessModule(flags))
            ++from;
        return from;
    }

    int Zpass()
    {
        int ran = 0;
        for (size_t i = znextToRun(0); i < blocks.size(); i = znextToRun(i + 1))
        {
            blocks[i]->ZprocessControlModule(pointers.data(), valid.get(), changed.get(), 0, targets, texts);
            ++ran;
        }
        std::fill(changed.get(), changed.get() + slots.size(), false);
        targets.clearQuick();
        texts.clearQuick();
        return ran;
    }

    // What a pass with nothing changed cannot do less than: read every block's changed flag, then
    // clear the flags and lists as the pass does.
    int ZidleFloor()
    {
        int ran = 0;
        for (auto& block : blocks)
            ran += changed[block->inBuf[0]] ? 1 : 0;
        std::fill(changed.get(), changed.get() + slots.size(), false);
        targets.clearQuick();
        texts.clearQuick();
        return ran;
    }

    // The same slot writes and report texts as a pass with every input new, without the blocks.
    void ZchangedFloor(int round)
    {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            auto* block = blocks[i].get();
            const int in = block->inBuf[0];
            const int out = block->outBuf[0];
            juce::String inText, outText;
            switch (i % 4)
            {
            case 0:
                inText = ZCTLNumericKind::Ztext((double) slots[(size_t) in]);
                *pointers[(size_t) out] = juce::var(juce::MemoryBlock(4, true));
                outText = ZCTLBytesKind::Ztext(*slots[(size_t) out].getBinaryData());
                break;
            case 1:
                inText = ZCTLBytesKind::Ztext(*slots[(size_t) in].getBinaryData());
                *pointers[(size_t) out] = juce::var((double) round);
                outText = ZCTLNumericKind::Ztext((double) round);
                break;
            case 2:
                inText = juce::String((double) slots[(size_t) in], 3);
                *pointers[(size_t) out] = juce::var(true);
                outText = ZCTLLogicKind::Ztext(true);
                break;
            default:
                inText = ZCTLLogicKind::Ztext((bool) slots[(size_t) in]);
                *pointers[(size_t) out] = juce::var(0.0);
                outText = ZCTLNumericKind::Ztext(0.0);
                break;
            }
            valid[out] = true;
            changed[out] = true;
            targets.add(&floorTargets[2 * i]);
            texts.add(inText);
            targets.add(&floorTargets[2 * i + 1]);
            texts.add(outText);
        }
        std::fill(changed.get(), changed.get() + slots.size(), false);
        targets.clearQuick();
        texts.clearQuick();
    }

    std::vector<std::unique_ptr<ZCTLCompilableComponent>> blocks;
    std::vector<juce::var> slots;
    std::vector<juce::var*> pointers;
    std::unique_ptr<bool[]> valid;
    std::unique_ptr<bool[]> changed;
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
    std::vector<juce::String> floorTargets;
};

void BM_ControlLogicConversionPass(benchmark::State& state)
{
    ZLogger::C_CurrentLogLevel = 0;
    Evaluation evaluation;
    std::vector<double> idle, idleFloor, busy, busyFloor;
    int ran = 0;
    int round = 1;
    for (auto _ : state)
        for (int r = 0; r < 21; ++r)
        {
            // Each idle pass and its floor start alike: an untimed idle pass first (it reads all
            // either reads), so that neither finds the blocks cached by the other alone.
            benchmark::DoNotOptimize(evaluation.Zpass());
            double start = ZthreadSeconds();
            ran += evaluation.Zpass();
            idle.push_back(ZthreadSeconds() - start);

            benchmark::DoNotOptimize(evaluation.Zpass());
            start = ZthreadSeconds();
            benchmark::DoNotOptimize(evaluation.ZidleFloor());
            idleFloor.push_back(ZthreadSeconds() - start);

            evaluation.zwriteInputs(round++);
            start = ZthreadSeconds();
            ran += evaluation.Zpass();
            busy.push_back(ZthreadSeconds() - start);

            evaluation.zwriteInputs(round++);
            start = ZthreadSeconds();
            evaluation.ZchangedFloor(round);
            busyFloor.push_back(ZthreadSeconds() - start);
        }
    if (ran != 21 * C_blocks * (int) state.iterations())
        state.SkipWithError("blocks ran in a pass with nothing changed, or missed a changed one");
    state.counters["idle_us"] = Zmedian(idle) * 1e6;
    state.counters["changed_us"] = Zmedian(busy) * 1e6;
    ZgoalAtMost(state, "idle_over_reading_flags", ZmedianRatio(idle, idleFloor), 2.0);
    ZgoalAtMost(state, "changed_over_writes_and_texts", ZmedianRatio(busy, busyFloor), 3.0);
}
BENCHMARK(BM_ControlLogicConversionPass)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

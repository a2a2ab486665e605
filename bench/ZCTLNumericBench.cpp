// 1,000 numeric blocks (NADD, NSUB, NMULT) and 1,000 byte-string blocks (BCOMB), two inputs each,
// built from the library, through evaluation passes as a driver runs them: every block asked
// whether it must run, run when it must, the changed flags cleared at the end.
// - nothing changed: within 2x a loop reading the same slots (each input's changed and valid
//   flag and value);
// - every input changed: within 3x a floor doing the same slot writes and report texts (one
//   output written and three reports a block).
// Ratios of medians taken in the same run.
#include "model/controllogic/ZCTLNumericBlocks.h"

#include "ZBenchCTLPass.h"

#include <memory>
#include <vector>

namespace
{
// What differs between the numeric and the byte-string field: the blocks, the input values and
// the floor's work for one block.
struct NumericKind
{
    using Kind = ZCTLNumericKind;
    static constexpr ZorvanObjectID C_ids[] = {800304, 800305, 800306};
    static constexpr int C_inputGroups[] = {2, 1, 2};
    static juce::var value(int pass, int block, int input) { return juce::var((double) (pass * 7 + block + input)); }
    static juce::var combine(const juce::var& a, const juce::var& b) { return juce::var((double) a + (double) b); }
    static juce::String text(const juce::var& v) { return Kind::Ztext(Kind::Zread(v)); }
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
    static juce::String text(const juce::var& v) { return Kind::Ztext(Kind::Zread(v)); }
};

} // namespace

using zctlbench::passAllChanged;
using zctlbench::passNothingChanged;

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

// 1,000 gate blocks (AND, OR, XOR, two inputs each, built from the library) through evaluation
// passes as a driver runs them: every block asked whether it must run, run when it must, the
// changed flags cleared at the end.
// - nothing changed: within 2x a loop reading the same slots (each input's changed and valid
//   flag and value);
// - every input changed: within 3x a floor doing the same slot writes and report texts (one
//   output written and three reports a gate).
// Ratios of medians taken in the same run.
#include "model/controllogic/ZCTLLogicBlocks.h"

#include "ZBenchCTLPass.h"

namespace
{
// The gates; their two inputs take opposite values that alternate pass by pass.
struct GateFamily
{
    using Kind = ZCTLLogicKind;
    static constexpr ZorvanObjectID C_ids[] = {800100, 800101, 800103};
    static constexpr int C_inputGroups[] = {2, 2, 2};
    static juce::var value(int pass, int, int input) { return juce::var((pass % 2 == 0) == (input == 0)); }
    static juce::var combine(const juce::var& a, const juce::var& b) { return juce::var((bool) a && (bool) b); }
    static juce::String text(const juce::var& v)
    {
        static const juce::String one("1"), zero("0");
        return (bool) v ? one : zero;
    }
};
} // namespace

void BM_GatePassNothingChanged(benchmark::State& state)
{
    zctlbench::passNothingChanged<GateFamily>(state);
}
BENCHMARK(BM_GatePassNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GatePassAllChanged(benchmark::State& state)
{
    zctlbench::passAllChanged<GateFamily>(state);
}
BENCHMARK(BM_GatePassAllChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

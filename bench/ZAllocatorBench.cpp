// Allocators: handing out many buffer IDs and many names from one base must stay near-linear
// (growth exponent between the two sizes at most 1.2).
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/ZUniqueName.h"
#include "core/ZUnique32BitID.h"

#include "ZBenchGoal.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "core/varnello/ZUniqueVarnelloIOBufferID.h"

#include <memory>

namespace
{
// Each benchmark here compares two sizes a factor of eight apart, so this limit lets the larger
// take about 12.1 times as long (8 to the power 1.2). Linear growth would give 8, quadratic 64.
constexpr double C_nearLinear = 1.2;
// Rounds per timing, so that the small size stays well above the clock's noise.
constexpr int C_rounds = 20;
}

static void BM_PoolBufferIDs(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 8000, C_nearLinear,
                  [](int count)
                  {
                      // The count is captured by value because the returned closure runs after
                      // this outer call, and its parameter, are gone.
                      return [count]
                      {
                          for (int round = 0; round < C_rounds; ++round)
                          {
                          // A new allocator each round keeps a round at count IDs; one shared by
                          // all rounds would reach 20 times that.
                          ZUniqueTolmarAudioIOBufferID audio(4096, 4097, 4098);
                          // The IDs are otherwise unused, so DoNotOptimize keeps the compiler from
                          // dropping them.
                          for (int i = 0; i < count; ++i)
                              benchmark::DoNotOptimize(audio.ZgetNextIOBufferID());
                          }
                      };
                  });
}
// A fixed single iteration stops the library from repeating the body to fill its minimum time;
// C_rounds does the repeating.
BENCHMARK(BM_PoolBufferIDs)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_RangeBufferIDs(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 8000, C_nearLinear,
                  [](int count)
                  {
                      return [count]
                      {
                          for (int round = 0; round < C_rounds; ++round)
                          {
                          // The first argument follows count, so construction, which is timed too,
                          // is given the same number as the loop requests.
                          ZUniqueVarnelloLogicIOBufferID logic(count, 0, 0);
                          for (int i = 0; i < count; ++i)
                              benchmark::DoNotOptimize(logic.ZgetNextLogicInputID());
                          }
                      };
                  });
}
BENCHMARK(BM_RangeBufferIDs)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_NumericIDs(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 8000, C_nearLinear,
                  [](int count)
                  {
                      return [count]
                      {
                          for (int round = 0; round < C_rounds; ++round)
                          {
                          // Declared before the allocator, so the address passed as owner outlives
                          // it.
                          int owner = 0;
                          ZUnique32BitID ids;
                          for (int i = 0; i < count; ++i)
                              benchmark::DoNotOptimize(ids.ZnextID(&owner));
                          }
                      };
                  });
}
BENCHMARK(BM_NumericIDs)->Iterations(1)->Unit(benchmark::kMillisecond);

// Names from one base, each caller repeating the generation until the name is free.
static void BM_NamesFromOneBase(benchmark::State& state)
{
    ZreportGrowth(state, 500, 4000, C_nearLinear,
                  [](int count)
                  {
                      return [count]
                      {
                          for (int round = 0; round < C_rounds; ++round)
                          {
                          ZUniqueName names;
                          for (int i = 0; i < count; ++i)
                          {
                              juce::String name("Gain");
                              // Each generated name is the base of the next try. Were every caller
                              // to step through all earlier names, 500 names would cost 124,750
                              // steps and 4,000 about 8 million, 64 times as many.
                              while (names.ZisNameUsed(name))
                                  name = names.ZgenerateName(name);
                              // Without this registration "Gain" would stay free and the loop
                              // above would have nothing to resolve.
                              names.ZaddName(name);
                          }
                          }
                      };
                  });
}
BENCHMARK(BM_NamesFromOneBase)->Iterations(1)->Unit(benchmark::kMillisecond);

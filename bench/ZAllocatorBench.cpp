// Allocators: handing out many buffer IDs and many names from one base must stay near-linear.
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/ZUniqueName.h"
#include "core/ZUnique32BitID.h"

#include <benchmark/benchmark.h>

static void BM_PoolBufferIDs(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        ZUniqueTolmarAudioIOBufferID audio(4096, 4097, 4098);
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(audio.ZgetNextIOBufferID());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_PoolBufferIDs)->Arg(1000)->Arg(8000)->Complexity();

static void BM_RangeBufferIDs(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        ZUniqueVarnelloLogicIOBufferID logic(count, 0, 0);
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(logic.ZgetNextLogicInputID());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RangeBufferIDs)->Arg(1000)->Arg(8000)->Complexity();

static void BM_NumericIDs(benchmark::State& state)
{
    const int count = (int) state.range(0);
    int owner = 0;
    for (auto _ : state)
    {
        ZUnique32BitID ids;
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(ids.ZnextID(&owner));
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_NumericIDs)->Arg(1000)->Arg(8000)->Complexity();

// Names from one base, each caller repeating the generation until the name is free.
static void BM_NamesFromOneBase(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        ZUniqueName names;
        for (int i = 0; i < count; ++i)
        {
            juce::String name("Gain");
            while (names.ZisNameUsed(name))
                name = names.ZgenerateName(name);
            names.ZaddName(name);
        }
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_NamesFromOneBase)->Arg(500)->Arg(4000)->Complexity();

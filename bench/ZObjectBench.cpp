// Property sheet of a large selection: clearing the list and merging the properties of
// 1,000 selected components must stay well under 50 ms.
#include "objects/ZNamedComponent.h"
#include "objects/ZPropertyDataList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

static void BM_MergedPropertyListOfSelection(benchmark::State& state)
{
    const int count = (int) state.range(0);
    std::vector<std::unique_ptr<ZNamedComponent>> selection;
    for (int i = 0; i < count; ++i)
    {
        auto component = std::make_unique<ZNamedComponent>();
        component->objectID = 70000;
        component->ZobjectInitialize();
        component->componentID = (juce::uint16)(i + 1);
        component->name = "Component-" + juce::String(i);
        selection.push_back(std::move(component));
    }

    ZPropertyDataList list;
    for (auto _ : state)
    {
        list.ZclearAll();
        for (auto& component : selection)
            component->ZloadPropertyAttributes(list, true, true);
        benchmark::DoNotOptimize(list.selectionMerged);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MergedPropertyListOfSelection)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// Property sheet of a large selection: clearing the list and merging the properties of
// 1,000 selected components must stay well under 50 ms.
#include "objects/ZNamedComponent.h"
#include "objects/ZPropertyDataList.h"

#include "ZBenchGoal.h"

#include <memory>
#include <vector>

namespace
{
// Returned through a shared_ptr because the vector holds move-only components, so a closure that
// must be copyable can still share the selection and keep it alive.
std::shared_ptr<std::vector<std::unique_ptr<ZNamedComponent>>> zselection(int count)
{
    auto selection = std::make_shared<std::vector<std::unique_ptr<ZNamedComponent>>>();
    for (int i = 0; i < count; ++i)
    {
        auto component = std::make_unique<ZNamedComponent>();
        component->objectID = 70000;
        component->ZobjectInitialize();
        // IDs run from 1 to count, so 1,000 components get 1 to 1000; a count above 65535 would
        // wrap the 16-bit value and repeat IDs.
        component->componentID = (juce::uint16) (i + 1);
        component->name = "Component-" + juce::String(i);
        selection->push_back(std::move(component));
    }
    return selection;
}

void zmerge(ZPropertyDataList& list, const std::vector<std::unique_ptr<ZNamedComponent>>& selection)
{
    // Clearing first keeps one round's properties out of the next, as callers reuse the same list;
    // its cost is part of the measured time.
    list.ZclearAll();
    for (auto& component : selection)
        component->ZloadPropertyAttributes(list, true, true);
    benchmark::DoNotOptimize(list.selectionMerged);
}
} // namespace

// 1,000 selected components: the median time (goal under 50 ms).
static void BM_MergedPropertyListOfSelection(benchmark::State& state)
{
    // Built once before the loop, so creating the components is not timed.
    const auto selection = zselection(1000);
    ZPropertyDataList list;
    std::vector<double> each;
    for (auto _ : state)
    {
        const double start = ZthreadSeconds();
        zmerge(list, *selection);
        each.push_back(ZthreadSeconds() - start);
    }
    ZgoalAtMost(state, "merge_ms", Zmedian(each) * 1000.0, 50.0);
}
BENCHMARK(BM_MergedPropertyListOfSelection)->Unit(benchmark::kMillisecond);

// Growth from 1,000 to 4,000 selected components (near-linear).
static void BM_MergedPropertyListGrowth(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 4000, 1.2,
                  [](int n)
                  {
                      auto selection = zselection(n);
                      auto list = std::make_shared<ZPropertyDataList>();
                      // Capturing both pointers by value keeps the selection and list alive after
                      // this lambda returns; the closure itself only clears and merges.
                      return [selection, list] { zmerge(*list, *selection); };
                  });
}
BENCHMARK(BM_MergedPropertyListGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Container editing at scale: clearing a container, deleting many children as one undoable
// operation and undoing it, adding many children under one name, and moving many
// components followed by undo. Each must grow near-linearly with the child count.
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/ZProjectContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr ZorvanObjectID C_benchItemID = 3961;

class BenchItem : public ZNamedComponent
{
};

std::unique_ptr<ZProjectContainer> zbenchProject()
{
    static const bool registered = [] {
        const ZObjectClassEntry row { C_benchItemID, C_benchItemID, "BenchItem", &ZcreateObjectOfClass<BenchItem>,
                                      Z_OBJECT_ID_NONE, Z_REGISTERS_NONE };
        return ZregisterObjectsLayer() && ZregisterModelObjects() && ZObjectFactory::ZregisterClass(row);
    }();
    juce::ignoreUnused(registered);
    return std::unique_ptr<ZProjectContainer>(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
}

void zfill(ZProjectContainer& project, int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* item = dynamic_cast<BenchItem*>(ZBaseObject::ZcreateObject(C_benchItemID, &project, nullptr));
        item->ZsetName("Gain");
        item->x = (i % 50) * 40;
        item->y = (i / 50) * 40;
        project.ZaddChild(item);
    }
}
} // namespace

static void BM_ClearContainer(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto project = zbenchProject();
        zfill(*project, count);
        state.ResumeTiming();
        project->ZclearContainer();
        benchmark::DoNotOptimize(project->children.size());
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ClearContainer)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity();

// Deletes a third of the children as one operation, then undoes it.
static void BM_DeleteThirdWithUndo(benchmark::State& state)
{
    const int count = (int) state.range(0);
    auto project = zbenchProject();
    zfill(*project, count);
    for (auto _ : state)
    {
        juce::Array<ZBaseObject*> chosen;
        for (int i = 0; i < project->children.size(); i += 3)
            chosen.add(project->children[i]);
        project->ZremoveChildren(chosen);
        project->ZperformUndoAction();
        benchmark::DoNotOptimize(project->children.size());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DeleteThirdWithUndo)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity();

// Adds children that all ask for the name "Gain" (Gain, Gain-1, Gain-2, ...).
static void BM_AddChildrenWithOneName(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto project = zbenchProject();
        state.ResumeTiming();
        zfill(*project, count);
        benchmark::DoNotOptimize(project->children.size());
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_AddChildrenWithOneName)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity();

// An editor's move of many components: one group of modify entries, then undo.
static void BM_MoveComponentsAndUndo(benchmark::State& state)
{
    const int count = (int) state.range(0);
    auto project = zbenchProject();
    zfill(*project, count);
    for (auto _ : state)
    {
        project->ZpushUndoBufferStart();
        project->multiObjectUndo = true;
        for (auto* child : project->children)
        {
            auto* item = static_cast<BenchItem*>(child);
            project->ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, item);
            item->x += 10;
        }
        project->multiObjectUndo = false;
        project->ZperformUndoAction();
        benchmark::DoNotOptimize(project->undoBuffer.size());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MoveComponentsAndUndo)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

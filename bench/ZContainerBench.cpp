// Container editing at scale: clearing a container, deleting many children as one undoable
// operation and undoing it, adding many children under one name, moving many components
// followed by undo, destroying, pasting with wires and the 32-bit ID allocator. Each must
// grow near-linearly with the child count.
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"

#include "../tests/objects/ZConnectivityTestSupport.h"
#include "core/ZUnique32BitID.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_benchItemID = 3961;

class BenchItem : public ZNamedComponent
{
};

std::unique_ptr<ZProjectContainer> zbenchProject()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{C_benchItemID,    C_benchItemID,   "BenchItem", &ZcreateObjectOfClass<BenchItem>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        return ZregisterObjectsLayer() && ZregisterModelObjects() && ZObjectFactory::ZregisterClass(row);
    }();
    juce::ignoreUnused(registered);
    return std::unique_ptr<ZProjectContainer>(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
}

// n items named "Gain" laid out on a grid, created but not added.
std::vector<std::unique_ptr<ZBaseObject>> zmakeItems(ZProjectContainer& project, int count)
{
    std::vector<std::unique_ptr<ZBaseObject>> items;
    items.reserve((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        auto* item = dynamic_cast<BenchItem*>(ZBaseObject::ZcreateObject(C_benchItemID, &project, nullptr));
        item->ZsetName("Gain");
        item->x = (i % 50) * 40;
        item->y = (i / 50) * 40;
        items.emplace_back(item);
    }
    return items;
}

// Adds the items one by one; the project owns those it took.
void zaddItems(ZProjectContainer& project, std::vector<std::unique_ptr<ZBaseObject>>& items)
{
    for (auto& item : items)
        if (project.ZaddChild(item.get()))
            item.release();
}

void zfill(ZProjectContainer& project, int count)
{
    auto items = zmakeItems(project, count);
    zaddItems(project, items);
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
        benchmark::DoNotOptimize(project->undoGroups.size());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MoveComponentsAndUndo)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

// ---------------------------------------------------------------------------------------
// Growth exponents: each operation is timed at 1,000 and at 27,000 children in the same run
// (the fastest of a few runs each, in CPU time of the thread) and the counter "exponent" is
// log(t27000 / t1000) / log(27): 1 is linear, 2 quadratic.
namespace
{
constexpr int C_smallCount = 1000;
constexpr int C_largeCount = 27000;

// The CPU time of this thread in seconds (other processes' load does not count).
double zthreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// Writes through more memory than the caches hold, so that both sizes start cold: the small
// one would otherwise find everything its preparation touched still cached.
void zevictCaches()
{
    static std::vector<char> block((size_t) 64 << 20);
    for (size_t i = 0; i < block.size(); i += 64)
        block[i] = (char) (block[i] + 1);
    benchmark::DoNotOptimize(block.data());
}

// The fastest of `runs` timings of the work prepare(n) returns; preparing and destroying
// the work's state are not timed.
template <typename Prepare>
double zfastestSeconds(int n, int runs, Prepare prepare)
{
    double best = 1.0e30;
    for (int r = 0; r < runs; ++r)
    {
        auto work = prepare(n);
        zevictCaches();
        const double start = zthreadSeconds();
        work();
        best = std::min(best, zthreadSeconds() - start);
    }
    return best;
}

// Reports the growth exponent of the work between the two sizes as the counter "exponent".
template <typename Prepare>
void zreportExponent(benchmark::State& state, Prepare prepare)
{
    // Freed memory stays in the process: otherwise only the large size pays for the kernel
    // handing fresh pages back each run, which is not the code's growth.
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1 && mallopt(M_MMAP_THRESHOLD, 1 << 30) == 1;
    juce::ignoreUnused(kept);
    double exponent = 0.0;
    for (auto _ : state)
    {
        const double small = zfastestSeconds(C_smallCount, 9, prepare);
        const double large = zfastestSeconds(C_largeCount, 5, prepare);
        exponent = std::log(large / small) / std::log((double) C_largeCount / C_smallCount);
    }
    state.counters["exponent"] = exponent;
}
} // namespace

// Adding children one by one to a project (names made unique, size fitted after each add).
static void BM_AddExponent(benchmark::State& state)
{
    zreportExponent(state,
                    [](int n)
                    {
                        auto project = std::shared_ptr<ZProjectContainer>(zbenchProject());
                        auto items =
                            std::make_shared<std::vector<std::unique_ptr<ZBaseObject>>>(zmakeItems(*project, n));
                        return [project, items] { zaddItems(*project, *items); };
                    });
}
BENCHMARK(BM_AddExponent)->Iterations(1)->Unit(benchmark::kMillisecond);

// Destroying a project with its children.
static void BM_DestroyExponent(benchmark::State& state)
{
    zreportExponent(state,
                    [](int n)
                    {
                        auto project = std::make_shared<std::unique_ptr<ZProjectContainer>>(zbenchProject());
                        zfill(**project, n);
                        return [project] { project->reset(); };
                    });
}
BENCHMARK(BM_DestroyExponent)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 32-bit ID allocator: n IDs handed out, then five times all released and handed out
// again (five rounds keep the small size's time well above the clock's noise).
static void BM_ID32Exponent(benchmark::State& state)
{
    zreportExponent(state,
                    [](int n)
                    {
                        auto ids = std::make_shared<ZUnique32BitID>();
                        return [ids, n]
                        {
                            static int owner;
                            std::vector<juce::uint32> handedOut((size_t) n);
                            for (auto& id : handedOut)
                                id = ids->ZnextID(&owner);
                            for (int round = 0; round < 5; ++round)
                            {
                                for (auto id : handedOut)
                                    ids->ZreleaseID(id);
                                for (auto& id : handedOut)
                                    id = ids->ZnextID(&owner);
                            }
                            benchmark::DoNotOptimize(handedOut.data());
                        };
                    });
}
BENCHMARK(BM_ID32Exponent)->Iterations(1)->Unit(benchmark::kMillisecond);

// Pasting n modules wired in a chain: each pasted output point re-creates its wire between
// the pasted modules.
static void BM_PasteRelinkExponent(benchmark::State& state)
{
    struct Paste
    {
        zconn::TestDesign design;
        std::vector<ZIO*> copiedFrom, pastedTo;
        juce::Array<unsigned short> oldIDs, newIDs;
    };
    zreportExponent(state,
                    [](int n)
                    {
                        zconn::resetDefinition(zconn::moduleDefinition());
                        auto paste = std::make_shared<Paste>();
                        paste->design.loading = true;
                        std::vector<zconn::TestModule*> originals;
                        for (int i = 0; i < n; ++i)
                        {
                            auto* module = zconn::addModule(paste->design);
                            module->channelOffsetDone = true;
                            zconn::addPoint(*module, 0, 0);
                            paste->copiedFrom.push_back(zconn::addPoint(*module, 0, 1));
                            originals.push_back(module);
                            paste->oldIDs.add(module->componentID);
                        }
                        for (int i = 0; i + 1 < n; ++i)
                            paste->copiedFrom[(size_t) i]->ZcreateNewOutputLink(originals[(size_t) i]->componentID, 0,
                                                                                originals[(size_t) i + 1]->componentID,
                                                                                0);
                        for (int i = 0; i < n; ++i)
                        {
                            auto* module = zconn::addModule(paste->design);
                            module->channelOffsetDone = true;
                            zconn::addPoint(*module, 0, 0);
                            paste->pastedTo.push_back(zconn::addPoint(*module, 0, 1));
                            paste->newIDs.add(module->componentID);
                        }
                        paste->design.loading = false;
                        return [paste, n]
                        {
                            paste->design.ZpushUndoBufferStart();
                            paste->design.multiObjectUndo = true;
                            const ZPastedIDMap pastedIDs(paste->oldIDs, paste->newIDs);
                            for (int i = 0; i < n; ++i)
                                paste->pastedTo[(size_t) i]->ZreConnectIOLinksFromPastedObjects(
                                    paste->copiedFrom[(size_t) i], pastedIDs, 10, 10);
                            paste->design.multiObjectUndo = false;
                        };
                    });
}
BENCHMARK(BM_PasteRelinkExponent)->Iterations(1)->Unit(benchmark::kMillisecond);

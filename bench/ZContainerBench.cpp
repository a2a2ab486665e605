// Container editing at scale: clearing a container, deleting many children as one undoable
// operation and undoing it, adding many children under one name, moving many components
// followed by undo, destroying, pasting with wires and the 32-bit ID allocator. Each must
// grow near-linearly with the child count.
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"

#include "ZBenchModules.h"
#include "core/ZUnique32BitID.h"

#include "ZBenchGoal.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_benchItemID = 3961;
// Growth between the two sizes of each case: near-linear.
constexpr double C_nearLinear = 1.2;

class BenchItem : public ZNamedComponent
{
};

std::unique_ptr<ZProjectContainer> zbenchProject()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{C_benchItemID,    C_benchItemID,   "BenchItem", &ZcreateObjectOfClass<BenchItem>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZregisterBenchModule();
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
        project.ZaddChild(std::move(item));
}

void zfill(ZProjectContainer& project, int count)
{
    auto items = zmakeItems(project, count);
    zaddItems(project, items);
}
} // namespace

// Clearing a container of n children.
static void BM_ClearContainer(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 9000, C_nearLinear,
                  [](int n)
                  {
                      auto project = std::shared_ptr<ZProjectContainer>(zbenchProject());
                      zfill(*project, n);
                      return [project] { project->ZclearContainer(); };
                  });
}
BENCHMARK(BM_ClearContainer)->Iterations(1)->Unit(benchmark::kMillisecond);

// Deletes a third of the children as one operation, then undoes it.
static void BM_DeleteThirdWithUndo(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 9000, C_nearLinear,
                  [](int n)
                  {
                      auto project = std::shared_ptr<ZProjectContainer>(zbenchProject());
                      zfill(*project, n);
                      return [project]
                      {
                          juce::Array<ZBaseObject*> chosen;
                          for (int i = 0; i < project->children.size(); i += 3)
                              chosen.add(project->children[i]);
                          project->ZremoveChildren(chosen);
                          project->ZperformUndoAction();
                      };
                  });
}
BENCHMARK(BM_DeleteThirdWithUndo)->Iterations(1)->Unit(benchmark::kMillisecond);

// Adds children that all ask for the name "Gain" (Gain, Gain-1, Gain-2, ...).
static void BM_AddChildrenWithOneName(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 9000, C_nearLinear,
                  [](int n)
                  {
                      auto project = std::shared_ptr<ZProjectContainer>(zbenchProject());
                      auto items =
                          std::make_shared<std::vector<std::unique_ptr<ZBaseObject>>>(zmakeItems(*project, n));
                      return [project, items] { zaddItems(*project, *items); };
                  });
}
BENCHMARK(BM_AddChildrenWithOneName)->Iterations(1)->Unit(benchmark::kMillisecond);

// An editor's move of many components: one group of modify entries, then undo.
static void BM_MoveComponentsAndUndo(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 9000, C_nearLinear,
                  [](int n)
                  {
                      auto project = std::shared_ptr<ZProjectContainer>(zbenchProject());
                      zfill(*project, n);
                      return [project]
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
                      };
                  });
}
BENCHMARK(BM_MoveComponentsAndUndo)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// Growth exponents between 1,000 and 27,000 children (freed memory kept in the process: otherwise
// only the large size pays for the kernel handing fresh pages back each run, which is not the
// code's growth).
namespace
{
template <typename Prepare>
void zreportExponent(benchmark::State& state, Prepare prepare)
{
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1 && mallopt(M_MMAP_THRESHOLD, 1 << 30) == 1;
    juce::ignoreUnused(kept);
    ZreportGrowth(state, 1000, 27000, C_nearLinear, prepare);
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
                        zbenchProject();
                        zconn::resetDefinition(zconn::moduleDefinition());
                        auto paste = std::make_shared<Paste>();
                        paste->design.loading = true;
                        std::vector<zconn::TestModule*> originals;
                        for (int i = 0; i < n; ++i)
                        {
                            auto* module = zconn::addModule(paste->design, C_benchModuleID);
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
                            auto* module = zconn::addModule(paste->design, C_benchModuleID);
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

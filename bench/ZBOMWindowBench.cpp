// The bill-of-material window over projects of 500, 2,000 and 8,000 system blocks (one row each):
// - set-up: filling the table from the project, the time per row of each larger project over the
//   500-row one (goal 1.5);
// - scrolled frame: the window's table scrolled to the middle of the 8,000 rows painted into an
//   image, within 2x drawing the same visible rows' texts into an image of that size.
// Ratios of medians taken in the same run.
#ifdef Z_BENCH_APP
#include "ZBenchListFrame.h"

#include "app/dialogs/ZConsoleBOMWindow.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace
{
constexpr ZorvanObjectID C_speakerID = 70001;

std::unique_ptr<ZProjectContainer> zproject(int blocks)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(C_speakerID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return nullptr;
    for (int i = 0; i < blocks; ++i)
    {
        std::unique_ptr<ZSystemComponent> block(
            dynamic_cast<ZSystemComponent*>(ZBaseObject::ZcreateObject(C_speakerID, project.get(), nullptr)));
        if (block == nullptr)
            return nullptr;
        block->ZreConstructIOPointsFromDefinition();
        block->ZsetName("Speaker " + juce::String(i));
        if (!project->ZaddChild(std::move(block)))
            return nullptr;
    }
    return project;
}

void BM_BOMWindow(benchmark::State& state)
{
    constexpr int sizes[] = {500, 2000, 8000};
    std::unique_ptr<ZProjectContainer> projects[3];
    for (int i = 0; i < 3; ++i)
        if ((projects[i] = zproject(sizes[i])) == nullptr)
        {
            state.SkipWithError("project not built");
            return;
        }
    auto* window = ZConsoleBOMWindow::ZgetInstance();
    auto& screen = *ZConsoleBOMWindow::C_BOMScreen;
    std::vector<double> rowTimes(3), frames, floors;
    std::vector<ZBenchListText> texts;
    for (auto _ : state)
    {
        for (int i = 0; i < 3; ++i)
            rowTimes[(size_t) i] = ZsetupSecondsPerRow(
                [&]
                {
                    ZConsoleBOMWindow::ZsetupDialog(projects[i].get());
                    return screen.getNumRows();
                });
        // The 8,000 rows stay in the table.
        window->setSize(900, 580);
        window->resized();
        screen.resized();
        texts = ZtimeMiddleFrames(screen.listBox, [&screen](int row, int column) { return screen.ZgetCellText(row, column); },
                                  9, frames, floors);
    }
    ZreportSetupPerRow(state, {sizes[0], sizes[1], sizes[2]}, rowTimes);
    ZgoalAtMost(state, "scrolled_frame_over_texts", ZmedianRatio(frames, floors), 2.0);
    state.counters["visible_texts"] = (double) texts.size();
    ZConsoleBOMWindow::ZclearDialog();
}
BENCHMARK(BM_BOMWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
#endif

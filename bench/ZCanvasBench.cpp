// The DSP schematic canvas on large designs, drawn into images: opening, painting a screen and
// the whole page, hit testing, a drag tick and a lasso of everything.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchCanvasFloor.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int C_columns = 50;
constexpr int C_cellWidth = 200;
constexpr int C_cellHeight = 160;

double zseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// A schematic of `blocks` gain modules with 4 inputs and 4 outputs on a grid, and `wires`
// wires, each input fed at most once.
std::unique_ptr<ZSchematicContainer> zmakeSchematic(int blocks, int wires)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(130005, nullptr, nullptr));
    std::unique_ptr<ZSchematicContainer> schematic(dynamic_cast<ZSchematicContainer*>(object.release()));
    const int rows = (blocks + C_columns - 1) / C_columns;
    schematic->ZBaseContainer::width = C_columns * C_cellWidth + 400;
    schematic->ZBaseContainer::height = rows * C_cellHeight + 400;
    schematic->loading = true;
    std::vector<ZDSPModuleComponent*> modules;
    for (int i = 0; i < blocks; ++i)
    {
        auto* module = dynamic_cast<ZDSPModuleComponent*>(
            ZBaseObject::ZcreateObject(1, schematic->ZgetContainerObject(), nullptr));
        module->numInputGroups = 4;
        module->numOutputGroups = 4;
        module->ZreConstructIOPointsFromDefinition();
        module->x = 20 + (i % C_columns) * C_cellWidth;
        module->y = 20 + (i / C_columns) * C_cellHeight;
        schematic->ZaddChild(std::unique_ptr<ZBaseObject>(module));
        modules.push_back(module);
    }
    for (int w = 0; w < wires; ++w)
    {
        const int round = w / blocks;
        auto* source = modules[(size_t) (w % blocks)];
        auto* destination = modules[(size_t) ((w % blocks + 1 + round * 7) % blocks)];
        ZIO* point = source->outputPoints[round % 4];
        point->ZcreateNewOutputLink(source->componentID, round % 4, destination->componentID, round % 4);
    }
    schematic->loading = false;
    schematic->ZclearUndoBuffer();
    return schematic;
}

std::unique_ptr<ZSchematicEditor> zopen(ZSchematicContainer& schematic)
{
    auto editor = std::make_unique<ZSchematicEditor>(&schematic);
    editor->ZinstantiateContainerGUIComponent();
    editor->setBounds(0, 0, schematic.ZBaseContainer::width, schematic.ZBaseContainer::height);
    editor->setVisible(true);
    return editor;
}

struct Shared
{
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
};

Shared& zlarge()
{
    static Shared shared;
    if (shared.editor == nullptr)
    {
        shared.schematic = zmakeSchematic(4000, 10000);
        shared.editor = zopen(*shared.schematic);
    }
    return shared;
}

double zopenSeconds(int blocks, int wires)
{
    auto schematic = zmakeSchematic(blocks, wires);
    const double start = zseconds();
    auto editor = zopen(*schematic);
    const double seconds = zseconds() - start;
    editor.reset();
    return seconds;
}
} // namespace

// Opening: the canvas of 2,000 blocks and 5,000 wires, then 4,000 and 10,000 (blocks, pins,
// wires and their reconnection); "ratio" is the larger over the smaller, medians of the runs
// (goal: near-linear, at most 2.3 for twice the size).
static void BM_CanvasOpen(benchmark::State& state)
{
    std::vector<double> small, large;
    for (auto _ : state)
    {
        small.push_back(zopenSeconds(2000, 5000));
        large.push_back(zopenSeconds(4000, 10000));
    }
    state.counters["small_s"] = Zmedian(small);
    state.counters["large_s"] = Zmedian(large);
    ZgoalAtMost(state, "ratio", ZmedianRatio(large, small), 2.3);
}
BENCHMARK(BM_CanvasOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 view at 1:1 in the middle of the large canvas (goal: a repaint within 50 ms).
static void BM_CanvasPaintView(benchmark::State& state)
{
    auto& shared = zlarge();
    const juce::Rectangle<int> view(shared.editor->getWidth() / 2 - 960, shared.editor->getHeight() / 2 - 540, 1920,
                                    1080);
    std::vector<double> each;
    for (auto _ : state)
    {
        const double start = zseconds();
        auto image = shared.editor->createComponentSnapshot(view, true, 1.0f);
        benchmark::DoNotOptimize(image.getPixelAt(10, 10));
        each.push_back(zseconds() - start);
    }
    ZgoalAtMost(state, "paint_ms", Zmedian(each) * 1000.0, 50.0);
}
BENCHMARK(BM_CanvasPaintView)->Unit(benchmark::kMillisecond);

// The whole large canvas fitted into 1920 x 1080, against drawing the same background,
// rectangles, names, pin shapes and icons, pictures and wire runs straight into an image at the
// same scale; "ratio" compares the medians (goal: at most 3).
static void BM_CanvasPaintFitted(benchmark::State& state)
{
    auto& shared = zlarge();
    auto& editor = *shared.editor;
    const float scale = std::min(1920.0f / (float) editor.getWidth(), 1080.0f / (float) editor.getHeight());
    const auto floor = ZcollectCanvasFloor(editor);
    std::vector<double> canvas, plain;
    for (auto _ : state)
    {
        double start = zseconds();
        auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, scale);
        canvas.push_back(zseconds() - start);
        start = zseconds();
        juce::Image direct(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g(direct);
            ZdrawCanvasFloor(floor, g, scale);
        }
        plain.push_back(zseconds() - start);
        benchmark::DoNotOptimize(direct.getPixelAt(1, 1));
    }
    state.counters["icons"] = (double) floor.icons.size();
    state.counters["canvas_ms"] = Zmedian(canvas) * 1000.0;
    state.counters["floor_ms"] = Zmedian(plain) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(canvas, plain), 3.0);
}
BENCHMARK(BM_CanvasPaintFitted)->Iterations(5)->Unit(benchmark::kMillisecond);

// Finding the component under a point of the large canvas (goal: within 20 us).
static void BM_CanvasComponentAt(benchmark::State& state)
{
    auto& editor = *zlarge().editor;
    juce::Random random(7);
    const double start = zseconds();
    for (auto _ : state)
    {
        const juce::Point<int> p(random.nextInt(editor.getWidth()), random.nextInt(editor.getHeight()));
        benchmark::DoNotOptimize(editor.getComponentAt(p));
    }
    ZgoalAtMost(state, "hit_us", (zseconds() - start) * 1e6 / (double) state.iterations(), 20.0);
}
BENCHMARK(BM_CanvasComponentAt)->Unit(benchmark::kMicrosecond);

// One drag tick of 50 selected blocks with the wires at their pins (goal: within a 60 Hz frame).
static void BM_CanvasDragTick(benchmark::State& state)
{
    auto& editor = *zlarge().editor;
    editor.zdeSelectAll();
    int wires = 0;
    for (auto* child : editor.ZgetChildList())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child);
        if (block == nullptr)
            continue;
        editor.ZguiComponentMultipleSelectRequestHandler(block);
        if (editor.ZgetSelectedComponents().size() == 50)
            break;
    }
    wires = editor.ZgetEndPointLinks().size();
    editor.ZguiComponentStartMoveResizeRequestHandler();
    int step = 0;
    std::vector<double> each;
    for (auto _ : state)
    {
        step = (step + 1) % 4;
        const double start = zseconds();
        editor.ZmouseFilterEventHandler(Z_MOUSE_EVENT_COMPONENT, 10 * step, 10 * step, 0, 0);
        each.push_back(zseconds() - start);
    }
    ZgoalAtMost(state, "tick_ms", Zmedian(each) * 1000.0, 16.0);
    editor.ZguiComponentEndMoveResizeRequestHandler();
    editor.zdeSelectAll();
    state.counters["wires"] = wires;
}
BENCHMARK(BM_CanvasDragTick)->Unit(benchmark::kMillisecond);

// A lasso around the whole large canvas (goal: within 200 ms, the first and again).
static void BM_CanvasLassoAll(benchmark::State& state)
{
    auto& editor = *zlarge().editor;
    std::vector<double> each;
    for (auto _ : state)
    {
        state.PauseTiming();
        editor.zdeSelectAll();
        state.ResumeTiming();
        const double start = zseconds();
        editor.zlasso(0, 0, editor.getWidth(), editor.getHeight(), true);
        each.push_back(zseconds() - start);
    }
    // The first lasso of the canvas and the best later one (CPU time of this thread).
    ZgoalAtMost(state, "first_ms", each.front() * 1000.0, 200.0);
    ZgoalAtMost(state, "again_ms",
                Zmedian(std::vector<double>(each.begin() + (each.size() > 1 ? 1 : 0), each.end())) * 1000.0, 200.0);
    state.counters["selected"] = editor.ZgetSelectedComponents().size();
    editor.zdeSelectAll();
}
BENCHMARK(BM_CanvasLassoAll)->Iterations(5)->Unit(benchmark::kMillisecond);

// The shared canvas goes before the layers shut down.
static void BM_CanvasRelease(benchmark::State& state)
{
    for (auto _ : state)
    {
        zlarge().editor.reset();
        zlarge().schematic.reset();
    }
    state.counters["housekeeping"] = 1;
}
BENCHMARK(BM_CanvasRelease)->Iterations(1);
#endif

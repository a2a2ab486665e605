// Undo of one paste in a schematic editor: n gain modules wired in a chain, all selected, copied
// and pasted (one undo group), then undone, against the paste itself and against deleting the
// same pasted modules, alternating in one run at 1,000, 10,000 and 30,000 modules. Goal: the undo
// and the deletion each at most 1.5 times the paste at every size. Growth benchmarks give the
// undo's and the deletion's exponents between 1,000 and 27,000 modules (goal: near-linear).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchPrompter.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
struct PasteCanvas
{
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
};

// Gain modules of one input and one output on a grid, each feeding the next, shown in an editor,
// with room below them for the pasted copies.
std::unique_ptr<PasteCanvas> zpasteCanvas(int modules)
{
    constexpr int columns = 100, cellWidth = 120, cellHeight = 100;
    if (ZDefinitionLibraryManager::ZfindDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    auto canvas = std::make_unique<PasteCanvas>();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(130005, nullptr, nullptr));
    canvas->schematic.reset(dynamic_cast<ZSchematicContainer*>(object.release()));
    auto& schematic = *canvas->schematic;
    schematic.ZBaseContainer::width = columns * cellWidth + 400;
    schematic.ZBaseContainer::height = 2 * ((modules + columns - 1) / columns * cellHeight) + 400;
    schematic.loading = true;
    std::vector<ZDSPModuleComponent*> made;
    for (int i = 0; i < modules; ++i)
    {
        auto* module =
            dynamic_cast<ZDSPModuleComponent*>(ZBaseObject::ZcreateObject(1, schematic.ZgetContainerObject(), nullptr));
        module->numInputGroups = 1;
        module->numOutputGroups = 1;
        module->ZreConstructIOPointsFromDefinition();
        module->x = 20 + (i % columns) * cellWidth;
        module->y = 20 + (i / columns) * cellHeight;
        schematic.ZaddChild(std::unique_ptr<ZBaseObject>(module));
        made.push_back(module);
    }
    for (int i = 0; i + 1 < modules; ++i)
        made[(size_t) i]->outputPoints[0]->ZcreateNewOutputLink(made[(size_t) i]->componentID, 0,
                                                                made[(size_t) i + 1]->componentID, 0);
    schematic.loading = false;
    schematic.ZclearUndoBuffer();
    canvas->editor = std::make_unique<ZSchematicEditor>(&schematic);
    canvas->editor->ZsetEditingDeviceModelName("VD-440-700000", "VARNELLO_DSP_A");
    canvas->editor->ZinstantiateContainerGUIComponent();
    canvas->editor->setBounds(0, 0, schematic.ZBaseContainer::width, schematic.ZBaseContainer::height);
    canvas->editor->setVisible(true);
    return canvas;
}

// Every module selected and copied, so that the next paste puts one copy of each below them.
void zcopyAll(PasteCanvas& canvas)
{
    auto& editor = *canvas.editor;
    editor.zdeSelectAll();
    for (auto* child : editor.ZgetChildList())
        if (dynamic_cast<ZGUISizableComponent*>(child) != nullptr)
            editor.ZguiComponentMultipleSelectRequestHandler(child);
    editor.ZcopySelectedDataModelComponents();
    ZBaseEditor::C_nextPasteOffset = 1;
    editor.zdeSelectAll();
    canvas.schematic->ZclearUndoBuffer();
}

// One canvas per size, made once.
PasteCanvas& zcanvasOf(int modules)
{
    static std::map<int, std::unique_ptr<PasteCanvas>> canvases;
    auto& canvas = canvases[modules];
    if (canvas == nullptr)
        canvas = zpasteCanvas(modules);
    zcopyAll(*canvas);
    return *canvas;
}

void zpaste(PasteCanvas& canvas)
{
    ZBaseEditor::C_nextPasteOffset = 1;
    canvas.editor->ZpasteSelectedDataModelComponents();
}

template <typename Work>
double zseconds(Work work)
{
    ZevictCaches();
    const double start = ZthreadSeconds();
    work();
    return ZthreadSeconds() - start;
}
} // namespace

// The paste, its undo, and the deletion of the pasted modules, each timed alone; the deletion is
// undone and the paste undone again untimed, so that every run starts from the same design.
// "modules_after" tells that every run ended where it started.
static void BM_PasteUndo(benchmark::State& state)
{
    const int modules = (int) state.range(0);
    auto& canvas = zcanvasOf(modules);
    auto& schematic = *canvas.schematic;
    // A box shown would mean copies left out.
    ZBenchFirstButtonPrompter prompter;
    auto* before = ZMessageBox::ZsetPrompter(&prompter);
    std::vector<double> pastes, undos, removals;
    const int runs = modules >= 30000 ? 3 : 5;
    for (auto _ : state)
        for (int r = 0; r < runs; ++r)
        {
            pastes.push_back(zseconds([&] { zpaste(canvas); }));
            undos.push_back(zseconds([&] { schematic.ZperformUndoAction(); }));
            zpaste(canvas); // the pasted copies stay selected
            removals.push_back(zseconds([&] { canvas.editor->ZguiComponentDeleteRequestHandler(); }));
            schematic.ZperformUndoAction();
            schematic.ZperformUndoAction();
            schematic.ZclearUndoBuffer();
            canvas.editor->zdeSelectAll();
        }
    ZMessageBox::ZsetPrompter(before);
    state.counters["boxes"] = prompter.asked;
    state.counters["modules_after"] = (double) schematic.children.size();
    state.counters["paste_ms"] = Zmedian(pastes) * 1000.0;
    state.counters["undo_ms"] = Zmedian(undos) * 1000.0;
    state.counters["remove_ms"] = Zmedian(removals) * 1000.0;
    state.counters["undo_over_remove"] = ZmedianRatio(undos, removals);
    ZgoalAtMost(state, "undo_over_paste", ZmedianRatio(undos, pastes), 1.5);
    ZgoalAtMost(state, "remove_over_paste", ZmedianRatio(removals, pastes), 1.5);
}
BENCHMARK(BM_PasteUndo)->Arg(1000)->Arg(10000)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The undo of one paste, its growth from 1,000 to 27,000 modules.
static void BM_PasteUndoExponent(benchmark::State& state)
{
    ZreportGrowth(
        state, 1000, 27000, 1.2,
        [](int n)
        {
            auto* canvas = &zcanvasOf(n);
            zpaste(*canvas); // the copies stay selected, as after a person's paste
            return [canvas] { canvas->schematic->ZperformUndoAction(); };
        },
        5);
}
BENCHMARK(BM_PasteUndoExponent)->Iterations(1)->Unit(benchmark::kMillisecond);

// The deletion of the pasted modules (still selected), its growth from 1,000 to 27,000 modules.
static void BM_PasteRemoveExponent(benchmark::State& state)
{
    ZreportGrowth(
        state, 1000, 27000, 1.2,
        [](int n)
        {
            auto* canvas = &zcanvasOf(n);
            zpaste(*canvas);
            return [canvas] { canvas->editor->ZguiComponentDeleteRequestHandler(); };
        },
        5);
}
BENCHMARK(BM_PasteRemoveExponent)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

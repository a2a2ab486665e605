// Editing wires of generated schematics of 1,000, 5,000 and 20,000 wires: per wire, selecting
// it, splitting a segment, dragging the new bend through the editor's move protocol, and routing
// it afresh. "ratio" is the per-wire time on the largest canvas over the smallest, medians of the
// runs (goal: at most 1.5, the time per wire not growing with the design).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <memory>
#include <vector>

namespace
{
struct WireCanvas
{
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
    std::vector<ZGUILink*> wires;
};

// Gain modules with 4 inputs and 4 outputs on a grid, 2.5 wires a module, each input fed once
// at most, shown in an editor.
WireCanvas zwireCanvas(int wires)
{
    constexpr int columns = 50, cellWidth = 200, cellHeight = 160;
    if (ZDefinitionLibraryManager::ZfindDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    WireCanvas canvas;
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(130005, nullptr, nullptr));
    canvas.schematic.reset(dynamic_cast<ZSchematicContainer*>(object.release()));
    auto& schematic = *canvas.schematic;
    const int blocks = wires * 2 / 5;
    schematic.ZBaseContainer::width = columns * cellWidth + 400;
    schematic.ZBaseContainer::height = (blocks + columns - 1) / columns * cellHeight + 400;
    schematic.loading = true;
    std::vector<ZDSPModuleComponent*> modules;
    for (int i = 0; i < blocks; ++i)
    {
        auto* module =
            dynamic_cast<ZDSPModuleComponent*>(ZBaseObject::ZcreateObject(1, schematic.ZgetContainerObject(), nullptr));
        module->numInputGroups = 4;
        module->numOutputGroups = 4;
        module->ZreConstructIOPointsFromDefinition();
        module->x = 20 + (i % columns) * cellWidth;
        // Every other column a little lower, so that most wires run with two bends.
        module->y = 20 + (i / columns) * cellHeight + (i % 2) * 40;
        schematic.ZaddChild(std::unique_ptr<ZBaseObject>(module));
        modules.push_back(module);
    }
    for (int w = 0; w < wires; ++w)
    {
        const int round = w / blocks;
        auto* source = modules[(size_t) (w % blocks)];
        auto* destination = modules[(size_t) ((w % blocks + 1 + round * 7) % blocks)];
        source->outputPoints[round % 4]->ZcreateNewOutputLink(source->componentID, round % 4, destination->componentID,
                                                              round % 4);
    }
    schematic.loading = false;
    schematic.ZclearUndoBuffer();
    canvas.editor = std::make_unique<ZSchematicEditor>(&schematic);
    canvas.editor->ZinstantiateContainerGUIComponent();
    canvas.editor->setBounds(0, 0, schematic.ZBaseContainer::width, schematic.ZBaseContainer::height);
    canvas.editor->setVisible(true);
    for (auto* child : canvas.editor->ZgetChildList())
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child))
            for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
                if (auto* pin = block->ZgetOutputPin(i))
                    for (auto* wire : pin->ZgetOutputLinks())
                        canvas.wires.push_back(wire);
    return canvas;
}

// A grid point strictly inside the wire's first segment, or false.
bool zfirstSegmentPoint(const ZGUILink& wire, int& x, int& y)
{
    const int to = wire.bendCount > 0 ? wire.bendX[0] : wire.endX;
    x = (wire.startX + to) / 20 * 10;
    y = wire.startY;
    return x > std::min(wire.startX, to) && x < std::max(wire.startX, to);
}

struct EditTimes
{
    double split = 0.0, reroute = 0.0;
};

// Edits `samples` wires spread over the canvas, starting at `offset`; seconds per wire.
EditTimes zeditWires(WireCanvas& canvas, int samples, int offset)
{
    auto& editor = *canvas.editor;
    EditTimes times;
    int edited = 0;
    const size_t n = canvas.wires.size();
    for (int k = 0; k < samples; ++k)
    {
        ZGUILink* wire = canvas.wires[((size_t) k * n / (size_t) samples + (size_t) offset) % n];
        int px = 0, py = 0;
        if (!ZWireGeometry::ZsplittableKind(wire->routeKind) || !zfirstSegmentPoint(*wire, px, py))
            continue;
        const double start = ZthreadSeconds();
        editor.ZguiLinkSingleSelectRequestHandler(wire);
        if (wire->zsplitLink(px, py, px + 10, py + 20))
        {
            editor.ZguiComponentStartMoveResizeRequestHandler();
            editor.ZmouseFilterEventHandler(Z_MOUSE_EVENT_COMPONENT, 10, 10, 0, 0);
            editor.ZguiComponentEndMoveResizeRequestHandler();
        }
        const double split = ZthreadSeconds();
        wire->routed = false;
        wire->zautoRouteLink();
        wire->ZupdatePathPosition();
        editor.zdeSelectAll();
        const double end = ZthreadSeconds();
        times.split += split - start;
        times.reroute += end - split;
        ++edited;
    }
    if (edited > 0)
    {
        times.split /= edited;
        times.reroute /= edited;
    }
    return times;
}
} // namespace

static void BM_WireEditPerWire(benchmark::State& state)
{
    const int sizes[] = {1000, 5000, 20000};
    constexpr int runs = 7, samples = 400;
    std::vector<double> perWire[3];
    for (auto _ : state)
    {
        WireCanvas canvases[3];
        for (int s = 0; s < 3; ++s)
            canvases[s] = zwireCanvas(sizes[s]);
        // The sizes take turns, so that a busy moment of the machine falls on all of them.
        for (int run = 0; run < runs; ++run)
            for (int s = 0; s < 3; ++s)
            {
                const EditTimes t = zeditWires(canvases[s], samples, run * 13);
                perWire[s].push_back(t.split + t.reroute);
                if (run == 0)
                {
                    state.counters["split_us_" + std::to_string(sizes[s])] = t.split * 1e6;
                    state.counters["reroute_us_" + std::to_string(sizes[s])] = t.reroute * 1e6;
                }
            }
        for (auto& canvas : canvases)
            canvas.editor.reset();
    }
    state.counters["ratio_5000"] = ZmedianRatio(perWire[1], perWire[0]);
    ZgoalAtMost(state, "ratio", ZmedianRatio(perWire[2], perWire[0]), 1.5);
}
BENCHMARK(BM_WireEditPerWire)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// The project canvas of a large system: 300 processors with 24 card slots, 500 system modules and
// 2,000 labelled cables, fitted into 1920 x 1080, against drawing the same background, rectangles,
// pin shapes, cable runs, texts and icons straight into an image at the same scale (goal: at most
// 2.5 times).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchCanvasFloor.h"

#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZObjectFactory.h"

#include <memory>
#include <vector>

namespace
{
// Builds a project in memory, opens it in the project editor and times two paintings in each
// iteration: the editor's own snapshot, then the shapes collected from that editor drawn directly.
// The shapes are collected once, after the editor has its components and size, and both paintings
// use the same scale and image size, so their times can be compared. The editor is given a raw
// pointer to the project and is therefore released first.
constexpr int C_devices = 300;
constexpr int C_modules = 500;
constexpr int C_cables = 2000;
constexpr int C_columns = 40;
// The largest block placed is 160 x 150, so a 200 x 170 cell leaves gaps of 40 across and 20 down.
constexpr int C_cellWidth = 200;
constexpr int C_cellHeight = 170;
constexpr ZorvanObjectID C_processorID = 700700; // a card-based processor: 24 option-card slots

// 500 modules with four audio inputs and outputs, 300 processors, and 2,000 cables between the
// modules, each with a type, an ID and a colour name.
std::unique_ptr<ZProjectContainer> zmakeProject()
{
    // The libraries are loaded only when the module definition is not there yet, as an earlier
    // benchmark in the process may have loaded them.
    if (ZDefinitionLibraryManager::ZfindDefinition(70000) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    // Rounds up to whole rows: 839 / 40 gives 20, so the container is set to 8200 x 3600.
    const int rows = (C_devices + C_modules + C_columns - 1) / C_columns;
    project->ZsetContainerSize(C_columns * C_cellWidth + 200, rows * C_cellHeight + 200);
    juce::String points;
    for (int k = 0; k < 4; ++k)
        points << "<SA_IN DEF_ID=\"280004\" PT=\"4\"/>";
    for (int k = 0; k < 4; ++k)
        points << "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"/>";
    // Parsed once and loaded into each module below, which gives them all the same four inputs and
    // four outputs.
    const auto element = ZInputText::ZparseXMLText(
        "<COMPONENT DEF_ID=\"70000\" NAME=\"Amplifier\" CH_OFFSET_DONE=\"TRUE\">" + points + "</COMPONENT>");
    int cell = 0;
    // Fills the grid row by row; cell is captured by reference and runs on from the processors to
    // the modules. The first module takes cell 300: x = 20 + 20 * 200 = 4020, y = 20 + 7 * 170 =
    // 1210.
    const auto place = [&cell](ZSizableComponent& block, int width, int height)
    {
        block.x = 20 + (cell % C_columns) * C_cellWidth;
        block.y = 20 + (cell / C_columns) * C_cellHeight;
        block.width = width;
        block.height = height;
        ++cell;
    };
    for (int i = 0; i < C_devices; ++i)
    {
        auto* device =
            dynamic_cast<ZCardBlockDevice*>(ZBaseObject::ZcreateObject(C_processorID, project.get(), nullptr));
        device->ZreConstructIOPointsFromDefinition();
        place(*device, 160, 150);
        project->ZaddChild(std::unique_ptr<ZBaseObject>(device));
    }
    std::vector<ZSystemComponent*> modules;
    for (int i = 0; i < C_modules; ++i)
    {
        auto* module = dynamic_cast<ZSystemComponent*>(ZBaseObject::ZcreateObject(70000, project.get(), nullptr));
        module->ZloadXML(element.get());
        place(*module, 100, 110);
        project->ZaddChild(std::unique_ptr<ZBaseObject>(module));
        // The project owns the module now; the list keeps plain pointers for the cabling, valid
        // while the project lives.
        modules.push_back(module);
    }
    static const char* const colours[] = {"", "red", "green", "darkblue"};
    for (int c = 0; c < C_cables; ++c)
    {
        // Cables 0 to 499 use port 0, the next 500 port 1, up to port 3. More than four times
        // C_modules cables would ask for a port the modules do not have.
        const int port = c / C_modules;
        auto* from = modules[(size_t) (c % C_modules)];
        // The target lies 1, 8, 15 or 22 modules further on, depending on the port, so no module
        // is cabled to itself and each input gets one cable. Cable 1999 runs from module 499 to
        // (499 + 1 + 21) % 500 = 21.
        auto* to = modules[(size_t) ((c % C_modules + 1 + port * 7) % C_modules)];
        auto* link = dynamic_cast<ZSystemLink*>(
            from->ZgetOutputPoint(port)->ZcreateNewOutputLink(from->componentID, port, to->componentID, port));
        link->cableType = "Cat6";
        link->cableID = juce::String(c);
        link->cableColour = colours[c % 4];
    }
    return project;
}

// CPU time of the calling thread in seconds, so waiting and the work of other threads do not
// count.
double zseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

} // namespace

static void BM_SystemCanvasPaintFitted(benchmark::State& state)
{
    auto project = zmakeProject();
    auto editor = std::make_unique<ZProjectEditor>(project.get());
    editor->ZinstantiateContainerGUIComponent();
    editor->setBounds(0, 0, project->ZBaseContainer::width, project->ZBaseContainer::height);
    editor->setVisible(true);
    // The smaller factor makes both sides fit: for 8200 x 3600 the width decides, 1920 / 8200 =
    // 0.234 against 0.3 for the height.
    const float scale = std::min(1920.0f / (float) editor->getWidth(), 1080.0f / (float) editor->getHeight());
    const auto floor = ZcollectCanvasFloor(*editor);
    std::vector<double> canvas, plain;
    for (auto _ : state)
    {
        double start = zseconds();
        auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
        canvas.push_back(zseconds() - start);
        start = zseconds();
        // Creating the image is timed here because the snapshot also creates its own.
        juce::Image direct(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            // The inner block destroys the Graphics before the clock is read, so its clean-up
            // counts as drawing.
            juce::Graphics g(direct);
            ZdrawCanvasFloor(floor, g, scale);
        }
        plain.push_back(zseconds() - start);
        benchmark::DoNotOptimize(direct.getPixelAt(1, 1));
    }
    state.counters["blocks"] = (double) floor.blocks.size();
    state.counters["labels"] = (double) floor.labels.size();
    state.counters["icons"] = (double) floor.icons.size();
    state.counters["canvas_ms"] = Zmedian(canvas) * 1000.0;
    state.counters["floor_ms"] = Zmedian(plain) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(canvas, plain), 2.5);
    editor.reset();
    project.reset();
}
BENCHMARK(BM_SystemCanvasPaintFitted)->Iterations(5)->Unit(benchmark::kMillisecond);
#endif

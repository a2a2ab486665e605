// The project canvas of a large system: 300 processors with 24 card slots, 500 system modules and
// 2,000 labelled cables, fitted into 1920 x 1080, against drawing the same rectangles, pin shapes,
// cable runs, texts and icons straight into an image at the same scale (goal: at most 2.5 times).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchWireRuns.h"

#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "model/devices/ZTolmarBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZObjectFactory.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_devices = 300;
constexpr int C_modules = 500;
constexpr int C_cables = 2000;
constexpr int C_columns = 40;
constexpr int C_cellWidth = 200;
constexpr int C_cellHeight = 170;
constexpr ZorvanObjectID C_processorID = 700700; // a card-based processor: 24 option-card slots

// 500 modules with four audio inputs and outputs, 300 processors, and 2,000 cables between the
// modules, each with a type, an ID and a colour name.
std::unique_ptr<ZProjectContainer> zmakeProject()
{
    if (ZDefinitionLibraryManager::ZfindDefinition(70000) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    const int rows = (C_devices + C_modules + C_columns - 1) / C_columns;
    project->ZsetContainerSize(C_columns * C_cellWidth + 200, rows * C_cellHeight + 200);
    juce::String points;
    for (int k = 0; k < 4; ++k)
        points << "<SA_IN DEF_ID=\"280004\" PT=\"4\"/>";
    for (int k = 0; k < 4; ++k)
        points << "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"/>";
    const auto element = ZInputText::ZparseXMLText("<COMPONENT DEF_ID=\"70000\" NAME=\"Amplifier\" CH_OFFSET_DONE=\"TRUE\">" + points +
                                                   "</COMPONENT>");
    int cell = 0;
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
        auto* device = dynamic_cast<ZTolmarBaseDevice*>(ZBaseObject::ZcreateObject(C_processorID, project.get(), nullptr));
        device->ZreConstructIOPointsFromDefinition();
        place(*device, 160, 150);
        project->ZaddChild(device);
    }
    std::vector<ZSystemComponent*> modules;
    for (int i = 0; i < C_modules; ++i)
    {
        auto* module = dynamic_cast<ZSystemComponent*>(ZBaseObject::ZcreateObject(70000, project.get(), nullptr));
        module->ZloadXML(element.get());
        place(*module, 100, 110);
        project->ZaddChild(module);
        modules.push_back(module);
    }
    static const char* const colours[] = {"", "red", "green", "darkblue"};
    for (int c = 0; c < C_cables; ++c)
    {
        const int port = c / C_modules;
        auto* from = modules[(size_t) (c % C_modules)];
        auto* to = modules[(size_t) ((c % C_modules + 1 + port * 7) % C_modules)];
        auto* link = dynamic_cast<ZSystemLink*>(
            from->ZgetOutputPoint(port)->ZcreateNewOutputLink(from->componentID, port, to->componentID, port));
        link->cableType = "Cat6";
        link->cableID = juce::String(c);
        link->cableColour = colours[c % 4];
    }
    return project;
}

double zseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// What the floor draws: the blocks' rectangles and names, pin shapes, cable runs and labels.
struct Floor
{
    struct Text
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Colour background;
    };
    std::vector<juce::Rectangle<int>> blocks;
    std::vector<Text> names;
    std::vector<std::pair<juce::Colour, juce::Path>> pins;
    std::vector<std::pair<juce::Colour, std::vector<juce::Line<float>>>> cables;
    std::vector<Text> labels;
    // Pin icons and block pictures, each drawn into its rectangle (scaled when the sizes differ).
    std::vector<std::pair<juce::Image, juce::Rectangle<int>>> icons;
};

Floor zcollect(ZProjectEditor& editor)
{
    Floor floor;
    for (auto* child : editor.ZgetChildList())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child);
        if (block == nullptr)
            continue;
        const auto bounds = block->getBounds();
        floor.blocks.push_back(bounds);
        floor.names.push_back({block->ZgetComponentName(), {bounds.getX() + 3, bounds.getY() + 2, bounds.getWidth() - 6, 15},
                               juce::Colours::black});
        juce::Image picture;
        juce::Rectangle<int> pictureArea;
        if (block->ZgetPictureArea(picture, pictureArea))
            floor.icons.emplace_back(picture, pictureArea + bounds.getPosition());
        block->zforEachPin(
            [&](ZGUIIO* pin)
            {
                juce::Path shape;
                juce::Colour colour(0x66FFC0CB);
                if (!pin->ZgetPinShape(shape, colour))
                    shape.addRoundedRectangle(0.0f, 0.0f, 15.0f, 10.0f, 2.0f);
                const auto at = bounds.getPosition() + pin->getPosition();
                shape.applyTransform(juce::AffineTransform::translation((float) at.x, (float) at.y));
                floor.pins.emplace_back(colour, shape);
                juce::Image icon;
                juce::Point<int> iconAt;
                if (pin->ZgetPinIcon(icon, iconAt))
                    floor.icons.emplace_back(icon, icon.getBounds() + at + iconAt);
            });
        for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
            for (auto* wire : block->ZgetOutputPin(i)->ZgetOutputLinks())
            {
                std::vector<juce::Line<float>> runs;
                ZforEachWireRun(*wire, [&runs](juce::Point<float> from, juce::Point<float> to)
                                { runs.emplace_back(from, to); });
                floor.cables.emplace_back(wire->getStrokeFill().colour, std::move(runs));
                if (auto* system = dynamic_cast<ZGUISystemLink*>(wire); system != nullptr && system->ZhasCableLabel())
                    floor.labels.push_back({system->ZgetCableLabelText(), system->ZgetCableLabelBounds(),
                                            juce::Colour(0xFFFFFF00)});
            }
    }
    return floor;
}

void zdrawFloor(const Floor& floor, juce::Graphics& g, float scale)
{
    g.addTransform(juce::AffineTransform::scale(scale));
    for (const auto& r : floor.blocks)
    {
        g.setColour(juce::Colours::grey);
        g.fillRect(r);
        g.setColour(juce::Colours::black);
        g.drawRect(r);
    }
    g.setFont(11.0f);
    for (const auto& t : floor.names)
    {
        g.setColour(juce::Colours::white);
        g.drawText(t.text, t.area, juce::Justification::centred, true);
    }
    for (const auto& [colour, shape] : floor.pins)
    {
        g.setColour(colour);
        g.fillRect(shape.getBounds());
    }
    for (const auto& [colour, runs] : floor.cables)
    {
        g.setColour(colour);
        for (const auto& run : runs)
        {
            if (run.getStartX() != run.getEndX() && run.getStartY() != run.getEndY())
                g.drawLine(run, 1.0f);
            else
                g.fillRect(juce::Rectangle<float>(run.getStart(), run.getEnd()).expanded(0.5f));
        }
    }
    for (const auto& t : floor.labels)
    {
        g.setColour(t.background);
        g.fillRect(t.area);
        g.setColour(juce::Colours::black);
        g.drawText(t.text, t.area.withTrimmedLeft(4), juce::Justification::left, true);
    }
    for (const auto& [icon, area] : floor.icons)
    {
        if (area.getWidth() == icon.getWidth() && area.getHeight() == icon.getHeight())
            g.drawImageAt(icon, area.getX(), area.getY());
        else
            g.drawImage(icon, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, icon.getWidth(),
                        icon.getHeight());
    }
}
} // namespace

static void BM_SystemCanvasPaintFitted(benchmark::State& state)
{
    auto project = zmakeProject();
    auto editor = std::make_unique<ZProjectEditor>(project.get());
    editor->ZinstantiateContainerGUIComponent();
    editor->setBounds(0, 0, project->ZBaseContainer::width, project->ZBaseContainer::height);
    editor->setVisible(true);
    const float scale = std::min(1920.0f / (float) editor->getWidth(), 1080.0f / (float) editor->getHeight());
    const Floor floor = zcollect(*editor);
    std::vector<double> canvas, plain;
    for (auto _ : state)
    {
        double start = zseconds();
        auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
        canvas.push_back(zseconds() - start);
        start = zseconds();
        juce::Image direct(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g(direct);
            zdrawFloor(floor, g, scale);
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

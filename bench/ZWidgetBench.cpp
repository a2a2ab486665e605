// Widgets, property inspector, component library and network-view tiles: refreshing and editing
// the inspector over 1,000 selected objects, building the library from the built-in definitions
// and one search keystroke, 200 dials changing 20 times a second and 300 tiles changing once a
// second, each with the painting it causes, in message-thread time.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchTileView.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "model/controls/ZControlDialComponent.h"
#include "objects/ZSizableComponent.h"
#include "objects/ZUndoableContainer.h"

#include "ZRepaintRecorder.h"

#include <memory>
#include <vector>

namespace
{
// Timings here are CPU seconds of the calling thread, so waiting and other processes do not count,
// and each benchmark reports the median of its rounds against a limit. The widgets are driven
// without a window: the code calls their handlers directly, as a click, a keystroke or a new value
// would, and paints into an image where painting belongs to the cost. Set-up such as loading
// definitions, making objects and the first full paint stays outside the clock. The models must
// outlive the widgets made for them, which the order of declaration provides.
double zthreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// A user's gesture answers within 100 ms; the library builds within half a second; live values take
// at most a tenth of the message thread (100 ms per second).
constexpr double C_interactionMs = 100.0;
// One iteration holds a second's worth of changes, 20 dial ticks or a single tile change, so its
// time can be compared with this limit directly.
constexpr double C_messageMsPerSecond = 100.0;

// The libraries are loaded when definition 1 is not found, so a benchmark that runs later in the
// same process finds them ready.
void zloadDefinitions()
{
    if (ZDefinitionLibraryManager::ZfindDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

// Dials made for the container that holds them, so that position edits take and the undo
// buffer can copy them through the factory.
struct Selection
{
    // All objects share y, size and colour while x runs from 0 to count - 1, so the inspector
    // meets both equal and differing values.
    explicit Selection(int count)
    {
        zloadDefinitions();
        for (int i = 0; i < count; ++i)
        {
            auto* model = dynamic_cast<ZSizableComponent*>(ZBaseObject::ZcreateObject(112000, &container, nullptr));
            model->x = i;
            model->y = 20;
            model->width = 60;
            model->height = 40;
            model->fillColour = "red";
            // The container becomes the owner here; the raw model pointer stays usable for the
            // widget made next.
            container.ZaddChild(std::unique_ptr<ZBaseObject>(model));
            guis.add(new ZGUISizableComponent(model));
            selection.add(guis.getLast());
        }
        // The undo buffer starts empty, without steps left from the set-up.
        container.ZclearUndoBuffer();
    }
    // Members are destroyed in reverse order, so the widgets go before the container that owns
    // their models.
    ZUndoableContainer container;
    juce::OwnedArray<ZGUISizableComponent> guis;
    // These pointers do not own anything; they refer to the widgets in guis and are valid as long
    // as those are.
    juce::Array<ZGUIComponent*> selection;
};

void BM_InspectorRefresh1000(benchmark::State& state)
{
    Selection s(1000);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        // Clearing before the clock starts makes each round load all 1,000 objects into an empty
        // inspector.
        inspector.ZclearSelection();
        const double start = zthreadSeconds();
        inspector.ZloadSelection(s.selection, {}, {}, nullptr, &s.container, true, true);
        seconds.push_back(zthreadSeconds() - start);
    }
    ZgoalAtMost(state, "refresh_ms", Zmedian(seconds) * 1000.0, C_interactionMs);
}
BENCHMARK(BM_InspectorRefresh1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InspectorEdit1000(benchmark::State& state)
{
    Selection s(1000);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    // The selection is loaded once and untimed, so the rounds measure the edit alone.
    inspector.ZloadSelection(s.selection, {}, {}, nullptr, &s.container, true, true);
    std::vector<double> seconds;
    int value = 30;
    for (auto _ : state)
    {
        // Each round brings a new value, 31 to 35 over the five iterations, so no edit repeats the
        // one before.
        juce::var v(++value);
        const double start = zthreadSeconds();
        inspector.ZpropertyDataChangedHandler(4, v);
        seconds.push_back(zthreadSeconds() - start);
    }
    ZgoalAtMost(state, "edit_ms", Zmedian(seconds) * 1000.0, C_interactionMs);
}
BENCHMARK(BM_InspectorEdit1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Counts the leaves below an item, itself included: a folder with two leaves gives 2, as the
// folder adds nothing. A null item gives 0, so a root that was not built can be passed in.
int zcountItems(juce::TreeViewItem* item)
{
    int n = dynamic_cast<ZTreeLeafItem*>(item) != nullptr ? 1 : 0;
    for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
        n += zcountItems(item->getSubItem(i));
    return n;
}

void BM_LibraryBuildAndSearch(benchmark::State& state)
{
    zloadDefinitions();
    std::vector<double> build, keystroke;
    int entries = 0;
    for (auto _ : state)
    {
        const double start = zthreadSeconds();
        // A new library for each round, because a tree already built would cost nothing the second
        // time.
        auto library = std::make_unique<ZComponentSelectionDisplay>();
        // Every tree, each built when first shown.
        for (int type : {0, 1})
        {
            library->projectType = type;
            // On the second pass Z_TREE_SYSTEM is still selected from the first, so going through
            // Z_TREE_NONE makes its selection a real change under the new project type.
            library->ZsetSelectionTree(Z_TREE_NONE);
            library->ZsetSelectionTree(Z_TREE_SYSTEM);
            // Pressing both buttons shows the system components in both groupings, by type and by
            // manufacturer, for each project type.
            library->buttonClicked(&library->componentTypeButton);
            library->buttonClicked(&library->manufacturerButton);
        }
        for (int kind : {Z_TREE_DSP, Z_TREE_CONTROL_LOGIC, Z_TREE_PANEL_CONTROL, Z_TREE_WEB_PANEL, Z_TREE_LUA_UI})
            library->ZsetSelectionTree(kind);
        library->ZsetSelectionTree(Z_TREE_NONE);
        build.push_back(zthreadSeconds() - start);
        // Reset in each round, so the counter shows one library's entries and not the sum of all
        // rounds.
        entries = 0;
        for (auto* root :
             {library->varnelloBrandRoot.get(), library->varnelloTypeRoot.get(), library->tolmarBrandRoot.get(),
              library->tolmarTypeRoot.get(), library->dspRoot.get(), library->controlLogicRoot.get(),
              library->panelControlRoot.get(), library->webPanelRoot.get(), library->luaUIRoot.get()})
            entries += zcountItems(root);
        // The search lists are added to the leaves of the nine trees, so a component found in
        // several of them is counted once for each.
        entries += library->varnelloSearchItems.size() + library->tolmarSearchItems.size() +
                   library->dspSearchItems.size() + library->controlLogicSearchItems.size() +
                   library->panelControlSearchItems.size() + library->webPanelSearchItems.size() +
                   library->luaUISearchItems.size();
        library->setSize(250, 600);
        library->projectType = 1;
        library->ZsetSelectionTree(Z_TREE_SYSTEM);
        // With false the editor sends no change message, so the search does not run here and the
        // direct call below is the one that is timed.
        library->searchEditor.setText("a", false);
        const double keyStart = zthreadSeconds();
        library->textEditorTextChanged(library->searchEditor);
        keystroke.push_back(zthreadSeconds() - keyStart);
    }
    state.counters["entries"] = entries;
    ZgoalAtMost(state, "build_ms", Zmedian(build) * 1000.0, 500.0);
    ZgoalAtMost(state, "keystroke_ms", Zmedian(keystroke) * 1000.0, C_interactionMs);
}
BENCHMARK(BM_LibraryBuildAndSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dials200At20PerSecond(benchmark::State& state)
{
    zloadDefinitions();
    juce::Component page;
    // Twenty columns of 60 and ten rows of 110 put the last dial at 1140, 990, inside the page.
    page.setSize(1400, 1200);
    std::vector<std::unique_ptr<ZControlDialComponent>> models;
    std::vector<std::unique_ptr<ZGUIControlDialComponent>> widgets;
    for (int i = 0; i < 200; ++i)
    {
        auto model = std::unique_ptr<ZControlDialComponent>(
            dynamic_cast<ZControlDialComponent*>(ZBaseObject::ZcreateObject(112000, nullptr, nullptr)));
        // The types run from 1 to 11 and start again: dial 10 gets 11 and dial 11 gets 1.
        model->dialType = 1 + i % 11;
        model->maxValue = 1000;
        model->minValue = 0;
        model->stepValue = 1;
        model->x = 60 * (i % 20);
        model->y = 110 * (i / 20);
        auto widget = std::unique_ptr<ZGUIControlDialComponent>(dynamic_cast<ZGUIControlDialComponent*>(
            ZBaseObject::ZcreateObject(501301, nullptr, static_cast<ZComponent*>(model.get()))));
        widget->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        widget->ZinstantiateGUIChildObject();
        page.addAndMakeVisible(widget.get());
        // Moving the pointer into the list does not move the model, so the widget's link to it
        // stays valid.
        models.push_back(std::move(model));
        widgets.push_back(std::move(widget));
    }
    juce::Image frame(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    {
        juce::Graphics g(frame);
        // The first full paint comes before the recorder is attached, so it enters neither the
        // times nor the repainted area.
        page.paintEntireComponent(g, true);
    }
    auto& repainted = ztest::ZRepaintRecorder::ZattachTo(page);
    std::vector<double> seconds;
    int value = 0;
    for (auto _ : state)
    {
        const double start = zthreadSeconds();
        // The 20 ticks follow each other without a pause; the sum is the work of one second, not
        // its duration.
        for (int tick = 0; tick < 20; ++tick)
        {
            // Steps of 37 within 1000 change the value at each tick, and it carries on from one
            // iteration to the next.
            value = (value + 37) % 1000;
            for (size_t i = 0; i < models.size(); ++i)
            {
                auto forms = models[i]->ZgetValue();
                // Each dial is shifted by its index: at value 37 dial 0 gets 37 and dial 199 gets
                // 236. The remainder keeps the result within the dial's range of 0 to 1000.
                forms.ZsetRaw((value + (int) i) % 1000);
                forms.ZsetDisplay(forms.ZgetRaw());
                models[i]->ZrestoreValue(forms);
                // The widget is told directly after its model has the new value, so it reads the
                // current one.
                widgets[i]->ZcontrolComponentValueChangedHandler(models[i].get());
            }
            // Painting once per tick, after all 200 changes, puts them into one frame, and its
            // cost belongs to the measured time.
            repainted.ZpaintFrame(frame);
        }
        seconds.push_back(zthreadSeconds() - start);
    }
    ZgoalAtMost(state, "message_ms_per_s", Zmedian(seconds) * 1000.0, C_messageMsPerSecond);
    state.counters["repainted_kpx_per_frame"] = repainted.ZkilopixelsPerFrame();
}
BENCHMARK(BM_Dials200At20PerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Tiles300At1PerSecond(benchmark::State& state)
{
    ZBenchTileView tiles(300);
    std::vector<double> seconds;
    juce::uint32 word = 0;
    for (auto _ : state)
    {
        // Flipping one bit makes the word alternate between 4 and 0, so each round is a change for
        // the tiles.
        word ^= 0x4;
        seconds.push_back(tiles.change(word, true));
    }
    ZgoalAtMost(state, "message_ms_per_s", Zmedian(seconds) * 1000.0, C_messageMsPerSecond);
    state.counters["repainted_kpx_per_frame"] = tiles.recorder->ZkilopixelsPerFrame();
}
BENCHMARK(BM_Tiles300At1PerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
#endif

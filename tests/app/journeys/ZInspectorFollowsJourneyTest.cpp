// The inspector and the library follow the panel a person works in: a module chosen in a
// processor's schematic leaves them when the schematic is closed by its Close button (they show
// the project again), and the schematic shown again shows its own canvas in them.
#include "ZJourneySupport.h"

#include "gui/foundation/ZTitleBar.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "objects/ZNamedComponent.h"

using namespace zjourney;

// Drives the real window by mouse to check that the inspector and the library follow the panel in
// use. Each test first brings about a state that differs from the expected one (a chosen module, a
// chosen switch), so that the later checks can only pass if the panels really changed. Closing
// hides a child panel and keeps the object, so both tests hold on to the panel pointer and poll
// its visibility through close and reopen.
TEST_F(Journey, ClosingASchematicTakesItsModulesOutOfTheInspectorAndTheLibrary)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    // Written only after the start-up, because building the modules needs the definition libraries
    // it loads.
    const juce::File file = writeDesignProject(home.getChildFile("Design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr && schematicPanel->editor != nullptr);
    auto* gain = schematicModule("DSP-1", "Gain");
    ASSERT_NE(gain, nullptr);
    // An ASSERT inside the helper ends only the helper; this wrapper ends the test too. The helper
    // gives up silently after five clicks that did not select, so the wait on showsGain is what
    // proves the selection.
    ASSERT_NO_FATAL_FAILURE(selectBlock(*schematicPanel->editor, gain));
    // Reads the live selection at each call and compares model pointers, so the same check serves
    // for the module appearing and, negated, for it leaving.
    const auto showsGain = [&]
    {
        for (auto* shown : inspector().selectedComponents)
            if (shown != nullptr && shown->ZgetDataModel() == gain)
                return true;
        return false;
    };
    ASSERT_TRUE(ztest::ZpumpUntil(showsGain, 2000)) << "the inspector does not show the chosen module";
    ASSERT_EQ(library().currentTree, Z_TREE_DSP);

    // Closed by its title bar's Close button.
    auto* bar = schematicPanel->titleBar.get();
    ASSERT_NE(bar, nullptr);
    auto* close = bar->ZgetButton(Z_TITLE_CLOSE);
    ASSERT_TRUE(close != nullptr && close->isShowing());
    user.ZclickCentre(*close);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !schematicPanel->isVisible(); }, 3000));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !showsGain(); }, 2000)) << "the closed schematic's module is still shown";
    EXPECT_EQ(inspector().editor, static_cast<ZBaseObject*>(projectEditor())) << "the inspector does not show the project";
    EXPECT_EQ(library().currentTree, Z_TREE_SYSTEM) << "the library still shows the modules";

    // Shown again: its own canvas again.
    auto* again = openDeviceEditor("DSP-1");
    // The same pointer shows that the hidden panel came back, not a new one built for the device.
    ASSERT_EQ(again, schematicPanel);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return library().currentTree == Z_TREE_DSP; }, 2000));
}

// The scheduler opened from a processor's button shows itself in the inspector, not the block
// chosen before on the project canvas (an Ethernet switch).
TEST_F(Journey, TheSchedulerOpenedFromAProcessorShowsInTheInspector)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    // The drop opens the card dialog, which has to be gone before the next drop can reach the
    // library.
    ASSERT_TRUE(closeCardDialogByMouse());
    ASSERT_TRUE(dropLibraryLeaf("Ethernet switch", {420, 420}));
    // The switch is not of this class, so one match is expected, and the size check guards the
    // index 0 used below.
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* block = blockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    juce::Component* button = nullptr;
    for (auto* child : block->getChildren())
        if (ztest::ZUser::ZtextOf(*child) == label(719) && child->isShowing())
            button = child;
    ASSERT_NE(button, nullptr) << "no scheduler button";
    const auto spot = visiblePointOf(*button);
    ASSERT_TRUE(spot.has_value());
    user.Zclick(*button, *spot);
    auto* projectPanel = console().ZgetProjectEditorPanel();
    ZBaseEditor* scheduler = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            // Device editors are keyed by their componentID; the scheduler sits under the fixed
            // 0xFFFF.
            const auto found = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(0xFFFF, 0));
            if (found != projectPanel->childEditorPanels.end())
                scheduler = found->second->editor;
            return scheduler != nullptr && scheduler->isShowing();
        }));
    const auto showsScheduler = [&](const char* when)
    {
        // A fixed wait, not a poll: the selection may be empty at first and a wrong one arrive
        // late, which a poll would miss.
        ztest::ZpumpFor(300);
        juce::StringArray shown;
        // Names serve the failure message only; a selected component without a name still fails
        // the check.
        for (auto* c : inspector().selectedComponents)
            if (auto* named = c != nullptr ? dynamic_cast<ZNamedComponent*>(c->ZgetDataModel()) : nullptr)
                shown.add(named->name);
        EXPECT_TRUE(inspector().selectedComponents.isEmpty()) << when << ": the inspector shows " << shown.joinIntoString(", ");
        EXPECT_EQ(inspector().editor, static_cast<ZBaseObject*>(scheduler)) << when;
    };
    showsScheduler("opened");

    // Closed, the switch chosen on the canvas, and the scheduler shown again from the button.
    auto* schedulerPanel = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(0xFFFF, 0))->second.get();
    auto* close = schedulerPanel->titleBar != nullptr ? schedulerPanel->titleBar->ZgetButton(Z_TITLE_CLOSE) : nullptr;
    ASSERT_TRUE(close != nullptr && close->isShowing());
    user.ZclickCentre(*close);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !schedulerPanel->isVisible(); }, 3000));
    ZComponent* ethernetSwitch = nullptr;
    for (auto* child : project->children)
        if (auto* c = dynamic_cast<ZComponent*>(child); c != nullptr && c != devices[0])
            ethernetSwitch = c;
    ASSERT_NE(ethernetSwitch, nullptr);
    ASSERT_NO_FATAL_FAILURE(selectBlock(*projectEditor(), ethernetSwitch));
    // Without a selection here, the empty one expected after reopening would prove nothing.
    ASSERT_FALSE(inspector().selectedComponents.isEmpty());
    // Looked up anew, as what covers the button may have changed since the first click.
    const auto again = visiblePointOf(*button);
    ASSERT_TRUE(again.has_value());
    user.Zclick(*button, *again);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return schedulerPanel->isVisible(); }, 3000));
    showsScheduler("shown again");
}

// Project presets with a processor's values, in the real main window by mouse and keys: the
// device block's popup creates a preset named by keys that takes the processor's current
// values, choosing it in the project's title bar brings those values back, and the preset
// manager renames it by keys and lists the values it holds.
#include "ZJourneySupport.h"
#include "dialogs/ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZTreeItem.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
juce::var changed(const juce::var& v)
{
    if (v.isBool())
        return !(bool) v;
    if (v.isDouble())
        return (double) v + 1.5;
    return (int) v + 3;
}
} // namespace

TEST_F(Journey, APresetKeepsTheProcessorsValuesAndTheManagerRenamesIt)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    const juce::File file = writeDesignProject(home.getChildFile("Presets.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* project = console().ZgetProjectContainer();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    auto* gain = schematicModule("DSP-1", "Gain");
    ASSERT_TRUE(project != nullptr && device != nullptr && gain != nullptr && gain->currentValues != nullptr);
    auto& current = *gain->currentValues;
    ASSERT_GT(current.ZgetNumValues(), 0);
    const juce::uint32 key = current.values.Zat(0).key();
    const auto valueNow = [&]
    {
        juce::var v;
        current.ZgetValue(key, v);
        return v;
    };
    // Set-up: the processor's value to keep.
    const juce::var kept = changed(valueNow());
    ASSERT_TRUE(current.ZsetValue(key, kept));

    // The block's popup: "Copy Value to Preset" > "Create new preset".
    auto* block = blockOf(*projectEditor(), device);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(chooseFromBlockSubmenu(*block, label(311), label(299)));

    // The new-preset dialog: a name typed, Return takes it.
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    EXPECT_EQ(dialog->nameEditor.getText(), "Preset 1");
    zproject::typeInto(user, dialog->nameEditor, "Evening", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); }));
    auto& presets = *project->presetList;
    EXPECT_EQ(presets.ZgetPresetName(0), "Evening");
    ASSERT_TRUE(device->ZhasPresetDefined(0)) << "the preset took the processor's values";

    // The value changes; choosing the preset in the title bar brings the kept one back.
    ASSERT_TRUE(current.ZsetValue(key, changed(kept)));
    auto* bar = dynamic_cast<ZProjectTitleBar*>(console().ZgetProjectEditorPanel()->titleBar.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(user.ZchooseInList(bar->presetBox, "(1) - Evening"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return valueNow() == kept; }))
        << valueNow().toString() << " instead of " << kept.toString();
    EXPECT_EQ(presets.lastOfflinePreset, 0);
    // The box that tells the preset was applied; it may come late on a busy machine.
    if (ztest::ZpumpUntil([] { return ztest::ZUser::ZfindOf<juce::AlertWindow>() != nullptr; }, 8000))
    {
        ASSERT_TRUE(user.ZclickText(label(79)));
    }
    ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });

    // Project > Project Presets ... opens the preset manager.
    ASSERT_TRUE(chooseFromMenuBar(label(4), label(18)));
    auto* manager = ZConsolePresetManagerDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return manager->isShowing(); }));
    auto& row = *ZConsolePresetManagerDialog::C_managerScreen->rows[0];
    EXPECT_EQ(row.name.getText(), "Evening");
    zproject::typeInto(user, row.name, "Late Evening", true);
    EXPECT_EQ(presets.ZgetPresetName(0), "Late Evening");
    EXPECT_TRUE(project->modified);

    // A click on the row of a free preset number, then typing: no name changes.
    auto& free = *ZConsolePresetManagerDialog::C_managerScreen->rows[1];
    ASSERT_FALSE(free.name.isEnabled());
    ASSERT_TRUE(row.name.hasKeyboardFocus(true));
    user.ZclickCentre(free.name);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !row.name.hasKeyboardFocus(true); }, 3000))
        << "the renamed preset's name kept the keyboard";
    user.Ztype("Oops");
    ztest::ZpumpFor(100);
    EXPECT_EQ(row.name.getText(), "Late Evening");
    EXPECT_EQ(presets.ZgetPresetName(0), "Late Evening");
    EXPECT_TRUE(free.name.isEmpty());
    EXPECT_EQ(presets.ZgetProjectPreset(1), nullptr);

    // Details lists the processor's values under its name.
    zproject::clickOn(user, row.details);
    auto* details = ZConsolePresetDetailDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return details->isShowing(); }));
    auto& table = *ZConsolePresetDetailDialog::C_presetDetailScreen;
    EXPECT_GT(table.getNumRows(), 0);
    zproject::clickOn(user, details->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !details->isShowing(); }));
    zproject::clickOn(user, manager->doneButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !manager->isShowing(); }));
}

namespace
{
// The names of the leaves the library's preset tree shows now.
juce::StringArray presetLeaves()
{
    juce::StringArray names;
    auto& display = *ZComponentSelectionPanel::C_Singleton->display;
    if (auto* root = display.presetRoot.get())
        for (int i = 0; i < root->getNumSubItems(); ++i)
            if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i)))
                names.add(leaf->name);
    return names;
}
} // namespace

// A preset made on a new design shows in the library at once, is dragged onto the scheduler as an
// entry, and the library follows the preset manager's renaming and deleting.
TEST_F(Journey, APresetShowsInTheLibraryAndIsDraggedOntoTheScheduler)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_TRUE(project != nullptr && project->presetList != nullptr && project->scheduler != nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    const juce::String none = label(316);
    EXPECT_EQ(presetLeaves(), juce::StringArray(none));

    // The block's popup makes the preset; the library lists it.
    auto* block = blockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(chooseFromBlockSubmenu(*block, label(311), label(299)));
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    zproject::typeInto(user, dialog->nameEditor, "Morning", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); }));
    EXPECT_EQ(presetLeaves(), juce::StringArray("Morning"));

    // The scheduler opens from the block's button; the library shows the presets to drag.
    juce::Component* button = nullptr;
    for (auto* child : block->getChildren())
        if (ztest::ZUser::ZtextOf(*child) == label(719) && child->isShowing())
            button = child;
    ASSERT_NE(button, nullptr) << "no scheduler button";
    const auto spot = visiblePointOf(*button);
    ASSERT_TRUE(spot.has_value());
    user.Zclick(*button, *spot);
    auto* projectPanel = console().ZgetProjectEditorPanel();
    ZSchedulerEditor* scheduler = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto found = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(0xFFFF, 0));
            if (found != projectPanel->childEditorPanels.end())
                scheduler = dynamic_cast<ZSchedulerEditor*>(found->second->editor);
            return scheduler != nullptr && scheduler->isShowing();
        }));
    auto& tree = library().treeView;
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return tree.getRootItem() == library().presetRoot.get(); }))
        << "the library does not show the presets";
    auto* leaf = dynamic_cast<ZTreeLeafItem*>(library().presetRoot->getSubItem(0));
    ASSERT_TRUE(leaf != nullptr && leaf->name == "Morning");
    const auto row = leaf->getItemPosition(true);
    const auto target = visiblePointOf(scheduler->table);
    ASSERT_TRUE(target.has_value()) << "the schedule is covered";
    user.ZdragAndRelease(tree, {row.getX() + 20, row.getCentreY()}, scheduler->table, *target, {}, 10);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return project->scheduler->children.size() == 1; }))
        << "the dropped preset made no entry";
    auto* entry = dynamic_cast<ZProjectScheduleComponent*>(project->scheduler->children.getFirst());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->presetID, 0);

    // Project > Project Presets: a rename and a delete reach the library.
    ASSERT_TRUE(chooseFromMenuBar(label(4), label(18)));
    auto* manager = ZConsolePresetManagerDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return manager->isShowing(); }));
    auto* window = manager->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), label(237));
    auto& managed = *ZConsolePresetManagerDialog::C_managerScreen->rows[0];
    zproject::typeInto(user, managed.name, "Dawn", true);
    EXPECT_EQ(presetLeaves(), juce::StringArray("Dawn"));
    {
        ztest::ZAlertClicker yes(label(81));
        zproject::clickOn(user, managed.remove);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return yes.answered; })) << "no delete question";
    }
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return project->presetList->ZgetProjectPreset(0) == nullptr; }));
    EXPECT_EQ(presetLeaves(), juce::StringArray(none));
    zproject::clickOn(user, manager->doneButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !manager->isShowing(); }));
}

// "Create New Preset" answers the keyboard as desktop dialogs do: from the name field Tab moves
// to the mute box, where Escape is Cancel (no preset) and Return presses "Ok" (the preset is
// made, the box left as it was) instead of ticking it.
TEST_F(Journey, TheNewPresetDialogTakesReturnAsOkAndEscapeAsCancel)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_TRUE(project != nullptr && project->presetList != nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* block = blockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();

    ASSERT_TRUE(chooseFromBlockSubmenu(*block, label(311), label(299)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    zproject::typeInto(user, dialog->nameEditor, "Never");
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::tabKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->muteToggle.hasKeyboardFocus(false); }, 2000));
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); })) << "Escape left the dialog open";
    EXPECT_EQ(project->presetList->ZgetProjectPreset(0), nullptr) << "Escape made a preset";

    ASSERT_TRUE(chooseFromBlockSubmenu(*block, label(311), label(299)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    const bool muted = dialog->muteToggle.getToggleState();
    zproject::typeInto(user, dialog->nameEditor, "Noon");
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::tabKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->muteToggle.hasKeyboardFocus(false); }, 2000))
        << "Tab did not move to the mute box";
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); })) << "Return did not press Ok";
    EXPECT_EQ(dialog->muteToggle.getToggleState(), muted);
    EXPECT_EQ(project->presetList->ZgetPresetName(0), "Noon");
    EXPECT_TRUE(devices[0]->ZhasPresetDefined(0)) << "the new preset took the processor's values";
}

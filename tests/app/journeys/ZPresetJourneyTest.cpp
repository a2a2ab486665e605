// Project presets with a processor's values, in the real main window by mouse and keys: the
// device block's popup creates a preset named by keys that takes the processor's current
// values, choosing it in the project's title bar brings those values back, and the preset
// manager renames it by keys and lists the values it holds.
#include "ZJourneySupport.h"
#include "dialogs/ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "gui/editors/ZProjectEditor.h"
#include "model/devices/ZTolmarDSPDevice.h"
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
    ASSERT_TRUE(startToNetworkView());
    const juce::File file = writeDesignProject(home.getChildFile("Presets.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* project = console().ZgetProjectContainer();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    auto* gain = schematicModule("DSP-1", "Gain");
    ASSERT_TRUE(project != nullptr && device != nullptr && gain != nullptr && gain->currentValues != nullptr);
    auto& current = *gain->currentValues;
    ASSERT_GT(current.ZgetNumValues(), 0);
    const juce::uint32 key = current.values.Zat(0).key;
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
        ASSERT_TRUE(user.ZclickText(label(79)));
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

#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
std::unique_ptr<ZProjectPresetContainer> presetsWith(std::initializer_list<int> numbers)
{
    auto presets = std::make_unique<ZProjectPresetContainer>();
    for (int n : numbers)
        EXPECT_TRUE(presets->ZaddProjectPresetData((juce::uint16) n, "P" + juce::String(n), true));
    return presets;
}
} // namespace

// The offered numbers skip the taken ones; Ok creates the preset under the first free number
// and ends with it; the typed name is kept as typed.
TEST(ZConsoleNewPresetDialog, OkCreatesThePresetUnderTheChosenFreeNumber)
{
    auto presets = presetsWith({0, 2});
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    dialog->ZsetupDialog(presets.get(), 70, "Create a New Preset");
    EXPECT_EQ(dialog->numberBox.getItemText(0), "2");
    EXPECT_EQ(dialog->numberBox.getItemText(1), "4");
    EXPECT_EQ(dialog->numberBox.getNumItems(), 68);
    EXPECT_EQ(dialog->nameEditor.getText(), "Preset 2");
    ResultRecorder recorder;
    ztest::ZUser user;
    ASSERT_NE(show(*dialog, 1), nullptr);
    typeInto(user, dialog->nameEditor, " Stage ");
    clickOn(user, dialog->muteToggle);
    const bool mute = dialog->muteToggle.getToggleState();
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{1, 1}}));
    auto* created = presets->ZgetProjectPreset(1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, " Stage ");
    EXPECT_EQ(created->noMute, mute);

    // The toggle keeps its state for the next use.
    dialog->ZsetupDialog(presets.get(), 70, "Again");
    EXPECT_EQ(dialog->muteToggle.getToggleState(), mute);
    EXPECT_EQ(dialog->nameEditor.getText(), "Preset 4");
}

// Cancel and the window's close button create nothing and end with -1, never with preset 0.
TEST(ZConsoleNewPresetDialog, CancelAndClosingCreateNothing)
{
    auto presets = presetsWith({});
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    ResultRecorder recorder;
    ztest::ZUser user;
    for (bool viaClose : {false, true})
    {
        dialog->ZsetupDialog(presets.get(), 200, "Create");
        ASSERT_NE(show(*dialog, 1), nullptr);
        if (viaClose)
            clickClose(user, *dialog);
        else
            clickOn(user, dialog->cancelButton);
        ASSERT_TRUE(closed(*dialog));
    }
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{1, -1}, {1, -1}}));
    EXPECT_EQ(presets->ZgetProjectPreset(0), nullptr);
}

// Refusals keep the dialog open: a full list (message 86), an empty name (87, name kept
// empty), a duplicate (88, the editor emptied); a name differing only in case is accepted.
TEST(ZConsoleNewPresetDialog, RefusalsKeepTheDialogOpen)
{
    ResultRecorder recorder;
    ztest::ZUser user;
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    {
        std::initializer_list<int> none = {};
        auto full = presetsWith(none);
        for (int n = 0; n < 70; ++n)
            full->ZaddProjectPresetData((juce::uint16) n, "P" + juce::String(n), true);
        dialog->ZsetupDialog(full.get(), 70, "Full");
        EXPECT_EQ(dialog->numberBox.getNumItems(), 0);
        EXPECT_EQ(dialog->nameEditor.getText(), "Preset 0");
        ASSERT_NE(show(*dialog, 1), nullptr);
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(86));
        clickOn(user, dialog->okButton);
        EXPECT_TRUE(dialog->isShowing());
        clickOn(user, dialog->cancelButton);
        ASSERT_TRUE(closed(*dialog));
    }
    auto presets = presetsWith({0});
    dialog->ZsetupDialog(presets.get(), 200, "Create");
    ASSERT_NE(show(*dialog, 1), nullptr);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(87));
        // The name emptied and Return, in one step with the field's focus.
        typeInto(user, dialog->nameEditor, "", true);
        ztest::ZpumpFor(30);
    }
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(88));
        typeInto(user, dialog->nameEditor, "P0", true);
        EXPECT_TRUE(dialog->nameEditor.getText().isEmpty());
        EXPECT_TRUE(dialog->isShowing());
    }
    typeInto(user, dialog->nameEditor, "p0", true);
    ASSERT_TRUE(closed(*dialog));
    ASSERT_NE(presets->ZgetProjectPreset(1), nullptr);
    EXPECT_EQ(presets->ZgetProjectPreset(1)->name, "p0");
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{1, -1}, {1, 1}}));
}

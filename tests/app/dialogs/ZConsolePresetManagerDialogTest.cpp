#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
ZConsolePresetManagerScreen& screen()
{
    return *ZConsolePresetManagerDialog::C_managerScreen;
}

// Shows the manager for the project, scrolled to the top.
ZConsolePresetManagerDialog& showManager(ZProjectContainer& project)
{
    auto* dialog = ZConsolePresetManagerDialog::ZgetInstance();
    dialog->ZsetupDialog(&project, project.presetList.get());
    EXPECT_NE(show(*dialog, 5, false), nullptr);
    ZConsolePresetManagerDialog::C_managerScroll->setViewPosition(0, 0);
    return *dialog;
}

// Scrolls the row into view before a person reaches it.
ZConsolePresetManagerScreen::Row& row(int r)
{
    ZConsolePresetManagerDialog::C_managerScroll->setViewPosition(0, juce::jmax(0, 35 + 25 * r - 100));
    ztest::ZpumpFor(20);
    return *screen().rows[r];
}

void closeManager(ztest::ZUser& user, ZConsolePresetManagerDialog& dialog)
{
    clickOn(user, dialog.doneButton);
    EXPECT_TRUE(closed(dialog));
}
} // namespace

// The capacity follows the project type: 70 rows in an 1800-pixel screen with the first eight
// framed in red for type 0, 200 rows otherwise.
TEST(ZConsolePresetManager, CapacityFollowsTheProjectType)
{
    ztest::ZUser user;
    for (int type : {0, 1})
    {
        auto project = makeProject(type);
        auto& dialog = showManager(*project);
        const int rows = type == 0 ? 70 : 200;
        EXPECT_EQ(screen().getHeight(), 25 * rows + 50);
        EXPECT_EQ(screen().rows[rows - 1]->name.isVisible(), true);
        if (rows < 200)
        {
            EXPECT_FALSE(screen().rows[rows]->name.isVisible());
        }
        EXPECT_FALSE(screen().rows[0]->name.isEnabled());
        const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
        ztest::ZexpectPixel(shot, {5, 100}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "manager background");
        if (type == 0)
            ztest::ZexpectPixel(shot, {10, 100}, juce::Colours::red, 10, "frame around the first eight rows");
        else
            ztest::ZexpectPixel(shot, {10, 100}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "no frame");
        closeManager(user, dialog);
    }
}

// "Copy to" opens the new-preset dialog over the manager: Ok there creates the target and the
// row fills; Cancel and closing that dialog copy nothing and show message 93.
TEST(ZConsolePresetManager, CopyToThroughTheNewPresetDialog)
{
    auto project = makeProject();
    ASSERT_TRUE(project->presetList->ZaddProjectPresetData(0, "Day", true));
    ztest::ZUser user;
    auto& dialog = showManager(*project);
    EXPECT_TRUE(row(0).copy.isEnabled());
    EXPECT_FALSE(row(1).copy.isEnabled());
    auto* copy = ZConsoleNewPresetDialog::ZgetInstance();

    clickOn(user, row(0).copy);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return copy->isShowing(); }));
    EXPECT_TRUE(copy->captionLabel.getText().endsWith("(1) - Day"));
    EXPECT_EQ(copy->nameEditor.getText(), "Preset 2");
    clickOn(user, copy->okButton);
    ASSERT_TRUE(closed(*copy));
    ztest::ZpumpFor(30);
    ASSERT_NE(project->presetList->ZgetProjectPreset(1), nullptr);
    EXPECT_EQ(row(1).name.getText(), "Preset 2");
    EXPECT_TRUE(row(1).copy.isEnabled());
    EXPECT_EQ(screen().copySource, -1);

    for (bool viaClose : {false, true})
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(93));
        clickOn(user, row(0).copy);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return copy->isShowing(); }));
        if (viaClose)
            clickClose(user, *copy);
        else
            clickOn(user, copy->cancelButton);
        ASSERT_TRUE(closed(*copy));
        ztest::ZpumpFor(30);
    }
    EXPECT_EQ(project->presetList->ZgetProjectPreset(2), nullptr);
    closeManager(user, dialog);
}

// With every number taken no "Copy to" is enabled.
TEST(ZConsolePresetManager, FullListOffersNoCopy)
{
    auto project = makeProject(0);
    for (int n = 0; n < 70; ++n)
        ASSERT_TRUE(project->presetList->ZaddProjectPresetData((juce::uint16) n, "P" + juce::String(n), true));
    auto* dialog = ZConsolePresetManagerDialog::ZgetInstance();
    dialog->ZsetupDialog(project.get(), project->presetList.get());
    for (int r = 0; r < 70; ++r)
        EXPECT_FALSE(screen().rows[r]->copy.isEnabled()) << r;
}

// Delete asks first; "No" keeps the preset; "Yes" removes it, empties the row and drops the
// power-on preset when it was that one. Details opens the (empty) value table.
TEST(ZConsolePresetManager, DeleteAndDetails)
{
    auto project = makeProject();
    ASSERT_TRUE(project->presetList->ZaddProjectPresetData(3, "Show", true));
    project->powerOnPreset = 3;
    ztest::ZUser user;
    auto& dialog = showManager(*project);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 1, "(4) - Show");
        clickOn(user, row(3).remove);
    }
    EXPECT_NE(project->presetList->ZgetProjectPreset(3), nullptr);

    clickOn(user, row(3).details);
    auto* details = ZConsolePresetDetailDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return details->isShowing(); }));
    EXPECT_EQ(ZConsolePresetDetailDialog::C_presetDetailScreen->getNumRows(), 0);
    EXPECT_EQ(ZConsolePresetDetailDialog::C_presetDetailScreen->table.getHeader().getNumColumns(true), 6);
    clickOn(user, details->okButton);
    ASSERT_TRUE(closed(*details));

    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        clickOn(user, row(3).remove);
    }
    EXPECT_EQ(project->presetList->ZgetProjectPreset(3), nullptr);
    EXPECT_EQ(project->powerOnPreset, ZProjectPreset::C_noPresetID);
    EXPECT_FALSE(row(3).name.isEnabled());
    EXPECT_TRUE(row(3).name.getText().isEmpty());
    closeManager(user, dialog);
}

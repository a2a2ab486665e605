#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleProjectPasswordDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
ZConsoleProjectPasswordScreen& screen()
{
    return *ZConsoleProjectPasswordDialog::C_passwordScreen;
}
} // namespace

// The key is the 64-bit string hash (h = h * 101 + c) as signed decimal text.
TEST(ZConsoleProjectPassword, KeyIsTheSignedDecimalHash)
{
    struct Case
    {
        const char* password;
        const char* key;
    } cases[] = {{"", "0"}, {"a", "97"}, {"ab", "9895"}};
    for (const auto& c : cases)
        EXPECT_EQ(ZProjectContainer::ZgenerateProjectKey(c.password), c.key) << c.password;
    const juce::String longer = "abcdefghij";
    EXPECT_EQ(ZProjectContainer::ZgenerateProjectKey(longer), "-3521072056116360181");
    EXPECT_EQ(ZProjectContainer::ZgenerateProjectKey(longer), ZProjectContainer::ZgenerateProjectKey(longer));
}

// Add asks no current password; change asks it and refuses a wrong one; clear asks it and
// a confirmation. Every entry is masked. The status, captions and enabling follow the key.
TEST(ZConsoleProjectPassword, AddChangeAndClearThroughTheWindow)
{
    auto project = makeProject();
    auto* dialog = ZConsoleProjectPasswordDialog::ZgetInstance();
    dialog->ZsetupDialog(project.get());
    ztest::ZUser user;
    ASSERT_NE(show(*dialog, 7, false), nullptr);
    EXPECT_EQ(screen().getHeight(), 75);
    EXPECT_EQ(screen().changeButton.getButtonText(), ZLabelText::ZgetLabelText(224));
    EXPECT_FALSE(screen().clearButton.isEnabled());

    // The group box and its status line on the dialog's background.
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
    ztest::ZexpectPixel(shot, {20, 40}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "password background");
    ztest::ZexpectPixel(shot, {50, 40}, ZGUIConstant::C_dialogScreenGroupBoxColour, 40, "password group box");

    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("abc").ZexpectText("abc").Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(133));
        clickOn(user, screen().changeButton);
        ASSERT_EQ(prompter.seen.size(), 3u);
        EXPECT_TRUE(prompter.seen[0].masked && prompter.seen[1].masked);
        EXPECT_EQ(prompter.seen[0].title, ZLabelText::ZgetLabelText(223));
    }
    EXPECT_EQ(project->projectKey, ZProjectContainer::ZgenerateProjectKey("abc"));
    EXPECT_TRUE(project->modified);
    EXPECT_EQ(screen().changeButton.getButtonText(), ZLabelText::ZgetLabelText(223));
    EXPECT_TRUE(screen().clearButton.isEnabled());

    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("wrong").Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(47));
        clickOn(user, screen().changeButton);
    }
    {
        // The confirmation differs: nothing changes.
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("abc").ZexpectText("new").ZexpectText("other").Zexpect(ZPromptKind::info, 0,
                                                                                     ZLiteral::ZgetLiteral(46));
        clickOn(user, screen().changeButton);
    }
    EXPECT_EQ(project->projectKey, ZProjectContainer::ZgenerateProjectKey("abc"));
    {
        // "No" at the question keeps the password.
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("abc").Zexpect(ZPromptKind::yesNo, 1);
        clickOn(user, screen().clearButton);
    }
    EXPECT_FALSE(project->projectKey.isEmpty());
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("abc").Zexpect(ZPromptKind::yesNo, 0).Zexpect(ZPromptKind::info, 0,
                                                                           ZLiteral::ZgetLiteral(134));
        clickOn(user, screen().clearButton);
    }
    EXPECT_TRUE(project->projectKey.isEmpty());
    EXPECT_FALSE(screen().clearButton.isEnabled());
    EXPECT_EQ(screen().changeButton.getButtonText(), ZLabelText::ZgetLabelText(224));
    clickOn(user, dialog->okButton);
    EXPECT_TRUE(closed(*dialog));
}

// Two empty entries store the key "0", which no later entry can match (an empty entry never
// matches), so the password can then be neither changed nor cleared here.
TEST(ZConsoleProjectPassword, EmptyPasswordLocksTheDialogOut)
{
    auto project = makeProject();
    auto* dialog = ZConsoleProjectPasswordDialog::ZgetInstance();
    dialog->ZsetupDialog(project.get());
    ztest::ZUser user;
    ASSERT_NE(show(*dialog, 7, false), nullptr);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("").ZexpectText("").Zexpect(ZPromptKind::info, 0);
        clickOn(user, screen().changeButton);
    }
    EXPECT_EQ(project->projectKey, "0");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("").Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(47));
        clickOn(user, screen().clearButton);
    }
    EXPECT_EQ(project->projectKey, "0");
    // Without a project the screen shows no buttons.
    dialog->ZsetupDialog(nullptr);
    EXPECT_EQ(screen().getHeight(), 10);
    EXPECT_FALSE(screen().changeButton.isShowing());
    clickOn(user, dialog->okButton);
    EXPECT_TRUE(closed(*dialog));
}

// First start of the application in the real window: the region and language dialogs are
// answered with the mouse and keys, the start-up ends and the main window's menu bar works.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

using namespace zjourney;

TEST_F(Journey, FirstStartAnswersRegionAndLanguageDialogsByMouse)
{
    throughDisplayServer();
    startApplication();
    ASSERT_TRUE(runUntilStep("region dialog"));
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79))); // Ok
    ASSERT_TRUE(runUntilStep("language dialog"));
    // The language box: open it and pick with the keys.
    auto* box = ztest::ZUser::ZfindOf<juce::ComboBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(openChoiceList(*box)); // the list opens a moment after the click
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey)));
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
    ztest::ZpumpFor(50);
    const int chosen = box->getSelectedId();
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
    ASSERT_TRUE(runUntilStep("startup dialog")) << log.steps.joinIntoString(", ");
    EXPECT_EQ(ZSystemSetting::C_Singleton.language, chosen - 1);
}

// Another dialog that closes while the region dialog waits, with the number the language dialog
// has, is not the start-up's answer: the start-up goes on waiting for the region, and Ok on it
// asks the language next.
TEST_F(Journey, FirstStartTakesOnlyItsOwnDialogsAnswers)
{
    throughDisplayServer();
    startApplication();
    ASSERT_TRUE(runUntilStep("region dialog"));
    struct Heard : ZModalDialogResultListener
    {
        void ZmodalDialogResultCallback(int dialogID, int) override { ids.add(dialogID); }
        juce::Array<int> ids;
    } heard;
    ZModalDialog::ZaddDialogResultListener(&heard);
    juce::Component other;
    other.setSize(200, 80);
    ZModalDialog::ZdisplayModalDialog(&other, "Another", false, true, languageDialogID);
    auto* otherWindow = other.findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(otherWindow, nullptr);
    otherWindow->exitModalState(1); // closed by whatever opened it
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return heard.ids.contains(languageDialogID); }))
        << "the other dialog did not close";
    ZModalDialog::ZremoveDialogResultListener(&heard);
    ASSERT_TRUE(ZConsoleRegionSetupDialog::ZgetInstance()->isShowing());
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79))); // Ok on the region dialog
    ASSERT_TRUE(runUntilStep("language dialog")) << log.steps.joinIntoString(", ");
    EXPECT_FALSE(log.has("phase 1")) << log.steps.joinIntoString(", ");
}

// The first-run dialogs answer the keyboard as desktop dialogs do: the arrow keys choose in the
// focused box, Return takes the default button, Tab moves the focus (Return on the focused "Ok"
// presses it), and Escape does not close them (they are shown so that Escape never does).
TEST_F(Journey, FirstStartAnswersRegionAndLanguageDialogsByKeys)
{
    throughDisplayServer();
    startApplication();
    ASSERT_TRUE(runUntilStep("region dialog"));
    auto* region = ZConsoleRegionSetupDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return region->choices.hasKeyboardFocus(false); }, 3000))
        << "the region box has not the keyboard: "
        << (juce::Component::getCurrentlyFocusedComponent() != nullptr
                ? typeid(*juce::Component::getCurrentlyFocusedComponent()).name()
                : "nothing focused")
        << ", " << screenState();
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey)));
    ztest::ZpumpFor(200);
    ASSERT_TRUE(region->isShowing()) << "Escape closed the region dialog";
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return region->choices.getSelectedItemIndex() == 1; }, 2000));
    const int chosenRegion = region->choices.getSelectedId() - 1;
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(runUntilStep("language dialog")) << "Return did not take the region";
    EXPECT_EQ(ZSystemSetting::C_Singleton.region, chosenRegion);

    auto* language = ZConsoleLanguageSetupDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return language->choices.hasKeyboardFocus(false); }, 3000));
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return language->choices.getSelectedItemIndex() == 1; }, 2000));
    const int chosenLanguage = language->choices.getSelectedId() - 1;
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::tabKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return language->okButton.hasKeyboardFocus(false); }, 2000))
        << "Tab did not move to Ok";
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(runUntilStep("startup dialog")) << log.steps.joinIntoString(", ");
    EXPECT_EQ(ZSystemSetting::C_Singleton.language, chosenLanguage);
}

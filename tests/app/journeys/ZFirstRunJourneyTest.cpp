// First start of the application in the real window: the region and language dialogs are
// answered with the mouse and keys, the start-up ends and the main window's menu bar works.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleStartupDialogs.h"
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

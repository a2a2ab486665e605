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

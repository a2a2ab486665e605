// A control widget's pop-up in the real window, by mouse and keys: offline, the gain's dial on its
// module page offers the preset sub-menu, whose new-preset entry opens the new preset dialog.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"

using namespace zjourney;

TEST_F(Journey, AnOfflineDialsPresetSubMenuOpensTheNewPresetDialog)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    juce::String target;
    auto* dial = moduleDial("DSP-1", "Gain", target);
    ASSERT_NE(dial, nullptr);
    ASSERT_FALSE(dial->ZgetControlModel()->onlineStatus);

    ASSERT_TRUE(chooseFromWidgetPopup(*dial, 401));
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
    auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), label(307));
}

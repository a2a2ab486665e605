// The start-up dialogs in a real window: the start-up choice with its "do not show" toggle, the
// first-run region choice by mouse, and the edition logo's size.
#include "ZDialogTestSupport.h"
#include "ZTestSupport.h"

#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "core/ZSystemSetting.h"
#include "texts/ZLabelText.h"

using namespace zdialogs;

namespace
{
// Points the process-wide settings object at a temporary folder, so what a dialog saves lands
// there. TearDown puts back the two settings it saved, since other tests in the process share the
// same object.
class StartupDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
        savedFolder = ZSystemSetting::C_Singleton.dataFolder;
        savedStartup = ZSystemSetting::C_Singleton.displayStartup;
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
        // The flag has to start as on, or a test that finds it off at the end would prove nothing.
        ZSystemSetting::C_Singleton.displayStartup = true;
    }
    void TearDown() override
    {
        // The dialogs are shared instances, so they are deleted to let the next test build its own
        // with no toggle, logo or choice left over.
        ZConsoleStartupDialogs::ZdeleteInstances();
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
        ZSystemSetting::C_Singleton.displayStartup = savedStartup;
        ZSystemSetting::C_Singleton.modified = false;
        folder.deleteRecursively();
    }
    juce::File folder =
        ztest::TempFolder::createUnique("Startup");
    juce::String savedFolder;
    bool savedStartup = true;
    ztest::ZUser user;
};
} // namespace

TEST_F(StartupDialogs, ExitWithTheToggleTickedTurnsTheDialogOffFirst)
{
    ResultRecorder recorder;
    auto* dialog = ZConsoleStartUpDialog::ZgetInstance();
    dialog->ZloadDialogData("Zadudedi Startup");
    show(*dialog, 3, false);
    // The toggle itself closes nothing. Its state counts when the exit button is pressed, so the
    // tick has to come first.
    user.ZclickCentre(dialog->doNotShowToggle);
    user.ZclickCentre(dialog->exitButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.displayStartup);
    const juce::String written = folder.getChildFile(ZSystemSetting::C_settingsFileName).loadFileAsString();
    // A flag that is off is written as no attribute.
    EXPECT_TRUE(written.contains("<SYSTEM_SETTINGS")) << written;
    EXPECT_FALSE(written.contains("DISPLAY_STARTUP")) << written;
    ASSERT_FALSE(recorder.results.empty());
    // The pair is the number given to show and the dialog's result, here 3 and -1 for the exit
    // button.
    EXPECT_EQ(recorder.results.back(), std::make_pair(3, -1));
}

TEST_F(StartupDialogs, TheRegionPickedByMouseIsTheResult)
{
    ResultRecorder recorder;
    auto* region = ZConsoleRegionSetupDialog::ZgetInstance();
    region->ZloadDialogData();
    show(*region, 1, false);
    // Region 2 is selected on loading. The test picks 6, so the result can't be the preset passing
    // through unchanged.
    EXPECT_EQ(region->choices.getSelectedId(), 2);
    ASSERT_TRUE(chooseInList(user, region->choices, ZLabelText::ZgetRegionName(6)));
    user.ZclickCentre(region->okButton);
    ASSERT_TRUE(closed(*region));
    ASSERT_FALSE(recorder.results.empty());
    EXPECT_EQ(recorder.results.back(), std::make_pair(1, 6));
}

TEST_F(StartupDialogs, TheLogoIsAtMost150WideAnd50High)
{
    // The scale is the smaller of 150/width and 50/height, and never above 1: 300x60 is halved to
    // 150x30, 100x200 is quartered to 25x50, and 100x40 keeps its size. A width of 0 gives 0x0
    // rather than a division by zero.
    const std::pair<juce::Point<int>, juce::Point<int>> sizes[] = {{{100, 40}, {100, 40}},
                                                                   {{300, 60}, {150, 30}},
                                                                   {{100, 200}, {25, 50}},
                                                                   {{0, 40}, {0, 0}}};
    for (const auto& [image, drawn] : sizes)
        EXPECT_EQ(ZConsoleStartUpDialog::ZlogoDrawSize(image.x, image.y), drawn) << image.x << "x" << image.y;

    auto* dialog = ZConsoleStartUpDialog::ZgetInstance();
    dialog->ZloadLogo("LogoWhiteOnBlack_png");
    ASSERT_TRUE(dialog->logo.isValid());
    dialog->ZloadLogo("NoSuchResource_png"); // an unknown name keeps the logo
    EXPECT_TRUE(dialog->logo.isValid());
    dialog->ZloadLogo({});
    EXPECT_FALSE(dialog->logo.isValid());

    // The lines are drawn with or without a logo.
    show(*dialog, 3, false);
    ztest::ZpumpFor(30);
    const auto image = dialog->createComponentSnapshot(dialog->getLocalBounds());
    ztest::ZsavePNG(image, "startup");
    EXPECT_TRUE(ztest::ZexpectPixel(image, {300, 80}, juce::Colours::black, 60, "top line"));
    EXPECT_TRUE(ztest::ZexpectPixel(image, {300, 385}, juce::Colours::black, 60, "bottom line"));
    pressClose(*dialog);
    EXPECT_TRUE(closed(*dialog));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.displayStartup); // closing stores nothing
}

#include "ZDialogTestSupport.h"

#include "app/dialogs/ZAboutDialog.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "gui/foundation/ZScrollWindow.h"
#include "network/transport/ZURLFileLoader.h"

using namespace zdialogs;

TEST(ZBaseDialog, OutsideAWindowTheOwnListenersHearTheResultLastFirstAndMayLeave)
{
    struct Own : ZModalDialogResultListener
    {
        Own(juce::StringArray& log, const char* name) : log(log), name(name) {}
        void ZmodalDialogResultCallback(int dialogID, int result) override
        {
            log.add(name + juce::String(":") + juce::String(dialogID) + "/" + juce::String(result));
            if (leave != nullptr)
                leave->removeFirstMatchingValue(this);
        }
        juce::StringArray& log;
        juce::String name;
        juce::Array<ZModalDialogResultListener*>* leave = nullptr;
    };
    ZAboutDialog& about = *ZAboutDialog::ZgetInstance();
    juce::StringArray log;
    Own first(log, "first"), second(log, "second");
    second.leave = &about.resultListeners;
    about.resultListeners = {&first, &second};
    about.dialogID = 12;
    click(about.okButton);
    about.resultListeners.clear();
    about.dialogID = -1;
    EXPECT_EQ(log.joinIntoString(","), "second:12/0,first:12/0");
}

TEST(ZBaseDialog, AScreenActionReachesEveryListenerAndADialogWithoutMeaningIgnoresIt)
{
    struct Counting : ZDialogScreenListener
    {
        void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) override { seen.add((int) action); }
        juce::Array<int> seen;
    };
    Counting counting;
    juce::Array<ZDialogScreenListener*> listeners{&counting, ZAboutDialog::ZgetInstance()};
    ZDialogScreenListener::ZsendDialogScreenAction(listeners, Z_DIALOG_SCREEN_CANCEL);
    EXPECT_EQ(counting.seen, juce::Array<int>({3}));
}

TEST(ZAboutDialog, ShownWithIDZeroItClosesWithoutAnyResult)
{
    ResultRecorder recorder;
    ZAboutDialog& about = *ZAboutDialog::ZgetInstance();
    ASSERT_NE(show(about, 0, false), nullptr);
    click(about.okButton);
    EXPECT_TRUE(closed(about));
    EXPECT_TRUE(recorder.results.empty());
}

TEST(ZAboutDialog, TheLogoKeepsItsMarginAndTheTextsSitBelowIt)
{
    struct Case
    {
        int dialogWidth, logoWidth, logoHeight, displayWidth, titleTopWithoutOffset;
    };
    // 200 x 100 logo: 230 wide in 250 (115 high), 270 wide in 400 (135 high); a logo with a
    // zero side is no logo.
    const Case cases[] = {{250, 200, 100, 230, 135},
                          {400, 200, 100, 270, 155},
                          {250, 0, 100, 230, 20},
                          {250, 200, 0, 230, 20}};
    ZAboutDialog& about = *ZAboutDialog::ZgetInstance();
    ZAboutScreen& screen = *ZAboutDialog::C_aboutScreen;
    for (const auto& c : cases)
    {
        screen.logo = juce::Image(juce::Image::RGB, juce::jmax(1, c.logoWidth), juce::jmax(1, c.logoHeight), true);
        screen.logoWidth = c.logoWidth;
        screen.logoHeight = c.logoHeight;
        about.setSize(c.dialogWidth, 300);
        about.resized();
        EXPECT_EQ(ZAboutScreen::ZgetLogoDisplayWidth(screen.contentWidth), c.displayWidth) << c.dialogWidth;
        EXPECT_EQ(screen.titleLabel.getY() - screen.topOffset, c.titleTopWithoutOffset) << c.logoWidth;
        EXPECT_EQ(screen.noticeLabel.getY() - screen.titleLabel.getY(), 35);
        // The scroll window shows 250 pixels; shorter content is centred in them.
        const int content = c.titleTopWithoutOffset == 20 ? 85 : c.titleTopWithoutOffset - 20 + 85;
        EXPECT_EQ(screen.topOffset, (250 - content) / 2);
        EXPECT_EQ(screen.getHeight(), 250);
    }
    // Taller than the window: no offset, the screen scrolls.
    screen.logo = juce::Image(juce::Image::RGB, 100, 400, true);
    screen.logoWidth = 100;
    screen.logoHeight = 400;
    about.setSize(250, 300);
    about.resized();
    EXPECT_EQ(screen.topOffset, 0);
    EXPECT_EQ(screen.getHeight(), 400 * 230 / 100 + 85);
    EXPECT_EQ(about.okButton.getBounds(), juce::Rectangle<int>(90, 260, 70, 30));
    // Left as the start-up lays it out, for a later test or a repeat: the first layout still sees
    // the scroll bars of the tall logo in the view's height, the second the whole view.
    screen.logo = {};
    screen.logoWidth = screen.logoHeight = 0;
    about.resized();
    about.resized();
    EXPECT_EQ(screen.getHeight(), 250);
}

// A dialog's screens and their scroll windows go with the dialog, and the statics naming them
// are cleared: a plain screen, a screen dialog, tabbed screens and a device's set-up tabs.
TEST(ZBaseDialog, ScreensAndScrollWindowsGoWithTheirDialogAndTheirNamesAreCleared)
{
    zdialogs::ZbuildFirstUseDialogs();
    using Watched = juce::Component::SafePointer<juce::Component>;
    const std::vector<std::pair<const char*, Watched>> parts = {
        {"about screen", Watched(ZAboutDialog::C_aboutScreen)},
        {"about scroll", Watched(ZAboutDialog::C_aboutScroll)},
        {"third-party screen", Watched(ZConsole3rdPartyDialog::C_3rdPartyScreen)},
        {"third-party scroll", Watched(ZConsole3rdPartyDialog::C_3rdPartyScroll)},
        {"preference debug screen", Watched(ZConsolePreferenceDialog::C_debugScreen)},
        {"preference general scroll", Watched(ZConsolePreferenceDialog::C_generalScroll)},
        {"set-up network screen", Watched(ZDeviceSetupDialog::C_networkScreen)},
        {"set-up amplifier screen", Watched(ZDeviceSetupDialog::ZgetInstance()->ZgetModelScreen("PIRRA-AMP"))},
        // Made at its first use, when a newer version is announced.
        {"new-version dialog", Watched(ZConsoleNewSWDetectedDialog::ZgetInstance())},
    };
    for (const auto& [name, part] : parts)
        ASSERT_NE(part.getComponent(), nullptr) << name;

    ZApplicationDialogs::ZdeleteDialogs();
    for (const auto& [name, part] : parts)
        EXPECT_EQ(part.getComponent(), nullptr) << name << " outlived its dialog";
    EXPECT_EQ(ZAboutDialog::C_aboutScreen, nullptr);
    EXPECT_EQ(ZAboutDialog::C_aboutScroll, nullptr);
    EXPECT_EQ(ZConsole3rdPartyDialog::C_3rdPartyScreen, nullptr);
    EXPECT_EQ(ZConsolePreferenceDialog::C_debugScreen, nullptr);
    EXPECT_EQ(ZConsolePreferenceDialog::C_generalScroll, nullptr);
    EXPECT_EQ(ZDeviceSetupDialog::C_networkScreen, nullptr);
    EXPECT_EQ(ZDeviceSetupDialog::C_Singleton, nullptr);
    // The dialogs go again at a change of language: the program's downloads go on.
    EXPECT_FALSE(ZURLFileLoader::ZareDownloadsAborted());

    ZApplicationDialogs::ZcreateDialogs();
    zdialogs::ZbuildFirstUseDialogs();
    EXPECT_NE(ZAboutDialog::C_aboutScreen, nullptr);
}

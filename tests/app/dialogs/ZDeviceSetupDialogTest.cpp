/*
 * Follows devices through the set-up dialogs and checks which tab screen holds them after each
 * step. Set-up attaches the device to the shown tab, a tab change moves the attachment, and Done,
 * another set-up or the device's destruction ends it, whereas the window's close button leaves it
 * in place. Dialogs and screens are static and shared between tests, so sizes and tab indexes set
 * here last until they are put back. The start-up test deletes and rebuilds the dialogs, so no
 * pointer to one may be kept across it.
 */
#include "ZDialogTestSupport.h"
#include "ZSetupTestDevices.h"

#include "app/ZNVTileDialogs.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dante/ZDeviceForceDanteSetupDialog.h"
#include "app/dante/ZDeviceSetupForceDanteNetworkScreen.h"
#include "app/dante/ZDeviceWithDanteSetupDialog.h"
#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "texts/ZLabelText.h"

using namespace zdialogs;

namespace
{
// The screens of the dialog attached to the device, by tab index.
juce::Array<int> attachedTabs(const ZDeviceSetupTabbedDialog& dialog, int tabs, ZPhysicalDevice* device)
{
    // Collects every matching index instead of stopping at the first, so a screen that failed to
    // let go shows up as an extra entry. A result of {1} therefore means tab 1 and no other.
    juce::Array<int> found;
    for (int i = 0; i < tabs; ++i)
        if (auto* screen = dialog.ZgetScreen(i); screen != nullptr && screen->ZgetAttachedDevice() == device)
            found.add(i);
    return found;
}
} // namespace

TEST(ZDeviceSetupDialog, TheFourthTabFollowsTheExactModelName)
{
    struct Case
    {
        const char* model;
        juce::String caption;
        ZDeviceSetupScreen* screen;
    };
    // The instance comes first because the table below reads the dialog's screens, which exist
    // only once it has been built.
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    // The lower-case zwp-io-bt ends up on the resource screen just like VD-440, which has no
    // screen of its own, so the match is case-sensitive.
    const Case cases[] = {
        {"ZWP-IO-BT", ZLabelText::ZgetLabelText(962), dialog.ZgetModelScreen("ZWP-IO-BT")},
        {"zwp-io-bt", ZLabelText::ZgetLabelText(102), ZDeviceSetupDialog::C_resourceScreen},
        {"ZWP-IO-USB", "USB Config", dialog.ZgetModelScreen("ZWP-IO-USB")},
        {"PIRRA-AMP", "Amp Config", dialog.ZgetModelScreen("PIRRA-AMP")},
        {"VD-440", ZLabelText::ZgetLabelText(102), ZDeviceSetupDialog::C_resourceScreen},
    };
    // All screens are checked before any device is set up, since the loop below dereferences them
    // while a device is attached.
    for (const auto& c : cases)
        ASSERT_NE(c.screen, nullptr) << c.model;
    for (const auto& c : cases)
    {
        SetupDevice device(c.model);
        dialog.ZsetupDevice(device.device.get());
        ASSERT_EQ(dialog.getNumTabs(), 4);
        EXPECT_EQ(dialog.getTabNames()[3], c.caption) << c.model;
        EXPECT_EQ(dialog.ZgetModelSpecificScreen(), c.screen) << c.model;
        // The fourth screen gets the device only when its tab is shown, not at set-up.
        dialog.setCurrentTabIndex(3);
        EXPECT_EQ(c.screen->ZgetAttachedDevice(), device.device.get());
        // Done detaches the device before it goes out of scope at the end of the pass.
        click(dialog.doneButton);
    }
    // Without a proxy there is no model name.
    ZVarnelloPhysicalDevice bare(nullptr);
    dialog.ZsetupDevice(&bare);
    EXPECT_EQ(dialog.ZgetModelSpecificScreen(), ZDeviceSetupDialog::C_resourceScreen);
    click(dialog.doneButton);
}

TEST(ZDeviceSetupDialog, TabsMoveTheAttachmentAndDoneDetaches)
{
    // Catches the results dialogs report, for the check at the end that none arrived.
    ResultRecorder recorder;
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    SetupDevice first, second;
    ZPhysicalDevice* one = first.device.get();
    dialog.ZsetupDevice(one);
    ASSERT_NE(show(dialog, 0), nullptr);
    EXPECT_EQ(attachedTabs(dialog, 4, one), juce::Array<int>({0}));
    // The general screen and the dialog's own watch, once each.
    EXPECT_EQ(one->ZgetNumStatusListeners(), 2);

    dialog.setCurrentTabIndex(1);
    EXPECT_EQ(attachedTabs(dialog, 4, one), juce::Array<int>({1}));
    EXPECT_EQ(dialog.ZgetCurrentTabIndex(), 1);
    dialog.setCurrentTabIndex(3);
    EXPECT_EQ(attachedTabs(dialog, 4, one), juce::Array<int>({3}));

    // Closed by the window (not "Done"): the shown screen stays attached until the next set-up.
    pressClose(dialog);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(attachedTabs(dialog, 4, one), juce::Array<int>({3}));
    // Setting up the second device has to release the first from both the screen on tab 3 and the
    // dialog's own watch, which brings its listener count to 0.
    dialog.ZsetupDevice(second.device.get());
    EXPECT_TRUE(attachedTabs(dialog, 4, one).isEmpty());
    EXPECT_EQ(one->ZgetNumStatusListeners(), 0);
    EXPECT_EQ(attachedTabs(dialog, 4, second.device.get()).size(), 1);

    show(dialog, 0);
    dialog.setCurrentTabIndex(1);
    click(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(attachedTabs(dialog, 4, second.device.get()).isEmpty());
    EXPECT_EQ(second.device->ZgetNumStatusListeners(), 0);
    // After Done the dialog reports -1 rather than the last tab shown.
    EXPECT_EQ(dialog.ZgetCurrentTabIndex(), -1);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // With no device a tab change activates nothing.
    dialog.setCurrentTabIndex(2);
    EXPECT_EQ(ZDeviceSetupDialog::C_cardConfigScreen->ZgetAttachedDevice(), nullptr);
    // Dialog ID 0 reports nothing.
    EXPECT_TRUE(recorder.results.empty());
}

TEST(ZDeviceSetupDialog, ADestroyedDeviceNeverReachesAScreen)
{
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    // Held by pointer so that the device can be destroyed in the middle of the test while a screen
    // is attached to it.
    auto device = std::make_unique<SetupDevice>();
    dialog.ZsetupDevice(device->device.get());
    show(dialog, 0);
    dialog.setCurrentTabIndex(1);
    ASSERT_EQ(ZDeviceSetupDialog::C_networkScreen->ZgetAttachedDevice(), device->device.get());

    device.reset();
    EXPECT_EQ(ZDeviceSetupDialog::C_networkScreen->ZgetAttachedDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // Tab 1 is current, so it comes last and each step is a real tab change.
    for (int tab : {0, 2, 3, 1})
    {
        dialog.setCurrentTabIndex(tab);
        EXPECT_EQ(dialog.ZgetScreen(tab)->ZgetAttachedDevice(), nullptr) << tab;
    }
    click(dialog.doneButton);
    EXPECT_TRUE(closed(dialog));
}

TEST(ZDeviceForceDanteSetupDialog, TheOpenerAttachesTheShownTabAndTheFifthTabIsTheDanteNetwork)
{
    ZDeviceForceDanteSetupDialog& dialog = *ZDeviceForceDanteSetupDialog::ZgetInstance();
    ASSERT_EQ(dialog.getNumTabs(), 5);
    EXPECT_EQ(dialog.getTabNames()[4], ZLabelText::ZgetLabelText(187));
    SetupDevice device;
    dialog.setCurrentTabIndex(4); // before any device: nothing
    EXPECT_EQ(ZDeviceForceDanteSetupDialog::C_danteNetworkScreen->ZgetAttachedDevice(), nullptr);
    // Attaching keeps the tab already selected, so the device goes to tab 4 and not back to the
    // first one.
    dialog.ZattachDevice(device.device.get());
    EXPECT_EQ(attachedTabs(dialog, 5, device.device.get()), juce::Array<int>({4}));
    dialog.setCurrentTabIndex(1);
    EXPECT_EQ(attachedTabs(dialog, 5, device.device.get()), juce::Array<int>({1}));
    click(dialog.doneButton);
    EXPECT_TRUE(attachedTabs(dialog, 5, device.device.get()).isEmpty());
    dialog.setCurrentTabIndex(0);
}

TEST(ZDeviceSetupDialog, NarrowDialogsKeepTheirScreens480Wide)
{
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    // A screen is 24 narrower than the dialog but never below 480: 500 would give 476 and is held
    // at 480, while 700 gives 676.
    dialog.setSize(500, 460);
    EXPECT_EQ(ZDeviceSetupDialog::C_networkScreen->getWidth(), 480);
    auto* scroll = ZDeviceSetupDialog::C_networkScreen->findParentComponentOfClass<ZScrollWindow>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getHeight(), 460 - 79);
    dialog.setSize(700, 460);
    EXPECT_EQ(ZDeviceSetupDialog::C_networkScreen->getWidth(), 676);
    EXPECT_EQ(dialog.doneButton.getBounds(), juce::Rectangle<int>(313, 416, 70, 30));
    // The dialog is shared, so it is left at 600 by 460 for the tests that follow.
    dialog.setSize(600, 460);
}

// Start-up makes none of the set-up or third-party dialogs (their text boxes each cost the window
// system a round trip when they go); a tile asking for one makes it, attached to the device.
TEST(ZDeviceSetupDialog, StartUpLeavesTheSetUpDialogsToTheirFirstUse)
{
    // Deleting and creating again repeats start-up within the test. After this the static pointers
    // must be null until something asks for a set-up dialog.
    ZApplicationDialogs::ZdeleteDialogs();
    ZApplicationDialogs::ZcreateDialogs();
    EXPECT_EQ(ZDeviceSetupDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZDeviceForceDanteSetupDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZConsole3rdPartyDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZConsole3rdPartyControlConfigDialog::C_Singleton, nullptr);
    EXPECT_EQ(ZDeviceSetupDialog::C_networkScreen, nullptr);

    SetupDevice device;
    ZNVTileDialogs tiles;
    // Asking for the dialog builds it, stores it in the static and attaches the device in one
    // call, as the checks below confirm one by one.
    auto* shown = ZDeviceFamilyViews::Ztolmar().ZsetupDialog(*device.device);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, ZDeviceSetupDialog::C_Singleton.get());
    EXPECT_EQ(ZDeviceSetupDialog::C_Singleton->ZgetDevice(), device.device.get());
    ASSERT_NE(ZDeviceSetupDialog::C_networkScreen, nullptr);
    click(ZDeviceSetupDialog::C_Singleton->doneButton);
    // Other tests reach screens through the static pointers without asking for the dialog first,
    // so the dialogs are built again before leaving.
    zdialogs::ZbuildFirstUseDialogs();
}

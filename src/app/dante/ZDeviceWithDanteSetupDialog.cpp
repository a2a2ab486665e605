/*
 * Shows device screens and Dante screens side by side in one tabbed dialog. The device screens
 * work on the ZPhysicalDevice itself, the Dante screens on a detail object built from it.
 * ZsetupDevice renews that object and the tabs, currentTabChanged moves the activation from screen
 * to screen, and Done takes the detail object away again. currentTabIndex remembers which screen
 * was activated last, because a tab change reports only the new index. The screens are static and
 * outlive the tabs that show them.
 */
#include "app/dante/ZDeviceWithDanteSetupDialog.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
// Label numbers in tab order. The fourth device tab has none here, as its caption comes from the
// device's model tab.
constexpr int c_deviceTabLabels[3] = {214, 215, 674};
constexpr int c_danteTabLabels[4] = {186, 187, 354, 190};
// Must equal the number of device tabs added ahead of the Dante tabs, since ZgetDanteScreen
// subtracts it from the tab index.
constexpr int c_firstDanteTab = 4;
} // namespace

std::unique_ptr<ZDeviceWithDanteSetupDialog> ZDeviceWithDanteSetupDialog::C_Singleton;
ZDeviceSetupGeneralScreen* ZDeviceWithDanteSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceWithDanteSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceWithDanteSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceWithDanteSetupDialog::C_resourceScreen = nullptr;
ZDanteDeviceSetupGeneralScreen* ZDeviceWithDanteSetupDialog::C_danteGeneralScreen = nullptr;
ZDanteDeviceSetupNetworkScreen* ZDeviceWithDanteSetupDialog::C_danteNetworkScreen = nullptr;
ZDanteDeviceSetupConfigScreen* ZDeviceWithDanteSetupDialog::C_danteConfigScreen = nullptr;
ZDanteDeviceSetupChannelScreen* ZDeviceWithDanteSetupDialog::C_danteChannelScreen = nullptr;

ZDeviceWithDanteSetupDialog::ZDeviceWithDanteSetupDialog()
{
    zbuildScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen);
    zbuildModelScreens();
    zbuildScreens(C_danteGeneralScreen, C_danteNetworkScreen, C_danteConfigScreen, C_danteChannelScreen);
    setSize(600, 460);
}

ZDeviceWithDanteSetupDialog::~ZDeviceWithDanteSetupDialog()
{
    // The device is let go while the screens still exist, and the detail object goes last, so it
    // outlives the Dante screens that work on it.
    zsetDevice(nullptr);
    zdeleteScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen, C_danteGeneralScreen,
                   C_danteNetworkScreen, C_danteConfigScreen, C_danteChannelScreen);
    danteDetail.reset();
}

ZDeviceWithDanteSetupDialog* ZDeviceWithDanteSetupDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZDeviceWithDanteSetupDialog>();
    return C_Singleton.get();
}

void ZDeviceWithDanteSetupDialog::ZsetupDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    auto detail = std::make_unique<ZDanteConnectionDetailDevice>(newDevice);
    detail->ZobjectInitialize();
    // Deleting the previous object detaches any Dante screen still attached to it.
    danteDetail = std::move(detail);
    // Without a device the old tabs stay as they are; only the device and the detail object have
    // been replaced.
    if (newDevice == nullptr)
        return;
    clearTabs();
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    const ZDeviceSetupModelTab modelTab = ZgetDeviceSetupModelTab(newDevice);
    // Kept in a member because ZgetScreen(3) must give the same screen that the fourth tab shows.
    modelSpecificScreen = zfourthScreen(modelTab, C_resourceScreen);
    // The final false leaves ownership with the dialog: clearTabs must not delete screens that the
    // next set-up shows again.
    for (int i = 0; i < 3; ++i)
        addTab(ZLabelText::ZgetLabelText(c_deviceTabLabels[i]), colour, zscrollOf(ZgetScreen(i)), false);
    addTab(modelTab.caption, colour, zscrollOf(modelSpecificScreen), false);
    // For i = 2 the caption is label 354 and the screen is that of tab 4 + 2 = 6,
    // C_danteConfigScreen.
    for (int i = 0; i < 4; ++i)
        addTab(ZLabelText::ZgetLabelText(c_danteTabLabels[i]), colour, zscrollOf(ZgetDanteScreen(c_firstDanteTab + i)),
               false);
    // Read afresh, since currentTabChanged returns without storing the index when there is no
    // device or detail object.
    currentTabIndex = getCurrentTabIndex();
    zactivate(currentTabIndex);
    resized();
}

ZDeviceSetupScreen* ZDeviceWithDanteSetupDialog::ZgetScreen(int index) const
{
    // Built on each call because modelSpecificScreen varies with the device; before the first
    // set-up index 3 gives null.
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, modelSpecificScreen};
    return juce::isPositiveAndBelow(index, 4) ? screens[index] : nullptr;
}

ZDanteDeviceSetupScreen* ZDeviceWithDanteSetupDialog::ZgetDanteScreen(int index) const
{
    ZDanteDeviceSetupScreen* const screens[] = {C_danteGeneralScreen, C_danteNetworkScreen, C_danteConfigScreen,
                                                C_danteChannelScreen};
    // Index 6 becomes 2, the config screen. Index 3 becomes -1 and is refused, as is the -1 of a
    // dialog without tabs.
    return juce::isPositiveAndBelow(index - c_firstDanteTab, 4) ? screens[index - c_firstDanteTab] : nullptr;
}

void ZDeviceWithDanteSetupDialog::zactivate(int index)
{
    if (ZgetDevice() == nullptr || danteDetail == nullptr)
        return;
    if (auto* screen = ZgetScreen(index))
        screen->ZactivateScreen(ZgetDevice());
    else if (auto* danteScreen = ZgetDanteScreen(index))
        danteScreen->ZactivateScreen(danteDetail.get(), false);
}

void ZDeviceWithDanteSetupDialog::zdeactivate(int index)
{
    if (auto* screen = ZgetScreen(index))
        screen->ZdeActivateScreen();
    else if (auto* danteScreen = ZgetDanteScreen(index))
        danteScreen->ZdeActivateScreen();
}

void ZDeviceWithDanteSetupDialog::currentTabChanged(int newIndex, const juce::String&)
{
    if (ZgetDevice() == nullptr || danteDetail == nullptr)
        return;
    // Has to run before currentTabIndex is overwritten, or the screen being left would stay
    // active.
    zdeactivate(currentTabIndex);
    currentTabIndex = newIndex;
    zactivate(newIndex);
}

void ZDeviceWithDanteSetupDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    // The Dante screen goes before the object it is attached to; the base then does the rest.
    if (auto* danteScreen = ZgetDanteScreen(getCurrentTabIndex()))
        danteScreen->ZdeActivateScreen();
    // From here until the next ZsetupDevice the null check in currentTabChanged turns tab changes
    // into no-ops.
    danteDetail.reset();
    ZDeviceSetupTabbedDialog::buttonClicked(button);
}

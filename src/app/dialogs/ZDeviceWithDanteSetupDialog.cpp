#include "app/dialogs/ZDeviceWithDanteSetupDialog.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_deviceTabLabels[3] = {214, 215, 674};
constexpr int c_danteTabLabels[4] = {186, 187, 354, 190};
constexpr int c_firstDanteTab = 4;
} // namespace

std::unique_ptr<ZDeviceWithDanteSetupDialog> ZDeviceWithDanteSetupDialog::C_Singleton;
ZDeviceSetupGeneralScreen* ZDeviceWithDanteSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceWithDanteSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceWithDanteSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceWithDanteSetupDialog::C_resourceScreen = nullptr;
ZDeviceSetupBluetoothScreen* ZDeviceWithDanteSetupDialog::C_bluetoothScreen = nullptr;
ZDeviceSetupUSBScreen* ZDeviceWithDanteSetupDialog::C_usbScreen = nullptr;
ZDeviceSetupPirraAmpScreen* ZDeviceWithDanteSetupDialog::C_pirraAmpScreen = nullptr;
ZDanteDeviceSetupGeneralScreen* ZDeviceWithDanteSetupDialog::C_danteGeneralScreen = nullptr;
ZDanteDeviceSetupNetworkScreen* ZDeviceWithDanteSetupDialog::C_danteNetworkScreen = nullptr;
ZDanteDeviceSetupConfigScreen* ZDeviceWithDanteSetupDialog::C_danteConfigScreen = nullptr;
ZDanteDeviceSetupChannelScreen* ZDeviceWithDanteSetupDialog::C_danteChannelScreen = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_generalScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_networkScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_cardConfigScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_resourceScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_bluetoothScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_usbScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_pirraAmpScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_danteGeneralScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_danteNetworkScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_danteConfigScroll = nullptr;
ZScrollWindow* ZDeviceWithDanteSetupDialog::C_danteChannelScroll = nullptr;

ZDeviceWithDanteSetupDialog::ZDeviceWithDanteSetupDialog()
{
    ZbuildScrolledScreen(C_generalScreen, C_generalScroll);
    ZbuildScrolledScreen(C_networkScreen, C_networkScroll);
    ZbuildScrolledScreen(C_cardConfigScreen, C_cardConfigScroll);
    ZbuildScrolledScreen(C_resourceScreen, C_resourceScroll);
    ZbuildScrolledScreen(C_bluetoothScreen, C_bluetoothScroll);
    ZbuildScrolledScreen(C_usbScreen, C_usbScroll);
    ZbuildScrolledScreen(C_pirraAmpScreen, C_pirraAmpScroll);
    ZbuildScrolledScreen(C_danteGeneralScreen, C_danteGeneralScroll);
    ZbuildScrolledScreen(C_danteNetworkScreen, C_danteNetworkScroll);
    ZbuildScrolledScreen(C_danteConfigScreen, C_danteConfigScroll);
    ZbuildScrolledScreen(C_danteChannelScreen, C_danteChannelScroll);
    setSize(600, 460);
}

ZDeviceWithDanteSetupDialog::~ZDeviceWithDanteSetupDialog()
{
    zsetDevice(nullptr);
    ZdeleteTabbedScreens(*this, std::tie(C_generalScreen, C_generalScroll), std::tie(C_networkScreen, C_networkScroll),
                         std::tie(C_cardConfigScreen, C_cardConfigScroll), std::tie(C_resourceScreen, C_resourceScroll),
                         std::tie(C_bluetoothScreen, C_bluetoothScroll), std::tie(C_usbScreen, C_usbScroll),
                         std::tie(C_pirraAmpScreen, C_pirraAmpScroll),
                         std::tie(C_danteGeneralScreen, C_danteGeneralScroll),
                         std::tie(C_danteNetworkScreen, C_danteNetworkScroll),
                         std::tie(C_danteConfigScreen, C_danteConfigScroll),
                         std::tie(C_danteChannelScreen, C_danteChannelScroll));
    danteDetail.reset();
}

ZDeviceWithDanteSetupDialog* ZDeviceWithDanteSetupDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZDeviceWithDanteSetupDialog::ZsetupDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    auto detail = std::make_unique<ZDanteConnectionDetailDevice>(newDevice);
    detail->ZobjectInitialize();
    // Deleting the previous object detaches any Dante screen still attached to it.
    danteDetail = std::move(detail);
    if (newDevice == nullptr)
        return;
    clearTabs();
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    const ZDeviceSetupModelTab modelTab = ZgetDeviceSetupModelTab(newDevice);
    ZScrollWindow* const modelScrolls[] = {C_resourceScroll, C_bluetoothScroll, C_usbScroll, C_pirraAmpScroll};
    ZDeviceSetupScreen* const modelScreens[] = {C_resourceScreen, C_bluetoothScreen, C_usbScreen, C_pirraAmpScreen};
    modelSpecificScreen = modelScreens[modelTab.kind];
    ZScrollWindow* const deviceScrolls[] = {C_generalScroll, C_networkScroll, C_cardConfigScroll};
    for (int i = 0; i < 3; ++i)
        addTab(ZLabelText::ZgetLabelText(c_deviceTabLabels[i]), colour, deviceScrolls[i], false);
    addTab(modelTab.caption, colour, modelScrolls[modelTab.kind], false);
    ZScrollWindow* const danteScrolls[] = {C_danteGeneralScroll, C_danteNetworkScroll, C_danteConfigScroll,
                                           C_danteChannelScroll};
    for (int i = 0; i < 4; ++i)
        addTab(ZLabelText::ZgetLabelText(c_danteTabLabels[i]), colour, danteScrolls[i], false);
    currentTabIndex = getCurrentTabIndex();
    zactivate(currentTabIndex);
    resized();
}

ZDeviceSetupScreen* ZDeviceWithDanteSetupDialog::ZgetScreen(int index) const
{
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, modelSpecificScreen};
    return juce::isPositiveAndBelow(index, 4) ? screens[index] : nullptr;
}

ZDanteDeviceSetupScreen* ZDeviceWithDanteSetupDialog::ZgetDanteScreen(int index) const
{
    ZDanteDeviceSetupScreen* const screens[] = {C_danteGeneralScreen, C_danteNetworkScreen, C_danteConfigScreen,
                                                C_danteChannelScreen};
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
    danteDetail.reset();
    ZDeviceSetupTabbedDialog::buttonClicked(button);
}

std::vector<juce::Component*> ZDeviceWithDanteSetupDialog::zgetScrollWindows() const
{
    return {C_generalScroll,     C_networkScroll,     C_cardConfigScroll,  C_resourceScroll,
            C_bluetoothScroll,   C_usbScroll,         C_pirraAmpScroll,    C_danteGeneralScroll,
            C_danteNetworkScroll, C_danteConfigScroll, C_danteChannelScroll};
}

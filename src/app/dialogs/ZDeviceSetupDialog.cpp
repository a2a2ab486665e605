#include "app/dialogs/ZDeviceSetupDialog.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_generalLabel = 214;
constexpr int c_networkLabel = 215;
constexpr int c_cardConfigLabel = 674;
constexpr int c_resourceLabel = 102;
constexpr int c_bluetoothLabel = 962;
constexpr int c_danteNetworkLabel = 187;
constexpr int c_doneLabel = 219;

} // namespace

// ---- screen base ----

ZDeviceSetupScreen::ZDeviceSetupScreen()
{
    setSize(480, 10);
}

ZDeviceSetupScreen::~ZDeviceSetupScreen()
{
    zdetach();
}

void ZDeviceSetupScreen::zdetach()
{
    if (attachedDevice == nullptr)
        return;
    attachedDevice->removeChangeListener(this);
    attachedDevice->ZremoveStatusListener(this);
    attachedDevice = nullptr;
}

void ZDeviceSetupScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    zdetach();
    attachedDevice = device;
    if (device == nullptr)
        return;
    device->addChangeListener(this);
    device->ZaddStatusListener(this);
}

void ZDeviceSetupScreen::ZdeActivateScreen()
{
    zdetach();
}

void ZDeviceSetupScreen::ZdeviceOnlineStatusChangedHandler(ZComponent*, bool)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceLocalStatusFlagChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceNetworkTestResultChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceDestroyedHandler(ZComponent* device)
{
    if (attachedDevice != nullptr && device == static_cast<ZComponent*>(attachedDevice))
        ZdeActivateScreen();
}

void ZDeviceSetupScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

// ---- shared tabbed dialog ----

ZDeviceSetupTabbedDialog::ZDeviceSetupTabbedDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), doneButton(ZLabelText::ZgetLabelText(c_doneLabel))
{
    setTabBarDepth(25);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
}

ZDeviceSetupTabbedDialog::~ZDeviceSetupTabbedDialog()
{
    doneButton.removeListener(this);
    zsetDevice(nullptr);
}

void ZDeviceSetupTabbedDialog::zsetDevice(ZPhysicalDevice* newDevice)
{
    if (device == newDevice)
        return;
    if (device != nullptr)
        device->ZremoveStatusListener(this);
    device = newDevice;
    if (device != nullptr)
        device->ZaddStatusListener(this);
}

void ZDeviceSetupTabbedDialog::ZdeviceDestroyedHandler(ZComponent* component)
{
    if (device != nullptr && component == static_cast<ZComponent*>(device))
    {
        device->ZremoveStatusListener(this);
        device = nullptr;
    }
}

void ZDeviceSetupTabbedDialog::ZattachDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    currentTabIndex = getCurrentTabIndex();
    if (auto* screen = ZgetScreen(currentTabIndex); screen != nullptr && device != nullptr)
        screen->ZactivateScreen(device);
}

void ZDeviceSetupTabbedDialog::currentTabChanged(int newIndex, const juce::String&)
{
    if (device == nullptr)
        return;
    if (auto* screen = ZgetScreen(currentTabIndex))
        screen->ZdeActivateScreen();
    currentTabIndex = newIndex;
    if (auto* screen = ZgetScreen(newIndex))
        screen->ZactivateScreen(device);
}

void ZDeviceSetupTabbedDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    if (auto* screen = ZgetScreen(getCurrentTabIndex()))
        screen->ZdeActivateScreen();
    currentTabIndex = -1;
    zsetDevice(nullptr);
    ZcloseDialog(*this, 0);
}

void ZDeviceSetupTabbedDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colours::grey);
    g.drawRect(getLocalBounds(), 1);
}

void ZDeviceSetupTabbedDialog::resized()
{
    juce::TabbedComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    doneButton.setBounds((w - 74) / 2, h - 44, 70, 30);
    for (auto* scroll : zgetScrollWindows())
        if (scroll != nullptr)
        {
            scroll->setSize(w - 4, h - 79);
            if (auto* viewport = dynamic_cast<juce::Viewport*>(scroll))
                if (auto* screen = viewport->getViewedComponent())
                    screen->setSize(w < 504 ? 480 : w - 24, screen->getHeight());
        }
}

// ---- the maker's devices ----

std::unique_ptr<ZDeviceSetupDialog> ZDeviceSetupDialog::C_Singleton;
ZDeviceSetupGeneralScreen* ZDeviceSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceSetupDialog::C_resourceScreen = nullptr;
ZDeviceSetupBluetoothScreen* ZDeviceSetupDialog::C_bluetoothScreen = nullptr;
ZDeviceSetupUSBScreen* ZDeviceSetupDialog::C_usbScreen = nullptr;
ZDeviceSetupPirraAmpScreen* ZDeviceSetupDialog::C_pirraAmpScreen = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_generalScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_networkScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_cardConfigScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_resourceScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_bluetoothScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_usbScroll = nullptr;
ZScrollWindow* ZDeviceSetupDialog::C_pirraAmpScroll = nullptr;

ZDeviceSetupDialog::ZDeviceSetupDialog()
{
    ZbuildScrolledScreen(C_generalScreen, C_generalScroll);
    ZbuildScrolledScreen(C_networkScreen, C_networkScroll);
    ZbuildScrolledScreen(C_cardConfigScreen, C_cardConfigScroll);
    ZbuildScrolledScreen(C_resourceScreen, C_resourceScroll);
    ZbuildScrolledScreen(C_bluetoothScreen, C_bluetoothScroll);
    ZbuildScrolledScreen(C_usbScreen, C_usbScroll);
    ZbuildScrolledScreen(C_pirraAmpScreen, C_pirraAmpScroll);
    setSize(600, 460);
}

ZDeviceSetupDialog::~ZDeviceSetupDialog()
{
    zsetDevice(nullptr);
    ZdeleteTabbedScreens(*this, std::tie(C_generalScreen, C_generalScroll), std::tie(C_networkScreen, C_networkScroll),
                         std::tie(C_cardConfigScreen, C_cardConfigScroll), std::tie(C_resourceScreen, C_resourceScroll),
                         std::tie(C_bluetoothScreen, C_bluetoothScroll), std::tie(C_usbScreen, C_usbScroll),
                         std::tie(C_pirraAmpScreen, C_pirraAmpScroll));
}

ZDeviceSetupDialog* ZDeviceSetupDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

ZDeviceSetupModelTab ZgetDeviceSetupModelTab(ZPhysicalDevice* device)
{
    juce::String model;
    if (device != nullptr && device->ZgetDeviceProxy() != nullptr)
        if (const auto* identity = device->ZgetDeviceProxy()->ZgetDeviceIdentity())
            model = identity->deviceModelName;
    if (model == "ZWP-IO-BT")
        return {ZDeviceSetupModelTab::bluetooth, ZLabelText::ZgetLabelText(c_bluetoothLabel)};
    if (model == "ZWP-IO-USB")
        return {ZDeviceSetupModelTab::usb, ZLabelText::ZgetLabelText(ZLABEL_USB_CONFIG)};
    if (model == "PIRRA-AMP")
        return {ZDeviceSetupModelTab::amplifier, ZLabelText::ZgetLabelText(ZLABEL_AMP_CONFIG)};
    return {ZDeviceSetupModelTab::resource, ZLabelText::ZgetLabelText(c_resourceLabel)};
}

void ZDeviceSetupDialog::ZsetupDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    clearTabs();
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    const ZDeviceSetupModelTab modelTab = ZgetDeviceSetupModelTab(newDevice);
    ZScrollWindow* const scrolls[] = {C_resourceScroll, C_bluetoothScroll, C_usbScroll, C_pirraAmpScroll};
    ZDeviceSetupScreen* const screens[] = {C_resourceScreen, C_bluetoothScreen, C_usbScreen, C_pirraAmpScreen};
    modelSpecificScreen = screens[modelTab.kind];
    addTab(ZLabelText::ZgetLabelText(c_generalLabel), colour, C_generalScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_networkLabel), colour, C_networkScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_cardConfigLabel), colour, C_cardConfigScroll, false);
    addTab(modelTab.caption, colour, scrolls[modelTab.kind], false);
    ZattachDevice(newDevice);
    resized();
}

ZDeviceSetupScreen* ZDeviceSetupDialog::ZgetScreen(int index) const
{
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, modelSpecificScreen};
    return juce::isPositiveAndBelow(index, 4) ? screens[index] : nullptr;
}

std::vector<juce::Component*> ZDeviceSetupDialog::zgetScrollWindows() const
{
    return {C_generalScroll,   C_networkScroll, C_cardConfigScroll, C_resourceScroll,
            C_bluetoothScroll, C_usbScroll,     C_pirraAmpScroll};
}

// ---- the maker's devices with an unmatched Dante interface ----

std::unique_ptr<ZDeviceForceDanteSetupDialog> ZDeviceForceDanteSetupDialog::C_Singleton;
ZDeviceSetupGeneralScreen* ZDeviceForceDanteSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceForceDanteSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceForceDanteSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceForceDanteSetupDialog::C_resourceScreen = nullptr;
ZDeviceSetupForceDanteNetworkScreen* ZDeviceForceDanteSetupDialog::C_danteNetworkScreen = nullptr;
ZScrollWindow* ZDeviceForceDanteSetupDialog::C_generalScroll = nullptr;
ZScrollWindow* ZDeviceForceDanteSetupDialog::C_networkScroll = nullptr;
ZScrollWindow* ZDeviceForceDanteSetupDialog::C_cardConfigScroll = nullptr;
ZScrollWindow* ZDeviceForceDanteSetupDialog::C_resourceScroll = nullptr;
ZScrollWindow* ZDeviceForceDanteSetupDialog::C_danteNetworkScroll = nullptr;

ZDeviceForceDanteSetupDialog::ZDeviceForceDanteSetupDialog()
{
    ZbuildScrolledScreen(C_generalScreen, C_generalScroll);
    ZbuildScrolledScreen(C_networkScreen, C_networkScroll);
    ZbuildScrolledScreen(C_cardConfigScreen, C_cardConfigScroll);
    ZbuildScrolledScreen(C_resourceScreen, C_resourceScroll);
    ZbuildScrolledScreen(C_danteNetworkScreen, C_danteNetworkScroll);
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    addTab(ZLabelText::ZgetLabelText(c_generalLabel), colour, C_generalScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_networkLabel), colour, C_networkScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_cardConfigLabel), colour, C_cardConfigScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_resourceLabel), colour, C_resourceScroll, false);
    addTab(ZLabelText::ZgetLabelText(c_danteNetworkLabel), colour, C_danteNetworkScroll, false);
    setSize(600, 460);
}

ZDeviceForceDanteSetupDialog::~ZDeviceForceDanteSetupDialog()
{
    zsetDevice(nullptr);
    ZdeleteTabbedScreens(*this, std::tie(C_generalScreen, C_generalScroll), std::tie(C_networkScreen, C_networkScroll),
                         std::tie(C_cardConfigScreen, C_cardConfigScroll), std::tie(C_resourceScreen, C_resourceScroll),
                         std::tie(C_danteNetworkScreen, C_danteNetworkScroll));
}

ZDeviceForceDanteSetupDialog* ZDeviceForceDanteSetupDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

ZDeviceSetupScreen* ZDeviceForceDanteSetupDialog::ZgetScreen(int index) const
{
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen,
                                           C_danteNetworkScreen};
    return juce::isPositiveAndBelow(index, 5) ? screens[index] : nullptr;
}

std::vector<juce::Component*> ZDeviceForceDanteSetupDialog::zgetScrollWindows() const
{
    return {C_generalScroll, C_networkScroll, C_cardConfigScroll, C_resourceScroll, C_danteNetworkScroll};
}

#pragma once
// The tabbed set-up dialogs of the maker's devices and the base of their tab pages. A page is
// attached to one physical device at a time and listens to it while attached; the dialog
// moves the attachment as the user switches tabs, and "Done" detaches it.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "proxy/ZPhysicalDevice.h"
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "app/dialogs/ZDeviceSetupGeneralScreen.h"
#include "app/dialogs/ZDeviceSetupCardConfigScreen.h"
#include "app/dialogs/ZDeviceSetupResourceScreen.h"
#include "app/dialogs/ZDeviceSetupBluetoothScreen.h"
#include "app/dialogs/ZDeviceSetupUSBScreen.h"
#include "app/dialogs/ZDeviceSetupPirraAmpScreen.h"
#include "app/dialogs/ZDeviceSetupForceDanteNetworkScreen.h"

#include <vector>
#include <memory>

class ZDeviceSetupNetworkScreen;

// The fourth tab of a device's set-up, chosen by the exact model name of its identity.
struct ZDeviceSetupModelTab
{
    enum Kind
    {
        resource,
        bluetooth,
        usb,
        amplifier
    };
    Kind kind;
    juce::String caption;
};
ZDeviceSetupModelTab ZgetDeviceSetupModelTab(ZPhysicalDevice* device);

// What both set-up dialogs share: the device, the "Done" button, the tab to screen mapping
// and moving the attachment. The dialog watches its device: once the device is destroyed it
// is forgotten, so no later tab change hands it to a screen.
class ZDeviceSetupTabbedDialog : public ZBaseDialog,
                                 public juce::TabbedComponent,
                                 public juce::Button::Listener,
                                 private ZPhysicalDeviceStatusListener
{
public:
    ~ZDeviceSetupTabbedDialog() override;

    // Stores the device, takes the tab bar's current index and activates its screen.
    void ZattachDevice(ZPhysicalDevice* device);

    void currentTabChanged(int newIndex, const juce::String& name) override;
    // "Done": detaches the shown screen, forgets the device, closes with 0.
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ZPhysicalDevice* ZgetDevice() const { return device; }
    int ZgetCurrentTabIndex() const { return currentTabIndex; }
    // The screen of a tab index; null for an index that names none.
    virtual ZDeviceSetupScreen* ZgetScreen(int) const { return nullptr; }

    juce::TextButton doneButton;

protected:
    ZDeviceSetupTabbedDialog();
    void zsetDevice(ZPhysicalDevice* device);
    // The scroll windows the layout sizes (none while the base is being built).
    virtual std::vector<juce::Component*> zgetScrollWindows() const { return {}; }

    int currentTabIndex = -1;

private:
    void ZdeviceDestroyedHandler(ZComponent* component) override;

    ZPhysicalDevice* device = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupTabbedDialog)
};

class ZDeviceSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZDeviceSetupDialog();
    ~ZDeviceSetupDialog() override;
    static ZDeviceSetupDialog* ZgetInstance();

    // Rebuilds the four tabs for the device (the fourth by its model) and activates the
    // current tab's screen.
    void ZsetupDevice(ZPhysicalDevice* device);

    ZDeviceSetupScreen* ZgetScreen(int index) const override;
    ZDeviceSetupScreen* ZgetModelSpecificScreen() const { return modelSpecificScreen; }

    static std::unique_ptr<ZDeviceSetupDialog> C_Singleton;
    static ZDeviceSetupGeneralScreen* C_generalScreen;
    static ZDeviceSetupNetworkScreen* C_networkScreen;
    static ZDeviceSetupCardConfigScreen* C_cardConfigScreen;
    static ZDeviceSetupResourceScreen* C_resourceScreen;
    static ZDeviceSetupBluetoothScreen* C_bluetoothScreen;
    static ZDeviceSetupUSBScreen* C_usbScreen;
    static ZDeviceSetupPirraAmpScreen* C_pirraAmpScreen;
    static ZScrollWindow* C_generalScroll;
    static ZScrollWindow* C_networkScroll;
    static ZScrollWindow* C_cardConfigScroll;
    static ZScrollWindow* C_resourceScroll;
    static ZScrollWindow* C_bluetoothScroll;
    static ZScrollWindow* C_usbScroll;
    static ZScrollWindow* C_pirraAmpScroll;

protected:
    std::vector<juce::Component*> zgetScrollWindows() const override;

private:
    ZDeviceSetupScreen* modelSpecificScreen = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupDialog)
};

class ZDeviceForceDanteSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    // Built once by the dialogs' start-up, with its five fixed tabs.
    ZDeviceForceDanteSetupDialog();
    ~ZDeviceForceDanteSetupDialog() override;
    static ZDeviceForceDanteSetupDialog* ZgetInstance();

    ZDeviceSetupScreen* ZgetScreen(int index) const override;

    static std::unique_ptr<ZDeviceForceDanteSetupDialog> C_Singleton;
    static ZDeviceSetupGeneralScreen* C_generalScreen;
    static ZDeviceSetupNetworkScreen* C_networkScreen;
    static ZDeviceSetupCardConfigScreen* C_cardConfigScreen;
    static ZDeviceSetupResourceScreen* C_resourceScreen;
    static ZDeviceSetupForceDanteNetworkScreen* C_danteNetworkScreen;
    static ZScrollWindow* C_generalScroll;
    static ZScrollWindow* C_networkScroll;
    static ZScrollWindow* C_cardConfigScroll;
    static ZScrollWindow* C_resourceScroll;
    static ZScrollWindow* C_danteNetworkScroll;

protected:
    std::vector<juce::Component*> zgetScrollWindows() const override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDeviceForceDanteSetupDialog)
};

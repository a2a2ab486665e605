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

#include <functional>
#include <memory>
#include <vector>

class ZDeviceSetupNetworkScreen;

// A fourth tab a family gives the devices of one model (the identity's exact model name): its
// caption and the screen each set-up dialog makes for it.
struct ZDeviceSetupModelScreen
{
    juce::String model;
    std::function<juce::String()> caption;
    std::function<std::unique_ptr<ZDeviceSetupScreen>()> make;
};
// The families' model screens, in the order each dialog makes them (the same list each call).
std::vector<ZDeviceSetupModelScreen> ZgetDeviceSetupModelScreens();

// The fourth tab of a device's set-up, chosen by the exact model name of its identity: the
// index of its model screen, or -1 for the resource tab.
struct ZDeviceSetupModelTab
{
    int modelScreen;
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
    // This dialog's screen for the model name; null when no family gives the model one.
    ZDeviceSetupScreen* ZgetModelScreen(const juce::String& model) const;

    juce::TextButton doneButton;

protected:
    ZDeviceSetupTabbedDialog();
    void zsetDevice(ZPhysicalDevice* device);

    // Makes each screen, kept by this dialog, and shows it in a new scroll window of this
    // dialog, in order.
    template <typename... Screens>
    void zbuildScreens(Screens*&... screens)
    {
        ((screens = zkeepPart(std::make_unique<Screens>()), zaddScrollWindow(*screens)), ...);
    }
    // Makes the families' model screens, kept and shown like the others.
    void zbuildModelScreens();
    // The fourth tab's screen: the tab's model screen, else the resource screen.
    ZDeviceSetupScreen* zfourthScreen(const ZDeviceSetupModelTab& tab, ZDeviceSetupScreen* resource) const;
    // The scroll window showing the screen (null when none does).
    ZScrollWindow* zscrollOf(const juce::Component* screen) const;
    // Closes the screens: first the tabs, which show the scroll windows without owning them,
    // then the scroll windows, then each screen, its static cleared.
    template <typename... Screens>
    void zdeleteScreens(Screens*&... screens)
    {
        zdeleteScrollWindows();
        ((zdeletePart(screens), screens = nullptr), ...);
        zdeleteModelScreens();
    }

    int currentTabIndex = -1;

private:
    void ZdeviceDestroyedHandler(ZComponent* component) override;
    void zaddScrollWindow(juce::Component& screen);
    void zdeleteScrollWindows();
    void zdeleteModelScreens();

    ZPhysicalDevice* device = nullptr;
    // One per ZgetDeviceSetupModelScreens() entry, once built.
    std::vector<ZDeviceSetupScreen*> modelScreens;
    // One scroll window per screen, in the order the screens were built.
    std::vector<std::unique_ptr<ZScrollWindow>> scrollWindows;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupTabbedDialog)
};

class ZDeviceSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    // Built on first use by ZgetInstance.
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

private:
    ZDeviceSetupScreen* modelSpecificScreen = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupDialog)
};

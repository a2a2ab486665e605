#pragma once
// The set-up dialog of a maker's device whose Dante interface was found on the network: the
// four device tabs, then the four Dante tabs working on a Dante detail object the dialog makes
// for the device.
#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"

class ZDeviceWithDanteSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    // Built on first use by ZgetInstance, without tabs.
    ZDeviceWithDanteSetupDialog();
    ~ZDeviceWithDanteSetupDialog() override;
    static ZDeviceWithDanteSetupDialog* ZgetInstance();

    // Makes a new Dante detail object for the device (the previous one goes), rebuilds the
    // eight tabs and activates the current tab's screen.
    void ZsetupDevice(ZPhysicalDevice* device);

    void currentTabChanged(int newIndex, const juce::String& name) override;
    // "Done": detaches the shown screen, lets the Dante detail object go, closes with 0.
    void buttonClicked(juce::Button* button) override;

    // Tabs 0-3: the device screens.
    ZDeviceSetupScreen* ZgetScreen(int index) const override;
    // Tabs 4-7: the Dante screens; null for other indexes.
    ZDanteDeviceSetupScreen* ZgetDanteScreen(int index) const;
    ZDanteConnectionDetailDevice* ZgetDanteDetail() const { return danteDetail.get(); }

    static std::unique_ptr<ZDeviceWithDanteSetupDialog> C_Singleton;
    static ZDeviceSetupGeneralScreen* C_generalScreen;
    static ZDeviceSetupNetworkScreen* C_networkScreen;
    static ZDeviceSetupCardConfigScreen* C_cardConfigScreen;
    static ZDeviceSetupResourceScreen* C_resourceScreen;
    static ZDanteDeviceSetupGeneralScreen* C_danteGeneralScreen;
    static ZDanteDeviceSetupNetworkScreen* C_danteNetworkScreen;
    static ZDanteDeviceSetupConfigScreen* C_danteConfigScreen;
    static ZDanteDeviceSetupChannelScreen* C_danteChannelScreen;

private:
    void zactivate(int index);
    void zdeactivate(int index);

    ZDeviceSetupScreen* modelSpecificScreen = nullptr;
    std::unique_ptr<ZDanteConnectionDetailDevice> danteDetail;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceWithDanteSetupDialog)
};

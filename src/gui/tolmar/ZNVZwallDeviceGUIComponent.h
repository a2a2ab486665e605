#pragma once
// The network-view tile of Zwall wall controllers and ZWP Vessa wall panels: the Tolmar
// control tile, reduced to "Firmware Recovery" while the device is in firmware recovery, with
// the recovery boot item's action and a veil while the device upgrades its firmware.
#include "gui/tolmar/ZNVTolmarControlDeviceGUIComponent.h"

class ZNVZwallDeviceGUIComponent : public ZNVTolmarControlDeviceGUIComponent
{
public:
    explicit ZNVZwallDeviceGUIComponent(ZComponent* model);
    ~ZNVZwallDeviceGUIComponent() override = default;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    // The veil covers the status indicators too.
    void paintOverChildren(juce::Graphics& g) override;

    // The proxy reported a firmware upgrade in progress at the last refresh.
    bool firmwareUpgrading = false;

private:
    void zrecoverFirmware();
};

#pragma once
// The network-view tile of a Tolmar DSP processor: the device tile with an "Open Device
// Configuration" button along its foot that asks the network view for the device's live
// control view, enabled while the processor is online and ready.
#include "gui/views/ZNVDeviceGUIComponent.h"

class ZNVTolmarDSPDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVTolmarDSPDeviceGUIComponent(ZComponent* model);
    ~ZNVTolmarDSPDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;

    juce::TextButton openControlButton;

private:
    // Enabled only for an online, ready processor; the tooltip names the first reason why not.
    void zrefreshOpenControlButton();
};

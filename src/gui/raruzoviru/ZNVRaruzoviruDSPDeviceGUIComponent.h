#pragma once
// The network-view tile of Raruzoviru DSP processors: an "Open Device Configuration" button.
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/views/ZNVOpenControlButton.h"

class ZNVRaruzoviruDSPDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVRaruzoviruDSPDeviceGUIComponent(ZComponent* model);
    ~ZNVRaruzoviruDSPDeviceGUIComponent() override;

    void ZsetSelectState(bool selected) override;
    void resized() override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void buttonClicked(juce::Button* button) override;
    virtual void zupdateUIButtonState();

    ZNVOpenControlButton openControlButton;

private:
    bool zisProcessor() const;
};

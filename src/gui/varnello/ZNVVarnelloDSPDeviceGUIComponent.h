#pragma once
// The network-view tile of a Varnello DSP processor: the Varnello tile with the "Open Device
// Configuration" button, the design export to a schematic file, and mute and unmute.
#include "gui/views/ZNVOpenControlButton.h"
#include "gui/varnello/ZNVVarnelloDeviceGUIComponent.h"

class ZNVVarnelloDSPDeviceGUIComponent : public ZNVVarnelloDeviceGUIComponent
{
public:
    explicit ZNVVarnelloDSPDeviceGUIComponent(ZComponent* model);
    ~ZNVVarnelloDSPDeviceGUIComponent() override;

    void ZsetSelectState(bool selected) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void resized() override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void buttonClicked(juce::Button* button) override;
    void zupdateUIButtonState() override;

    ZNVOpenControlButton openControlButton;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNVVarnelloDSPDeviceGUIComponent)
};

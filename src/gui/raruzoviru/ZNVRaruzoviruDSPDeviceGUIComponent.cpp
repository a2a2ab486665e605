#include "gui/raruzoviru/ZNVRaruzoviruDSPDeviceGUIComponent.h"

#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"

ZNVRaruzoviruDSPDeviceGUIComponent::ZNVRaruzoviruDSPDeviceGUIComponent(ZComponent* model)
    : ZNVDeviceGUIComponent(model)
{
    if (zisProcessor())
        openControlButton.ZattachTo(*this);
}

ZNVRaruzoviruDSPDeviceGUIComponent::~ZNVRaruzoviruDSPDeviceGUIComponent()
{
    openControlButton.removeListener(this);
}

bool ZNVRaruzoviruDSPDeviceGUIComponent::zisProcessor() const
{
    return dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr;
}

void ZNVRaruzoviruDSPDeviceGUIComponent::zupdateUIButtonState()
{
    if (!zisProcessor())
        return;
    auto* proxy = ZgetPhysicalDevice()->ZgetDeviceProxy();
    const bool online = proxy != nullptr && proxy->ZisProxyOnline();
    const bool ready = proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
    openControlButton.Zapply(!online  ? ZNVOpenControlButton::C_notOnline
                             : !ready ? ZNVOpenControlButton::C_notReady
                                      : ZNVOpenControlButton::C_controllable);
}

void ZNVRaruzoviruDSPDeviceGUIComponent::ZsetSelectState(bool selected)
{
    ZNVDeviceGUIComponent::ZsetSelectState(selected);
    zupdateUIButtonState();
}

void ZNVRaruzoviruDSPDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    ZNVDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(device, online);
    zupdateUIButtonState();
}

void ZNVRaruzoviruDSPDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device,
                                                                          ZorvanDeviceReadyStatus status)
{
    ZNVDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(device, status);
    zupdateUIButtonState();
}

void ZNVRaruzoviruDSPDeviceGUIComponent::resized()
{
    ZNVDeviceGUIComponent::resized();
    if (zisProcessor())
        openControlButton.Zplace(getWidth(), getHeight());
}

void ZNVRaruzoviruDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openControlButton)
    {
        ZNVDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (zisProcessor())
        ZNVOpenControlButton::ZrequestOpenControl(*this, ZgetPhysicalDevice());
}

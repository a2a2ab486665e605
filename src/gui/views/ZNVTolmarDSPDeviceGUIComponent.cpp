#include "gui/views/ZNVTolmarDSPDeviceGUIComponent.h"

#include "proxy/ZTolmarDSPPhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

ZNVTolmarDSPDeviceGUIComponent::ZNVTolmarDSPDeviceGUIComponent(ZComponent* model) : ZNVDeviceGUIComponent(model) {}

ZNVTolmarDSPDeviceGUIComponent::~ZNVTolmarDSPDeviceGUIComponent()
{
    openControlButton.removeListener(this);
}

void ZNVTolmarDSPDeviceGUIComponent::ZobjectInitialize()
{
    ZNVDeviceGUIComponent::ZobjectInitialize();
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) == nullptr)
        return;
    openControlButton.setButtonText(ZLabelText::ZgetLabelText(570));
    openControlButton.addListener(this);
    addAndMakeVisible(openControlButton);
    zrefreshOpenControlButton();
    resized();
}

void ZNVTolmarDSPDeviceGUIComponent::resized()
{
    ZNVDeviceGUIComponent::resized();
    openControlButton.setBounds(70, getHeight() - 30, juce::jmax(0, getWidth() - 140), 20);
}

void ZNVTolmarDSPDeviceGUIComponent::zrefreshOpenControlButton()
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    const bool online = proxy != nullptr && proxy->ZisProxyOnline();
    const bool ready = online && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
    openControlButton.setEnabled(ready);
    openControlButton.setTooltip(ZTooltips::ZgetTooltip(!online ? 0 : !ready ? 1 : 4));
}

void ZNVTolmarDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openControlButton)
    {
        ZNVDeviceGUIComponent::buttonClicked(button);
        return;
    }
    auto* device = dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr)
        return;
    const int x = ZgetComponentX(), y = ZgetComponentY();
    for (int i = nvListeners.size(); --i >= 0;)
        if (i < nvListeners.size())
            nvListeners.getUnchecked(i)->ZnvComponentOpenControlRequestHandler(device, x, y);
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    ZNVDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(device, online);
    zrefreshOpenControlButton();
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device,
                                                                      ZorvanDeviceReadyStatus status)
{
    ZNVDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(device, status);
    zrefreshOpenControlButton();
}

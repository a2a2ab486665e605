#include "gui/varnello/ZNVVarnelloDSPDeviceGUIComponent.h"

#include "gui/varnello/ZNVTileActions.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"

ZNVVarnelloDSPDeviceGUIComponent::ZNVVarnelloDSPDeviceGUIComponent(ZComponent* model)
    : ZNVVarnelloDeviceGUIComponent(model)
{
    openControlButton.ZattachTo(*this);
}

ZNVVarnelloDSPDeviceGUIComponent::~ZNVVarnelloDSPDeviceGUIComponent()
{
    openControlButton.removeListener(this);
}

void ZNVVarnelloDSPDeviceGUIComponent::zupdateUIButtonState()
{
    ZNVVarnelloDeviceGUIComponent::zupdateUIButtonState();
    if (dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.Zapply(ZNVTileActions::ZopenControlReason(ZNVTileState::Zread(ZgetPhysicalDevice())));
}

void ZNVVarnelloDSPDeviceGUIComponent::ZsetSelectState(bool selected)
{
    ZNVVarnelloDeviceGUIComponent::ZsetSelectState(selected);
    zupdateUIButtonState();
}

void ZNVVarnelloDSPDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    ZNVVarnelloDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(device, online);
    zupdateUIButtonState();
}

void ZNVVarnelloDSPDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device,
                                                                        ZorvanDeviceReadyStatus status)
{
    ZNVVarnelloDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(device, status);
    zupdateUIButtonState();
}

void ZNVVarnelloDSPDeviceGUIComponent::resized()
{
    ZNVVarnelloDeviceGUIComponent::resized();
    if (dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.Zplace(getWidth(), getHeight());
}

void ZNVVarnelloDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openControlButton)
    {
        ZNVVarnelloDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (auto* device = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice()))
        ZNVOpenControlButton::ZrequestOpenControl(*this, device);
}

bool ZNVVarnelloDSPDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
        if (auto* device = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice()))
        {
            auto* proxy = device->ZgetDeviceProxy();
            menu->addItem(C_exportItem, ZLabelText::ZgetLabelText(250),
                          proxy != nullptr && proxy->ZisProxyOnline() && proxy->ZgetReadyStatus() == Z_DEVICE_READY);
            menu->addSeparator();
        }
    return ZNVVarnelloDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVVarnelloDSPDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID == C_muteItem || itemID == C_unmuteItem)
    {
        if (zgetVarnelloDevice() != nullptr)
            ZNVTileActions::ZmuteAfterQuestion(ZNVTileState::Zread(ZgetPhysicalDevice()), itemID == C_muteItem);
        return;
    }
    if (itemID == C_exportItem)
    {
        if (auto* device = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice()))
            ZNVTileActions::ZexportDesign([device](const juce::File& file)
                                          { return device->ZexportDeviceSchamaticAndPresetToFile(file); });
        return;
    }
    ZNVVarnelloDeviceGUIComponent::ZperformPopupAction(itemID);
}

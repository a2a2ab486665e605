#include "gui/views/ZNVOtherDeviceGUIComponents.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZModalDialog.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_setupItem = 3;
}

ZNVSetupItemDeviceGUIComponent::ZNVSetupItemDeviceGUIComponent(ZComponent* model, ZNVSetupDialogKind kind,
                                                               int captionLabel)
    : ZNVDeviceGUIComponent(model), dialogKind(kind), caption(captionLabel)
{
}

bool ZNVSetupItemDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
    {
        menu->addItem(c_setupItem, ZLabelText::ZgetLabelText(29));
        menu->addSeparator();
    }
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVSetupItemDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID != c_setupItem)
    {
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    auto* provider = ZNVTileDialogProvider::ZgetProvider();
    auto* dialog = provider != nullptr ? provider->ZgetSetupDialog(dialogKind, ZgetPhysicalDevice()) : nullptr;
    if (dialog == nullptr)
    {
        // The provider names a dialog it lacks; without one the tile says so itself.
        if (provider == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, "ZNVDeviceGUIComponent->ZperformPopupAction no setup dialogs; nothing shown");
        return;
    }
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(caption), true, true, 0);
}

ZNVDanteDeviceGUIComponent::ZNVDanteDeviceGUIComponent(ZComponent* model)
    : ZNVSetupItemDeviceGUIComponent(model, ZNVSetupDialogKind::dante, 185)
{
}

ZNVVA232DeviceGUIComponent::ZNVVA232DeviceGUIComponent(ZComponent* model)
    : ZNVSetupItemDeviceGUIComponent(model, ZNVSetupDialogKind::va232, 216)
{
}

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

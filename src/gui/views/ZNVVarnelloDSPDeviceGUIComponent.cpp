#include "gui/views/ZNVVarnelloDSPDeviceGUIComponent.h"

#include "core/ZSystemSetting.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr juce::uint32 c_incompatibleBit = 0x08u;
}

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
    auto* device = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr)
        return;
    auto* proxy = device->ZgetDeviceProxy();
    auto* varnello = dynamic_cast<ZVarnelloDeviceProxy*>(proxy);
    const bool online = proxy != nullptr && proxy->ZisProxyOnline();
    const bool ready = proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
    const bool supported = varnello != nullptr &&
                           varnello->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                                         {
                                                             return identity == nullptr ||
                                                                    (identity->deviceLocalStatusFlag & c_incompatibleBit) == 0;
                                                         });
    const bool loggedIn = varnello != nullptr && varnello->ZisDevicePasswordValid();
    openControlButton.Zapply(!online      ? ZNVOpenControlButton::C_notOnline
                             : !ready     ? ZNVOpenControlButton::C_notReady
                             : !supported ? ZNVOpenControlButton::C_firmwareNotSupported
                             : !loggedIn  ? ZNVOpenControlButton::C_notLoggedIn
                                          : ZNVOpenControlButton::C_controllable);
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
        if (zgetVarnelloDevice() == nullptr)
            return;
        const bool mute = itemID == C_muteItem;
        if (!zask(ZLiteral::ZgetLiteral(mute ? 32 : 33) + zgetDeviceName() + ZLiteral::ZgetLiteral(36)))
            return;
        if (auto* proxy = zgetVarnelloProxy())
            proxy->ZprocessRemoteCommand(0, 3, mute);
        return;
    }
    if (itemID == C_exportItem)
    {
        zexportDesign();
        return;
    }
    ZNVVarnelloDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZNVVarnelloDSPDeviceGUIComponent::zexportDesign()
{
    auto* device = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr)
        return;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(135), ZSystemSetting::C_Singleton.lastUsedFolder,
                                        "*.sxml", chosen))
        return;
    ZSystemSetting::C_Singleton.lastUsedFolder = chosen.getParentDirectory();
    if (device->ZexportDeviceSchamaticAndPresetToFile(chosen))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(137));
    else
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(136));
}

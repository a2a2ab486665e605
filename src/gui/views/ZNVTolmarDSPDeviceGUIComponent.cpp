#include "gui/views/ZNVTolmarDSPDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
constexpr const char* c_owner = "ZNVTolmarDSPDeviceGUIComponent";
constexpr int c_openLabel = 570, c_exportLabel = 250, c_recoveryLabel = 753;
constexpr int c_eraseMessage = 207, c_muteMessage = 32, c_unmuteMessage = 33, c_recoveryWarning = 328,
              c_chooseFirmwareMessage = 215, c_chooseSaveMessage = 135, c_savedMessage = 137,
              c_saveErrorMessage = 136;
constexpr int c_exportItem = 12, c_recoveryItem = 18;
constexpr juce::uint32 c_unsupportedFirmwareBit = 0x8u; // local word
} // namespace

ZNVTolmarDSPDeviceGUIComponent::ZNVTolmarDSPDeviceGUIComponent(ZComponent* model) : ZNVDeviceGUIComponent(model)
{
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) == nullptr)
        return;
    openControlButton.setButtonText(ZLabelText::ZgetLabelText(c_openLabel));
    openControlButton.setEnabled(false);
    openControlButton.addListener(this);
    addAndMakeVisible(openControlButton);
}

ZNVTolmarDSPDeviceGUIComponent::~ZNVTolmarDSPDeviceGUIComponent()
{
    ZModalDialog::ZremoveDialogResultListener(this);
    openControlButton.removeListener(this);
}

void ZNVTolmarDSPDeviceGUIComponent::resized()
{
    ZNVDeviceGUIComponent::resized();
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.setBounds(70, getHeight() - 30, juce::jmax(0, getWidth() - 140), 20);
}

bool ZNVTolmarDSPDeviceGUIComponent::zcanOpenControl(juce::String& tooltip) const
{
    const auto s = ZNVTileState::Zread(ZgetPhysicalDevice());
    const bool online = s.hasProxy && s.online;
    const bool ready = s.hasProxy && s.readyStatus == (int) Z_DEVICE_READY;
    auto* proxy = s.device != nullptr ? s.device->ZgetDeviceProxy() : nullptr;
    bool hasIdentity = false;
    if (proxy != nullptr)
        hasIdentity = proxy->ZreadDeviceIdentity([](const ZDeviceID* identity) { return identity != nullptr; });
    const bool supported =
        s.proxy != nullptr && (!hasIdentity || (s.localWord & c_unsupportedFirmwareBit) == 0);
    const bool loggedIn = s.proxy != nullptr && s.loggedIn;
    tooltip = ZTooltips::ZgetTooltip(!online ? 0 : !ready ? 1 : !supported ? 2 : !loggedIn ? 3 : 4);
    return online && ready && supported && loggedIn;
}

void ZNVTolmarDSPDeviceGUIComponent::zupdateUIButtonState()
{
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) == nullptr)
        return;
    juce::String tooltip;
    openControlButton.setEnabled(zcanOpenControl(tooltip));
    openControlButton.setTooltip(tooltip);
}

void ZNVTolmarDSPDeviceGUIComponent::ZsetSelectState(bool selected)
{
    ZNVDeviceGUIComponent::ZsetSelectState(selected);
    zupdateUIButtonState();
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    ZNVDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(device, online);
    zupdateUIButtonState();
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device,
                                                                      ZorvanDeviceReadyStatus status)
{
    ZNVDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(device, status);
    zupdateUIButtonState();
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

bool ZNVTolmarDSPDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    const auto s = ZNVTileState::Zread(ZgetPhysicalDevice());
    auto* device = dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (device != nullptr)
    {
        auto* proxy = device->ZgetDeviceProxy();
        const bool online = device->ZisDeviceOnline();
        if (proxy != nullptr && s.firmwareRecovery)
        {
            menu->addItem(c_recoveryItem, ZLabelText::ZgetLabelText(c_recoveryLabel), online);
            return true;
        }
        menu->addItem(c_exportItem, ZLabelText::ZgetLabelText(c_exportLabel),
                      online && proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY);
        menu->addSeparator();
    }
    ZNVTileActions::ZaddDeviceItems(*menu, s, true);
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVTolmarDSPDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = dynamic_cast<ZTolmarPhysicalDevice*>(ZgetPhysicalDevice());
    const auto s = ZNVTileState::Zread(ZgetPhysicalDevice());
    switch (itemID)
    {
    case 4:
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD;
        if (device != nullptr && !versionSelectionPending &&
            ZNVTileActions::ZaskToProceed(ZLiteral::ZgetLiteral(c_eraseMessage)))
            zofferVersions(s.proxy != nullptr ? (juce::int16) s.bootID : 0);
        return;
    case 5:
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS;
        if (device != nullptr && !versionSelectionPending)
            zofferVersions(1);
        return;
    case 6:
    case 7:
        if (versionSelectionPending)
            return;
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_FRONT_PANEL;
        firmwareBootID = 0;
        ZmodalDialogResultCallback(C_versionDialogID, 0);
        return;
    case 8:
    case 9:
        if (device != nullptr &&
            ZNVTileActions::ZaskToProceed(
                ZNVTileActions::ZdeviceQuestion(itemID == 8 ? c_muteMessage : c_unmuteMessage, s.deviceName)) &&
            s.proxy != nullptr)
            s.proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 3, itemID == 8);
        return;
    case c_exportItem:
        zexportDesign();
        return;
    case c_recoveryItem:
        if (device != nullptr)
            zrecoverFirmware();
        return;
    default:
        if (ZNVTileActions::ZperformDeviceItem(s, itemID, c_owner, true))
            return;
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
}

void ZNVTolmarDSPDeviceGUIComponent::zofferVersions(juce::int16 bootID)
{
    firmwareBootID = bootID;
    versionSelectionPending =
        ZNVTileActions::ZofferFirmwareVersions(*this, (juce::uint16) firmwareBootID, C_versionDialogID);
    if (!versionSelectionPending)
        ZmodalDialogResultCallback(C_versionDialogID, 0);
}

void ZNVTolmarDSPDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Only the end of this tile's own version selection (or the direct call) goes on.
    if (dialogID != C_versionDialogID)
        return;
    versionSelectionPending = false;
    ZModalDialog::ZremoveDialogResultListener(this);
    auto* device = dynamic_cast<ZVarnelloPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr || result == 1)
        return;
    const auto s = ZNVTileState::Zread(device);
    const int type = s.proxy != nullptr ? (int) s.firmwareType : 0;
    const bool vod = firmwareUpgradePart == Z_TOLMAR_FW_UPGRADE_MAIN_BOARD ||
                     firmwareUpgradePart == Z_TOLMAR_FW_UPGRADE_FRONT_PANEL;
    ZNVTileActions::ZfinishFirmwareUpdate(*device, type, firmwareUpgradePart, (juce::uint16) firmwareBootID, result,
                                          vod ? "*.vod" : "*.zip", "ZNVVarnelloDeviceGUIComponent", c_owner);
}

void ZNVTolmarDSPDeviceGUIComponent::zexportDesign()
{
    auto* device = dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr)
        return;
    juce::File chosen;
    if (!ZNVTileActions::ZchooseFile(c_chooseSaveMessage, "*.sxml", chosen, true))
        return;
    if (device->ZexportDeviceSchamaticAndPresetToFile(chosen))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_savedMessage));
    else
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_saveErrorMessage));
}

void ZNVTolmarDSPDeviceGUIComponent::zrecoverFirmware()
{
    if (!ZNVTileActions::ZaskToProceed(ZLiteral::ZgetLiteral(c_recoveryWarning)))
        return;
    juce::File chosen;
    if (!ZNVTileActions::ZchooseFile(c_chooseFirmwareMessage, "*.vod", chosen))
        return;
    auto* device = dynamic_cast<ZTolmarPhysicalDevice*>(ZgetPhysicalDevice());
    if (!chosen.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_owner) +
                                      "->ZperformPopupAction Cannot locate firmware recovery file: " +
                                      chosen.getFullPathName());
        return;
    }
    juce::String errorText;
    if (device != nullptr && !device->ZperformDeviceNetworkRecovery(Z_FIRMWARE_TOLMAR_VOD, chosen, errorText))
        ZMessageBox::ZshowWarningMessage(errorText);
}

#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "objects/ZMessageBox.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr const char* c_owner = "ZNVTolmarDSPDeviceGUIComponent";
constexpr int c_exportLabel = 250, c_recoveryLabel = 753;
constexpr int c_eraseMessage = 207, c_recoveryWarning = 328, c_chooseFirmwareMessage = 215;
constexpr int c_recoveryItem = 18;
} // namespace

ZNVTolmarDSPDeviceGUIComponent::ZNVTolmarDSPDeviceGUIComponent(ZComponent* model) : ZNVTolmarDeviceGUIComponent(model)
{
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.ZattachTo(*this);
}

ZNVTolmarDSPDeviceGUIComponent::~ZNVTolmarDSPDeviceGUIComponent()
{
    openControlButton.removeListener(this);
}

void ZNVTolmarDSPDeviceGUIComponent::resized()
{
    ZNVTolmarDeviceGUIComponent::resized();
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.Zplace(getWidth(), getHeight());
}

void ZNVTolmarDSPDeviceGUIComponent::zupdateUIButtonState()
{
    ZNVTolmarDeviceGUIComponent::zupdateUIButtonState();
    if (dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
        openControlButton.Zapply(ZNVTileActions::ZopenControlReason(ZNVTileState::Zread(ZgetPhysicalDevice())));
}

void ZNVTolmarDSPDeviceGUIComponent::ZsetSelectState(bool selected)
{
    ZNVTolmarDeviceGUIComponent::ZsetSelectState(selected);
    zupdateUIButtonState();
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    ZNVTolmarDeviceGUIComponent::ZdeviceOnlineStatusChangedHandler(device, online);
    zupdateUIButtonState();
}

void ZNVTolmarDSPDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(ZComponent* device,
                                                                      ZorvanDeviceReadyStatus status)
{
    ZNVTolmarDeviceGUIComponent::ZdeviceReadyStatusChangedHandler(device, status);
    zupdateUIButtonState();
}

void ZNVTolmarDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openControlButton)
    {
        ZNVTolmarDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (auto* device = dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice()))
        ZNVOpenControlButton::ZrequestOpenControl(*this, device);
}

bool ZNVTolmarDSPDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* device = dynamic_cast<ZTolmarDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (menu != nullptr && device != nullptr)
    {
        auto* proxy = device->ZgetDeviceProxy();
        const bool online = device->ZisDeviceOnline();
        if (proxy != nullptr && ZNVTileState::Zread(device).firmwareRecovery)
        {
            menu->addItem(c_recoveryItem, ZLabelText::ZgetLabelText(c_recoveryLabel), online);
            return true;
        }
        menu->addItem(C_exportItem, ZLabelText::ZgetLabelText(c_exportLabel),
                      online && proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY);
        menu->addSeparator();
    }
    return ZNVTolmarDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVTolmarDSPDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = dynamic_cast<ZTolmarPhysicalDevice*>(ZgetPhysicalDevice());
    const auto s = ZNVTileState::Zread(ZgetPhysicalDevice());
    switch (itemID)
    {
    case C_firmwareItem:
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD;
        if (device != nullptr && !zisWaitingForResult() && zask(ZLiteral::ZgetLiteral(c_eraseMessage)))
            zofferVersions((juce::int16) s.bootID);
        return;
    case C_ioCardAllItem:
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS;
        if (device != nullptr && !zisWaitingForResult())
            zofferVersions(1);
        return;
    case C_ioCardSingleItem:
    case C_frontPanelItem:
        if (zisWaitingForResult())
            return;
        firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_FRONT_PANEL;
        firmwareBootID = 0;
        ZmodalDialogResultCallback(C_versionDialogID, 0);
        return;
    case C_muteItem:
    case C_unmuteItem:
        if (device != nullptr)
            ZNVTileActions::ZmuteAfterQuestion(s, itemID == C_muteItem);
        return;
    case C_exportItem:
        if (auto* dsp = dynamic_cast<ZTolmarDSPPhysicalDevice*>(device))
            ZNVTileActions::ZexportDesign([dsp](const juce::File& file)
                                          { return dsp->ZexportDeviceSchamaticAndPresetToFile(file); });
        return;
    case c_recoveryItem:
        if (device != nullptr)
            zrecoverFirmware();
        return;
    default:
        ZNVTolmarDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
}

void ZNVTolmarDSPDeviceGUIComponent::zofferVersions(juce::int16 bootID)
{
    firmwareBootID = bootID;
    ZNVTileActions::ZofferVersionsOrGoOn(*this, (juce::uint16) bootID, C_versionDialogID);
}

void ZNVTolmarDSPDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // The serial port choice and the USB recovery dialog belong to the Varnello tile's USB
    // recovery; only the end of this tile's own version selection (or the direct call) goes on
    // here, so a port choice is never read as a firmware version.
    if (dialogID == C_portSelectionDialog || dialogID == C_usbRecoveryDialog)
    {
        ZNVTolmarDeviceGUIComponent::ZmodalDialogResultCallback(dialogID, result);
        return;
    }
    if (dialogID != C_versionDialogID)
        return;
    int type = 0;
    auto* device = ZNVTileActions::ZendVersionSelection(*this, ZgetPhysicalDevice(), result, type);
    if (device == nullptr)
        return;
    const bool vod = firmwareUpgradePart == Z_TOLMAR_FW_UPGRADE_MAIN_BOARD ||
                     firmwareUpgradePart == Z_TOLMAR_FW_UPGRADE_FRONT_PANEL;
    ZNVTileActions::ZfinishFirmwareUpdate(*device, type, firmwareUpgradePart, (juce::uint16) firmwareBootID, result,
                                          vod ? "*.vod" : "*.zip", "ZNVVarnelloDeviceGUIComponent", c_owner);
}

void ZNVTolmarDSPDeviceGUIComponent::zrecoverFirmware()
{
    if (!zask(ZLiteral::ZgetLiteral(c_recoveryWarning)))
        return;
    juce::File chosen;
    if (!ZNVTileActions::ZchooseFile(c_chooseFirmwareMessage, "*.vod", chosen))
        return;
    if (!chosen.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_owner) +
                                      "->ZperformPopupAction Cannot locate firmware recovery file: " +
                                      chosen.getFullPathName());
        return;
    }
    juce::String errorText;
    auto* device = dynamic_cast<ZTolmarPhysicalDevice*>(ZgetPhysicalDevice());
    if (device != nullptr && !device->ZperformDeviceNetworkRecovery(Z_FIRMWARE_TOLMAR_VOD, chosen, errorText))
        ZMessageBox::ZshowWarningMessage(errorText);
}

#include "gui/tolmar/ZNVTolmarControlDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr const char* c_owner = "ZNVTolmarControlDeviceGUIComponent";
constexpr int c_eraseMessage = 207; // "A firmware upgrade will ERASE ALL DATA ..." 
} // namespace

ZNVTolmarControlDeviceGUIComponent::ZNVTolmarControlDeviceGUIComponent(ZComponent* model)
    : ZNVDeviceGUIComponent(model)
{
}

ZNVTolmarControlDeviceGUIComponent::~ZNVTolmarControlDeviceGUIComponent()
{
    ZModalDialog::ZremoveDialogResultListener(this);
}

bool ZNVTolmarControlDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
        ZNVTileActions::ZaddDeviceItems(*menu, ZNVTileState::Zread(ZgetPhysicalDevice()), false);
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVTolmarControlDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    const auto s = ZNVTileState::Zread(ZgetPhysicalDevice());
    if (s.device == nullptr)
        return;
    switch (itemID)
    {
    case 1:
        // The lock state lives in the proxy: the menu reads it anew, the tile repaints.
        if (ZNVTileActions::ZloginByPrompt(*s.device))
            repaint();
        return;
    case 2:
        ZNVTileActions::ZlogoutAfterQuestion(*s.device);
        repaint();
        return;
    case 4:
        if (!versionSelectionPending && ZNVTileActions::ZaskToProceed(ZLiteral::ZgetLiteral(c_eraseMessage)))
            zstartFirmwareUpdate(s);
        return;
    default:
        if (ZNVTileActions::ZperformDeviceItem(s, itemID, c_owner, ZDeviceFamilyViews::Ztolmar()))
            return;
        // 15 goes to the device tile; anything else is logged there as invalid.
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
}

void ZNVTolmarControlDeviceGUIComponent::zstartFirmwareUpdate(const ZNVTileState& s)
{
    firmwareBootID = s.proxy != nullptr ? (juce::int16) s.bootID : 0;
    versionSelectionPending =
        ZNVTileActions::ZofferVersionsOrGoOn(*this, (juce::uint16) firmwareBootID, C_versionDialogID);
}

void ZNVTolmarControlDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Only the end of this tile's own version selection (or the direct call) goes on; other
    // dialogs ending meanwhile leave the pending selection waiting.
    if (dialogID != C_versionDialogID)
        return;
    versionSelectionPending = false;
    int type = 0;
    auto* device = ZNVTileActions::ZendVersionSelection(*this, ZgetPhysicalDevice(), result, type);
    if (device == nullptr)
        return;
    if (type == 0)
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_owner) + "->ZmodalDialogResultCallback FW Type NONE. Skip operation");
        return;
    }
    if (type > 4)
    {
        ZLogger::Zlog(ZLOG_DEBUG,
                      juce::String(c_owner) + "->ZmodalDialogResultCallback Unknow fw type : " + juce::String(type));
        return;
    }
    ZNVTileActions::ZfinishFirmwareUpdate(*device, type, Z_TOLMAR_FW_UPGRADE_CPU, (juce::uint16) firmwareBootID, result,
                                          type == 1 ? "*.img" : "*.zip", c_owner, c_owner);
}

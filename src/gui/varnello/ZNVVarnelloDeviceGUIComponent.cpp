#include "gui/varnello/ZNVVarnelloDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/varnello/ZNVTileActions.h"
#include "network/serial/ZSerialPort.h"
#include "objects/ZMessageBox.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
constexpr juce::uint32 c_clockBit = 0x02u, c_outdatedBit = 0x04u, c_incompatibleBit = 0x08u;
constexpr const char* c_logPrefix = "ZNVVarnelloDeviceGUIComponent->";

juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

juce::String literal(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

} // namespace

ZNVVarnelloDeviceGUIComponent::ZNVVarnelloDeviceGUIComponent(ZComponent* model) : ZNVDeviceGUIComponent(model) {}

ZNVVarnelloDeviceGUIComponent::~ZNVVarnelloDeviceGUIComponent()
{
    // A pending selection never reaches a destroyed tile.
    ZModalDialog::ZremoveDialogResultListener(this);
}

ZVarnelloPhysicalDevice* ZNVVarnelloDeviceGUIComponent::zgetVarnelloDevice() const
{
    return dynamic_cast<ZVarnelloPhysicalDevice*>(ZgetPhysicalDevice());
}

ZVarnelloDeviceProxy* ZNVVarnelloDeviceGUIComponent::zgetVarnelloProxy() const
{
    auto* device = zgetVarnelloDevice();
    return device != nullptr ? dynamic_cast<ZVarnelloDeviceProxy*>(device->ZgetDeviceProxy()) : nullptr;
}

ZTolmarDeviceDefinition* ZNVVarnelloDeviceGUIComponent::zgetDefinition() const
{
    auto* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
}

bool ZNVVarnelloDeviceGUIComponent::zisOnline() const
{
    auto* device = zgetVarnelloDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr && proxy->ZisProxyOnline();
}

juce::String ZNVVarnelloDeviceGUIComponent::zgetDeviceName() const
{
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                      { return identity != nullptr ? identity->deviceName : juce::String(); });
}

bool ZNVVarnelloDeviceGUIComponent::zask(const juce::String& message)
{
    return ZNVTileActions::ZaskToProceed(message);
}

bool ZNVVarnelloDeviceGUIComponent::zisWaitingForResult() const
{
    return ZModalDialog::C_callbackListener.contains(const_cast<ZNVVarnelloDeviceGUIComponent*>(this));
}

// ---- pop-up ----

bool ZNVVarnelloDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
        ZNVTileActions::ZaddDeviceItems(*menu, ZNVTileState::Zread(ZgetPhysicalDevice()), true);
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVVarnelloDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    switch (itemID)
    {
    case C_exportItem:
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "ZperformPopupAction ID pressed : " + juce::String(itemID));
        return;
    case C_setupItem:
    case C_flashItem:
    case C_stopFlashItem:
    case C_clearDataItem:
    case C_rebootItem:
    case C_wanReconnectItem:
        ZNVTileActions::ZperformDeviceItem(ZNVTileState::Zread(ZgetPhysicalDevice()), itemID,
                                           "ZNVVarnelloDeviceGUIComponent", ZDeviceFamilyViews::Zvarnello());
        return;
    case C_loginItem:
    case C_logoutItem:
    case C_firmwareItem:
    case C_usbRecoveryItem:
    case C_clockItem:
    case C_resyncItem:
        break;
    default:
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    auto* device = zgetVarnelloDevice();
    if (device == nullptr)
        return;
    auto* proxy = zgetVarnelloProxy();
    switch (itemID)
    {
    case C_loginItem:
        zlogin();
        return;
    case C_logoutItem:
        ZNVTileActions::ZlogoutAfterQuestion(*device);
        zupdateUIButtonState();
        repaint();
        return;
    case C_firmwareItem:
        zstartFirmwareUpdate();
        return;
    case C_usbRecoveryItem:
        zstartUSBRecovery();
        return;
    case C_clockItem:
        zsynchroniseClock();
        return;
    case C_resyncItem:
        if (proxy != nullptr)
            proxy->ZsetProxyOnlineStatus(false);
        return;
    default:
        return;
    }
}

void ZNVVarnelloDeviceGUIComponent::zlogin()
{
    if (!ZNVTileActions::ZloginByPrompt(*zgetVarnelloDevice()))
        return;
    zupdateUIButtonState();
    repaint();
}

// ---- firmware update ----

void ZNVVarnelloDeviceGUIComponent::zstartFirmwareUpdate()
{
    if (zisWaitingForResult())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "a selection is pending; firmware update ignored");
        return;
    }
    if (!zask(literal(207)))
        return;
    auto* definition = zgetDefinition();
    firmwareBootID = definition != nullptr ? (juce::int16) definition->bootID : 0;
    ZNVTileActions::ZofferVersionsOrGoOn(*this, (juce::uint16) firmwareBootID, C_versionSelectionDialog);
}

void ZNVVarnelloDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    ZModalDialog::ZremoveDialogResultListener(this);
    if (zgetVarnelloDevice() == nullptr)
        return;
    if (dialogID == C_versionSelectionDialog && result != 1)
        zfirmwareVersionChosen(result);
    else if (dialogID == C_portSelectionDialog && result == 0)
        zserialPortChosen();
    else if (dialogID == C_usbRecoveryDialog && result == -1)
    {
        auto* proxy = zgetVarnelloProxy();
        if (proxy != nullptr && proxy->ZisUSBBusy())
            proxy->ZrequestUSBAbort();
    }
}

void ZNVVarnelloDeviceGUIComponent::zfirmwareVersionChosen(int result)
{
    auto* definition = zgetDefinition();
    const int type = definition != nullptr ? (int) definition->firmwareType : 0;
    if (type == 0)
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "ZmodalDialogResultCallback FW Type NONE. Skip operation");
        return;
    }
    if (type == 4)
    {
        ZLogger::Zlog(ZLOG_DEBUG,
                      juce::String(c_logPrefix) + "ZmodalDialogResultCallback Invalid firmware type. Skip operation");
        return;
    }
    if (type > 4)
    {
        ZLogger::Zlog(ZLOG_DEBUG,
                      juce::String(c_logPrefix) + "ZmodalDialogResultCallback Unknow fw type : " + juce::String(type));
        return;
    }
    ZNVTileActions::ZfinishFirmwareUpdate(*zgetVarnelloDevice(), type, Z_TOLMAR_FW_UPGRADE_CPU,
                                          (juce::uint16) firmwareBootID, result, type == 1 ? "*.img" : "*.zip",
                                          "ZNVVarnelloDeviceGUIComponent", "ZNVVarnelloDeviceGUIComponent");
}

// ---- USB firmware recovery ----

void ZNVVarnelloDeviceGUIComponent::zstartUSBRecovery()
{
    auto* definition = zgetDefinition();
    if (definition == nullptr || definition->firmwareType != Z_FIRMWARE_VARNELLO_IMG)
        return;
    if (zisWaitingForResult())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "a selection is pending; USB firmware recovery ignored");
        return;
    }
    if (!zask(literal(244)) || !ZMessageBox::ZshowOkCancelMessage(literal(215)))
        return;
    juce::File chosen;
    if (!ZNVTileActions::ZchooseFile(215, "*.img", chosen))
        return;
    usbRecoveryFirmwareFile = chosen.getFullPathName();
    const auto ports = ZSerialPort::getSerialPortPaths();
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    auto* dialog = provider != nullptr ? provider->ZgetOptionDialog(literal(245), ports.getAllKeys()) : nullptr;
    if (dialog == nullptr)
    {
        ZLogger::Zlog(ZLOG_WARNING, juce::String(c_logPrefix) + "the serial port selection is not available");
        return;
    }
    ZModalDialog::ZaddDialogResultListener(this);
    ZModalDialog::ZdisplayModalDialog(dialog, label(679), true, false, C_portSelectionDialog);
}

void ZNVVarnelloDeviceGUIComponent::zserialPortChosen()
{
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    const int index = provider != nullptr ? provider->ZgetSelectedOption() : -1;
    const auto ports = ZSerialPort::getSerialPortPaths();
    const juce::String port = index >= 0 && index < ports.size() ? ports.getAllValues()[index] : juce::String();
    const juce::File file(usbRecoveryFirmwareFile);
    if (usbRecoveryFirmwareFile.isEmpty() || !file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "ZmodalDialogResultCallback Cannot locate firmware file: " +
                                      usbRecoveryFirmwareFile);
        return;
    }
    auto* device = zgetVarnelloDevice();
    juce::String errorText;
    if (!device->ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_VARNELLO_FIRMWARE, port, file, errorText))
    {
        ZMessageBox::ZshowWarningMessage(errorText);
        return;
    }
    auto* tiles = ZNVTileDialogProvider::ZgetProvider();
    auto* dialog = tiles != nullptr ? tiles->ZgetUSBRecoveryDialog(device) : nullptr;
    if (dialog == nullptr)
    {
        if (tiles == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, juce::String(c_logPrefix) + "no USB recovery dialog; the recovery runs unshown");
        return;
    }
    ZModalDialog::ZdisplayModalDialog(dialog, label(681), true, false, C_usbRecoveryDialog);
}

// ---- clock ----

juce::String ZNVVarnelloDeviceGUIComponent::ZclockQuestion(const juce::String& deviceName, juce::int64 millis)
{
    return literal(397) + deviceName + " -> " + juce::Time(millis).formatted(ZUtility::C_timeFormat) + literal(398);
}

void ZNVVarnelloDeviceGUIComponent::zsynchroniseClock()
{
    if ((ZreadLocalStatusWord() & c_clockBit) == 0)
        return;
    if (!zask(ZclockQuestion(zgetDeviceName(), juce::Time::currentTimeMillis())))
        return;
    // The reboot follows only once the clock has been set.
    if (auto* proxy = zgetVarnelloProxy())
        clockResets.ZsetClockThenReset(proxy->ZgetDeviceID(), *proxy);
}

// ---- display ----

void ZNVVarnelloDeviceGUIComponent::zshowIcon(std::unique_ptr<juce::ImageComponent>& icon, const juce::Image& image,
                                              int tooltip, bool show)
{
    if (!show)
    {
        zhideChild(icon.get());
        return;
    }
    zshowIndicator(icon, [&] { return zmakeImageIndicator(image, {}); }).setTooltip(ZTooltips::ZgetTooltip(tooltip));
}

void ZNVVarnelloDeviceGUIComponent::zupdateDeviceLocalStatusFlag(juce::uint32 word)
{
    ZNVDeviceGUIComponent::zupdateDeviceLocalStatusFlag(word);
    if (zgetVarnelloDevice() == nullptr)
        return;
    if (auto* definition = zgetDefinition(); definition != nullptr && definition->checkClock)
    {
        const bool differs = (localStatusFlag & c_clockBit) != 0;
        zshowIcon(clockErrorImage, ZGUIConstant::C_deviceClockErrorImageData, 31, differs);
        zshowIcon(clockOKImage, ZGUIConstant::C_deviceClockOKImageData, 30, !differs);
    }
    zshowIcon(firmwareWarningImage, ZGUIConstant::C_warningIconImageData, 24, (localStatusFlag & c_outdatedBit) != 0);
    zshowIcon(firmwareErrorImage, ZGUIConstant::C_errorIconImageData, 25,
              (localStatusFlag & c_incompatibleBit) != 0);
    resized();
}

void ZNVVarnelloDeviceGUIComponent::ZobtainDataFromModel()
{
    if (zgetVarnelloDevice() != nullptr)
    {
        auto* proxy = zgetVarnelloProxy();
        firmwareUpgrading = proxy != nullptr && proxy->ZisFirmwareUpgrading();
    }
    ZNVDeviceGUIComponent::ZobtainDataFromModel();
}

void ZNVVarnelloDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZNVDeviceGUIComponent::paint(g);
    if (zgetVarnelloDevice() == nullptr)
        return;
    const int W = getWidth(), H = getHeight();
    auto* proxy = zgetVarnelloProxy();
    if (proxy != nullptr && proxy->ZisDeviceHasPassword())
    {
        if (proxy->ZisDevicePasswordValid())
        {
            const auto& image = ZGUIConstant::C_unlockImageData;
            if (image.isValid())
                g.drawImageAt(image, W - image.getWidth() - 5, H - 30 - image.getHeight());
        }
        else
        {
            const auto& image = ZGUIConstant::C_lockImageData;
            if (image.isValid())
                g.drawImageAt(image, W - image.getWidth() - 5, H - 35 - image.getHeight());
        }
    }
    if (firmwareUpgrading)
    {
        g.fillAll(juce::Colours::white.withAlpha((juce::uint8) 0xB2));
        g.setColour(juce::Colours::red);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
        g.drawFittedText(label(624), 0, 0, W, H, juce::Justification::centred, 10, 0.0f);
    }
}

void ZNVVarnelloDeviceGUIComponent::zupdateUIButtonState()
{
    if (zgetVarnelloDevice() == nullptr)
        return;
    auto* proxy = zgetVarnelloProxy();
    int tooltip = -1;
    if (proxy != nullptr && proxy->ZisDeviceHasPassword())
        tooltip = proxy->ZisDevicePasswordValid() ? 32 : 26;
    setTooltip(tooltip >= 0 ? ZTooltips::ZgetTooltip(tooltip) : juce::String());
}

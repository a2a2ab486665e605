#include "gui/views/ZNVVarnelloDeviceGUIComponent.h"

#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZDeviceBlockDialogs.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/views/ZNVTileDialogs.h"
#include "ids/ZTolmarDeviceID.h"
#include "network/serial/ZSerialPort.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
constexpr juce::uint32 c_flashingBit = 0x02u, c_mutedBit = 0x04u;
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

// Where a file chooser starts, and the chosen file's folder kept for the next one.
juce::File startFolder()
{
    return ZSystemSetting::C_Singleton.lastUsedFolder;
}

void rememberFolder(const juce::File& chosen)
{
    ZSystemSetting::C_Singleton.lastUsedFolder = chosen.getParentDirectory();
}

bool isExistingFile(const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

void showOnce(juce::Component& parent, juce::Component& child)
{
    if (child.getParentComponent() != &parent)
        parent.addChildComponent(child);
    child.setVisible(true);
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
    return ZMessageBox::ZshowOkCancelMessage(message);
}

bool ZNVVarnelloDeviceGUIComponent::zsupportsIdentify() const
{
    auto* definition = zgetDefinition();
    return definition != nullptr && definition->flash;
}

void ZNVVarnelloDeviceGUIComponent::zsendFlashCommand(bool start)
{
    if (auto* proxy = zgetVarnelloProxy())
        proxy->ZprocessRemoteCommand(0, 2, start);
}

bool ZNVVarnelloDeviceGUIComponent::zisWaitingForResult() const
{
    return ZModalDialog::C_callbackListener.contains(const_cast<ZNVVarnelloDeviceGUIComponent*>(this));
}

// ---- pop-up ----

bool ZNVVarnelloDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    auto* device = zgetVarnelloDevice();
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (device == nullptr || proxy == nullptr)
    {
        menu->addItem(C_setupItem, label(29));
        menu->addSeparator();
        return ZNVDeviceGUIComponent::ZpreparePopup(menu);
    }
    auto* varnello = zgetVarnelloProxy();
    auto* definition = zgetDefinition();
    const bool online = proxy->ZisProxyOnline();
    const bool hasPassword = varnello != nullptr && varnello->ZisDeviceHasPassword();
    const bool loggedIn = varnello != nullptr && varnello->ZisDevicePasswordValid();
    const juce::uint32 word = ZreadDeviceStatusWord();
    const juce::uint32 local = ZreadLocalStatusWord();
    const bool recoverySupported = proxy->ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(identity);
            return tolmar != nullptr && tolmar->deviceVrangRecovery;
        });
    const auto has = [definition](bool ZDeviceDefinitionFields::*field)
    { return definition != nullptr && definition->*field; };

    if (hasPassword)
    {
        menu->addItem(C_loginItem, label(27), online && !loggedIn);
        menu->addItem(C_logoutItem, label(28), online && loggedIn);
        menu->addSeparator();
    }
    menu->addItem(C_setupItem, label(29));
    menu->addSeparator();
    if (has(&ZDeviceDefinitionFields::mute))
    {
        menu->addItem(C_muteItem, label(31), online && (word & c_mutedBit) == 0);
        menu->addItem(C_unmuteItem, label(32), online && (word & c_mutedBit) != 0);
        menu->addSeparator();
    }
    if (has(&ZDeviceDefinitionFields::flash))
    {
        menu->addItem(C_flashItem, label(33), online && (word & c_flashingBit) == 0);
        menu->addItem(C_stopFlashItem, label(34), online && (word & c_flashingBit) != 0);
        menu->addSeparator();
    }
    const bool clearData = has(&ZDeviceDefinitionFields::clearData);
    const bool fwUpgrade = has(&ZDeviceDefinitionFields::fwUpgrade);
    if (clearData)
        menu->addItem(C_clearDataItem, label(36), online);
    if (has(&ZDeviceDefinitionFields::checkClock) && (local & c_clockBit) != 0)
        menu->addItem(C_clockItem, label(684), online);
    if (fwUpgrade)
    {
        menu->addSeparator();
        menu->addItem(C_firmwareItem, label(30), online);
    }
    if (has(&ZDeviceDefinitionFields::fpFWUpgrade))
        menu->addItem(C_frontPanelItem, "Front Panel BIOS Upgrade", online);
    if (has(&ZDeviceDefinitionFields::ioFWUpgrade))
    {
        menu->addItem(C_ioCardAllItem, label(985), online);
        menu->addItem(C_ioCardSingleItem, label(986), online);
    }
    if (definition != nullptr && definition->vrangRecovery && recoverySupported &&
        ZSystemSetting::C_Singleton.advanceManagement)
    {
        menu->addSeparator();
        menu->addItem(C_recoveryModeItem, label(765), online);
    }
    if (fwUpgrade && !online && definition->firmwareType == Z_FIRMWARE_VARNELLO_IMG)
        menu->addItem(C_usbRecoveryItem, label(678));
    if (clearData || fwUpgrade)
        menu->addSeparator();
    if (online && (int) proxy->ZgetReadyStatus() == 2)
    {
        menu->addItem(C_resyncItem, label(783));
        menu->addSeparator();
    }
    if (proxy->ZisWanBasedDevice())
    {
        menu->addItem(C_wanReconnectItem, label(931), !online);
        menu->addSeparator();
    }
    if (has(&ZDeviceDefinitionFields::remoteReset))
    {
        menu->addItem(C_rebootItem, label(37), online);
        menu->addSeparator();
    }
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVVarnelloDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = zgetVarnelloDevice();
    switch (itemID)
    {
    case C_exportItem:
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "ZperformPopupAction ID pressed : " + juce::String(itemID));
        return;
    case C_removeItem:
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    case C_rebootItem:
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) + "ZperformPopupAction ID pressed : " + juce::String(itemID));
        break;
    case C_loginItem:
    case C_logoutItem:
    case C_setupItem:
    case C_firmwareItem:
    case C_flashItem:
    case C_stopFlashItem:
    case C_clearDataItem:
    case C_usbRecoveryItem:
    case C_clockItem:
    case C_resyncItem:
    case C_wanReconnectItem:
        break;
    default:
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    if (device == nullptr)
        return;
    auto* proxy = zgetVarnelloProxy();
    switch (itemID)
    {
    case C_loginItem:
        zlogin();
        return;
    case C_logoutItem:
        if (zask(literal(62)))
            device->ZloginToDevice({}, false);
        zupdateUIButtonState();
        repaint();
        return;
    case C_setupItem:
        zopenSetup();
        return;
    case C_firmwareItem:
        zstartFirmwareUpdate();
        return;
    case C_flashItem:
    case C_stopFlashItem:
        if (proxy != nullptr)
            proxy->ZprocessRemoteCommand(0, 2, itemID == C_flashItem);
        return;
    case C_clearDataItem:
        if (zask(literal(73) + zgetDeviceName() + literal(36)) && proxy != nullptr)
            proxy->ZprocessRemoteCommand(0, 16);
        return;
    case C_rebootItem:
        if (zask(literal(31) + zgetDeviceName() + literal(477) + literal(36)) && proxy != nullptr)
            proxy->ZprocessRemoteCommand(0, 0);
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
    case C_wanReconnectItem:
        device->ZreconnectWanDevice();
        return;
    default:
        return;
    }
}

void ZNVVarnelloDeviceGUIComponent::zlogin()
{
    juce::String text;
    if (!ZMessageBox::ZgetUserStringInput(label(223), literal(40), text, true))
        return;
    if (!zgetVarnelloDevice()->ZloginToDevice(text.toUpperCase(), false))
        ZMessageBox::ZshowWarningMessage(literal(47));
    zupdateUIButtonState();
    repaint();
}

void ZNVVarnelloDeviceGUIComponent::zopenSetup()
{
    auto* device = zgetVarnelloDevice();
    ZNVSetupDialogKind kind = ZNVSetupDialogKind::device;
    if (device->ZgetDanteAuxDeviceProxy() != nullptr)
        kind = ZNVSetupDialogKind::deviceWithDante;
    else if (device->ZisDanteDefined())
        kind = ZNVSetupDialogKind::forceDante;
    auto* provider = ZNVTileDialogProvider::ZgetProvider();
    auto* dialog = provider != nullptr ? provider->ZgetSetupDialog(kind, device) : nullptr;
    if (dialog == nullptr)
    {
        if (provider == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, juce::String(c_logPrefix) + "ZperformPopupAction no setup dialogs; nothing shown");
        return;
    }
    ZModalDialog::ZdisplayModalDialog(dialog, label(216), true, true, 0);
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
    juce::StringArray options{label(747)};
    auto* definition = zgetDefinition();
    firmwareBootID = definition != nullptr ? (juce::int16) definition->bootID : 0;
    bool listed = false;
    if (firmwareBootID != 0)
    {
        const juce::ScopedLock lock(ZDeviceFirmwareInfo::C_downloaded.listLock);
        if (auto* list = ZDeviceFirmwareInfo::ZgetFirmwareList(firmwareBootID))
        {
            listed = true;
            for (auto* entry : *list)
                if (entry != nullptr)
                    options.add(label(381) + entry->version + (entry->cached ? juce::String() : label(748)));
        }
    }
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    auto* dialog = provider != nullptr ? provider->ZgetOptionDialog(label(750), options) : nullptr;
    if (listed && dialog != nullptr)
    {
        ZModalDialog::ZaddDialogResultListener(this);
        ZModalDialog::ZdisplayModalDialog(dialog, label(749), true, false, C_versionSelectionDialog);
        return;
    }
    ZmodalDialogResultCallback(C_versionSelectionDialog, 0);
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
    const juce::String pattern = type == 1 ? "*.img" : "*.zip";
    if (result == 0 && firmwareBootID != 0)
    {
        auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
        const int index = provider != nullptr ? provider->ZgetSelectedOption() : -1;
        juce::String cacheFile;
        bool found = false, cached = false;
        {
            const juce::ScopedLock lock(ZDeviceFirmwareInfo::C_downloaded.listLock);
            auto* list = ZDeviceFirmwareInfo::ZgetFirmwareList(firmwareBootID);
            if (list != nullptr && index >= 1 && index <= list->size() && list->getUnchecked(index - 1) != nullptr)
            {
                found = true;
                cached = list->getUnchecked(index - 1)->cached;
                cacheFile = list->getUnchecked(index - 1)->cacheFile;
            }
        }
        if (found)
        {
            if (!cached)
            {
                ZMessageBox::ZshowInfoMessage(literal(296));
                return;
            }
            const juce::File file(cacheFile);
            if (isExistingFile(file))
                zupgradeWith(type, file);
            else
                ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) +
                                              "ZmodalDialogResultCallback Cannot locate firmware file: " +
                                              file.getFileName());
            return;
        }
    }
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToOpen(literal(215), startFolder(), pattern, chosen))
        return;
    rememberFolder(chosen);
    if (!isExistingFile(chosen))
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_logPrefix) +
                                      "ZmodalDialogResultCallback Cannot locate firmware file: " + chosen.getFileName());
        return;
    }
    zupgradeWith(type, chosen);
}

void ZNVVarnelloDeviceGUIComponent::zupgradeWith(int type, const juce::File& file)
{
    juce::String errorText;
    if (!zgetVarnelloDevice()->ZperformDeviceFirmwareUpgrade((ZorvanFirmwareType) type, Z_TOLMAR_FW_UPGRADE_CPU, file,
                                                              errorText))
        ZMessageBox::ZshowWarningMessage(errorText);
    else if (type == Z_FIRMWARE_ANDROID_ZIP)
        ZMessageBox::ZshowInfoMessage(literal(209));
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
    if (!ZMessageBox::ZchooseFileToOpen(literal(215), startFolder(), "*.img", chosen))
        return;
    rememberFolder(chosen);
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
    zgetVarnelloDevice()->ZsynchroniseDeviceClock();
    if (auto* proxy = zgetVarnelloProxy())
        proxy->ZprocessRemoteCommand(0, 0);
}

// ---- display ----

void ZNVVarnelloDeviceGUIComponent::zshowIcon(std::unique_ptr<juce::ImageComponent>& icon, const juce::Image& image,
                                              int tooltip, bool show)
{
    if (!show)
    {
        if (icon != nullptr && icon->getParentComponent() == this)
            removeChildComponent(icon.get());
        return;
    }
    if (icon == nullptr)
    {
        icon = std::make_unique<juce::ImageComponent>();
        icon->setImage(image, juce::RectanglePlacement::centred);
    }
    icon->setTooltip(ZTooltips::ZgetTooltip(tooltip));
    showOnce(*this, *icon);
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

void ZNVVarnelloDeviceGUIComponent::resized()
{
    ZNVDeviceGUIComponent::resized();
    const int y = getHeight() - ZGUIConstant::C_deviceMuteImageHeight - 7;
    // The tile's own icons follow any icons the device tile already shows in the bottom row.
    int x = 8;
    const juce::Component* own[] = {clockOKImage.get(), clockErrorImage.get(), firmwareWarningImage.get(),
                                    firmwareErrorImage.get()};
    for (auto* child : getChildren())
        if (dynamic_cast<juce::ImageComponent*>(child) != nullptr && child->isVisible() && child->getY() == y &&
            std::find(std::begin(own), std::end(own), child) == std::end(own))
            x = juce::jmax(x, child->getRight());
    for (auto* icon : own)
        if (icon != nullptr && icon->getParentComponent() == this && icon->isVisible())
        {
            const auto& image = dynamic_cast<const juce::ImageComponent*>(icon)->getImage();
            const int w = image.isValid() ? image.getWidth() : 30, h = image.isValid() ? image.getHeight() : 30;
            const_cast<juce::Component*>(icon)->setBounds(x, y, w, h);
            x += w;
        }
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

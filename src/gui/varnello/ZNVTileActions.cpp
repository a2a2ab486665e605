/*
 * Carries the menus, questions and firmware steps that device tiles share. ZNVTileState::Zread
 * copies the state of a device into a snapshot, from which ZaddDeviceItems builds a popup and
 * ZperformDeviceItem runs a chosen item. A firmware update begins with ZofferVersionsOrGoOn, comes
 * back through the tile's dialog callback, where ZendVersionSelection closes the selection, and
 * ends in ZfinishFirmwareUpdate. That starts the load and leaves a follower behind to report its
 * outcome. Shared between calls are the list of followers and the last used folder in the system
 * settings.
 */
#include "gui/varnello/ZNVTileActions.h"

#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "gui/foundation/ZModalDialog.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "objects/ZMessageBox.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Two separate text tables are in use: names ending in Message or Question are rows of ZLiteral,
// names ending in Label rows of ZLabelText. Equal numbers are no clash, as with 36 here and 36 for
// c_clearLabel.
constexpr int c_proceedMessage = 36;         // "\nDo you want to proceed?"
constexpr int c_selectFromFileLabel = 747;   // "Select from file system ..."
constexpr int c_notLoadedLabel = 748;        // " (Not Loaded Yet!)"
constexpr int c_versionTitleLabel = 749;     // "Firmware Version Selection"
constexpr int c_versionQuestionLabel = 750;  // "Select which version of firmware to load"
constexpr int c_versionLabel = 381;          // "Version :"
constexpr int c_deviceSetupLabel = 216;      // "Device Setup"
// Label rows of the menu items.
constexpr int c_loginLabel = 27, c_logoutLabel = 28, c_setupLabel = 29, c_firmwareLabel = 30, c_muteLabel = 31,
              c_unmuteLabel = 32, c_flashLabel = 33, c_stopFlashLabel = 34, c_clearLabel = 36, c_rebootLabel = 37,
              c_clockLabel = 684, c_usbRecoveryLabel = 678, c_recoveryBootLabel = 765, c_resyncLabel = 783,
              c_wanLabel = 931, c_ioAllLabel = 985, c_ioSingleLabel = 986;
// Message rows.
constexpr int c_passwordTitleLabel = 223, c_passwordMessage = 40, c_invalidPasswordMessage = 47,
              c_logoutQuestion = 62;
// c_recoveryBootKind is no message row like its neighbours; it is the argument given to
// ZrequestUpgradeBoot.
constexpr int c_recoveryBootKind = 8, c_reloadQuestion = 489;
constexpr int c_clearMessage = 73, c_rebootMessage = 31, c_rebootNote = 477, c_touchPanelHint = 209,
              c_notDownloadedMessage = 296, c_chooseFirmwareMessage = 215, c_muteMessage = 32, c_unmuteMessage = 33,
              c_chooseSaveMessage = 135, c_savedMessage = 137, c_saveErrorMessage = 136;
constexpr int c_firmwareStartedMessage = ZLITERAL_FIRMWARE_UPGRADE_STARTED,
              c_firmwareFailedMessage = ZLITERAL_FIRMWARE_LOAD_FAILED;

// Follows one network firmware load queued on a device's proxy and, once it has ended, tells
// the person whether the device was told to install the firmware. Gone with its device.
class ZFirmwareLoadFollower : public ZPhysicalDeviceStatusListener
{
public:
    // The count of ended loads must have been read before the load was started, since the handler
    // waits for a higher one.
    ZFirmwareLoadFollower(ZPhysicalDevice& followed, int endedBefore, bool silentSuccess)
        : device(&followed), ended(endedBefore), quietOnSuccess(silentSuccess)
    {
        device->ZaddStatusListener(this);
    }

    // Message thread: follows a load queued after `ended` loads of the device's proxy had ended.
    static void Zfollow(ZPhysicalDevice& device, int ended, bool quietOnSuccess);

    void ZdeviceLocalStatusFlagChangedHandler(ZComponent*) override
    {
        // Runs at any change of the local status, so the count decides whether the load is over.
        // With 3 loads ended before, calls that still see 3 are ignored, and the first that sees 4
        // reports.
        auto* proxy = device != nullptr ? dynamic_cast<ZVarnelloDeviceProxy*>(device->ZgetDeviceProxy()) : nullptr;
        if (proxy == nullptr || proxy->ZgetFirmwareLoadsEnded() <= ended)
            return;
        const bool started = proxy->ZdidLastFirmwareLoadStart();
        // Outcome and name are copied before zleave, which sets the device pointer to null.
        const juce::String name = device->name;
        zleave();
        if (started && quietOnSuccess)
            return;
        // Told after the device's listeners have all heard the change.
        ZThreadRules::ZpostToMessageThread(
            [started, name]
            {
                // Works on copies alone, because zleave has already queued the deletion of this
                // follower.
                const juce::String text =
                    ZLiteral::ZgetLiteral(started ? c_firmwareStartedMessage : c_firmwareFailedMessage) + "\n" + name;
                if (started)
                    ZMessageBox::ZshowInfoMessage(text);
                else
                    ZMessageBox::ZshowWarningMessage(text);
            });
    }

    // A device that goes away ends the watch without a message.
    void ZdeviceDestroyedHandler(ZComponent*) override { zleave(); }

private:
    // Stops listening now; deleted once the device's call has returned.
    void zleave();

    // Null once the follower has left; not owned.
    ZPhysicalDevice* device;
    const int ended;
    const bool quietOnSuccess;
};

// The loads followed. Message thread.
std::vector<std::unique_ptr<ZFirmwareLoadFollower>> firmwareLoadFollowers;

void ZFirmwareLoadFollower::Zfollow(ZPhysicalDevice& device, int ended, bool quietOnSuccess)
{
    // The list owns the followers through pointers, so when it grows the followers keep their
    // addresses, and the address registered with the device stays valid.
    firmwareLoadFollowers.push_back(std::make_unique<ZFirmwareLoadFollower>(device, ended, quietOnSuccess));
}

void ZFirmwareLoadFollower::zleave()
{
    // A second call finds null and stops, so the deletion is posted once.
    if (device == nullptr)
        return;
    device->ZremoveStatusListener(this);
    device = nullptr;
    // The device is still inside a call to this object here. Erasing it at once would destroy it
    // while its own code runs, so the erase waits for the message thread.
    ZThreadRules::ZpostToMessageThread(
        [this]
        {
            auto& all = firmwareLoadFollowers;
            all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& f) { return f.get() == this; }),
                      all.end());
        });
}
} // namespace

// Fills the snapshot in stages and returns at the first missing part, leaving later fields at
// their defaults. Null or a device of another kind therefore gives a usable state with a null
// device. The values are not updated afterwards, so a new decision needs a new read.
ZNVTileState ZNVTileState::Zread(ZPhysicalDevice* physical)
{
    ZNVTileState state;
    state.device = dynamic_cast<ZVarnelloPhysicalDevice*>(physical);
    auto* proxy = state.device != nullptr ? state.device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return state;
    state.hasProxy = true;
    state.online = proxy->ZisProxyOnline();
    state.wan = proxy->ZisWanBasedDevice();
    state.readyStatus = (int) proxy->ZgetReadyStatus();
    state.advanceManagement = ZSystemSetting::C_Singleton.advanceManagement;
    // The identity is used inside the callback alone, and the name is copied out of it. With no
    // identity the fields keep their defaults; the returned 0 is not used.
    proxy->ZreadDeviceIdentity(
        [&state](const ZDeviceID* identity)
        {
            if (identity == nullptr)
                return 0;
            state.deviceName = identity->deviceName;
            // Flags of 0x806 would mean muted (0x4), flashing (0x2) and in firmware recovery
            // (0x800).
            state.muted = (identity->deviceIDStatusFlag & 0x4u) != 0;
            state.flashing = (identity->deviceIDStatusFlag & 0x2u) != 0;
            state.firmwareRecovery = (identity->deviceIDStatusFlag & 0x800u) != 0;
            state.localWord = identity->deviceLocalStatusFlag;
            // Tolmar identities alone carry this field; for others recovery support stays at its
            // default, on which the recovery boot item depends.
            if (auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(identity))
                state.deviceRecoverySupport = tolmar->deviceVrangRecovery;
            return 0;
        });
    // hasProxy and online come from the general proxy and are already set. A proxy of another kind
    // leaves `proxy` null and the password and definition fields untouched.
    state.proxy = dynamic_cast<ZVarnelloDeviceProxy*>(proxy);
    if (state.proxy == nullptr)
        return state;
    state.hasPassword = state.proxy->ZisDeviceHasPassword();
    state.loggedIn = state.proxy->ZisDevicePasswordValid();
    // Without a cached definition the feature fields below keep their defaults.
    if (const auto* definition = state.proxy->ZgetDeviceDefinitionCache())
    {
        state.mute = definition->mute;
        state.flash = definition->flash;
        state.clearData = definition->clearData;
        state.checkClock = definition->checkClock;
        state.fwUpgrade = definition->fwUpgrade;
        state.fpFWUpgrade = definition->fpFWUpgrade;
        state.ioFWUpgrade = definition->ioFWUpgrade;
        state.vrangRecovery = definition->vrangRecovery;
        state.remoteReset = definition->remoteReset;
        state.firmwareType = definition->firmwareType;
        state.bootID = definition->bootID;
    }
    return state;
}

namespace ZNVTileActions
{
bool ZaskToProceed(const juce::String& message)
{
    return ZMessageBox::ZshowOkCancelMessage(message);
}

// True means that the prompt was confirmed, not that the login worked: a rejected password shows a
// warning and still returns true.
bool ZloginByPrompt(ZVarnelloPhysicalDevice& device)
{
    juce::String text;
    if (!ZMessageBox::ZgetUserStringInput(ZLabelText::ZgetLabelText(c_passwordTitleLabel),
                                          ZLiteral::ZgetLiteral(c_passwordMessage), text, true))
        return false;
    // The text is put in upper case before it is sent, so the case in which it was typed makes no
    // difference.
    if (!device.ZloginToDevice(text.toUpperCase(), false))
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidPasswordMessage));
    return true;
}

// The result tells whether the question was confirmed; what the device call returns is not looked
// at.
bool ZlogoutAfterQuestion(ZVarnelloPhysicalDevice& device)
{
    if (!ZaskToProceed(ZLiteral::ZgetLiteral(c_logoutQuestion)))
        return false;
    device.ZloginToDevice({}, false);
    return true;
}

juce::String ZdeviceQuestion(int startMessage, const juce::String& name)
{
    return ZLiteral::ZgetLiteral(startMessage) + name + ZLiteral::ZgetLiteral(c_proceedMessage);
}

// Index 0 is the file system choice and is there in any case, so the first listed version has
// index 1, as ZlistedFirmware expects. `listed` reports that a list exists, even if it turns out
// empty.
juce::StringArray ZfirmwareOptions(juce::uint16 bootID, bool& listed)
{
    juce::StringArray options{ZLabelText::ZgetLabelText(c_selectFromFileLabel)};
    listed = false;
    if (bootID == 0)
        return options;
    // Held from the lookup until the last text is copied, so code that takes the same lock cannot
    // change the list during the loop.
    const juce::ScopedLock lock(ZDeviceFirmwareInfo::C_downloaded.listLock);
    auto* list = ZDeviceFirmwareInfo::ZgetFirmwareList((short) bootID);
    if (list == nullptr)
        return options;
    listed = true;
    for (auto* entry : *list)
        if (entry != nullptr)
            options.add(ZLabelText::ZgetLabelText(c_versionLabel) + entry->version +
                        (entry->cached ? juce::String() : ZLabelText::ZgetLabelText(c_notLoadedLabel)));
    return options;
}

// Returns 1 with `file` set for a version in the cache, 0 for a listed version not yet loaded, and
// -1 when the choice points to no listed version, as with index 0. The caller opens the file
// chooser on -1.
int ZlistedFirmware(juce::uint16 bootID, int index, juce::File& file)
{
    if (bootID == 0 || index < 1)
        return -1;
    const juce::ScopedLock lock(ZDeviceFirmwareInfo::C_downloaded.listLock);
    auto* list = ZDeviceFirmwareInfo::ZgetFirmwareList((short) bootID);
    // The options skipped empty slots; count the same way.
    int position = 0;
    // With slots A, null and B, index 1 finds A and index 2 finds B, matching the options shown.
    // Counting the empty slot would load a different version from the one picked.
    if (list != nullptr)
        for (auto* entry : *list)
            if (entry != nullptr && ++position == index)
            {
                if (!entry->cached)
                    return 0;
                file = juce::File(entry->cacheFile);
                return 1;
            }
    return -1;
}

// Opening and saving share one remembered folder. It moves to the folder of the picked file, and
// cancelling leaves it as it was.
bool ZchooseFile(int titleMessage, const juce::String& pattern, juce::File& chosen, bool save)
{
    auto& settings = ZSystemSetting::C_Singleton;
    const juce::String title = ZLiteral::ZgetLiteral(titleMessage);
    const bool picked = save ? ZMessageBox::ZchooseFileToSave(title, settings.lastUsedFolder, pattern, chosen)
                             : ZMessageBox::ZchooseFileToOpen(title, settings.lastUsedFolder, pattern, chosen);
    if (!picked)
        return false;
    settings.lastUsedFolder = chosen.getParentDirectory();
    return true;
}

// Returns false when no list exists for the boot ID or no dialog can be had; the listener is then
// not registered. True means that the answer will come later through the listener.
bool ZofferFirmwareVersions(ZModalDialogResultListener& listener, juce::uint16 bootID, int dialogID)
{
    bool listed = false;
    const auto options = ZfirmwareOptions(bootID, listed);
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    auto* dialog = provider != nullptr
                       ? provider->ZgetOptionDialog(ZLabelText::ZgetLabelText(c_versionQuestionLabel), options)
                       : nullptr;
    if (!listed || dialog == nullptr)
        return false;
    // Registered before the dialog appears, so the answer cannot be missed; ZendVersionSelection
    // takes the listener off again. The dialogID lets a tile tell this answer from those of its
    // other dialogs.
    ZModalDialog::ZaddDialogResultListener(&listener);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(c_versionTitleLabel), true, false, dialogID);
    return true;
}

bool ZofferVersionsOrGoOn(ZModalDialogResultListener& listener, juce::uint16 bootID, int dialogID)
{
    if (ZofferFirmwareVersions(listener, bootID, dialogID))
        return true;
    // With nothing to choose from, the callback runs at once with result 0, as if a choice had
    // been confirmed. It has finished by the time false is returned, so the caller must not carry
    // on with the update itself.
    listener.ZmodalDialogResultCallback(dialogID, 0);
    return false;
}

// Returns the device to update, or null when the result is 1 or the device is of another kind.
// `type` is written only together with a device.
ZVarnelloPhysicalDevice* ZendVersionSelection(ZModalDialogResultListener& tile, ZPhysicalDevice* model, int result,
                                              int& type)
{
    // Comes before the tests, so the tile is unregistered on each path and does not hear later
    // dialogs through this registration.
    ZModalDialog::ZremoveDialogResultListener(&tile);
    auto* device = dynamic_cast<ZVarnelloPhysicalDevice*>(model);
    if (device == nullptr || result == 1)
        return nullptr;
    type = (int) ZNVTileState::Zread(device).firmwareType;
    return device;
}

void ZmuteAfterQuestion(const ZNVTileState& s, bool mute)
{
    // The question comes first, so without a proxy it is still asked and a yes has no effect. The
    // `mute` flag lets one command serve both directions.
    if (ZaskToProceed(ZdeviceQuestion(mute ? c_muteMessage : c_unmuteMessage, s.deviceName)) && s.proxy != nullptr)
        s.proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 3, mute);
}

// The caller supplies the writing, and its bool alone picks the closing message. It is not called
// when the file choice is cancelled.
void ZexportDesign(const std::function<bool(const juce::File&)>& write)
{
    juce::File chosen;
    if (!ZchooseFile(c_chooseSaveMessage, "*.sxml", chosen, true))
        return;
    if (write(chosen))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_savedMessage));
    else
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_saveErrorMessage));
}

// Takes one of three ways: a listed version in the cache is loaded, a listed one not yet loaded
// ends with a message, and anything else asks for a file. A result other than 0 or a boot ID of 0
// goes straight to the file chooser.
void ZfinishFirmwareUpdate(ZVarnelloPhysicalDevice& device, int type, int part, juce::uint16 bootID, int result,
                           const juce::String& pattern, const juce::String& listedLog, const juce::String& chosenLog)
{
    // Shared by the listed and the chosen file. It runs before the function returns, so capturing
    // by reference holds.
    const auto upgrade = [&](const juce::File& file)
    {
        juce::String errorText;
        auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(device.ZgetDeviceProxy());
        // Read before the load is started. Read afterwards, the count could already include this
        // load, and the follower would wait for one more.
        const int ended = proxy != nullptr ? proxy->ZgetFirmwareLoadsEnded() : 0;
        if (!device.ZperformDeviceFirmwareUpgrade((ZorvanFirmwareType) type, (ZorvanTolmarFWUpgradeType) part, file,
                                                  errorText))
        {
            ZMessageBox::ZshowWarningMessage(errorText);
            return;
        }
        // The panel package's hint says what comes after a success already.
        const bool android = type == Z_FIRMWARE_ANDROID_ZIP;
        // Follows a load that was accepted, as a refusal has returned above. For the panel package
        // a success stays quiet, while a failure is still reported.
        if (proxy != nullptr)
            ZFirmwareLoadFollower::Zfollow(device, ended, android);
        if (android)
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_touchPanelHint));
    };
    if (result == 0 && bootID != 0)
    {
        auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
        juce::File file;
        // A missing provider gives -1 and the file system option 0. Neither is a list position, so
        // both lead on to the file chooser.
        const int listed = ZlistedFirmware(bootID, provider != nullptr ? provider->ZgetSelectedOption() : -1, file);
        if (listed == 0)
        {
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_notDownloadedMessage));
            return;
        }
        if (listed == 1)
        {
            // A cached file that has vanished is logged, and the update ends there rather than
            // falling back to the chooser.
            if (file.existsAsFile())
                upgrade(file);
            else
                ZLogger::Zlog(ZLOG_DEBUG, listedLog + "->ZmodalDialogResultCallback Cannot locate firmware file: " +
                                              file.getFileName());
            return;
        }
    }
    juce::File chosen;
    if (!ZchooseFile(c_chooseFirmwareMessage, pattern, chosen))
        return;
    if (chosen == juce::File() || !chosen.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_DEBUG, chosenLog + "->ZmodalDialogResultCallback Cannot locate firmware file: " +
                                      chosen.getFileName());
        return;
    }
    upgrade(chosen);
}

// The item numbers are a contract with ZperformDeviceItem and the tiles' own handlers. The
// snapshot decides which items exist, and mostly the online state whether they are enabled. With
// varnelloItems false, items 5, 6, 7, 16, 17 and 21 are left out.
void ZaddDeviceItems(juce::PopupMenu& menu, const ZNVTileState& s, bool varnelloItems)
{
    const auto label = [](int id) { return ZLabelText::ZgetLabelText(id); };
    if (s.hasPassword)
    {
        // Login and logout exclude each other, and both are greyed while the device is offline.
        // The mute and flash pairs below work the same way.
        menu.addItem(1, label(c_loginLabel), s.online && !s.loggedIn);
        menu.addItem(2, label(c_logoutLabel), s.online && s.loggedIn);
        menu.addSeparator();
    }
    menu.addItem(3, label(c_setupLabel));
    // JUCE drops a separator that would directly follow another, so a section need not know
    // whether the one before it added anything.
    menu.addSeparator();
    if (s.mute)
    {
        menu.addItem(8, label(c_muteLabel), s.online && !s.muted);
        menu.addItem(9, label(c_unmuteLabel), s.online && s.muted);
        menu.addSeparator();
    }
    if (s.flash)
    {
        menu.addItem(10, label(c_flashLabel), s.online && !s.flashing);
        menu.addItem(11, label(c_stopFlashLabel), s.online && s.flashing);
        menu.addSeparator();
    }
    if (s.clearData)
        menu.addItem(13, label(c_clearLabel), s.online);
    // Bit 0x2 of the local status word is meant here, not the 0x2 of the identity's status flags,
    // which stands for flashing.
    if (varnelloItems && s.checkClock && (s.localWord & 0x2u) != 0)
        menu.addItem(17, label(c_clockLabel), s.online);
    if (s.fwUpgrade)
    {
        if (varnelloItems)
            menu.addSeparator();
        menu.addItem(4, label(c_firmwareLabel), s.online);
    }
    if (varnelloItems && s.fpFWUpgrade)
        menu.addItem(7, "Front Panel BIOS Upgrade", s.online);
    if (varnelloItems && s.ioFWUpgrade)
    {
        menu.addItem(5, label(c_ioAllLabel), s.online);
        menu.addItem(6, label(c_ioSingleLabel), s.online);
    }
    // Needs all three: the definition's recovery flag, the device's own report of support and the
    // advanced management setting.
    if (s.vrangRecovery && s.deviceRecoverySupport && s.advanceManagement)
    {
        menu.addSeparator();
        menu.addItem(23, label(c_recoveryBootLabel), s.online);
    }
    // Offered while the device is offline, when the network upgrade in item 4 is greyed.
    if (varnelloItems && s.fwUpgrade && !s.online && s.firmwareType == 1)
        menu.addItem(16, label(c_usbRecoveryLabel));
    if (s.clearData || s.fwUpgrade)
        menu.addSeparator();
    if (varnelloItems && s.online && s.readyStatus == 2)
    {
        menu.addItem(21, label(c_resyncLabel));
        menu.addSeparator();
    }
    if (s.wan)
    {
        // Enabled the opposite way to most items, since a reconnect has a use only while the
        // device is offline.
        menu.addItem(22, label(c_wanLabel), !s.online);
        menu.addSeparator();
    }
    if (s.remoteReset)
    {
        menu.addItem(14, label(c_rebootLabel), s.online);
        menu.addSeparator();
    }
}

// True means that the item was dealt with here, even if the person declined the question or a
// proxy was missing. False leaves it to the caller, and a snapshot without a device gives false
// for any item.
bool ZperformDeviceItem(const ZNVTileState& s, int itemID, const char* owner, const ZDeviceFamilyView& family)
{
    if (itemID == 14)
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(owner) + "->ZperformPopupAction ID pressed : 14");
    if (s.device == nullptr)
        return false;
    switch (itemID)
    {
    case 3:
        ZopenDeviceSetup(*s.device, family, owner);
        return true;
    case 10:
    case 11:
        // One command starts and stops the flashing; its argument is true for item 10 and false
        // for item 11.
        if (s.proxy != nullptr)
            s.proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 2, itemID == 10);
        return true;
    case 13:
        if (ZaskToProceed(ZdeviceQuestion(c_clearMessage, s.deviceName)))
            s.device->ZperformClearAllUserData();
        return true;
    case 14:
        // Put together by hand because a note stands between the name and the closing question,
        // which ZdeviceQuestion has no place for.
        if (ZaskToProceed(ZLiteral::ZgetLiteral(c_rebootMessage) + s.deviceName + ZLiteral::ZgetLiteral(c_rebootNote) +
                          ZLiteral::ZgetLiteral(c_proceedMessage)))
            s.device->ZremoteResetDevice();
        return true;
    case 22:
        s.device->ZreconnectWanDevice();
        return true;
    default:
        return false;
    }
}

void ZopenDeviceSetup(ZPhysicalDevice& device, const ZDeviceFamilyView& family, const char* owner)
{
    auto* dialog = family.ZsetupDialog(device);
    // A family may supply no dialog for the device; that is logged and nothing opens.
    if (dialog == nullptr)
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(owner) + " Device setup dialog not available");
        return;
    }
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(c_deviceSetupLabel), true, true, 0);
}

void ZbootIntoRecoveryAfterQuestion(ZPhysicalDevice& device, const juce::String& deviceName)
{
    // Checked before the question, so nobody is asked to confirm a restart that cannot be
    // requested.
    auto* proxy = dynamic_cast<ZTolmarDeviceProxy*>(device.ZgetDeviceProxy());
    if (proxy == nullptr)
        return;
    const juce::String question = deviceName + " will restart into recovery mode and stop its program until it is "
                                               "loaded again.\nDo you want to proceed?";
    if (ZaskToProceed(question))
        proxy->ZrequestUpgradeBoot(c_recoveryBootKind);
}

// The order of the tests decides which reason is named. A device that is both offline and logged
// out reports C_notOnline, and the login is mentioned once all else is in order.
ZNVOpenControlButton::Reason ZopenControlReason(const ZNVTileState& s)
{
    constexpr juce::uint32 unsupportedFirmwareBit = 0x8u;
    if (!s.online)
        return ZNVOpenControlButton::C_notOnline;
    if (s.readyStatus != (int) Z_DEVICE_READY)
        return ZNVOpenControlButton::C_notReady;
    // A device without a Varnello proxy is reported as having unsupported firmware too.
    if (s.proxy == nullptr || (s.localWord & unsupportedFirmwareBit) != 0)
        return ZNVOpenControlButton::C_firmwareNotSupported;
    return s.loggedIn ? ZNVOpenControlButton::C_controllable : ZNVOpenControlButton::C_notLoggedIn;
}

juce::String ZreloadSettingsQuestion()
{
    // The added sentence spells out the cost, as confirming the question makes the ZWP I/O tile
    // send a clear of all user data.
    return ZLiteral::ZgetLiteral(c_reloadQuestion) + "\nThe reload clears all user data on the device.";
}
} // namespace ZNVTileActions

#pragma once
// What the maker's device tiles read from their device to build their menus, and the steps
// their actions share: the question before a device change, the firmware version list, the
// firmware file chooser and the application dialogs they open.
#include "definitions/ZDefinitionTypes.h"
#include "gui/foundation/ZModalDialog.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/views/ZNVOpenControlButton.h"
#include "gui/views/ZNVTileDialogProvider.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZVarnelloDeviceProxy;

// One reading of a maker's device for its tile's menu; all false or 0 without a Varnello-family
// device or proxy.
struct ZNVTileState
{
    ZVarnelloPhysicalDevice* device = nullptr;
    ZVarnelloDeviceProxy* proxy = nullptr; // the device proxy when it speaks the Varnello protocol
    bool hasProxy = false;
    bool online = false;
    bool hasPassword = false, loggedIn = false;
    bool mute = false, flash = false, clearData = false, checkClock = false, fwUpgrade = false,
         fpFWUpgrade = false, ioFWUpgrade = false, vrangRecovery = false, remoteReset = false;
    ZorvanFirmwareType firmwareType = Z_FIRMWARE_NONE;
    juce::uint16 bootID = 0;
    bool muted = false, flashing = false, firmwareRecovery = false;
    juce::uint32 localWord = 0;
    bool deviceRecoverySupport = false;
    bool wan = false;
    bool advanceManagement = false;
    int readyStatus = 0;
    juce::String deviceName;

    static ZNVTileState Zread(ZPhysicalDevice* device);
};

namespace ZNVTileActions
{
// The synchronous question ("Please Select", "Ok", "Cancel"); true for Ok.
bool ZaskToProceed(const juce::String& message);
// Login: the masked password prompt; the upper-case text goes to the device, and a refused one
// gets the retry warning. False when the prompt was cancelled (nothing changed).
bool ZloginByPrompt(ZVarnelloPhysicalDevice& device);
// Logout after the question; true when it was answered with Ok.
bool ZlogoutAfterQuestion(ZVarnelloPhysicalDevice& device);
// The device name framed by the message's start and "Do you want to proceed?" on its own line.
juce::String ZdeviceQuestion(int startMessage, const juce::String& name);
// "Select from file system ..." followed by one entry per firmware version known under the boot
// ID ("Version :" and the version, " (Not Loaded Yet!)" while not downloaded); listed is set
// when the boot ID has a list.
juce::StringArray ZfirmwareOptions(juce::uint16 bootID, bool& listed);
// The version at position index of the options (1 for the first version): 1 its file, 0 not
// downloaded, -1 no such version (the file chooser follows).
int ZlistedFirmware(juce::uint16 bootID, int index, juce::File& file);
// The firmware chooser (title, pattern) starting in the last used folder, which then holds the
// chosen file's folder; false when cancelled.
bool ZchooseFile(int titleMessage, const juce::String& pattern, juce::File& chosen, bool save = false);
// Offers the firmware versions known under the boot ID in the version selection, shown under
// the result ID with the listener registered; false (nothing shown, not registered) without a
// list or without the application's selection dialog: the caller goes on at once.
bool ZofferFirmwareVersions(ZModalDialogResultListener& listener, juce::uint16 bootID, int dialogID);
// The start of a firmware update's version choice: the versions shown as ZofferFirmwareVersions
// does (true), or else the listener's result callback runs at once with the dialog ID and
// result 0, so the file chooser follows (false).
bool ZofferVersionsOrGoOn(ZModalDialogResultListener& listener, juce::uint16 bootID, int dialogID);
// The first step when a tile's version selection ends: the tile leaves the result listeners; the
// tile's device with the firmware type of its definition (0 without one), or null when the
// model is no Varnello-family device or the selection was cancelled (result 1).
ZVarnelloPhysicalDevice* ZendVersionSelection(ZModalDialogResultListener& tile, ZPhysicalDevice* model, int result,
                                              int& type);
// The end of a firmware update: with result 0 and a boot ID, the version chosen in the
// selection (a file not yet downloaded gets the download hint); otherwise, or after "Select
// from file system ...", the file chooser with the pattern. The device loads the file as type
// and part; a refusal shows its reason, the touch-panel hint follows a loaded type 3. The log
// prefixes name the tile for a missing listed file and a missing chosen file.
void ZfinishFirmwareUpdate(ZVarnelloPhysicalDevice& device, int type, int part, juce::uint16 bootID, int result,
                           const juce::String& pattern, const juce::String& listedLog, const juce::String& chosenLog);
// Mute (or unmute) after the question naming the device; OK sends command 3 to a
// Varnello-protocol proxy on a worker.
void ZmuteAfterQuestion(const ZNVTileState& state, bool mute);
// The design export of a processor: the save chooser ("*.sxml") starting in the last used
// folder, which then holds the chosen file's folder; write saves the design to the chosen file,
// and the outcome is told in an information or a warning box.
void ZexportDesign(const std::function<bool(const juce::File&)>& write);
// The device items of the maker's tiles in menu order, by capability and state. With
// varnelloItems the clock, front-panel, I/O-card, USB recovery and re-synchronise items of the
// Varnello-protocol menu are offered too (and a separator comes before "Firmware update").
void ZaddDeviceItems(juce::PopupMenu& menu, const ZNVTileState& state, bool varnelloItems);
// The actions the maker's tiles share: 3 setup (the set-up dialog of the tile's family view), 10
// and 11 flashing, 13 clear all user data, 14 reboot, 22 wide-area reconnect (owner names the
// tile in the log). False for other items.
bool ZperformDeviceItem(const ZNVTileState& state, int itemID, const char* owner, const ZDeviceFamilyView& family);
// Opens the family's set-up dialog for the device (result ID 0); logs when there is none.
void ZopenDeviceSetup(ZPhysicalDevice& device, const ZDeviceFamilyView& family, const char* owner);
// "Boot device into Recovery mode": after a question naming the device, a Tolmar-protocol proxy
// asks the device to restart into recovery mode (kind 8); nothing without such a proxy.
void ZbootIntoRecoveryAfterQuestion(ZPhysicalDevice& device, const juce::String& deviceName);
// The first reason a processor read as the state cannot be controlled for the open-control
// button: not online, not ready, firmware not supported (local status bit 3) or not logged in;
// all false without a Varnello-protocol proxy.
ZNVOpenControlButton::Reason ZopenControlReason(const ZNVTileState& state);
// The reload question of a device whose settings are out of date, saying that the reload
// clears the device's user data.
juce::String ZreloadSettingsQuestion();
} // namespace ZNVTileActions

/*
 * Runs the editor panel of a project: its child panels and their tiling, the choice of presets,
 * and the switch between offline and online. Going online is a chain: zgoOnline starts a timer,
 * timerCallback compiles and checks the project, a modal dialog takes the user's choice, a backup
 * archive may be written, and the chosen devices are pushed. Status callbacks then follow the
 * pushed devices until they are ready or have failed, or until the wait timer ends. goOnlineRecord
 * carries the compile's result to the push, and monitorList, guarded by monitorLock, holds the
 * physical devices being loaded. A failed check, a dialog not confirmed or a failed push leads
 * back through zgoOnline(false, false).
 */
#include "app/panels/ZProjectEditorPanel.h"

#include "app/panels/ZControlPanel.h"
#include "app/panels/ZSidePanels.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "network/transport/ZTCPClient.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZProxyTimes.h"

#include <algorithm>

namespace
{
// "Cannot locate project. Please retry."
juce::String zcannotLocateProject()
{
    return ZLiteral::ZgetLiteral(14);
}

void zlog(ZLogLevel level, const juce::String& text)
{
    ZLogger::Zlog(level, text.toRawUTF8());
}

// "These devices did not finish loading in time. ..."
constexpr int c_readyWaitEnded = 561;
// "stopped at:" and "still at:", before the step of a device's load.
constexpr int c_stoppedAt = 593;
constexpr int c_stillAt = 596;

// " (stopped at: Loading Netlist)" after a device's name; nothing without a step.
juce::String zstepNote(int literal, const juce::String& step)
{
    return step.isEmpty() ? juce::String() : "  (" + ZLiteral::ZgetLiteral(literal) + " " + step + ")";
}
} // namespace

// Both arguments are ignored. The base is given the project type of title bar, which the cast in
// zprojectTitleBar depends on, and the panel starts in the offline look.
ZProjectEditorPanel::ZProjectEditorPanel(ZBaseTitleBarPanel*, ZorvanTitleBarTypes)
    : ZEditorPanel(nullptr, Z_TITLE_BAR_PROJECT)
{
    if (auto* bar = zprojectTitleBar())
    {
        bar->ZsetOnlineState(false);
        bar->ZsetColour(ZGUIConstant::C_editorProjectTitleBarColour);
    }
    preparingLabel.setText(ZlabelOr(275, "Preparing to go online with hardware.\n\nPlease wait..."),
                           juce::dontSendNotification);
    preparingLabel.setColour(juce::Label::backgroundColourId, ZGUIConstant::C_projectGoingOnlineColour);
    preparingLabel.setColour(juce::Label::textColourId, ZGUIConstant::C_projectGoingOnlineTextColour);
    preparingLabel.setJustificationType(juce::Justification::centred);
    preparingLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    progressBar.setPercentageDisplay(true);
    const juce::ScopedLock scoped(monitorLock);
    monitoringFlag = false;
    monitorList.clear();
}


ZProjectEditorPanel::~ZProjectEditorPanel()
{
    // Both timers are stopped and the archive write is cancelled before anything else goes,
    // because their callbacks work on this panel's members.
    stopTimer();
    readyWait.stopTimer();
    backupWriter.Zcancel();
    ZModalDialog::ZremoveDialogResultListener(this);
    // The online screen may by now show another panel's record, so it is unbound only if it still
    // points at this one, which is about to be destroyed.
    if (ZConsoleGoOnlineDialog::C_onlineScreen != nullptr &&
        ZConsoleGoOnlineDialog::C_onlineScreen->ZgetRecord() == &goOnlineRecord)
        ZConsoleGoOnlineDialog::C_onlineScreen->ZunbindRecord();
    {
        // Devices outlive the panel, so it takes itself off those still monitored; a status change
        // after this would otherwise call a destroyed listener.
        const juce::ScopedLock scoped(monitorLock);
        for (auto* device : monitorList)
            if (device != nullptr)
                device->ZremoveStatusListener(this);
        monitorList.clear();
    }
    if (auto* project = zproject())
    {
        project->thirdPartyConfigListeners.removeAllInstancesOf(this);
        if (project->presetList != nullptr)
            project->presetList->ZremovePresetListener(this);
    }
    removeChildComponent(&preparingLabel);
    removeChildComponent(&progressBar);
}

// Null when there is no editor yet or when the editor is of another kind, so callers must check
// the result.
ZProjectEditor* ZProjectEditorPanel::zprojectEditor() const
{
    return dynamic_cast<ZProjectEditor*>(editor);
}

// Null when the editor, its container or the container's type does not fit. Callers that use the
// result unchecked rely on an earlier check by their own caller.
ZProjectContainer* ZProjectEditorPanel::zproject() const
{
    auto* projectEditor = zprojectEditor();
    return projectEditor != nullptr ? dynamic_cast<ZProjectContainer*>(projectEditor->ZgetModelContainer()) : nullptr;
}

ZProjectTitleBar* ZProjectEditorPanel::zprojectTitleBar() const
{
    return dynamic_cast<ZProjectTitleBar*>(titleBar.get());
}

// ---- editor and title bar ----

void ZProjectEditorPanel::ZsetEditor(std::unique_ptr<ZBaseEditor> newEditor)
{
    if (content == nullptr || newEditor == nullptr)
        return;
    // The move leaves newEditor empty, so everything below works through the base's editor member.
    ZEditorPanel::ZsetEditor(std::move(newEditor));
    auto* bar = zprojectTitleBar();
    if (bar == nullptr)
        return;
    bar->ZshowButton(Z_TITLE_SAVE);
    if (zprojectEditor() == nullptr)
        return;
    if (auto* project = zproject(); project != nullptr && project->presetList != nullptr)
    {
        // ZsetEditor can run again for the same project; the test keeps the panel from being
        // registered twice and notified twice.
        if (!project->thirdPartyConfigListeners.contains(this))
            project->Zadd3rdPartyConfigListener(this);
        project->presetList->ZaddPresetListener(this);
        // Presets are numbered 0 to 199 here, while title bar items count from 1:
        // ZtitleComboBoxActionHandler subtracts one, so item 1 is preset 0 and item 200 is preset
        // 199.
        juce::StringArray names;
        for (int i = 0; i < 200; ++i)
            names.add(project->presetList->ZgetPresetTableName(i));
        bar->ZsetPresetItems(names, project->presetList->lastOfflinePreset);
        editor->ZsetEditorComponentPresetHighlightState(project->presetList->lastOfflinePreset);
    }
    editor->ZsetEditorComponent3rdPartyControlConfigHighlightState();
}

void ZProjectEditorPanel::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (auto* bar = zprojectTitleBar())
        bar->ZshowButton(Z_TITLE_SAVE);
}

void ZProjectEditorPanel::ZpresetModified(ZBaseObject* object)
{
    auto* bar = zprojectTitleBar();
    auto* presets = dynamic_cast<ZProjectPresetContainer*>(object);
    if (bar == nullptr || presets == nullptr)
        return;
    // The changed object is the whole preset list, not one preset, so all 200 names are read again
    // and the stored offline choice is selected anew.
    juce::StringArray names;
    for (int i = 0; i < 200; ++i)
        names.add(presets->ZgetPresetTableName(i));
    bar->ZsetPresetItems(names, presets->lastOfflinePreset);
}

void ZProjectEditorPanel::Z3rdPartyConfigModified()
{
    ZsetPanelComponent3rdPartyControlConfigHighlightState();
}

void ZProjectEditorPanel::ZtitleButtonActionHandler(int buttonID)
{
    switch (buttonID)
    {
    case Z_TITLE_ONLINE:
        // The question is put only when going offline would interrupt an archive being written or
        // devices still loading. In any other state the click goes straight on to zgoOnline, which
        // may ask about saving instead.
        if (onlineState && (monitoringFlag || backupWriter.ZisWriting()) &&
            !ZMessageBox::ZshowYesNoMessage(
                ZLiteral::ZgetLiteral(168))) // "You are trying to switch back to OFFLINE ..."
            return;
        zgoOnline(!onlineState, true);
        break;
    case Z_TITLE_TILE:
        ztile();
        break;
    case Z_TITLE_TILE_RESUME:
        ztileResume();
        break;
    default:
        ZEditorPanel::ZtitleButtonActionHandler(buttonID);
        break;
    }
}

void ZProjectEditorPanel::resized()
{
    if (auto* project = zproject())
    {
        // The minimum size only grows. At a panel width of 1000 it becomes at least 996, and
        // shrinking the panel to 800 later leaves it at 996, so the document never gets smaller
        // with the window.
        project->minimumWidth = juce::jmax(project->minimumWidth, getWidth() - 4);
        project->minimumHeight = juce::jmax(project->minimumHeight, getHeight() - 32);
        project->ZresizeDocumentContainerBasedOnChild();
    }
    ZEditorPanel::resized();
    // The label starts at y 33 and the bar covers y 30 to 45, so the two overlap; the bar has to
    // be the later child to stay visible.
    preparingLabel.setBounds(0, 33, getWidth(), getHeight() - 33);
    progressBar.setBounds(2, 30, getWidth() - 4, 15);
}

// ---- child requests and tiling ----

void ZProjectEditorPanel::ZpanelCloseHandler(juce::Component* panel)
{
    if (dynamic_cast<ZBaseTitleBarPanel*>(panel) != nullptr)
        ZEditorPanel::ZpanelCloseHandler(panel);
    // Runs after the base class has handled the close, because the choice of buttons depends on
    // openChildCount as it is afterwards.
    zrefreshTileButtons();
}

// This override and the edit requests below share one pattern: the base class handles the request
// first, which can change the number of open children, and the tile buttons are then set from the
// new state. A new kind of child panel needs the same second step.
void ZProjectEditorPanel::ZeditContainerRequest(unsigned short id, ZorvanContainerComponentType type,
                                                ZBaseContainer* container, int option)
{
    ZEditorPanel::ZeditContainerRequest(id, type, container, option);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditDSPParameterRequest(unsigned short id, ZDSPModuleComponent* module)
{
    ZEditorPanel::ZeditDSPParameterRequest(id, module);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditAWDSPParameterRequest(unsigned short id, ZAWDSPModuleComponent* module)
{
    ZEditorPanel::ZeditAWDSPParameterRequest(id, module);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditDSPMicPreParameterRequest(unsigned short id, juce::String& name,
                                                         ZDSPModuleComponent* card, ZDSPModuleComponent* first,
                                                         ZDSPModuleComponent* second)
{
    ZEditorPanel::ZeditDSPMicPreParameterRequest(id, name, card, first, second);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditCTLParameterRequest(unsigned short id, ZCTLModuleComponent* module)
{
    ZEditorPanel::ZeditCTLParameterRequest(id, module);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditDeviceControlContainerRequest(unsigned short id, ZBaseDevice* device)
{
    ZEditorPanel::ZeditDeviceControlContainerRequest(id, device);
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ZeditSimpleDSPDeviceParameterRequest(unsigned short id, ZBaseDevice* device,
                                                               juce::String& title, ZDSPModuleComponent* module)
{
    ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest(id, device, title, module);
    zrefreshTileButtons();
}

// Shows at most one of the two tile buttons. While tiled it is the resume button whatever the
// number of children; otherwise the tile button depends on the count and on no child being
// maximised.
void ZProjectEditorPanel::zrefreshTileButtons()
{
    auto* bar = zprojectTitleBar();
    if (bar == nullptr)
        return;
    if (tileMode)
    {
        bar->ZhideButton(Z_TITLE_TILE);
        bar->ZshowButton(Z_TITLE_TILE_RESUME);
        return;
    }
    bar->ZhideButton(Z_TITLE_TILE_RESUME);
    // Tiling is offered for two to four children: with 3 open the button shows, with 1 or 5 it is
    // hidden, and a single maximised child hides it as well.
    if (openChildCount >= 2 && openChildCount <= 4 && !ZisAnyChildPanelMaximized())
        bar->ZshowButton(Z_TITLE_TILE);
    else
        bar->ZhideButton(Z_TITLE_TILE);
}

// Gathers the visible direct children from the three panel maps that are, or are not, tiled
// already. ztile asks for the untiled ones and ztileResume for the tiled ones. The order is that
// of the maps, not of the screen.
juce::Array<ZBaseTitleBarPanel*> ZProjectEditorPanel::ztileCandidates(bool tiledOnes) const
{
    juce::Array<ZBaseTitleBarPanel*> list;
    auto consider = [&](ZBaseTitleBarPanel* panel)
    {
        if (panel != nullptr && panel->tiled == tiledOnes && panel->isVisible() && panel->getParentComponent() == this)
            list.add(panel);
    };
    for (auto& entry : childEditorPanels)
        consider(entry.second.get());
    for (auto& entry : childControlPanels)
        consider(entry.second.get());
    for (auto& entry : deviceControlPanels)
        consider(entry.second.get());
    return list;
}

void ZProjectEditorPanel::ztile()
{
    if (tileMode)
        return;
    tileMode = true;
    auto panels = ztileCandidates(false);
    // Tile positions follow the panels' normal places, top to bottom and then left to right.
    // Panels at (x 300, y 10), (x 0, y 50) and (x 100, y 10) get positions 2, 3 and 1. Panels at
    // the same place keep their map order.
    std::stable_sort(panels.begin(), panels.end(),
                     [](ZBaseTitleBarPanel* a, ZBaseTitleBarPanel* b)
                     { return a->normalY != b->normalY ? a->normalY < b->normalY : a->normalX < b->normalX; });
    for (int p = 1; p <= panels.size(); ++p)
    {
        auto* panel = panels[p - 1];
        // Positions count from 1 and must not exceed openChildCount, which sets the layout. With a
        // count of 2 and three candidates, the third is logged and stays untiled.
        if (openChildCount < p)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position");
            continue;
        }
        panel->ZtilePanel(openChildCount, p);
    }
    zrefreshTileButtons();
}

void ZProjectEditorPanel::ztileResume()
{
    if (!tileMode)
        return;
    // Cleared before the refresh below, which would otherwise show the resume button again.
    tileMode = false;
    for (auto* panel : ztileCandidates(true))
        panel->ZleaveTileMode();
    zrefreshTileButtons();
}

// ---- presets ----

void ZProjectEditorPanel::ZtitleComboBoxActionHandler(int itemID)
{
    // An id below 1 names no entry, and without this test the conversion below would wrap: 0 minus
    // 1 would become 65535.
    if (itemID < 1)
        return;
    const auto index = (juce::uint16)(itemID - 1);
    // Valid indexes are 0 to 199 for presets and 200 for the entry that means no preset.
    if (index >= 201)
    {
        zlog(ZLOG_ERROR, "ZProjectEditorPanel::ZtitleComboBoxActionHandler: Invalid presetID :" + juce::String(index));
        return;
    }
    auto* projectEditor = zprojectEditor();
    auto* project = zproject();
    if (projectEditor == nullptr || project == nullptr || project->presetList == nullptr)
        return;
    auto& presets = *project->presetList;
    // Records the choice and moves the highlight in the child panels. Online, the number goes to
    // lastOnlinePreset and the project is not marked as modified; offline, a real change is stored
    // in the project and marks it as modified.
    auto apply = [&](juce::uint16 preset)
    {
        if (onlineState)
            presets.lastOnlinePreset = preset;
        // Every number outside 0-199 means no preset: going from one to another changes nothing.
        else if (presets.lastOfflinePreset != preset && (preset < 200 || presets.lastOfflinePreset < 200))
        {
            presets.lastOfflinePreset = preset;
            presets.ZpropagateParentModifiedState(true);
        }
        ZsetPanelComponentPresetHighlightState(preset);
    };
    // Choosing no preset has nothing to activate, so it is only recorded and highlighted, without
    // a message.
    if (index == 200)
    {
        apply(200);
        return;
    }
    const auto name = presets.ZgetPresetName(index);
    // Activation comes before apply, so a preset that fails to activate leaves the stored number,
    // the modified state and the highlight as they were.
    if (!projectEditor->ZprojectActivatePreset(onlineState, index, name))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(onlineState ? 97 : 98));
        return;
    }
    apply(index);
    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(onlineState ? 95 : 96));
}

// ---- going online and offline ----

void ZProjectEditorPanel::zsetPeriodicRead(bool active)
{
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZsetPeriodicReadActive(active);
}

void ZProjectEditorPanel::zremovePreparing()
{
    removeChildComponent(&preparingLabel);
    removeChildComponent(&progressBar);
}

// Ends the online work by the stage it has reached: archive being written, devices loading, or
// neither. The save question is put only in the last case, since in the first two the devices do
// not yet hold a finished load. Returns false only when the user backs out, and then nothing has
// been stopped.
bool ZProjectEditorPanel::zstopOnlineWork(bool askToSave, bool& saveValues)
{
    if (backupWriter.ZisWriting())
    {
        // Nothing was pushed yet: the push waiting for the archive is dropped.
        backupWriter.Zcancel();
        stopTimer();
    }
    else if (monitoringFlag)
    {
        // Monitoring has to stop first: zclearDeviceMonitorList, which zgoOnline calls next,
        // refuses to clear the list while monitoringFlag is set.
        zstopMonitorDevieList();
        stopTimer();
        // Left while loading: nothing else would undo the before-push step.
        zfinishPushedDevices(nullptr);
    }
    else if (askToSave)
    {
        ZPrompt prompt = ZMessageBox::ZmakePrompt(ZPromptKind::yesNoCancel, ZLiteral::ZgetLiteral(173));
        prompt.buttons = {ZLabelText::ZgetLabelText(937), ZLabelText::ZgetLabelText(938),
                          ZLabelText::ZgetLabelText(ZLABEL_CANCEL)};
        // Answers are button positions: 0 saves the values, 1 goes offline without saving, 2
        // cancels. With no prompter to ask, the answer is 2, so the project stays online.
        const int answer =
            ZMessageBox::ZgetPrompter() != nullptr ? ZMessageBox::ZgetPrompter()->Zprompt(prompt).button : 2;
        if (answer != 0 && answer != 1)
            return false;
        saveValues = answer == 0;
    }
    return true;
}

// Ends device processing for the device families and the Lua drivers and then, if wanted, reads
// the current values back from the online devices into the project. A false result makes zgoOnline
// keep the project online and show the collected error.
bool ZProjectEditorPanel::zreleaseDevices(bool saveValues, juce::String& error)
{
    auto* project = zproject();
    if (project == nullptr)
    {
        error = "\n" + zcannotLocateProject();
        return false;
    }
    for (const auto* family : ZDeviceFamily::Zall())
        family->ZclearDeviceProcessing();
    if (auto* lua = ZLuaDeviceDriverManager::ZgetInstance())
        lua->ZclearAllLuaDeviceDriverProcessing();
    if (!saveValues)
        return true;
    bool ok = true, asked = false;
    for (auto* child : project->ZgetChildList())
        if (auto* device = dynamic_cast<ZBaseDevice*>(child); device != nullptr && device->ZisOnline())
        {
            ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
            // The read stands before \"&& ok\", so the remaining devices are still read after one
            // has failed.
            ok = device->ZretreveDataFromPhysicalDevice(status, error) && ok;
            asked = true;
        }
    // Marked as modified even if some reads failed, since others may already have changed the
    // project's values.
    if (asked)
        project->ZpropagateParentModifiedState(true);
    return ok;
}

// Brings everything that shows the mode into line: title bar, selection, component library,
// property panel and, when going online, the preparing label and progress bar.
void ZProjectEditorPanel::zshowOnlineState(ZProjectTitleBar& bar, bool online)
{
    onlineState = online;
    bar.ZsetOnlineState(online);
    ZsetPanelSelected(nullptr);
    // Going offline returns the child panels to edit mode here. Control mode is not set here when
    // going online; that waits until the dialog has been confirmed, in ZmodalDialogResultCallback.
    if (!online)
        ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    if (auto* library = ZComponentSelectionPanel::C_Singleton.get())
        library->ZsetOnlineState(online ? 1 : 0);
    if (auto* properties = ZObjectPropertyPanel::C_Singleton.get())
        properties->ZsetOnlineState(online ? 1 : 0);
    bar.ZsetColour(online ? ZGUIConstant::C_editorProjectOnlineTitleBarColour
                          : ZGUIConstant::C_editorProjectTitleBarColour);
    if (online)
    {
        // The label is added before the bar, so the bar lies in front where they overlap.
        addAndMakeVisible(preparingLabel);
        progress = 0.0;
        addAndMakeVisible(progressBar);
        // The panel's own size has not changed, so JUCE would not call this by itself, and the two
        // new children need their bounds.
        resized();
    }
}

// Switches the mode and returns whether the panel ends in the wanted one. For going online, true
// means only that the switch has begun: the panel already looks online while the compile, the
// dialog and the push are still to come. askToSave is true for a click by the user and false when
// the panel falls back by itself.
bool ZProjectEditorPanel::zgoOnline(bool online, bool askToSave)
{
    if (online == onlineState)
    {
        zlog(ZLOG_ERROR, juce::String("ZProjectEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :") +
                             (onlineState ? "Online" : "Offline"));
        return true;
    }
    auto* bar = zprojectTitleBar();
    if (bar == nullptr)
        return false;
    // Online until the switch offline has succeeded.
    bool target = true;
    if (online)
    {
        if (monitoringFlag)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(85));
            zstopMonitorDevieList();
            return false;
        }
        // The compile runs on the message thread in timerCallback, so the delay gives the
        // preparing label and the new title bar colour time to be painted first.
        startTimer(C_goOnlineDelayMs);
    }
    else
    {
        bool saveValues = false;
        if (!zstopOnlineWork(askToSave, saveValues))
            return false;
        // Possible only now that zstopOnlineWork has ended any monitoring.
        zclearDeviceMonitorList();
        juce::String error;
        if (zreleaseDevices(saveValues, error))
            target = false;
        if (target)
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(9) + error); // "Error Setting Project OFFLINE: ..."
        zsetPeriodicRead(false);
        if (auto* thirdParty = Z3rdPartyService::ZgetInstance(); thirdParty != nullptr && thirdParty->tcpClient)
            thirdParty->tcpClient->ZclearKeepOpen();
        zremovePreparing();
    }

    // After a failed release target is still online, equal to onlineState, so the display is left
    // alone and the caller gets false.
    if (target == onlineState)
        return target == online;
    zshowOnlineState(*bar, target);
    return target == online;
}

void ZProjectEditorPanel::timerCallback()
{
    // JUCE timers repeat, so this one is stopped first to make it fire once; the prompts and
    // dialog opened below could otherwise be met by a second call.
    stopTimer();
    if (!zprojectGoOnline())
        zgoOnline(false, false);
}

// Checks that the devices with a known rate share one sample rate. With 48000, 0 and 96000, the
// first becomes the reference, the 0 is passed over and 96000 fails the check. An empty list, or
// one of zeros, passes. The error text lists the devices with their rates, those at 0 included,
// and is added only on a mismatch.
bool ZProjectEditorPanel::ZcheckDanteRates(const std::vector<ZNetworkAudioRate>& rates, juce::String& error)
{
    juce::String rateList;
    juce::uint64 first = 0;
    bool consistent = true;
    for (const auto& rate : rates)
    {
        rateList << "\n" << rate.name << ZLiteral::ZgetLiteral(216) << juce::String(rate.rate);
        // Each non-zero rate against the first non-zero one, so a device without a rate hides nothing.
        if (rate.rate == 0)
            continue;
        if (first == 0)
            first = rate.rate;
        else if (rate.rate != first)
            consistent = false;
    }
    if (!consistent)
        error << "\n" << ZLiteral::ZgetLiteral(218) << rateList;
    return consistent;
}

// Checks firmware, password and sample rate of the mapped online devices. It goes on after a
// problem, so that one message names all of them. The project must exist; zprojectGoOnline makes
// sure of that before calling.
bool ZProjectEditorPanel::zcheckDevices(juce::String& error)
{
    bool passed = true;
    std::vector<ZNetworkAudioRate> rates;
    for (auto* child : zproject()->ZgetChildList())
    {
        auto* device = dynamic_cast<ZBaseDevice*>(child);
        // Devices that are offline, unmapped or without configuration mapping have no hardware to
        // check and do not block going online.
        if (device == nullptr || !device->ZisSupportConfigMapping() || device->mappedPhysicalDeviceID == 0 ||
            device->mappedPhysicalDevice == nullptr || !device->ZisOnline())
            continue;
        auto* physical = device->mappedPhysicalDevice;
        auto* proxy = physical->ZgetDeviceProxy();
        // The name and status flags read together under the identity lock.
        bool hasIdentity = false;
        juce::uint32 statusFlags = 0;
        juce::String name;
        if (proxy != nullptr)
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            if (const auto* identity = proxy->ZgetDeviceIdentity())
            {
                hasIdentity = true;
                statusFlags = identity->deviceIDStatusFlag;
                name = identity->deviceName;
            }
        }
        // The device judges the firmware from the flags read with its name.
        const bool firmwareOk =
            physical->ZpassesFirmwareCheck(hasIdentity, statusFlags, device->ZisMakerBlockDevice());
        if (!firmwareOk)
        {
            error << "\n"
                  << ZLiteral::ZgetLiteral(ZLITERAL_DEVICE_PREFIX) << "\"" << name << ZLiteral::ZgetLiteral(228);
            passed = false;
        }
        if (physical->ZawaitsPassword())
        {
            error << "\n"
                  << ZLiteral::ZgetLiteral(ZLITERAL_DEVICE_PREFIX) << "\"" << name << ZLiteral::ZgetLiteral(229);
            passed = false;
        }
        if (ZBaseDevice::ZisDanteCapable(physical))
            rates.push_back({name, physical->ZgetNetworkAudio()->ZgetDanteDeviceSRate()});
    }
    // The rate check stands first so that it runs, and adds its message, even when a device has
    // already failed.
    return ZcheckDanteRates(rates, error) && passed;
}

// Offers to save a modified project, compiles it, checks the devices and opens the go-online
// dialog. True means that the dialog is open, not that devices were pushed; the rest follows in
// ZmodalDialogResultCallback. On false, timerCallback takes the project back offline.
bool ZProjectEditorPanel::zprojectGoOnline()
{
    juce::String error;
    auto* projectEditor = zprojectEditor();
    if (projectEditor != nullptr && projectEditor->ZgetModelContainer() != nullptr)
        if (auto* named = dynamic_cast<ZNamedContainer*>(projectEditor->ZgetModelContainer()); named && named->modified)
        {
            ZPrompt prompt = ZMessageBox::ZmakePrompt(ZPromptKind::yesCancel, ZLiteral::ZgetLiteral(469));
            // Button 0 agrees to save. Any other answer, or having no prompter, gives up going
            // online.
            const int answer =
                ZMessageBox::ZgetPrompter() != nullptr ? ZMessageBox::ZgetPrompter()->Zprompt(prompt).button : 1;
            if (answer != 0)
                return false;
            zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); });
        }
    bool passed = false;
    if (projectEditor == nullptr)
        error = "\n" + zcannotLocateProject();
    else
    {
        // The record lives as long as the panel, so the results of an earlier attempt must go
        // before the compile fills it.
        goOnlineRecord.Zclear();
        auto* project = zproject();
        if (project == nullptr)
            error = "\n" + zcannotLocateProject();
        else
        {
            // The compile fills parallel arrays: index i means the same project device in each,
            // and zpushChosenDevices reads them that way. zcheckDevices runs only if the compile
            // succeeded.
            auto& r = goOnlineRecord;
            ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
            passed = project->zcompileProject(r.devices, r.deviceNames, r.mapped, r.physicalNames, r.online, r.load,
                                              r.netlistStates, r.configurationDiffers, r.schedulerMaster,
                                              r.backupMessage, r.backupPossible, error, status) &&
                     zcheckDevices(error);
        }
    }
    if (!passed)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(8) + error); // "\n\nError Setting Project ONLINE: ..."
        return false;
    }
    // Registered before the dialog opens so that its result cannot be missed; the callback removes
    // the listener again.
    ZModalDialog::ZaddDialogResultListener(this);
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    if (dialog == nullptr)
        return false;
    if (auto* screen = ZConsoleGoOnlineDialog::C_onlineScreen)
    {
        // The record is bound before the rows are built, since the rows are made from it. The
        // screen works on the panel's own record, which is the one the push reads later.
        screen->ZbindRecord(&goOnlineRecord);
        screen->ZbuildRows();
    }
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(174), true, false, 1);
    return true;
}

// The name is fixed, so projects share this one file; that is why an archive left by an earlier
// run has to be deleted before a push.
juce::File ZProjectEditorPanel::ZgetBackupArchiveFile()
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("TempProjectXML.zip");
}

// Hands the complete list to each device in it, so a device can find its targets among the others
// going online. The list is passed on as it is, null entries included.
void ZProjectEditorPanel::ZupdateControlDeviceTargets(const juce::Array<ZBaseDevice*>& devices)
{
    for (auto* device : devices)
        if (device != nullptr)
            device->ZtakeControlTargets(devices);
}

// Writes the archive if it can and pushes afterwards; either way the push comes last. A project
// that was never saved, is over the size limit or whose file is gone is pushed at once without a
// new archive. The project must exist, which ZmodalDialogResultCallback has checked.
void ZProjectEditorPanel::zwriteBackupThenPush()
{
    auto* project = zproject();
    // A stale archive is removed first, so no old backup is ever sent.
    const auto archive = ZgetBackupArchiveFile();
    if (project->projectFilePath.isNotEmpty())
    {
        if (archive.existsAsFile())
            archive.deleteFile();
        juce::String message;
        const juce::File projectFile(project->projectFilePath);
        if (project->ZcheckProjectBackupFileSizeLimit(message) && projectFile.existsAsFile())
        {
            // The message thread runs on while the archive is written; the devices, which send
            // it as their backup, are pushed when it is done.
            backupWriter.Zstart(projectFile, archive,
                                [this](bool written, const juce::String& error)
                                {
                                    // A failed archive does not stop the push: the devices are
                                    // loaded all the same, and the user is told once the push has
                                    // started.
                                    juce::String info;
                                    if (!written)
                                    {
                                        zlog(ZLOG_ERROR,
                                             "ZProjectEditorPanel: project backup archive not written: " + error);
                                        info = ZLiteral::ZgetLiteral(ZLITERAL_BACKUP_NOT_WRITTEN);
                                    }
                                    zpushAndReport(info);
                                });
            return;
        }
    }
    zpushAndReport({});
}

// Pushes under the lock, then shows what was collected, and goes offline last if the push failed.
void ZProjectEditorPanel::zpushAndReport(const juce::String& info)
{
    juce::StringArray boxes;
    bool goOffline = false;
    {
        // No box is shown while the lock is held: the texts are collected and shown after.
        const juce::ScopedLock scoped(monitorLock);
        zpushChosenDevices(boxes, goOffline);
    }
    for (const auto& text : boxes)
        ZMessageBox::ZshowWarningMessage(text);
    if (info.isNotEmpty())
        ZMessageBox::ZshowInfoMessage(info);
    // The mode is tested because zgoOnline logs an error when asked for the mode it is already in.
    if (goOffline && onlineState)
        zgoOnline(false, false);
}

// The caller holds monitorLock, so texts and the wish to go offline are passed back instead of
// being acted on here. If all chosen devices are pushed, monitoring starts; if one fails, the ones
// already readied are finished and the project goes offline.
void ZProjectEditorPanel::zpushChosenDevices(juce::StringArray& boxes, bool& goOffline)
{
    bool allPushed = true;
    juce::String error;
    auto& r = goOnlineRecord;
    ZupdateControlDeviceTargets(r.devices);
    prepushedDevices.clear();
    for (int i = 0; i < r.devices.size(); ++i)
    {
        // A device controlled over IP is loadable though it is not marked online. For example, an
        // offline device with that netlist state and its load box set is pushed; an offline one in
        // another state is skipped.
        const bool loadable = r.online[i] || r.netlistStates[i] == ZORVAN_NETLIST_CONTROL_OVER_IP;
        if (!loadable || !r.load[i] || r.devices[i] == nullptr)
            continue;
        // Before its push each device readies itself (Dante transmit channels muted); a device
        // whose step fails is not pushed.
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        // Added before the step is tried, so that a device whose step fails halfway is still
        // finished afterwards.
        prepushedDevices.add(r.devices[i]);
        if (!r.devices[i]->ZpushProjectPreProcessing(status, error))
        {
            allPushed = false;
            continue;
        }
        // The push stands before \"&& allPushed\", so later devices are pushed even after one has
        // failed, and error gathers what they report. The physical devices to monitor come back
        // through monitorList.
        allPushed =
            r.devices[i]->ZpushProjectToPhysicalDevice(monitorList, r.configurationDiffers[i], r.skipDante, error) &&
            allPushed;
    }
    if (allPushed)
    {
        ZsynchronizePanel3rdPartyControlDataFromNetwork();
        zstartMonitorDevieList();
        // Checked at once, because devices that are ready already, or an empty list, may bring no
        // status change that would end the monitoring.
        zcheckMonitoredDeviceReady(boxes);
        return;
    }
    boxes.add(error);
    // Passing no box list keeps further failures quiet; the reason for going offline has been
    // added above.
    zfinishPushedDevices(nullptr);
    goOffline = true;
}

// Runs the after-push step for the devices that had the before-push step. A null list means that
// failures are not reported; otherwise the first failure is, and the remaining devices are still
// finished.
void ZProjectEditorPanel::zfinishPushedDevices(juce::StringArray* boxes)
{
    // Copied and emptied before the loop, so a further call finds an empty list and no device is
    // finished twice.
    const auto devices = prepushedDevices;
    prepushedDevices.clear();
    bool reported = boxes == nullptr;
    for (auto* device : devices)
    {
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String error;
        if (!device->ZpushProjectPostProcessing(status, error) && !reported)
        {
            boxes->add(error);
            reported = true;
        }
    }
}

// Takes the answer of the go-online dialog. Anything but OK, or a project that can no longer be
// found, takes the panel offline; OK leads to the backup and the push.
void ZProjectEditorPanel::ZmodalDialogResultCallback(int dialogID, int result)
{
    ZModalDialog::ZremoveDialogResultListener(this);
    if (dialogID != 1)
        return;
    juce::StringArray boxes;
    bool goOffline = false, push = false;
    {
        // No box is shown while the lock is held: the texts are collected and shown after.
        const juce::ScopedLock scoped(monitorLock);
        // Empties what an earlier attempt left, so that the push starts with a list of its own
        // devices only.
        zclearDeviceMonitorList();
        if (result != ZConsoleGoOnlineDialog::C_resultOk)
            goOffline = true;
        else if (zprojectEditor() == nullptr)
        {
            boxes.add("\n" + zcannotLocateProject());
            goOffline = true;
        }
        else
        {
            ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 0, nullptr);
            if (zproject() == nullptr)
            {
                boxes.add("\n" + zcannotLocateProject());
                goOffline = true;
            }
            else
                push = true;
        }
    }
    // The dialog has ended, so its screen must let go of the record; the record itself stays
    // filled, because the push still reads it.
    if (ZConsoleGoOnlineDialog::C_onlineScreen != nullptr &&
        ZConsoleGoOnlineDialog::C_onlineScreen->ZgetRecord() == &goOnlineRecord)
        ZConsoleGoOnlineDialog::C_onlineScreen->ZunbindRecord();
    for (const auto& text : boxes)
        ZMessageBox::ZshowWarningMessage(text);
    if (push)
        zwriteBackupThenPush();
    else if (goOffline && onlineState)
        zgoOnline(false, false);
}

// ---- monitoring ----

void ZProjectEditorPanel::zstartMonitorDevieList()
{
    // zpushChosenDevices already runs with this lock held; a JUCE critical section lets the same
    // thread enter again.
    const juce::ScopedLock scoped(monitorLock);
    if (monitoringFlag)
    {
        zlog(ZLOG_ERROR, "ZProjectEditorPanel::zstartMonitorDevieList: Monitoring already started! Error!");
        return;
    }
    monitoringFlag = true;
    // How long the panel waits for pushed devices to become ready; the ones still loading then
    // are named in a box and the project stays online with what the devices hold.
    readyWait.startTimer(juce::jmax(1, ZProxyTime::Zget().readyWaitMs));
    // Several project devices can be mapped to one physical device, which may then stand in
    // monitorList more than once; it gets the listener a single time.
    juce::Array<ZPhysicalDevice*> registered;
    for (auto* device : monitorList)
        if (device != nullptr && !registered.contains(device))
        {
            device->ZaddStatusListener(this);
            registered.add(device);
        }
}

// Ends the wait and the status callbacks but leaves monitorList filled. Clearing it is a separate
// step that must come after this one.
void ZProjectEditorPanel::zstopMonitorDevieList()
{
    if (!monitoringFlag)
    {
        zlog(ZLOG_ERROR, "ZProjectEditorPanel::zstopMonitorDevieList: Monitoring NOT started! Error!");
        return;
    }
    readyWait.stopTimer();
    {
        const juce::ScopedLock scoped(monitorLock);
        for (auto* device : monitorList)
            if (device != nullptr)
                device->ZremoveStatusListener(this);
        monitoringFlag = false;
    }
    zremovePreparing();
}

void ZProjectEditorPanel::zclearDeviceMonitorList()
{
    const juce::ScopedLock scoped(monitorLock);
    // The list is what zstopMonitorDevieList uses to remove the listeners. Emptied too early, it
    // would leave the panel registered with devices it no longer knows.
    if (monitoringFlag)
    {
        zlog(ZLOG_ERROR,
             "ZProjectEditorPanel::zclearDeviceMonitorList: Monitoring in progress! Cannot clear list! Error!");
        return;
    }
    monitorList.clear();
}

juce::String ZProjectEditorPanel::znamesOf(ZPhysicalDevice* device) const
{
    juce::StringArray names;
    const auto& r = goOnlineRecord;
    // Bounded by the shorter array. Two project devices \"A\" and \"B\" mapped to the same
    // hardware give \"A, B\".
    for (int i = 0; i < juce::jmin(r.devices.size(), r.deviceNames.size()); ++i)
        if (r.devices[i] != nullptr && r.devices[i]->mappedPhysicalDevice == device)
            names.addIfNotAlreadyThere(r.deviceNames[i]);
    // A device that the record does not mention is shown by its own name.
    if (names.isEmpty() && device != nullptr)
        names.add(device->name);
    return names.joinIntoString(", ");
}

// Sorts the monitored devices that are not ready into those whose load has ended in failure and
// those that may still get there. failedDevices may be null when only the names are needed.
void ZProjectEditorPanel::zcollectUnready(juce::StringArray& failed, juce::StringArray& waiting,
                                          juce::Array<ZPhysicalDevice*>* failedDevices)
{
    const juce::ScopedLock scoped(monitorLock);
    for (auto* device : monitorList)
    {
        auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        // A device without a proxy counts as having no configuration, so it lands among the
        // waiting ones and holds the monitoring open until the wait timer ends it.
        const auto status = proxy != nullptr ? proxy->ZgetReadyStatus() : Z_DEVICE_NO_CONFIGURATION;
        if (status == Z_DEVICE_READY)
            continue;
        // A load that ended without success reports a failed ready check: nothing more comes.
        // Each device is named with the step of its load where it stopped or still is.
        const juce::String step = proxy != nullptr ? proxy->ZgetLoadStep() : juce::String();
        if (status == Z_DEVICE_READY_CHECK_FAILED)
        {
            failed.addIfNotAlreadyThere(znamesOf(device) + zstepNote(c_stoppedAt, step));
            if (failedDevices != nullptr)
                failedDevices->addIfNotAlreadyThere(device);
        }
        else
            waiting.addIfNotAlreadyThere(znamesOf(device) + zstepNote(c_stillAt, step));
    }
}

// Called right after the push and again on each status change. It finishes the monitoring once no
// device is waiting, whether the loads succeeded or failed.
void ZProjectEditorPanel::zcheckMonitoredDeviceReady(juce::StringArray& boxes)
{
    if (!monitoringFlag)
    {
        zlog(ZLOG_ERROR, "ZProjectEditorPanel::zcheckMonitoredDeviceReady: Monitoring NOT started! Error!");
        zfinishMonitoring(boxes, {});
        return;
    }
    juce::StringArray failed, waiting;
    juce::Array<ZPhysicalDevice*> failedDevices;
    zcollectUnready(failed, waiting, &failedDevices);
    // One device still loading holds back the failures of the others too. With one failed and one
    // loading, nothing is shown yet; when the second ends, a single box names all failures.
    if (!waiting.isEmpty())
        return;
    if (!failed.isEmpty())
        boxes.add(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_FAILED) + "\n\n" + failed.joinIntoString("\n"));
    zfinishMonitoring(boxes, failedDevices);
}

// Closes the loading phase: after-push steps, periodic reading, then the end of monitoring and of
// the preparing display. skipped holds the physical devices that did not become ready; they miss
// the loop over the project, but not the finish of a before-push step. Texts are added to boxes
// for the caller to show.
void ZProjectEditorPanel::zfinishMonitoring(juce::StringArray& boxes, const juce::Array<ZPhysicalDevice*>& skipped)
{
    if (monitoringFlag)
    {
        // The devices readied before their push are finished whatever their load's outcome.
        const auto prepushed = prepushedDevices;
        // This empties prepushedDevices, so the copy above is what keeps those devices from
        // getting the step a second time in the loop below.
        zfinishPushedDevices(&boxes);
        if (auto* project = zproject())
            for (auto* child : project->ZgetChildList())
                if (auto* device = dynamic_cast<ZBaseDevice*>(child);
                    device != nullptr && device->ZisOnline() && !skipped.contains(device->mappedPhysicalDevice) &&
                    !prepushed.contains(device))
                {
                    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
                    juce::String error;
                    // A failure is shown; the project stays online with what the devices hold.
                    if (!device->ZpushProjectPostProcessing(status, error))
                    {
                        boxes.add(error);
                        break;
                    }
                }
        // Periodic reading starts after the after-push steps; zgoOnline turns it off again when
        // leaving.
        zsetPeriodicRead(true);
    }
    // The order matters: the clear below refuses to run while monitoring is on.
    if (monitoringFlag)
        zstopMonitorDevieList();
    zclearDeviceMonitorList();
    zremovePreparing();
    // Item 201 is index 200, the entry for no preset.
    if (auto* bar = zprojectTitleBar())
        bar->ZselectPresetItem(201, true);
}

// Ends the loading phase when time has run out. Devices still loading are named and skipped, and
// the project stays online.
void ZProjectEditorPanel::zreadyWaitEnded()
{
    // The last device may have become ready just before, in which case the work is done already.
    if (!monitoringFlag)
        return;
    juce::StringArray failed, waiting, boxes;
    juce::Array<ZPhysicalDevice*> left;
    zcollectUnready(failed, waiting, &left);
    {
        // Adds the remaining monitored devices to the failed ones, each once. The copy lets the
        // loop below query them without the lock.
        const juce::ScopedLock scoped(monitorLock);
        for (auto* device : monitorList)
            if (device != nullptr)
                left.addIfNotAlreadyThere(device);
    }
    // Devices that became ready are finished as usual; the others are named.
    juce::Array<ZPhysicalDevice*> skipped;
    // Readiness is asked again here, so a device that became ready since the lists were made is
    // not skipped.
    for (auto* device : left)
    {
        auto* proxy = device->ZgetDeviceProxy();
        if (proxy == nullptr || proxy->ZgetReadyStatus() != Z_DEVICE_READY)
            skipped.add(device);
    }
    if (!failed.isEmpty())
        boxes.add(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_FAILED) + "\n\n" + failed.joinIntoString("\n"));
    if (!waiting.isEmpty())
    {
        zlog(ZLOG_ERROR, "ZProjectEditorPanel: devices not ready after " + juce::String(ZProxyTime::Zget().readyWaitMs) +
                             " ms: " + waiting.joinIntoString(", "));
        boxes.add(ZLiteral::ZgetLiteral(c_readyWaitEnded) + "\n\n" + waiting.joinIntoString("\n"));
    }
    // Finished before the boxes are shown: it can add texts of its own, and monitoring is then
    // over before the user has to answer.
    zfinishMonitoring(boxes, skipped);
    for (const auto& text : boxes)
        ZMessageBox::ZshowWarningMessage(text);
}

// The arguments are not used, since the end of monitoring depends on all devices together and not
// on the one that changed.
void ZProjectEditorPanel::ZdeviceReadyStatusChangedHandler(ZComponent*, ZorvanDeviceReadyStatus)
{
    juce::StringArray boxes;
    zcheckMonitoredDeviceReady(boxes);
    for (const auto& text : boxes)
        ZMessageBox::ZshowWarningMessage(text);
}

void ZProjectEditorPanel::ZdeviceLocalStatusFlagChangedHandler(ZComponent*)
{
    const juce::ScopedLock scoped(monitorLock);
    // Also keeps the division at the end from dividing by zero.
    if (monitorList.isEmpty())
        return;
    double sum = 0.0;
    for (auto* device : monitorList)
    {
        auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        // Adds nothing to the sum but still counts in the divisor, so a device without an identity
        // holds the bar back as one at 0.
        if (proxy == nullptr || proxy->ZgetDeviceIdentity() == nullptr)
            continue;
        // A read that shows progress without loading counts as done.
        const auto shown = proxy->ZreadDeviceIdentity(
            [](const ZDeviceID* identity)
            {
                return std::make_pair((identity->deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag) != 0,
                                      identity->deviceLocalProgress);
            });
        sum += shown.first && proxy->ZisLoading() ? shown.second : 1.0;
    }
    // The mean over the monitored devices. One loading at 0.4, one done at 1.0 and one without an
    // identity give 1.4 / 3, about 0.47.
    progress = sum / monitorList.size();
}

void ZProjectEditorPanel::ZdeviceDestroyedHandler(ZComponent* component)
{
    const juce::ScopedLock scoped(monitorLock);
    if (auto* device = dynamic_cast<ZPhysicalDevice*>(component))
    {
        device->ZremoveStatusListener(this);
        // Removes all entries, since the same device can stand in the list more than once and none
        // may be left pointing at a destroyed object.
        monitorList.removeAllInstancesOf(device);
    }
}

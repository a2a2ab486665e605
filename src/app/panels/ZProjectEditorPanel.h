#pragma once
// The top-level panel of the open project: its document editor, the project title bar with the
// preset chooser, tiling of the child panels, and the road online with the hardware and back:
// compile, check, choose per device, push, watch the pushed devices until ready.
#include "app/ZBackupArchiveWriter.h"
#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "app/panels/ZEditorPanel.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <atomic>
#include <vector>

class ZPhysicalDevice;
class ZProjectEditor;

class ZProjectEditorPanel : public ZEditorPanel,
                            public ZPhysicalDeviceStatusListener,
                            public ZProjectPresetContainerListener,
                            public ZProject3rdPartyConfigListener,
                            public ZModalDialogResultListener,
                            private juce::Timer
{
public:
    // The shell's parent and kind are not used: the panel is top level with the project title bar.
    ZProjectEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind);
    ZProjectEditorPanel() : ZProjectEditorPanel(nullptr, Z_TITLE_BAR_PROJECT) {}
    ~ZProjectEditorPanel() override;

    void ZtitleButtonActionHandler(int buttonID) override;
    void ZtitleComboBoxActionHandler(int itemID) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void ZsetEditor(std::unique_ptr<ZBaseEditor> editor) override;
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZeditContainerRequest(unsigned short componentID, ZorvanContainerComponentType type, ZBaseContainer* container,
                               int option) override;
    void ZeditDSPParameterRequest(unsigned short componentID, ZDSPModuleComponent* module) override;
    void ZeditAWDSPParameterRequest(unsigned short componentID, ZAWDSPModuleComponent* module) override;
    void ZeditDSPMicPreParameterRequest(unsigned short componentID, juce::String& name, ZDSPModuleComponent* card,
                                        ZDSPModuleComponent* first, ZDSPModuleComponent* second) override;
    void ZeditCTLParameterRequest(unsigned short componentID, ZCTLModuleComponent* module) override;
    void ZeditDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device) override;
    void ZeditSimpleDSPDeviceParameterRequest(unsigned short componentID, ZBaseDevice* device, juce::String& title,
                                              ZDSPModuleComponent* module) override;

    // ZPhysicalDeviceStatusListener
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void ZdeviceLocalStatusFlagChangedHandler(ZComponent* device) override;
    void ZdeviceDestroyedHandler(ZComponent* device) override;
    void ZpresetModified(ZBaseObject* list) override;
    void Z3rdPartyConfigModified() override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // Switches online (through the go-online attempt) or offline; the title-bar button and the
    // shell's close come here. True when the panel is in (or on its way to) the asked mode.
    bool zgoOnline(bool online, bool askToSave);
    // Compiles, checks and opens the go-online dialog; false when the attempt ends.
    bool zprojectGoOnline();
    void zstopMonitorDevieList();
    bool ZisOnline() const { return onlineState; }
    bool ZisMonitoring() const { return monitoringFlag; }
    double ZgetProgress() const { return progress; }
    // The go-online timer's period.
    static constexpr int C_goOnlineDelayMs = 200;

    // The project's backup archive in the data folder.
    static juce::File ZgetBackupArchiveFile();
    // Each device takes its control targets and their hashes from the devices about to be pushed
    // (ZBaseDevice::ZtakeControlTargets).
    static void ZupdateControlDeviceTargets(const juce::Array<ZBaseDevice*>& devices);
    // True while the backup archive of an accepted go-online dialog is written; the devices are
    // pushed when it ends.
    bool ZisWritingBackup() const { return backupWriter.ZisWriting(); }
    // One mapped device's Dante sampling rate (0: none reported), by its physical device's name.
    struct ZNetworkAudioRate
    {
        juce::String name;
        juce::uint64 rate = 0;
    };
    // False, with the rate list appended to the error text, when two non-zero rates differ.
    static bool ZcheckDanteRates(const std::vector<ZNetworkAudioRate>& rates, juce::String& error);

    juce::CriticalSection monitorLock;
    bool onlineState = false;
    bool monitoringFlag = false;
    juce::Label preparingLabel;
    juce::Array<ZPhysicalDevice*> monitorList; // not owned
    double progress = 0.0;
    juce::ProgressBar progressBar{progress};
    ZGoOnlineRecord goOnlineRecord;

private:
    void timerCallback() override;
    ZProjectEditor* zprojectEditor() const;
    ZProjectContainer* zproject() const;
    ZProjectTitleBar* zprojectTitleBar() const;
    void zrefreshTileButtons();
    void ztile();
    void ztileResume();
    // The child panels to tile, in the order of the three tables.
    juce::Array<ZBaseTitleBarPanel*> ztileCandidates(bool tiledOnes) const;
    void zstartMonitorDevieList();
    void zclearDeviceMonitorList();
    // The texts of failed post-processing go to boxes, shown by the caller once no lock is held.
    void zcheckMonitoredDeviceReady(juce::StringArray& boxes);
    void zremovePreparing();
    void zsetPeriodicRead(bool active);
    // Going offline: a backup write or a load in progress ends, else the person may be asked
    // whether to keep the devices' values; false when the person cancelled.
    bool zstopOnlineWork(bool askToSave, bool& saveValues);
    // The project's devices let go of their protocol work, their values read back first when
    // asked; false (with the error text appended) when the project or a read failed.
    bool zreleaseDevices(bool saveValues, juce::String& error);
    // The title bar, panels and side panels shown online or offline.
    void zshowOnlineState(ZProjectTitleBar& bar, bool online);
    // The device checks of an attempt; false with the error text appended.
    bool zcheckDevices(juce::String& error);
    // Writes the backup archive (on its thread) and then pushes; pushes at once when there is
    // no archive to write.
    void zwriteBackupThenPush();
    // The push of the chosen devices, then the boxes; `info` is shown after the warnings.
    void zpushAndReport(const juce::String& info);
    // The push without any box shown under the monitor lock: what to show after.
    void zpushChosenDevices(juce::StringArray& boxes, bool& goOffline);

    // The watched devices whose load ended without success (ready check failed) and those not
    // ended yet, as their project devices' names.
    void zcollectUnready(juce::StringArray& failed, juce::StringArray& waiting,
                         juce::Array<ZPhysicalDevice*>* failedDevices);
    juce::String znamesOf(ZPhysicalDevice* device) const;
    // The readiness check's end: post-processing of the project devices not mapped to a device in
    // `skipped`, periodic reading, the preparing view removed.
    void zfinishMonitoring(juce::StringArray& boxes, const juce::Array<ZPhysicalDevice*>& skipped);

    // The wait for ready devices ran out: the ones still loading are told and left.
    void zreadyWaitEnded();
    // The after-push step of every device given the before-push step in this attempt (what one
    // muted, the other unmutes), whatever the load's outcome; failures go to boxes when given.
    void zfinishPushedDevices(juce::StringArray* boxes);

    // The devices given the before-push step in this attempt, not yet given the after-push step.
    juce::Array<ZBaseDevice*> prepushedDevices; // not owned

    ZBackupArchiveWriter backupWriter;
    class ReadyWaitTimer : public juce::Timer
    {
    public:
        explicit ReadyWaitTimer(ZProjectEditorPanel& p) : panel(p) {}
        void timerCallback() override
        {
            stopTimer();
            panel.zreadyWaitEnded();
        }

    private:
        ZProjectEditorPanel& panel;
    };
    ReadyWaitTimer readyWait{*this};

    JUCE_DECLARE_NON_COPYABLE(ZProjectEditorPanel)
};

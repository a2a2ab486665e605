#pragma once
// The go-online dialog: one row per compiled project device with its mapped physical
// device, online state, load tick box and a remark on what going online does to it, the
// project backup line and the "Skip Dante Configuration" option. It edits the go-online
// routine's record in place; "Ok" closes with 0, "Cancel" (and closing the window) with -1.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "model/devices/ZBaseDevice.h"

#include <memory>

// The go-online routine's record, filled by the project compile: parallel lists, one entry a
// compiled device, and the backup verdict. The routine owns it; the dialog's screen binds to it.
struct ZGoOnlineRecord
{
    juce::Array<ZBaseDevice*> devices;
    juce::StringArray deviceNames;
    juce::Array<bool> mapped;
    juce::StringArray physicalNames;
    juce::Array<bool> online;
    juce::Array<bool> load;
    juce::Array<ZorvanDSPNetlistModifiedType> netlistStates;
    juce::Array<bool> configurationDiffers;
    juce::Array<bool> schedulerMaster;
    juce::String backupMessage;
    bool backupPossible = false;
    bool skipDante = false;

    // Empties the lists and the backup verdict (before each compile).
    void Zclear();
};

class ZConsoleGoOnlineScreen : public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleGoOnlineScreen();
    ~ZConsoleGoOnlineScreen() override;

    // Binds the record (not owned): keeps a copy of its configuration-differs list and sets
    // the record's skip flag from the setting.
    void ZbindRecord(ZGoOnlineRecord* record);
    // Stores a changed skip option into the setting and saves the settings file.
    void ZstoreSkipSetting();
    // Forgets the record (its owner calls it before the record goes).
    void ZunbindRecord();
    ZGoOnlineRecord* ZgetRecord() const { return record; }
    // Rebuilds the rows from the bound record, sets the option, shows the issues alert when a
    // device's rate differs, sets the status line and the screen's height.
    void ZbuildRows();
    // Removes and deletes every row's widgets.
    void zclearList();

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked(juce::Button* button) override;

    // The rows' count: the shortest of the bound lists (0 when unbound).
    int ZgetRowCount() const;

    juce::Label heading;
    juce::Label danteNote;
    juce::Label skipCaption;
    juce::ToggleButton skipToggle;
    juce::Label statusLine;
    juce::OwnedArray<juce::Label> columnHeaders;
    juce::OwnedArray<juce::Label> nameLabels;
    juce::OwnedArray<juce::Label> physicalLabels;
    juce::OwnedArray<juce::ToggleButton> loadToggles;
    juce::OwnedArray<juce::Label> remarkLabels;
    // Below the rows: the devices a load renames after their blocks (hidden when none).
    juce::Label renameNote;

private:
    void zupdateRow(int row);
    // The rename note for the rows to be loaded whose device a load renames; sizes the screen.
    void zupdateRenameNote();
    void zupdateStatusLine();
    bool zisBackupCase(int row) const;

    ZGoOnlineRecord* record = nullptr;
    juce::Array<bool> initialDiffers;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleGoOnlineScreen)
};

class ZConsoleGoOnlineDialog : public ZBaseDialog,
                               public juce::Component,
                               public juce::Button::Listener,
                               public ZDialogWindowCloseHandler
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZConsoleGoOnlineDialog();
    ~ZConsoleGoOnlineDialog() override;
    static ZConsoleGoOnlineDialog* ZgetInstance();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    // Closing the window acts as "Cancel": nothing is loaded.
    void ZdialogWindowCloseRequested() override;

    static constexpr int C_resultOk = 0;
    static constexpr int C_resultCancel = -1;

    juce::TextButton okButton;
    juce::TextButton cancelButton;

    static std::unique_ptr<ZConsoleGoOnlineDialog> C_Singleton;
    static ZConsoleGoOnlineScreen* C_onlineScreen;
    static ZScrollWindow* C_onlineScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleGoOnlineDialog)
};

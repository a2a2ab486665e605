// The project editor panel: going online through the go-online dialog and back, the boxes of
// each way out, the title bar's states and colours, tiling of child panels and presets.
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "app/panels/ZSidePanels.h"
#include "ZLogCapture.h"
#include "ZScriptedPrompter.h"
#include "gui/harness/ZGuiHarness.h"

#include "core/ZSystemSetting.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/controls/ZControlBaseComponent.h"
#include "proxy/ZPhysicalDevice.h"

namespace
{
// Counts the save requests the panel sends to its listeners. It saves nothing itself, so a test
// can tell from the count alone whether a save was asked for.
struct SaveListener : ZPanelListener
{
    void ZpanelSaveHandler(juce::Component*) override { ++saves; }
    int saves = 0;
};

// Each test gets a fresh empty project in a project editor panel shown in a real window. SetUp
// builds dialogs, project, panel and window in that order, and TearDown takes panel, project and
// dialogs down explicitly. The members are destroyed in reverse order of declaration, so the log
// capture at the top outlives the rest.
class ProjectPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialogs are the test program's (built once for every test).
        ZMainWindowPanels::ZcreatePanels();
        // The cast gives null if the factory returns nothing or another type. The fatal check then
        // ends SetUp, and gtest skips the test body.
        project.reset(dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        // With the flag set, going online first asks about saving, as
        // UnsavedChangesAreOfferedForSavingFirst shows. Cleared here, the other tests reach the
        // go-online dialog without that box.
        project->modified = false;
        panel = std::make_unique<ZProjectEditorPanel>(nullptr, Z_TITLE_BAR_PROJECT);
        panel->ZsetEditor(std::make_unique<ZProjectEditor>(project.get()));
        // The panel is given the address of a fixture member that is destroyed before the panel's
        // own pointer would be, so TearDown has to delete the panel while the listener still
        // exists.
        panel->ZaddPanelListener(&saver);
        window.setBounds(0, 0, 900, 600);
        window.addAndMakeVisible(*panel);
        // JUCE's isShowing() is true only for a component whose parents are visible up to one on
        // the desktop. Without this step the checks on preparingLabel could not see it as showing.
        window.addToDesktop(0);
        window.setVisible(true);
        panel->setBounds(0, 0, 900, 600);
    }

    void TearDown() override
    {
        // The panel goes before the project because its editor was built on the project's raw
        // pointer.
        panel.reset();
        project.reset();
        ZMainWindowPanels::ZdeletePanels();
    }

    // Usable only between SetUp and TearDown, and only because SetUp asks for a title bar of the
    // Z_TITLE_BAR_PROJECT kind; the result of the cast is dereferenced directly.
    ZProjectTitleBar& bar() { return *dynamic_cast<ZProjectTitleBar*>(panel->titleBar.get()); }

    // The go-online dialog is showing in its window.
    juce::DialogWindow* dialogWindow()
    {
        // Null both when there is no dialog and when the dialog sits in no window, so the same
        // call serves to wait for the dialog and to check that none was opened.
        auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
        return dialog != nullptr ? dialog->findParentComponentOfClass<juce::DialogWindow>() : nullptr;
    }

    // Presses the title bar's text button and waits for the dialog.
    void startGoingOnline()
    {
        // The helper returns void because gtest's ASSERT macros need that. It stops once the
        // dialog is up; the test then chooses Ok or Cancel.
        bar().ZclickButton(Z_TITLE_ONLINE);
        // ZisOnline() is already true at this stage, so it cannot tell when the switch has
        // finished. The tests wait for preparingLabel to disappear instead.
        EXPECT_TRUE(panel->ZisOnline()) << "preparing counts as online";
        EXPECT_TRUE(panel->preparingLabel.isShowing());
        ASSERT_TRUE(ztest::ZpumpUntil([this] { return dialogWindow() != nullptr; }));
    }

    ztest::LogCapture log{ZLOG_ERROR}; // also gives the data folder the compile writes into
    juce::Component window;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditorPanel> panel;
    SaveListener saver;
};
} // namespace

TEST_F(ProjectPanel, StartsInDesignMode)
{
    const auto shot = panel->createComponentSnapshot(panel->getLocalBounds());
    ztest::ZexpectPixel(shot, {6, 5}, ZGUIConstant::C_editorProjectTitleBarColour, 2, "design title bar");
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(bar().ZisOnlineState());
    EXPECT_EQ(bar().modeLabel.getText(), "Design Mode");
    EXPECT_EQ(bar().textButton.getButtonText(), "Load Design to Device(s)");
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorProjectTitleBarColour);
    EXPECT_TRUE(bar().ZisButtonShown(Z_TITLE_SAVE));
    // Id 201 is the entry shown while the project has no preset; NoPresetItemAppliesNothing sends
    // the same id through the handler.
    EXPECT_EQ(bar().presetBox.getSelectedId(), 201);
    EXPECT_EQ(bar().presetBox.getText(), "No Preset Defined");
}

TEST_F(ProjectPanel, OkTakesAnEmptyProjectOnlineAndSaveTakesItBack)
{
    startGoingOnline();
    // The dialog's Ok: an empty project has nothing to watch and is ready at once.
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    // Hands the dialog its own Ok button directly instead of sending a mouse click, so the result
    // does not depend on where the dialog lies on screen.
    dialog->buttonClicked(&dialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->preparingLabel.isShowing(); }));
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_EQ(panel->operatingMode, Z_GUI_CONTROL_MODE);
    EXPECT_EQ(bar().modeLabel.getText(), "Online Control");
    EXPECT_EQ(bar().textButton.getButtonText(), "Go Back to Design Mode");
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorOnlineTitleBarColour);
    // On screen: the title bar in the online colour, the editor area below it in the editor's.
    const auto shot = panel->createComponentSnapshot(panel->getLocalBounds());
    ztest::ZexpectPixel(shot, {6, 5}, ZGUIConstant::C_editorOnlineTitleBarColour, 2, "online title bar");
    ztest::ZexpectPixel(shot, {1, 300}, juce::Colours::darkgrey, 2, "panel outline");
    // The two side panels are shared instances outside the project panel, so their state is
    // checked separately: 1 while online, and back to 0 for the selection panel after leaving.
    EXPECT_TRUE(ZComponentSelectionPanel::ZgetInstance()->onlineState == 1);
    EXPECT_TRUE(ZObjectPropertyPanel::ZgetInstance()->onlineState == 1);

    // Back to design mode, keeping the run-time values ("Save").
    ztest::ZScriptedPrompter prompter;
    // The answer is the index of the button, counted from zero in the order Save, Discard, Cancel:
    // 0 saves here, while other tests use 1 to discard and 2 to cancel. The prompter must exist
    // before the click, because the box is put up and answered within it.
    prompter.Zexpect(ZPromptKind::yesNoCancel, 0, "save the hardware's run-time parameter settings");
    bar().ZclickButton(Z_TITLE_ONLINE);
    // Checked without pumping messages: leaving online mode is complete when the click returns.
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_EQ(panel->operatingMode, Z_GUI_EDIT_MODE);
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorProjectTitleBarColour);
    EXPECT_EQ(ZComponentSelectionPanel::ZgetInstance()->onlineState, 0);
    ASSERT_EQ(prompter.seen.size(), 1u);
    EXPECT_EQ(prompter.seen[0].buttons, juce::StringArray({"Save", "Discard", "Cancel"}));
}

TEST_F(ProjectPanel, CancelInTheDialogReturnsOfflineWithoutABox)
{
    startGoingOnline();
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    dialog->buttonClicked(&dialog->cancelButton);
    // The dialog's result reaches the panel through the message loop, so the test has to pump. The
    // panel counted as online while preparing, which makes the change to offline the sign that
    // Cancel has arrived.
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->ZisOnline(); }));
    EXPECT_FALSE(panel->preparingLabel.isShowing());
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorProjectTitleBarColour);
}

TEST_F(ProjectPanel, CancellingTheSaveQuestionKeepsTheProjectOnline)
{
    startGoingOnline();
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    dialog->buttonClicked(&dialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->preparingLabel.isShowing(); }));
    {
        // The block ends this prompter before the next one is created, so each answer belongs to
        // just one attempt.
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNoCancel, 2);
        panel->zgoOnline(false, true);
    }
    // What the shell relies on when it closes the project: still online, nothing lost.
    EXPECT_TRUE(panel->ZisOnline());
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    // The same request is made again with Discard as the answer, which shows that the cancelled
    // attempt left the panel able to go offline later.
    panel->zgoOnline(false, true);
    EXPECT_FALSE(panel->ZisOnline());
}

namespace
{
// An online device whose run-time values cannot be read back.
class UnreadableDevice : public ZTolmarDSPDevice
{
public:
    bool ZisOnline() override { return true; }
    bool ZretreveDataFromPhysicalDevice(ZorvanResultStatus&, juce::String& message) override
    {
        // Appends to the message and leaves what the caller has already put there. The test
        // therefore checks only how the text of the box ends.
        message += "\nvalues unreadable";
        return false;
    }
};
} // namespace

TEST_F(ProjectPanel, AFailedReadBackOfTheValuesIsToldAndKeepsTheProjectOnline)
{
    startGoingOnline();
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    dialog->buttonClicked(&dialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->preparingLabel.isShowing(); }));
    // Added only after the project is online, so going online still ran on an empty project and
    // finished at once. The pointer has the base type because ZaddChild takes ownership through
    // it.
    std::unique_ptr<ZBaseObject> device = std::make_unique<UnreadableDevice>();
    ASSERT_TRUE(project->ZaddChild(std::move(device)));
    {
        ztest::ZScriptedPrompter prompter;
        // The boxes are expected in this order: Save is chosen first, which starts the read, and
        // the failed read then brings the warning.
        prompter.Zexpect(ZPromptKind::yesNoCancel, 0, "save the hardware's run-time parameter settings");
        prompter.Zexpect(ZPromptKind::warning, 0, "Error Setting Project OFFLINE");
        bar().ZclickButton(Z_TITLE_ONLINE);
        // Fatal, because the next line indexes the second box.
        ASSERT_EQ(prompter.seen.size(), 2u);
        EXPECT_TRUE(prompter.seen[1].text.endsWith("values unreadable")) << prompter.seen[1].text;
    }
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorOnlineTitleBarColour);
    EXPECT_FALSE(panel->preparingLabel.isShowing());
    // Discarding the values leaves without reading them.
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    bar().ZclickButton(Z_TITLE_ONLINE);
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorProjectTitleBarColour);
}

TEST_F(ProjectPanel, UnsavedChangesAreOfferedForSavingFirst)
{
    project->modified = true;
    ztest::ZScriptedPrompter prompter;
    // This box has two buttons, so index 1 is Cancel here, not Discard as in the three-button box.
    prompter.Zexpect(ZPromptKind::yesCancel, 1, "save new changes before loading");
    bar().ZclickButton(Z_TITLE_ONLINE);
    // Cancel ends the attempt without another box.
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->ZisOnline(); }));
    EXPECT_EQ(saver.saves, 0);
    EXPECT_EQ(dialogWindow(), nullptr);
}

TEST_F(ProjectPanel, SwitchingToTheSameModeIsOnlyLogged)
{
    // This local hides the fixture's member of the same name, so the check below reads the capture
    // started here.
    ztest::LogCapture log(ZLOG_ERROR);
    // After SetUp the panel is offline, so asking for offline is a request for the mode it is
    // already in.
    panel->zgoOnline(false, false);
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :Offline"));
    EXPECT_FALSE(panel->ZisOnline());
}

TEST_F(ProjectPanel, MonitoringMisuseIsLoggedOnly)
{
    ztest::LogCapture log(ZLOG_ERROR);
    panel->zstopMonitorDevieList();
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zstopMonitorDevieList: Monitoring NOT started! Error!"));
    // A null device is enough here: with no monitoring started, the handler ends in the logged
    // error and leaves the monitoring state alone.
    panel->ZdeviceReadyStatusChangedHandler(nullptr, Z_DEVICE_READY);
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zcheckMonitoredDeviceReady: Monitoring NOT started! Error!"));
    EXPECT_FALSE(panel->ZisMonitoring());
}

TEST_F(ProjectPanel, NoPresetItemAppliesNothing)
{
    // Cleared first so that a change made by the handler would show in the check below.
    project->presetList->modified = false;
    panel->ZtitleComboBoxActionHandler(201);
    EXPECT_GE(project->presetList->lastOfflinePreset, 200) << "still no preset";
    EXPECT_FALSE(project->presetList->modified);
}

namespace
{
// A saved project of a few megabytes, which the backup archive takes a while over.
juce::File writeProjectFile(ZProjectContainer& project)
{
    // The data folder comes from the fixture's log capture, so this helper needs a running fixture
    // test.
    const auto file = juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Panel Project.pjxml");
    juce::MemoryOutputStream text;
    // The fixed seed gives the same file on every run, and the varying numbers keep the text from
    // compressing to almost nothing.
    juce::Random random(5);
    text << "<ZORVAN>\n";
    // Stops after the first line that reaches 4 * 1024 * 1024 = 4194304 bytes, so the file is
    // slightly larger than that. The size matters: the tests must catch the panel while it is
    // still writing the archive.
    while (text.getDataSize() < 4 * 1024 * 1024)
        text << "<COMPONENT NAME=\"M" << random.nextInt(100000) << "\" VALUE=\"" << random.nextFloat() << "\"/>\n";
    text << "</ZORVAN>\n";
    file.replaceWithData(text.getData(), text.getDataSize());
    project.projectFilePath = file.getFullPathName();
    return file;
}

} // namespace

TEST_F(ProjectPanel, OkWritesTheBackupArchiveBeforeThePush)
{
    const auto projectFile = writeProjectFile(*project);
    const auto archive = ZProjectEditorPanel::ZgetBackupArchiveFile();
    // An old archive is planted so that its absence further down proves it was removed, not merely
    // that none was ever there.
    ASSERT_TRUE(archive.replaceWithText("stale"));
    startGoingOnline();
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    dialog->buttonClicked(&dialog->okButton);
    // The dialog's result returns at once: nothing is pushed or watched before the archive is done.
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return panel->ZisWritingBackup(); }));
    EXPECT_FALSE(archive.exists()) << "the stale archive is gone";
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_TRUE(panel->preparingLabel.isShowing());
    // Compressing a few megabytes can take a while on a slow machine, hence the longer limit.
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->preparingLabel.isShowing(); }, 30000));
    EXPECT_FALSE(panel->ZisWritingBackup());
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_EQ(panel->operatingMode, Z_GUI_CONTROL_MODE);
    juce::ZipFile zip(archive);
    // Must be fatal, since getEntry(0) gives null for an archive without entries and is
    // dereferenced below.
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "zipFile.zip");
    // The entry is called zipFile.zip but holds the project file; equal sizes show that it went in
    // whole.
    EXPECT_EQ(zip.getEntry(0)->uncompressedSize, projectFile.getSize());
    archive.deleteFile();
    projectFile.deleteFile();
}

TEST_F(ProjectPanel, GoingOfflineWhileTheArchiveIsWrittenDropsThePush)
{
    const auto projectFile = writeProjectFile(*project);
    startGoingOnline();
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    dialog->buttonClicked(&dialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return panel->ZisWritingBackup(); }));
    {
        // Asked as while watching the devices; no run-time values are offered for saving.
        ztest::ZScriptedPrompter prompter;
        // A different question from the usual one: yes or no, without an offer to save values. A
        // second box would raise the count checked below.
        prompter.Zexpect(ZPromptKind::yesNo, 0, "switch back to OFFLINE mode while system is switching");
        bar().ZclickButton(Z_TITLE_ONLINE);
        EXPECT_EQ(prompter.seen.size(), 1u);
    }
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(panel->ZisWritingBackup());
    // Gives a late completion of the archive time to arrive. If it still went on to the push, the
    // panel would be online or monitoring in the checks that follow.
    ztest::ZpumpFor(300);
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_EQ(panel->operatingMode, Z_GUI_EDIT_MODE);
    ZProjectEditorPanel::ZgetBackupArchiveFile().deleteFile();
    projectFile.deleteFile();
}

namespace
{
// A device proxy whose local progress and loading flag the test sets.
class LoadingProxy : public ZDeviceProxy
{
public:
    LoadingProxy(bool progressShown, bool loading, double fraction) : ZDeviceProxy(std::make_unique<ZDeviceID>())
    {
        // Sets the whole flag word, so no other status bit is on. The loading flag below is
        // independent of it, which lets the test build each combination.
        ZgetDeviceIdentity()->deviceLocalStatusFlag = progressShown ? C_localProgressFlag : 0;
        ZgetDeviceIdentity()->deviceLocalProgress = fraction;
        localOperationInProgress = loading;
    }
};
} // namespace

TEST_F(ProjectPanel, ProgressCountsOnlyLoadsThatRun)
{
    // Progress shown and loading counts its fraction; progress shown by a value read (no loading
    // flag) or no progress counts as done; a device without a proxy adds nothing but counts.
    LoadingProxy loading(true, true, 0.4), reading(true, false, 0.1), idle(false, false, 0.0);
    // Loading without progress shown: its 0.2 must not be used, and it counts as 1.0.
    LoadingProxy flagOnly(false, true, 0.2);
    ZPhysicalDevice a(&loading), b(&reading), c(&idle), d(&flagOnly), e(nullptr);
    // Filled directly, without starting monitoring, so only the calculation of the progress is
    // exercised.
    for (auto* device : {&a, &b, &c, &d, &e})
        panel->monitorList.add(device);
    panel->ZdeviceLocalStatusFlagChangedHandler(nullptr);
    // The sum 3.4 over five devices gives 0.68. The device without a proxy adds 0 but still raises
    // the divisor.
    EXPECT_NEAR(panel->ZgetProgress(), (0.4 + 1.0 + 1.0 + 1.0 + 0.0) / 5.0, 1e-9);
    // The list holds addresses of locals that die at the end of this body, while the panel lives
    // on until TearDown.
    panel->monitorList.clear();
}

TEST(ZProjectEditorPanelTargets, ControlDevicesListTheDSPDevicesTheirControlsAddress)
{
    ZTolmarControlDevice control;
    // Old entries are planted so that an update which appended to the lists instead of replacing
    // them would fail.
    control.dspDevices = {42};
    control.dspHashes = {"stale"};
    // Maker-DSP controls on two pages; a third-party control's parameter does not count.
    struct Control
    {
        int page;
        int type;
        juce::Array<juce::uint64> physicalIDs;
    };
    // Taken together, the counted controls address 7, 9, 7 and 11. The expected list has 7 once,
    // and 99 is left out because its control is of the third-party type.
    const Control controls[] = {
        {0, Z_CONTROL_TYPE_ZORVAN, {7, 9}},
        {0, Z_CONTROL_TYPE_3RD_PARTY, {99}},
        {1, Z_CONTROL_TYPE_ZORVAN, {7, 11}},
    };
    ZTolmarControlPanelContainer* pages[2];
    for (auto*& page : pages)
    {
        // The control device takes ownership; the raw pointer in pages is only for filling the
        // page and stays usable while the control device lives.
        page = new ZTolmarControlPanelContainer();
        ASSERT_TRUE(control.ZaddChild(std::unique_ptr<ZBaseObject>(page)));
    }
    for (const auto& c : controls)
    {
        auto* dial = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, pages[c.page], nullptr));
        ASSERT_NE(dial, nullptr);
        dial->ZsetControlType(c.type);
        for (auto id : c.physicalIDs)
        {
            auto* parameter = new ZDSPZorvanParameterID();
            parameter->ZsetDevicePhysicalID(id);
            dial->parameterList.add(parameter);
        }
        pages[c.page]->children.add(dial);
    }
    // Target 9: the first DSP device mapped to it gives its netlist's hash; target 11: a DSP device
    // mapped to it without a compiled netlist gives an empty hash; target 7: none mapped.
    struct Mapped
    {
        // The order of these members matters: each is built from the address of the one before it,
        // so they must be constructed in this order and destroyed in reverse.
        ZDeviceProxy proxy;
        ZPhysicalDevice physical;
        ZTolmarDSPDevice device;
        Mapped(juce::uint64 id, bool compiled)
            : proxy(std::make_unique<ZDeviceID>()), physical(&proxy), device(&physical)
        {
            proxy.ZgetDeviceIdentity()->deviceID = id;
            if (compiled)
            {
                device.compiledNetlist = new ZDSPTolmarNetlist();
                device.compiledNetlist->ZinitializeNetlistHeader(id, 1);
                device.compiledNetlist->ZgenerateHash();
            }
        }
    };
    Mapped first(9, true), second(9, true), bare(11, false);
    // Both netlists start with the same header for id 9. Changing the data and hashing again makes
    // the hashes differ, so the result can show which device was used.
    second.device.compiledNetlist->ZwriteBinaryDataArray(0, 1);
    second.device.compiledNetlist->ZgenerateHash();
    ASSERT_NE(first.device.compiledNetlist->ZgetHash(), second.device.compiledNetlist->ZgetHash());
    // The control device stands before two of the DSP devices, so the update has to look through
    // the whole list, not just the part already passed.
    ZProjectEditorPanel::ZupdateControlDeviceTargets({&first.device, &control, &second.device, &bare.device});
    EXPECT_EQ(control.dspDevices, (juce::Array<juce::uint64>{7, 9, 11}));
    // Runs parallel to dspDevices: position 0 belongs to 7, position 1 to 9 and position 2 to 11.
    EXPECT_EQ(control.dspHashes, (juce::StringArray{"", first.device.compiledNetlist->ZgetHash(), ""}));
}

TEST(ZProjectEditorPanelDanteRates, EveryNonZeroRateMustMatchTheFirstOne)
{
    using Rates = std::vector<ZProjectEditorPanel::ZNetworkAudioRate>;
    struct Case
    {
        Rates rates;
        bool consistent;
    };
    // The first non-zero rate is the reference and zeros are skipped. In the last case A has 0, so
    // B's 96000 is the reference and C's 48000 fails against it.
    const Case cases[] = {
        {{}, true},
        {{{"A", 48000}, {"B", 0}, {"C", 48000}}, true},
        {{{"A", 0}, {"B", 0}}, true},
        {{{"A", 48000}, {"B", 96000}}, false},
        // A device without a rate between two others hides no mismatch.
        {{{"A", 48000}, {"B", 0}, {"C", 96000}}, false},
        {{{"A", 0}, {"B", 96000}, {"C", 48000}}, false},
    };
    for (const auto& c : cases)
    {
        // A marker text, so that a passing check can be seen to leave the caller's message
        // untouched.
        juce::String error = "before";
        EXPECT_EQ(ZProjectEditorPanel::ZcheckDanteRates(c.rates, error), c.consistent) << c.rates.size();
        if (c.consistent)
        {
            EXPECT_EQ(error, "before");
        }
    }
    juce::String error;
    ZProjectEditorPanel::ZcheckDanteRates({{"A", 48000}, {"B", 0}, {"C", 96000}}, error);
    // The message lists each device with its rate, including B with 0, not just the pair that
    // differs.
    EXPECT_EQ(error, "\nDante System Sampling Rate not match\n\n\nA - Sampling Rate:48000\nB - Sampling Rate:0\nC - "
                     "Sampling Rate:96000");
}

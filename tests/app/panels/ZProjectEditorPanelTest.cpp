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

namespace
{
struct SaveListener : ZPanelListener
{
    void ZpanelSaveHandler(juce::Component*) override { ++saves; }
    int saves = 0;
};

class ProjectPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZApplicationDialogs::ZcreateDialogs();
        ZMainWindowPanels::ZcreatePanels();
        project.reset(dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        project->modified = false;
        panel = std::make_unique<ZProjectEditorPanel>(nullptr, Z_TITLE_BAR_PROJECT);
        panel->ZsetEditor(new ZProjectEditor(project.get()));
        panel->ZaddPanelListener(&saver);
        window.setBounds(0, 0, 900, 600);
        window.addAndMakeVisible(*panel);
        window.addToDesktop(0);
        window.setVisible(true);
        panel->setBounds(0, 0, 900, 600);
    }

    void TearDown() override
    {
        panel.reset();
        project.reset();
        ZMainWindowPanels::ZdeletePanels();
        ZApplicationDialogs::ZdeleteDialogs();
    }

    ZProjectTitleBar& bar() { return *dynamic_cast<ZProjectTitleBar*>(panel->titleBar.get()); }

    // The go-online dialog is showing in its window.
    juce::DialogWindow* dialogWindow()
    {
        auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
        return dialog != nullptr ? dialog->findParentComponentOfClass<juce::DialogWindow>() : nullptr;
    }

    // Presses the title bar's text button and waits for the dialog.
    void startGoingOnline()
    {
        bar().ZclickButton(Z_TITLE_ONLINE);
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
    ztest::ZexpectPixel(shot, {200, 6}, ZGUIConstant::C_editorProjectTitleBarColour, 2, "design title bar");
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(bar().ZisOnlineState());
    EXPECT_EQ(bar().modeLabel.getText(), "Design Mode");
    EXPECT_EQ(bar().textButton.getButtonText(), "Load Design to Device(s)");
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorProjectTitleBarColour);
    EXPECT_TRUE(bar().ZisButtonShown(Z_TITLE_SAVE));
    EXPECT_EQ(bar().presetBox.getSelectedId(), 201);
    EXPECT_EQ(bar().presetBox.getText(), "No Preset Defined");
}

TEST_F(ProjectPanel, OkTakesAnEmptyProjectOnlineAndSaveTakesItBack)
{
    startGoingOnline();
    // The dialog's Ok: an empty project has nothing to watch and is ready at once.
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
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
    ztest::ZexpectPixel(shot, {200, 6}, ZGUIConstant::C_editorOnlineTitleBarColour, 2, "online title bar");
    ztest::ZexpectPixel(shot, {1, 300}, juce::Colours::darkgrey, 2, "panel outline");
    EXPECT_TRUE(ZComponentSelectionPanel::ZgetInstance()->onlineState == 1);
    EXPECT_TRUE(ZObjectPropertyPanel::ZgetInstance()->onlineState == 1);

    // Back to design mode, keeping the run-time values ("Save").
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 0, "save the hardware's run-time parameter settings");
    bar().ZclickButton(Z_TITLE_ONLINE);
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
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNoCancel, 2);
        panel->zgoOnline(false, true);
    }
    // What the shell relies on when it closes the project: still online, nothing lost.
    EXPECT_TRUE(panel->ZisOnline());
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    panel->zgoOnline(false, true);
    EXPECT_FALSE(panel->ZisOnline());
}

TEST_F(ProjectPanel, UnsavedChangesAreOfferedForSavingFirst)
{
    project->modified = true;
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesCancel, 1, "save new changes before loading");
    bar().ZclickButton(Z_TITLE_ONLINE);
    // Cancel ends the attempt without another box.
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return !panel->ZisOnline(); }));
    EXPECT_EQ(saver.saves, 0);
    EXPECT_EQ(dialogWindow(), nullptr);
}

TEST_F(ProjectPanel, SwitchingToTheSameModeIsOnlyLogged)
{
    ztest::LogCapture log(ZLOG_ERROR);
    panel->zgoOnline(false, false);
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :Offline"));
    EXPECT_FALSE(panel->ZisOnline());
}

TEST_F(ProjectPanel, MonitoringMisuseIsLoggedOnly)
{
    ztest::LogCapture log(ZLOG_ERROR);
    panel->zstopMonitorDevieList();
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zstopMonitorDevieList: Monitoring NOT started! Error!"));
    panel->ZdeviceReadyStatusChangedHandler(nullptr, Z_DEVICE_READY);
    EXPECT_TRUE(log.contains("ZProjectEditorPanel::zcheckMonitoredDeviceReady: Monitoring NOT started! Error!"));
    EXPECT_FALSE(panel->ZisMonitoring());
}

TEST_F(ProjectPanel, NoPresetItemAppliesNothing)
{
    project->presetList->modified = false;
    panel->ZtitleComboBoxActionHandler(201);
    EXPECT_GE(project->presetList->lastOfflinePreset, 200) << "still no preset";
    EXPECT_FALSE(project->presetList->modified);
}

TEST_F(ProjectPanel, BackupArchiveHoldsTheProjectFile)
{
    const auto folder = juce::File::createTempFile("backup");
    folder.createDirectory();
    const auto projectFile = folder.getChildFile("My Project.pjxml");
    ASSERT_TRUE(projectFile.replaceWithText("<ZORVAN/>"));
    const auto archive = folder.getChildFile("TempProjectXML.zip");
    ASSERT_TRUE(ZProjectEditorPanel::ZwriteBackupArchive(projectFile, archive));
    juce::ZipFile zip(archive);
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "zipFile.zip");
    std::unique_ptr<juce::InputStream> entry(zip.createStreamForEntry(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->readEntireStreamAsString(), "<ZORVAN/>");
    // A missing project file writes nothing and keeps no stale archive in place of it.
    EXPECT_FALSE(ZProjectEditorPanel::ZwriteBackupArchive(folder.getChildFile("gone.pjxml"),
                                                          folder.getChildFile("other.zip")));
    EXPECT_FALSE(folder.getChildFile("other.zip").exists());
    folder.deleteRecursively();
}

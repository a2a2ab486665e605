#pragma once
// The content of the main window and the centre of the application shell: it holds the start-up,
// the main panels, the open project and the view buttons on the menu bar, opens, saves and closes
// projects, answers the dialogs it opens and its buttons' clicks, and undoes the start-up in its
// destructor.
#include <juce_gui_extra/juce_gui_extra.h>

#include "network/transport/ZURLFileLoader.h"
#include "app/ZConsoleCommands.h"
#include "app/ZConsoleFamilyParts.h"
#include "app/ZConsoleNetwork.h"
#include "app/ZConsoleOnline.h"
#include "app/ZConsolePanels.h"
#include "app/ZConsoleStartup.h"
#include "app/ZDeviceServices.h"
#include "app/online/ZVersionChecker.h"
#include "app/panels/ZBaseTitleBarPanel.h"
#include "app/panels/ZNetworkViewPanel.h"
#include "core/ZThreadRules.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/panels/ZTopLevelPanelResizeListener.h"
#include "gui/foundation/ZListenedComponents.h"
#include "gui/foundation/ZModalDialog.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class ZProjectContainer;
class ZProjectEditorPanel;
class ZComponentSelectionPanel;
class ZObjectPropertyPanel;
class ZBaseObject;
class ZDeviceProxy;
class ZPhysicalDevice;
class ZTolmarDeviceDefinition;
class ZEditorServices;

// Told of each start-up and shutdown step as it is taken (tests attach one).
class ZStartupObserver
{
public:
    virtual ~ZStartupObserver() = default;
    virtual void ZstartupStep(const juce::String& step) = 0;
};

// The dialog IDs the console opens and handles.
enum ConsoleDialogID : int
{
    regionDialogID = 1,
    languageDialogID = 2,
    startupDialogID = 3,
    modelSelectionDialogID = 11,
    varnelloPortDialogID = 12,
    tolmarBoardPortDialogID = 13,
    modelPortDialogID = 14,
    bootPortDialogID = 15,
    newProjectDialogID = 16,
    designTemplateDialogID = 17,
    luaDriverLibraryDialogID = 18
};

class Console : public juce::Component, private juce::Button::Listener, private ZModalDialogResultListener
{
public:
    Console();
    ~Console() override;

    // The one console while it exists, else null (message thread).
    static Console* ZgetConsole() { return C_console; }

    // Listeners.
    // The network view's request for a project from found devices (through panels).
    void ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs);
    // Results of the dialogs the console shows (not the start-up's).
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // Layout and the menu-bar buttons' clicks.
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // Projects.
    void zopenProject();
    void zopenProject(const juce::String& path);
    void znewProject();
    bool zsaveProject();
    bool zsaveAsProject();
    void zshowSaveFailure();
    // The right end of the menu bar's titles; 0 without a menu bar.
    int zmenuTitlesRight();
    bool zcloseProject();
    // Whether the application may exit now; when it may, the shutting-down overlay is shown.
    bool ZcheckAndPrepareToExitApplication();

    // The project design templates not yet cached (at most the first 20) are queued for download.
    void zloadProjectDesignTemplate();
    // Troubleshooting tools and the Lua driver library.
    void zstartHeartbeatMonitor();
    void zstartNetworkMessageCapture();
    void zstartLuaDriverDialog();
    // Announces the newer software, firmware or help files the console statics name; its
    // result is reported to nobody. Returns null; the argument is not used.
    void* ZdisplayVersionDialog(void*);
    // USB recoveries and recovery boots started from the menu.
    void zperformTolmarBoardUSBRecovery(int recoveryKind);
    void zperformUSBRecoveryByModel(int recoveryKind);
    void zperformDiagnosticBoot(int recoveryKind);
    void zperformVarnelloDeviceUSBUpgrade();
    void zperformVarnelloDeviceDiagnosticUpgrade();
    void zperformTolmarRecoeryBoot();
    // The model and serial-port choices of those (dialog IDs 11 to 15): the recovery or boot
    // starts on the chosen port.
    void zusbRecoveryDialogResult(int dialogID, int result);
    // The definition name of the device to recover (empty: the invalid-firmware warning, null);
    // the previous temporary device goes, then the name's definition (null when there is none).
    ZTolmarDeviceDefinition* zprepareUpgradeDefinition(const juce::String& name);
    // The temporary device of a recovery goes; a proxy still running a command lives until it ends.
    void zreleaseUpgradeDevice();
    // Asks for the serial port in the selection dialog under the dialog ID.
    void zaskForSerialPort(int dialogID);
    // Starts the prepared device's USB recovery on the port and shows its progress; a refusal is
    // shown as a warning.
    void zstartUpgradeDeviceRecovery(const juce::String& port);
    void zshowUSBRecoveryProgress();
    // The help file of this language: the Tolmar one, else the Varnello one.
    void zopenHelpFile(bool tolmar);
    // Browser launch (tests record the addresses instead).
    static std::function<void(const juce::URL&)> C_launchBrowser;

    // Views (0 network, 1 Dante, 2 project; 4 the Lua driver editor).
    // Opens the Lua driver editor on the driver's cache file (mode 5) or on a new driver (mode 7);
    // false when the driver could not be read or the mode is not one of these.
    bool ZopenLuaDriverEditor(int mode, juce::uint32 driverID);
    void znetworkViewSelected();
    void zdanteViewSelected();
    void zprojectViewSelected();
    // Writes the open Lua driver to its cache file; a custom driver is installed again from it.
    // False when none is open or the write failed.
    bool zsaveLuaDriver();
    // Closes the Lua driver editor, offering to save a modified driver; true when closed.
    bool zcloseLuaDriverEditor();
    // The note that new official Lua drivers were found, followed by the text (none for null).
    void ZdisplayLuaDriverDialog(const juce::String* text);

    // The open project and its editor panel (null when none is open).
    ZProjectContainer* ZgetProjectContainer() const { return projectContainer.get(); }
    ZProjectEditorPanel* ZgetProjectEditorPanel() const { return projectEditorPanel.get(); }
    // Whether the open project is online.
    bool ZisProjectOnline() const;
    // The project to open at the end of start-up (a path from the command line).
    void ZsetProjectFilePath(const juce::String& path) { projectFilePath = path; }
    const juce::String& ZgetProjectFilePath() const { return projectFilePath; }

    // The usable interface addresses among these: no "127.0.0.1", "0.0.0.0" or 224.0.0.0/4, each once.
    static juce::StringArray ZfilterInterfaceAddresses(const juce::Array<juce::IPAddress>& addresses);

    // Tests: an observer told of each start-up and shutdown step (null detaches).
    static void ZsetStartupObserver(ZStartupObserver* observer);

    // Members, in declaration order (destroyed in reverse).
    // The menu bar's menus and the command target (the menu bar and the command manager forget
    // them before the console goes).
    ZConsoleCommands commands{*this};
    std::unique_ptr<ZNetworkViewPanel> networkViewPanel;
    std::unique_ptr<ZProjectEditorPanel> projectEditorPanel;
    std::unique_ptr<juce::Component> danteViewPanel; // the Dante view, made by its family's part
    std::unique_ptr<juce::TextButton> danteViewButton;
    std::unique_ptr<juce::Label> startupLabel;
    std::unique_ptr<juce::Label> exitingLabel;
    std::unique_ptr<juce::TextButton> networkViewButton;
    std::unique_ptr<juce::TextButton> projectViewButton;
    std::unique_ptr<juce::Label> menuBarStatusLabel;
    std::unique_ptr<juce::TextButton> stopCaptureButton;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    int currentView = 0;
    int componentSelectionPanelWidth = 250;
    bool componentSelectionPanelCollapsed = false;
    int objectPropertyPanelWidth = 250;
    bool objectPropertyPanelCollapsed = false;
    juce::String projectFilePath;
    std::unique_ptr<ZProjectContainer> projectContainer;
    std::unique_ptr<juce::Component> luaDriverEditorPanel;
    std::unique_ptr<ZBaseObject> luaDriverContainer; // the Lua driver being edited
    ZURLFileLoader luaDriverLoader;
    std::atomic<bool> componentLibraryRefreshPending{false};
    ZComponentSelectionPanel* componentSelectionPanel = nullptr; // the singleton, not owned
    ZObjectPropertyPanel* objectPropertyPanel = nullptr;         // the singleton, not owned
    juce::Component* menuBarComponent = nullptr;                 // not owned, set by the application
    int upgradeMode = 0;
    juce::String upgradeFirmwarePath;
    juce::String upgradeBootID;
    juce::StringArray upgradeChoiceList;
    juce::uint16 upgradeDeviceModel = 0;
    std::unique_ptr<ZPhysicalDevice> upgradePhysicalDevice;
    std::unique_ptr<ZDeviceProxy> upgradeDeviceProxy;
    ZURLFileLoader designTemplateLoader;

    // First run: the data folder did not exist before this start.
    bool firstRun = false;
    // What the device families add to the window (ZConsoleFamilyParts).
    std::vector<std::unique_ptr<ZConsoleFamilyPart>> familyParts;
    // The first family part of the kind (tests), else null.
    template <class Part>
    Part* ZgetFamilyPart() const
    {
        for (const auto& part : familyParts)
            if (auto* found = dynamic_cast<Part*>(part.get()))
                return found;
        return nullptr;
    }
    // The network part of the start-up (the shutdown undoes it only when it ran).
    const std::unique_ptr<ZConsoleNetwork> network =
        std::make_unique<ZConsoleNetwork>(familyParts, [this](const juce::String& step) { zstep(step); });
    // What every editor is given: the property panel and library for its selection, the device
    // dialogs (from the panels' start-up to their shutdown).
    std::unique_ptr<ZEditorServices> editorServices;

    // What the version checker found; read by the dialogs that offer downloads.
    static std::unique_ptr<ZVersionChecker> C_versionChecker;
    static juce::String C_downloadURL;
    static juce::String C_version;
    static juce::String C_versionNote;
    static juce::String C_helpVersion;
    static bool C_swChanged;
    static bool C_fwChanged;
    static bool C_helpChanged;

    // Hears the version checker and the downloads for the console.
    const std::unique_ptr<ZConsoleOnline> online = std::make_unique<ZConsoleOnline>(*this);
    // Hears the panels' requests and resizes for the console.
    const std::unique_ptr<ZConsolePanels> panels = std::make_unique<ZConsolePanels>(*this);

private:
    // The menus and the command table.
    friend struct ZConsoleCommandTable;
    friend class ZConsoleStartup;

    // Opens the cached template as a new, unnamed and modified project.
    void zopenProjectTemplate(int index);
    // The Exit command: when the application may exit, start-up phase 3 runs once it returns.
    void zexitFromMenu();
    // Whether the open project may be exported: saved first when it holds unsaved changes.
    bool zprojectSavedForExport();

    void zbuildPanels();
    void zopenFirstView();
    void zcreateNewProject(int projectType);
    // Shows the project just created in the project view, marked modified.
    void zshowNewProject();
    // The component selection and property panels opened on the current project.
    void zopenSidePanelsOnProject();
    void zshowProjectPanel(const juce::String& title);
    // Shows the view's panels and marks its button (0 network, 1 Dante, 2 project).
    void zapplyView(int view);
    void zsetViewButtonLook(juce::TextButton* button, bool selected);
    void zshowWarning(const juce::String& text);
    void zstep(const juce::String& step);
    // The Lua driver library closed: the chosen driver opens in the editor, or the library's
    // devices are shown again in the network view.
    void zluaDriverLibraryClosed();

    static Console* C_console;
    static ZStartupObserver* C_observer;

public:
    // The start-up dialogs and phases (the shutdown stops its timer first).
    const std::unique_ptr<ZConsoleStartup> startup = std::make_unique<ZConsoleStartup>(*this);

private:
    // The menu-bar buttons the console hears; it leaves every one it still listens to when it goes.
    using ListenedButtons =
        ZListenedComponents<juce::Button, juce::Button::Listener, &juce::Button::addListener, &juce::Button::removeListener>;
    ListenedButtons buttonClicks{this};

    JUCE_DECLARE_NON_COPYABLE(Console)
};

// The console's menus, its command table and what each command does.
#include "app/Console.h"

#include "app/dialogs/ZAboutDialog.h"
#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsoleBOMWindow.h"
#include "app/dialogs/ZConsoleDocumentDataDialog.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "app/dialogs/ZConsoleProjectPasswordDialog.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "app/online/ZFirmwareCacheManager.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

// Turns menu choices into actions. The menus hold nothing but command IDs and captions; one table
// gives each ID its texts and the conditions that disable or tick it, and the dispatcher offers a
// chosen ID to one handler per group until one takes it. The recent projects and the templates use
// ranges of IDs, where the distance from the first ID is the index in the list, so menu, table and
// handler must agree on the ranges. Conditions are read from the open project, the current view
// and the logging switches at the moment of asking. The actions at the end do the work that needs
// dialogs, loaders or loggers.
std::function<void(const juce::URL&)> Console::C_launchBrowser = [](const juce::URL& url)
{ url.launchInDefaultBrowser(); };

namespace
{
juce::String zmenuLabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

// Length of the template ID range. The table row, the shortened template list and the range test
// in zperformFileCommand all take it from here; when it grows, the IDs following
// openProjectTemplate must still be free.
constexpr int C_templateCount = 20;
// Taken from the settings so that an offset within the range is also a valid index into
// recentProjects.
constexpr int C_recentCount = ZSystemSetting::C_recentProjectCount;

// When a command is shown disabled or ticked.
enum class ZCommandWhen
{
    // The same conditions serve both columns of the table: under disabled this value means the
    // command stays enabled, under ticked that it shows no tick.
    never,
    always,
    noProject,
    projectOpen,
    // Tied to view 4. The network and Dante entries are disabled by it, so the menu offers no way
    // out of the editor to those two views.
    luaEditorShown,
    networkViewShown,
    danteViewShown,
    projectViewShown,
    notNetworkView
};

// One row answers for the IDs from id up to id + count - 1, which share its texts and conditions.
// With an id of 100 and a count of 20 it covers 100 to 119, and 120 belongs to another row.
struct ZCommandRow
{
    int id;
    int count; // a range of IDs for the lists
    const char* shortName;
    const char* description; // null: the short name
    const char* category;
    ZCommandWhen disabled;
    ZCommandWhen ticked;
};

// The command table, in the order the commands are reported.
const ZCommandRow C_commands[] = {
    {newProject, 1, "Create New Project File", "Create a project", "File", ZCommandWhen::never, ZCommandWhen::never},
    {openProject, 1, "Open Project File", "Open a Project", "File", ZCommandWhen::never, ZCommandWhen::never},
    {openRecentProject, C_recentCount, "Open Recent Project File", "Open a Recent Project", "File", ZCommandWhen::never,
     ZCommandWhen::never},
    {loadProjectDesignTemplates, 1, "Load Template Project File", "Load Template Project", "File", ZCommandWhen::never,
     ZCommandWhen::never},
    {openProjectTemplate, C_templateCount, "New Template Project File", "Open a Template Project", "File",
     ZCommandWhen::never, ZCommandWhen::never},
    {saveProject, 1, "Save Project File", "Save a project", "File", ZCommandWhen::noProject, ZCommandWhen::never},
    {saveProjectAs, 1, "Save Project File As", "Save a Project as..", "File", ZCommandWhen::noProject, ZCommandWhen::never},
    {closeProject, 1, "Close Project File", "Close a Project", "File", ZCommandWhen::noProject, ZCommandWhen::never},
    {exitApplication, 1, "Exit Application", "Exit", "File", ZCommandWhen::never, ZCommandWhen::never},
    {systemPreferences, 1, "System Preferences", "Preferences ...", "Settings", ZCommandWhen::never, ZCommandWhen::never},
    {projectInformation, 1, "Set Project Info", "Set Project Information ...", "Project", ZCommandWhen::noProject,
     ZCommandWhen::never},
    {projectPassword, 1, "Project Password", "Project Password ...", "Project", ZCommandWhen::noProject, ZCommandWhen::never},
    {projectPresets, 1, "Manage Project Presets", "Manage Project Presets ...", "Project", ZCommandWhen::noProject,
     ZCommandWhen::never},
    {project3rdPartyControlElements, 1, "Manage Project 3rd Party Control Elements",
     "Manage Project 3rd Party Control Elements ...", "Project", ZCommandWhen::noProject, ZCommandWhen::never},
    {exportProjectDrawings, 1, "Print Project", nullptr, "Project", ZCommandWhen::noProject, ZCommandWhen::never},
    {exportBillOfMaterial, 1, "Print Bill Of Material", nullptr, "Project", ZCommandWhen::noProject, ZCommandWhen::never},
    {backupProjectToSiteManager, 1, "Backup Project to Site Manager", "Backup Project to Site Manager ...",
     "Project", ZCommandWhen::always, ZCommandWhen::never},
    {varnelloUSBFirmwareRecovery, 1, "Varnello USB firmware recovery", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {varnelloUSBFirmwareDiagnostic, 1, "Varnello USB firmware diagnostic", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarMainBoardRecovery, 1, "Tolmar USB Main board firmware recovery", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarCPUBoardRecovery, 1, "Tolmar USB CPU board firmware recovery", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarLogicBoardRecovery, 1, "Tolmar USB Logic board firmware recovery", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarFrontPanelRecovery, 1, "Tolmar USB Front Panel firmware recovery", nullptr, "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {vessaFirmwareRecovery, 1, "Vessa firmware recovery", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {jovBTFirmwareRecovery, 1, "JOV BT firmware recovery", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {jovUSBFirmwareRecovery, 1, "JOV USB firmware recovery", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {jovXLRFirmwareRecovery, 1, "JOV XLR firmware recovery", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {pirraAmpRecovery, 1, "Pirra Amp recovery", "Pirra Amp firmware recovery", "Device Management",
     ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarRecoveryBoot, 1, "Tolmar recovery boot", nullptr, "Device Management", ZCommandWhen::projectOpen, ZCommandWhen::never},
    {tolmarQuickDiagnosticBoot, 1, "Tolmar quick diagnostic boot", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {tolmarFullDiagnosticBoot, 1, "Tolmar full diagnostic boot", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {deviceFirmwareManager, 1, "Device firmware upgrade manager", nullptr, "Device Management", ZCommandWhen::projectOpen,
     ZCommandWhen::never},
    {networkView, 1, "Network View", nullptr, "View", ZCommandWhen::luaEditorShown, ZCommandWhen::networkViewShown},
    {danteView, 1, "Dante View", nullptr, "View", ZCommandWhen::luaEditorShown, ZCommandWhen::danteViewShown},
    {projectView, 1, "Project View", nullptr, "View", ZCommandWhen::noProject, ZCommandWhen::projectViewShown},
    {luaEditor, 1, "Lua Editor", nullptr, "Builder", ZCommandWhen::notNetworkView, ZCommandWhen::never},
    {heartbeatMonitor, 1, "Monitor", nullptr, "Troubleshooting", ZCommandWhen::never, ZCommandWhen::never},
    {networkMessageCapture, 1, "Capture", nullptr, "Troubleshooting", ZCommandWhen::never, ZCommandWhen::never},
    {luaDebugLogging, 1, "Lua Debug", nullptr, "Troubleshooting", ZCommandWhen::never, ZCommandWhen::never},
    {about, 1, "About", nullptr, "Abort", ZCommandWhen::never, ZCommandWhen::never},
    {helpTolmar, 1, "Help Tolmar", nullptr, "Help", ZCommandWhen::never, ZCommandWhen::never},
    {helpVarnello, 1, "Help Varnello", nullptr, "Help", ZCommandWhen::never, ZCommandWhen::never},
    {updateHelpFile, 1, "Update Help File", nullptr, "Help", ZCommandWhen::never, ZCommandWhen::never}};

// Finds the row whose range holds the ID, or null when none does. The first match wins, so two
// rows with overlapping ranges would hide the later one. Both getCommandInfo and perform use it to
// tell the console's own IDs from foreign ones.
const ZCommandRow* zfindCommand(int id)
{
    for (const auto& row : C_commands)
        if (id >= row.id && id < row.id + row.count)
            return &row;
    return nullptr;
}

// The project design templates, at most the first 20.
juce::Array<ZDSPDesignDesc*> zprojectTemplates()
{
    juce::Array<ZDSPDesignDesc*> templates;
    ZDSPDesignInfo::ZgetAllDesignDescription("PROJECT", templates);
    // Cutting from the end leaves the indices of the kept entries unchanged, so position p here is
    // also position p in the full list that zopenProjectTemplate reads. With 23 templates, three
    // are removed starting at index 20, and 0 to 19 remain.
    if (templates.size() > C_templateCount)
        templates.removeRange(C_templateCount, templates.size() - C_templateCount);
    return templates;
}

// Opens a dialog under a label number as its title. The project and preference dialogs below use
// the IDs 4 to 10, which lie between the 1 to 3 and 11 to 18 of ConsoleDialogID; a new dialog
// whose result matters needs a number outside all of these. Dialogs opened with 0 share that ID,
// so it can't tell them apart.
void zshowDialog(juce::Component* dialog, int title, int dialogID)
{
    if (dialog != nullptr)
        ZModalDialog::ZdisplayModalDialog(dialog, zmenuLabel(title), true, false, dialogID);
}

// The file a troubleshooting log goes to; false when the user declined or cancelled.
bool zchooseLogFile(const juce::String& question, juce::File& chosen)
{
    // The question comes first, so a user who declines never sees the file chooser. The callers
    // start their log only when both steps were accepted.
    if (!ZMessageBox::ZshowYesCancelMessage(question))
        return false;
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(338), settings.lastUsedFolder, "*", chosen))
        return false;
    // Remembering the folder after success means the next chooser opens where this log was put,
    // while a cancelled one changes nothing.
    settings.lastUsedFolder = chosen.getParentDirectory();
    return true;
}

// The help files' version the Help menu offers: a newer one found, else the language's last.
juce::String zhelpVersionShown(const ZSystemSetting& settings)
{
    // The setting is used as an array index, so it is held between 0 and C_languageCount - 1. This
    // bound belongs to the settings' version list; zopenHelpFile clamps with the count of the name
    // tables instead, and each bound has to fit the array it guards.
    const int language = juce::jlimit(0, ZSystemSetting::C_languageCount - 1, (int) settings.language);
    return settings.newHelpDetected ? settings.newHelpVersion : settings.lastDetectedHelpVersions[language];
}

// Adds the menus' entries as command items of the console's command manager.
struct ZMenuBuilder
{
    // Not owned, and needed for every entry: getMenuForIndex returns an empty menu before making a
    // builder when there is no command manager.
    juce::ApplicationCommandManager* commands;
    const ZSystemSetting& settings;

    void add(juce::PopupMenu& menu, int id, const juce::String& caption) const
    {
        // JUCE takes the enabled and ticked state from getCommandInfo and sends the choice to
        // perform, so no state is set here. An ID that was never registered with the manager adds
        // no entry, and an empty caption falls back to the command's short name.
        menu.addCommandItem(commands, id, caption);
    }
};

// The recent projects whose files still exist.
juce::PopupMenu zrecentProjectsMenu(const ZMenuBuilder& menus)
{
    juce::PopupMenu recent;
    for (int i = 0; i < C_recentCount; ++i)
    {
        // The slot number, not the position in the menu, goes into the command ID. If the file of
        // slot 1 is gone, the menu shows slots 0 and 2 next to each other, and the second still
        // opens recentProjects[2].
        const juce::String& path = menus.settings.recentProjects[i];
        // The path is checked to be absolute before a juce::File is made from it, because JUCE
        // asserts on a relative path in debug builds.
        if (path.isNotEmpty() && juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile())
            menus.add(recent, openRecentProject + i, path);
    }
    return recent;
}

// The cached project templates, after the entry that loads the rest when any is not cached.
juce::PopupMenu zprojectTemplatesMenu(const ZMenuBuilder& menus)
{
    juce::PopupMenu templates;
    const auto list = zprojectTemplates();
    // Found in a pass of its own, because the load entry stands above the templates and must be
    // decided before the first of them is added. A template still downloading counts as not
    // cached, so the entry stays until the last one has arrived.
    bool anyNotCached = false;
    for (auto* t : list)
        anyNotCached = anyNotCached || !t->cached;
    if (anyNotCached)
    {
        menus.add(templates, loadProjectDesignTemplates, zmenuLabel(ZLABEL_LOAD_PROJECT_TEMPLATES));
        templates.addSeparator();
    }
    // Templates not yet cached are left out but keep their number. If only entries 0 and 3 are
    // cached, the menu has two lines whose IDs are openProjectTemplate and openProjectTemplate +
    // 3.
    for (int p = 0; p < list.size(); ++p)
        if (list[p]->cached)
            menus.add(templates, openProjectTemplate + p, list[p]->name);
    return templates;
}

// Both submenus are put together anew on each call, so a project file deleted or a template cached
// in the meantime is reflected the next time the menu is built.
void zfillFileMenu(const ZMenuBuilder& menus, juce::PopupMenu& menu)
{
    menus.add(menu, newProject, zmenuLabel(8));
    menus.add(menu, openProject, zmenuLabel(9));
    menu.addSubMenu(zmenuLabel(954), zrecentProjectsMenu(menus));
    menu.addSubMenu(zmenuLabel(ZLABEL_OPEN_PROJECT_TEMPLATES), zprojectTemplatesMenu(menus));
    menus.add(menu, saveProject, zmenuLabel(10));
    menus.add(menu, saveProjectAs, zmenuLabel(11));
    menus.add(menu, closeProject, zmenuLabel(12));
    menu.addSeparator();
    menus.add(menu, exitApplication, zmenuLabel(14));
}

// The entries are added whether or not a project is open; their table rows disable them without
// one, which keeps the menu's shape the same.
void zfillProjectMenu(const ZMenuBuilder& menus, juce::PopupMenu& menu)
{
    menus.add(menu, projectInformation, zmenuLabel(402));
    menus.add(menu, projectPassword, zmenuLabel(16));
    menu.addSeparator();
    menus.add(menu, projectPresets, zmenuLabel(18));
    menus.add(menu, project3rdPartyControlElements, zmenuLabel(544));
    menu.addSeparator();
    menus.add(menu, exportProjectDrawings, zmenuLabel(560));
    menus.add(menu, exportBillOfMaterial, zmenuLabel(19));
}

// The recoveries and boots past the main boards: Tolmar's and Varnello's, and for a privileged
// user the other families'.
juce::PopupMenu zadvancedRecoveryMenu(const ZMenuBuilder& menus, bool privileged)
{
    juce::PopupMenu advanced, tolmar, varnello;
    menus.add(tolmar, tolmarCPUBoardRecovery, zmenuLabel(753));
    tolmar.addSeparator();
    menus.add(tolmar, tolmarRecoveryBoot, zmenuLabel(765));
    // The quick and the full test share label 766 and differ only in the suffix, so both suffixes
    // are needed to tell the entries apart.
    menus.add(tolmar, tolmarQuickDiagnosticBoot, zmenuLabel(766) + zmenuLabel(ZLABEL_QUICK_TEST_SUFFIX));
    menus.add(tolmar, tolmarFullDiagnosticBoot, zmenuLabel(766) + zmenuLabel(ZLABEL_FULL_TEST_SUFFIX));
    advanced.addSubMenu("Tolmar", tolmar);
    // The privilege acts on what is listed here and has no part in the table's conditions, which
    // for these commands look only at the open project.
    if (privileged)
    {
        juce::PopupMenu vessa, jov, pirra;
        menus.add(vessa, vessaFirmwareRecovery, zmenuLabel(753));
        menus.add(jov, jovBTFirmwareRecovery, "JOV BT " + zmenuLabel(753));
        menus.add(jov, jovUSBFirmwareRecovery, "JOV USB " + zmenuLabel(753));
        menus.add(jov, jovXLRFirmwareRecovery, "JOV XLR " + zmenuLabel(753));
        menus.add(pirra, pirraAmpRecovery, zmenuLabel(753));
        advanced.addSubMenu("Vessa", vessa);
        advanced.addSubMenu("JOV", jov);
        advanced.addSubMenu("Pirra", pirra);
    }
    menus.add(varnello, varnelloUSBFirmwareRecovery, zmenuLabel(753));
    menus.add(varnello, varnelloUSBFirmwareDiagnostic, zmenuLabel(788));
    // The submenu's name comes from the ZOem labels, unlike the fixed names of the other families,
    // and it is added last whether or not the user is privileged.
    advanced.addSubMenu(ZOem::C_oemLabel[0][0], varnello);
    return advanced;
}

void zfillDeviceMenu(const ZMenuBuilder& menus, juce::PopupMenu& menu)
{
    // Either setting is enough. This one value decides the extra board recoveries in the first
    // submenu and the extra families in the advanced one.
    const bool privileged = menus.settings.superUser || menus.settings.factoryMode;
    menus.add(menu, deviceFirmwareManager, zmenuLabel(701) + " ...");
    menu.addSeparator();
    juce::PopupMenu bios;
    menus.add(bios, tolmarMainBoardRecovery, zmenuLabel(752));
    if (privileged)
    {
        menus.add(bios, tolmarFrontPanelRecovery, zmenuLabel(830));
        menus.add(bios, tolmarLogicBoardRecovery, zmenuLabel(754));
    }
    menu.addSubMenu(ZOem::C_oemLabel[0][1], bios);
    // The advanceManagement setting alone opens the submenu but passes privileged as false, so
    // such a user gets Tolmar's and Varnello's entries without Vessa, JOV and Pirra.
    if (privileged || menus.settings.advanceManagement)
        menu.addSubMenu(zmenuLabel(ZLABEL_ADVANCED_RECOVERY), zadvancedRecoveryMenu(menus, privileged));
}

// Each logging entry names the switch it makes.
void zfillTroubleshootingMenu(const ZMenuBuilder& menus, juce::PopupMenu& menu)
{
    // Label 771 is chosen while the log runs and 770 while it doesn't. The same flag decides in
    // zperformToolCommand whether the command stops or starts it, so the caption and the effect
    // agree.
    menus.add(menu, heartbeatMonitor, zmenuLabel(ZLogger::C_heartbeatMonitor ? 771 : 770) + zmenuLabel(774));
    menu.addSeparator();
    menus.add(menu, networkMessageCapture, zmenuLabel(ZLogger::C_networkCapture ? 771 : 770) + zmenuLabel(773));
    menu.addSeparator();
    menus.add(menu, luaDebugLogging,
              zmenuLabel(ZLuaDeviceDriverManager::C_zorvanZadudediLogMode ? ZLABEL_LUA_DEBUG_LOG_OFF
                                                                          : ZLABEL_LUA_DEBUG_LOG_ON));
}

void zfillHelpMenu(const ZMenuBuilder& menus, juce::PopupMenu& menu)
{
    menus.add(menu, helpTolmar, zmenuLabel(856));
    menus.add(menu, helpVarnello, zmenuLabel(858));
    menu.addSeparator();
    // The version shown here comes from the same function that fills the dialog behind this
    // command, so the menu and the dialog name the same one.
    menus.add(menu, updateHelpFile, zmenuLabel(779) + zhelpVersionShown(menus.settings));
}
} // namespace

//==============================================================================
// Menus.

juce::StringArray Console::getMenuBarNames()
{
    // The position of a name is the index that getMenuForIndex receives, so the nine names and its
    // cases 0 to 8 have to be changed together. Label 5 stands before label 4 on purpose of that
    // order: the view entries are case 2 and the project entries case 3.
    return {zmenuLabel(2), zmenuLabel(3), zmenuLabel(5), zmenuLabel(4), zmenuLabel(680), zmenuLabel(841), zmenuLabel(775), zmenuLabel(6), zmenuLabel(7)};
}

juce::PopupMenu Console::getMenuForIndex(int index, const juce::String&)
{
    juce::PopupMenu menu;
    // Without a manager no command item could be added, so the menu stays empty.
    if (commandManager == nullptr)
        return menu;
    const ZMenuBuilder menus{commandManager, ZSystemSetting::C_Singleton};
    // A single disabled line takes the place of the whole menu. It can't be chosen, so its ID of
    // -1 never reaches a handler. The lambda refers to the local menu and must not outlive this
    // call.
    const auto notWhileEditing = [&menu] { menu.addItem(-1, zmenuLabel(683), false); };
    switch (index)
    {
    case 0: zfillFileMenu(menus, menu); break;
    case 1: menus.add(menu, systemPreferences, zmenuLabel(15)); break;
    case 2:
        menus.add(menu, networkView, zmenuLabel(0));
        menus.add(menu, danteView, zmenuLabel(167));
        menus.add(menu, projectView, zmenuLabel(1));
        break;
    case 3: zfillProjectMenu(menus, menu); break;
    case 4:
        // Device recoveries are withheld both while a project is open and while a Lua driver is
        // being edited. The table's conditions check only the project, so the second half of the
        // rule lives here.
        if (projectContainer != nullptr || luaDriverContainer != nullptr)
            notWhileEditing();
        else
            zfillDeviceMenu(menus, menu);
        break;
    case 5:
        // An open Lua driver doesn't replace this entry; outside the network view the table shows
        // it disabled instead.
        if (projectContainer != nullptr)
            notWhileEditing();
        else
            menus.add(menu, luaEditor, zmenuLabel(842));
        break;
    case 6: zfillTroubleshootingMenu(menus, menu); break;
    case 7: menus.add(menu, about, zmenuLabel(6)); break;
    case 8: zfillHelpMenu(menus, menu); break;
    default: break;
    }
    return menu;
}

// Every entry that acts is a command item.
void Console::menuItemSelected(int, int) {}

//==============================================================================
// The command table.

juce::ApplicationCommandTarget* Console::getNextCommandTarget()
{
    // Lets JUCE pass commands the console doesn't know to the nearest parent component that is a
    // command target; null ends the search when there is none.
    return findFirstTargetParentComponent();
}

void Console::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    // The manager registers single IDs, so a range is written out one by one: the templates' row
    // alone adds 20 IDs.
    for (const auto& row : C_commands)
        for (int i = 0; i < row.count; ++i)
            commands.add(row.id + i);
}

void Console::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const ZCommandRow* row = zfindCommand(id);
    // For an ID not in the table, info is left as it was passed in.
    if (row == nullptr)
        return;
    // Answers one condition for the state at this moment, for the disabled and the ticked column
    // alike. With a project open in view 2, the Project View row gives false for noProject and
    // true for projectViewShown, so the command is enabled and ticked.
    const auto holds = [this](ZCommandWhen when)
    {
        switch (when)
        {
        case ZCommandWhen::never: return false;
        case ZCommandWhen::always: return true;
        case ZCommandWhen::noProject: return projectContainer == nullptr;
        case ZCommandWhen::projectOpen: return projectContainer != nullptr;
        case ZCommandWhen::luaEditorShown: return currentView == 4;
        case ZCommandWhen::networkViewShown: return currentView == 0;
        case ZCommandWhen::danteViewShown: return currentView == 1;
        case ZCommandWhen::projectViewShown: return currentView == 2;
        case ZCommandWhen::notNetworkView: return currentView != 0;
        }
        // Not reached for the enumerators above; it gives the lambda a result for a value outside
        // them.
        return false;
    };
    info.shortName = row->shortName;
    info.description = row->description != nullptr ? row->description : row->shortName;
    info.categoryName = row->category;
    // Cleared first, because setActive and setTicked change only their own bits. Clearing
    // afterwards would lose the disabled mark and the tick.
    info.flags = 0;
    info.setActive(!holds(row->disabled));
    info.setTicked(holds(row->ticked));
}

//==============================================================================
// Dispatch.

bool Console::perform(const InvocationInfo& info)
{
    const int id = info.commandID;
    // An unknown ID is refused before any handler is tried, so a new command needs a row in the
    // table as well as a case in a handler.
    if (zfindCommand(id) == nullptr)
        return false;
    // Each menu's commands, in menu order; the first that takes the ID ends the search.
    for (auto handler : {&Console::zperformFileCommand, &Console::zperformProjectCommand,
                         &Console::zperformDeviceCommand, &Console::zperformViewCommand,
                         &Console::zperformToolCommand})
        if ((this->*handler)(id))
            break;
    // A known ID is reported as handled even when its handler had nothing to do, as for Save
    // without an open project.
    return true;
}

void Console::zopenProjectTemplate(int index)
{
    juce::Array<ZDSPDesignDesc*> templates;
    ZDSPDesignInfo::ZgetAllDesignDescription("PROJECT", templates);
    // The list is fetched afresh and may be shorter than when the menu was built; an index past
    // its end then opens nothing.
    if (index >= templates.size())
        return;
    // The template's cache file is opened by the ordinary route, as if it were the user's project.
    // The steps below detach the result from that file, so that saving doesn't write over the
    // template.
    zopenProject(templates[index]->designCacheFile);
    if (projectContainer != nullptr)
    {
        // A new project made from the template: saving asks for a name.
        projectContainer->projectFilePath.clear();
        projectContainer->ZreGenerateProjectID();
        // The modified mark makes zprojectSavedForExport ask for a save before an export, although
        // the user hasn't changed anything yet. A project already marked is not marked twice.
        if (!projectContainer->modified)
            projectContainer->ZpropagateChildModifiedState(true);
        projectContainer->sendChangeMessage();
    }
}

void Console::zexitFromMenu()
{
    // A pending start-up phase refuses before the exit check closes anything.
    if (startupPhase != 0 || !ZcheckAndPrepareToExitApplication())
        return;
    // Phase 3 follows as soon as this command has returned.
    startupPhase = 3;
    // Posted rather than called, so that the menu and the command manager are done with this
    // command before phase 3 begins. The phase is already 3 by then, which makes a second Exit
    // command return at the test above.
    toMessageThread.Zpost(
        [this]
        {
            // Checked again when the message arrives: if the phase has moved on since the post,
            // the timer step is not run a second time for it.
            if (startupPhase == 3)
                timerCallback();
        });
}

bool Console::zperformFileCommand(int id)
{
    // The two ranges are tested before the switch, which handles only single IDs. An ID of
    // openRecentProject + 2 becomes index 2 of recentProjects.
    if (id >= openRecentProject && id < openRecentProject + C_recentCount)
    {
        // Held as a copy, so that a change to the recent list during the opening can't alter the
        // path in use.
        const juce::String path = ZSystemSetting::C_Singleton.recentProjects[id - openRecentProject];
        zopenProject(path);
        return true;
    }
    if (id >= openProjectTemplate && id < openProjectTemplate + C_templateCount)
    {
        zopenProjectTemplate(id - openProjectTemplate);
        return true;
    }
    // Save, Save As and Close check this themselves and still report the ID as taken without a
    // project, which ends the search through the handlers.
    const bool open = projectContainer != nullptr;
    switch (id)
    {
    case newProject: znewProject(); return true;
    case openProject: zopenProject(); return true;
    case loadProjectDesignTemplates: zloadProjectDesignTemplate(); return true;
    case saveProject:
        if (open)
            zsaveProject();
        return true;
    case saveProjectAs:
        if (open)
            zsaveAsProject();
        return true;
    case closeProject:
        if (open)
            zcloseProject();
        return true;
    case exitApplication: zexitFromMenu(); return true;
    default: return false;
    }
}

// Reads the project without a null check, so the callers test it first; in both export cases that
// test stands to the left of the && for this reason.
bool Console::zprojectSavedForExport()
{
    // Export needs the project saved: asked when it holds unsaved changes.
    if (!projectContainer->modified)
        return true;
    // True only when the user agrees and the save succeeds. The question is asked first, so a
    // refusal never brings up the file chooser.
    return ZMessageBox::ZshowYesCancelMessage(ZLiteral::ZgetLiteral(10)) && zsaveAsProject();
}

bool Console::zperformProjectCommand(int id)
{
    // Taken once for the whole handler. The project dialogs open only when it isn't null, yet
    // their IDs count as taken either way.
    ZProjectContainer* project = projectContainer.get();
    switch (id)
    {
    case projectInformation:
        if (project != nullptr)
        {
            auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
            dialog->ZsetupDialog(project, nullptr);
            zshowDialog(dialog, 105, 6);
        }
        return true;
    case projectPassword:
        if (project != nullptr)
        {
            auto* dialog = ZConsoleProjectPasswordDialog::ZgetInstance();
            dialog->ZsetupDialog(project);
            zshowDialog(dialog, 440, 7);
        }
        return true;
    case projectPresets:
        if (project != nullptr)
        {
            auto* dialog = ZConsolePresetManagerDialog::ZgetInstance();
            // The dialog works on the project's own preset list through a bare pointer; the list
            // is not copied or handed over here.
            dialog->ZsetupDialog(project, project->presetList.get());
            zshowDialog(dialog, 237, 5);
        }
        return true;
    case project3rdPartyControlElements:
        if (project != nullptr)
        {
            ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project);
            zshowDialog(ZConsole3rdPartyControlManagerDialog::ZgetInstance(), 545, 8);
        }
        return true;
    case exportProjectDrawings:
        if (project != nullptr && zprojectSavedForExport())
        {
            // The dialog is made before its screen is set up: the first opening lists the drawings too.
            auto* dialog = ZConsoleProjectPrintDialog::ZgetInstance();
            // The project is read from the member again instead of the pointer taken at the top,
            // since a question and a save may have run in between.
            ZConsoleProjectPrintDialog::ZsetupDialog(projectContainer.get());
            zshowDialog(dialog, 594, 10);
        }
        return true;
    case exportBillOfMaterial:
        if (project != nullptr && zprojectSavedForExport())
        {
            ZConsoleBOMWindow::ZsetupDialog(projectContainer.get());
            zshowDialog(ZConsoleBOMWindow::ZgetInstance(), 554, 9);
        }
        return true;
    case backupProjectToSiteManager: return true;
    default: return false;
    }
}

bool Console::zperformDeviceCommand(int id)
{
    switch (id)
    {
    case varnelloUSBFirmwareRecovery: zperformVarnelloDeviceUSBUpgrade(); return true;
    case varnelloUSBFirmwareDiagnostic: zperformVarnelloDeviceDiagnosticUpgrade(); return true;
    // The argument selects the kind of recovery. Kinds 2 to 5 go to the board recovery, 7 and 8 to
    // the diagnostic boot and 9 to 13 to the recovery by model, so the numbers don't overlap and
    // each belongs to the method it is passed to.
    case tolmarMainBoardRecovery: zperformTolmarBoardUSBRecovery(2); return true;
    case tolmarCPUBoardRecovery: zperformTolmarBoardUSBRecovery(3); return true;
    case tolmarLogicBoardRecovery: zperformTolmarBoardUSBRecovery(4); return true;
    case tolmarFrontPanelRecovery: zperformTolmarBoardUSBRecovery(5); return true;
    case vessaFirmwareRecovery: zperformUSBRecoveryByModel(9); return true;
    case jovBTFirmwareRecovery: zperformUSBRecoveryByModel(10); return true;
    case jovUSBFirmwareRecovery: zperformUSBRecoveryByModel(11); return true;
    case jovXLRFirmwareRecovery: zperformUSBRecoveryByModel(12); return true;
    case pirraAmpRecovery: zperformUSBRecoveryByModel(13); return true;
    case tolmarRecoveryBoot: zperformTolmarRecoeryBoot(); return true;
    case tolmarQuickDiagnosticBoot: zperformDiagnosticBoot(7); return true;
    case tolmarFullDiagnosticBoot: zperformDiagnosticBoot(8); return true;
    case deviceFirmwareManager:
    {
        auto* dialog = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
        // The screen is activated on every opening and before the dialog is shown; if there is
        // none, the dialog opens without this step.
        if (ZConsoleDeviceFirmwareManagerDialog::C_fwScreen != nullptr)
            ZConsoleDeviceFirmwareManagerDialog::C_fwScreen->ZactivateScreen();
        zshowDialog(dialog, 701, 0);
        return true;
    }
    default: return false;
    }
}

bool Console::zperformViewCommand(int id)
{
    switch (id)
    {
    case networkView: znetworkViewSelected(); return true;
    case danteView: zdanteViewSelected(); return true;
    case projectView:
        // The same condition as in the table, repeated here so that the project view isn't entered
        // without a project however the command was invoked.
        if (projectContainer != nullptr)
            zprojectViewSelected();
        return true;
    case luaEditor: zstartLuaDriverDialog(); return true;
    default: return false;
    }
}

bool Console::zperformToolCommand(int id)
{
    switch (id)
    {
    case systemPreferences:
    {
        auto* dialog = ZConsolePreferenceDialog::ZgetInstance();
        // The dialog is a shared instance, so its data is loaded again before each showing instead
        // of keeping what the last one left.
        dialog->ZloadDialogData();
        zshowDialog(dialog, 236, 4);
        return true;
    }
    case heartbeatMonitor:
        // One command serves as both switches: it stops a running monitor at once, while starting
        // goes through the question and the file chooser and may end with the monitor still off.
        if (ZLogger::C_heartbeatMonitor)
            ZLogger::ZheartbeatMonitorStop();
        else
            zstartHeartbeatMonitor();
        return true;
    case networkMessageCapture:
        if (ZLogger::C_networkCapture)
        {
            ZLogger::ZnetworkCaptureStop();
            // Undoes what zstartNetworkMessageCapture did after its start: the stop button is
            // visible only while there is a capture to stop.
            if (stopCaptureButton != nullptr)
                stopCaptureButton->setVisible(false);
        }
        else
            zstartNetworkMessageCapture();
        return true;
    case luaDebugLogging:
        // A plain switch without a question or a file; the menu caption follows it the next time
        // the menu is built.
        ZLuaDeviceDriverManager::C_zorvanZadudediLogMode = !ZLuaDeviceDriverManager::C_zorvanZadudediLogMode;
        return true;
    case about: zshowDialog(ZAboutDialog::ZgetInstance(), 204, 0); return true;
    case helpTolmar: zopenHelpFile(true); return true;
    case helpVarnello: zopenHelpFile(false); return true;
    case updateHelpFile:
    {
        auto* dialog = ZConsoleNewSWDetectedDialog::ZgetInstance();
        // Only the help flag is set, so the dialog opened from the menu concerns the help files
        // even when newer software or firmware was found. ZdisplayVersionDialog passes the three
        // found flags instead.
        dialog->ZsetUpDialog(false, false, true, zhelpVersionShown(ZSystemSetting::C_Singleton), C_version,
                             C_downloadURL, C_versionNote);
        zshowDialog(dialog, 739, 0);
        return true;
    }
    default: return false;
    }
}

//==============================================================================
// The actions the commands reach.

void Console::zopenHelpFile(bool tolmar)
{
    const ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    // Keeps the index inside the name tables. With four languages, a stored 7 would read entry 3
    // and a negative value entry 0.
    const int language = juce::jlimit(0, ZOem::C_oemLanguageCount - 1, (int) settings.language);
    const juce::String name =
        tolmar ? ZOem::C_oemHelpFileLocalName[0][language] : ZOem::C_oemVarnelloHelpFileLocalName[0][language];
    const juce::File help(settings.dataFolder + "/" + name);
    // A missing help file ends in a warning, and the browser isn't started.
    if (!help.existsAsFile())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(353));
        return;
    }
    // The framework's file address escapes every reserved character of the path, not only blanks.
    if (C_launchBrowser)
        C_launchBrowser(juce::URL(help));
}

void Console::zloadProjectDesignTemplate()
{
    const juce::String folder = ZSystemSetting::C_Singleton.dataFolder + "/DSPDesignTemplate/";
    bool queued = false;
    // Goes through the shortened list, so a template beyond the first 20 is neither shown in the
    // menu nor downloaded.
    for (auto* t : zprojectTemplates())
        if (!t->cached && !t->downloading)
        {
            // Marked before it is queued: a second run of the command during the download finds
            // the mark and doesn't queue the file again.
            t->downloading = true;
            designTemplateLoader.ZaddFileToLoader(t->designCacheFile, folder, t->downloadURL, true);
            queued = true;
        }
    // The loader is started once after the whole batch has been added, and not at all when
    // everything is cached or already on its way.
    if (queued)
        designTemplateLoader.ZstartLoader();
}

void Console::zstartHeartbeatMonitor()
{
    juce::File file;
    // A refusal returns before the logger is touched, so the monitor stays off and the menu goes
    // on offering to start it.
    if (!zchooseLogFile(ZLiteral::ZgetLiteral(339), file))
        return;
    ZLogger::ZheartbeatMonitorStart(file);
    // The devices online now; later lines come from the device services.
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZforEachDevice(
            [](juce::uint64, ZPhysicalDevice& device)
            {
                auto* proxy = device.ZgetDeviceProxy();
                // The flag is read for each device, so a monitor that didn't start writes nothing.
                // Devices without a proxy or offline are passed over, which leaves the log opening
                // with those reachable now.
                if (!ZLogger::C_heartbeatMonitor || proxy == nullptr || !device.ZisDeviceOnline())
                    return;
                // Either address may be null; the device is then logged with an empty text in its
                // place instead of being left out.
                const unsigned char* mac = proxy->ZgetDeviceMacAddress();
                const unsigned char* ip = proxy->ZgetDeviceIPAddress();
                ZLogger::ZheartbeatMonitor(ZHEARTBEAT_ONLINE, device.name,
                                           mac != nullptr ? ZUtility::ZconvertMacAddressToString(mac) : juce::String(),
                                           ip != nullptr ? ZUtility::ZconvertIpAddressToString(ip) : juce::String());
            });
}

void Console::zstartNetworkMessageCapture()
{
    juce::File file;
    if (!zchooseLogFile(ZLiteral::ZgetLiteral(337), file))
        return;
    ZLogger::ZnetworkCaptureStart(file);
    // Shown after the start, so the button never offers to stop a capture whose file chooser was
    // cancelled. The null test covers a console that has no such button at the time.
    if (stopCaptureButton != nullptr)
        stopCaptureButton->setVisible(true);
}

void Console::zstartLuaDriverDialog()
{
    ZConsoleLuaDriverBuilderDialog::ZshowDialog(&dialogResults);
}

void* Console::ZdisplayVersionDialog(void*)
{
    auto* dialog = ZConsoleNewSWDetectedDialog::ZgetInstance();
    // Every value is passed at each call, because the shared dialog could still hold those of an
    // earlier opening, such as the help-only set from the Help menu.
    dialog->ZsetUpDialog(C_swChanged, C_fwChanged, C_helpChanged, C_helpVersion, C_version, C_downloadURL,
                         C_versionNote);
    zshowDialog(dialog, 739, 0);
    return nullptr;
}

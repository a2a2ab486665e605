// The console's menus and its command table: one row per command.
#include "app/ZConsoleCommands.h"

#include "app/Console.h"
#include "app/dialogs/ZAboutDialog.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsoleBOMWindow.h"
#include "app/dialogs/ZConsoleDocumentDataDialog.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "app/dialogs/ZConsoleProjectPasswordDialog.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "app/online/ZFirmwareCacheManager.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

#include <algorithm>
#include <optional>
#include <vector>

juce::Array<ZDSPDesignDesc*> ZConsoleCommands::ZprojectTemplates()
{
    juce::Array<ZDSPDesignDesc*> templates;
    ZDSPDesignInfo::ZgetAllDesignDescription("PROJECT", templates);
    if (templates.size() > C_templateCount)
        templates.removeRange(C_templateCount, templates.size() - C_templateCount);
    return templates;
}

// The menus and the commands: one row per command gives its command information, its place in
// the menus and what it does.
struct ZConsoleCommandTable
{
    static juce::String zmenuLabel(int id) { return ZLabelText::ZgetLabelText(id); }
    static constexpr int C_templateCount = ZConsoleCommands::C_templateCount;
    static constexpr int C_recentCount = ZSystemSetting::C_recentProjectCount;
    static void zshowDialog(juce::Component* dialog, int title, int dialogID)
    {
        if (dialog != nullptr)
            ZModalDialog::ZdisplayModalDialog(dialog, zmenuLabel(title), true, false, dialogID);
    }
    // The help files' version the Help menu offers: a newer one found, else the language's last.
    static juce::String zhelpVersionShown(const ZSystemSetting& settings)
    {
        const int language = juce::jlimit(0, ZSystemSetting::C_languageCount - 1, (int) settings.language);
        return settings.newHelpDetected ? settings.newHelpVersion : settings.lastDetectedHelpVersions[language];
    }

    // When a command is shown disabled or ticked.
    enum class When
    {
        never,
        always,
        noProject,
        projectOpen,
        luaEditorShown,
        networkViewShown,
        danteViewShown,
        projectViewShown,
        notNetworkView
    };

    // The menus: those of the menu bar, then the sub-menus.
    enum class Menu
    {
        none,
        file,
        settings,
        view,
        project,
        device,
        builder,
        troubleshooting,
        about,
        help,
        recent,
        templates,
        bios,
        advanced,
        tolmar,
        vessa,
        jov,
        pirra,
        varnello
    };

    // What the menus are built from.
    struct Context
    {
        const Console& console;
        const ZSystemSetting& settings;
        mutable std::optional<juce::Array<ZDSPDesignDesc*>> templateList;

        bool privileged() const { return settings.superUser || settings.factoryMode; }
        const juce::Array<ZDSPDesignDesc*>& templates() const
        {
            if (!templateList)
                templateList = ZConsoleCommands::ZprojectTemplates();
            return *templateList;
        }
    };

    // Whether an entry (the one at the offset of a list) is offered; null: always.
    using Shown = bool (*)(const Context&, int offset);
    using Caption = juce::String (*)(const Context&, int offset);

    // A command's entry: its menu, its place among the menu's entries and its caption.
    struct Place
    {
        Menu menu = Menu::none; // none: in no menu
        int order = 0;
        int label = -1;            // the caption, unless caption gives it
        Caption caption = nullptr; // the caption of the entry at the offset
        Shown shown = nullptr;
        bool separatorAfter = false; // after the entries offered
    };

    struct Row
    {
        int id;
        int count; // a range of IDs for the lists
        const char* shortName;
        const char* description; // null: the short name
        const char* category;
        When disabled;
        When ticked;
        Place place;
        void (*perform)(Console&, int offset); // null: nothing
    };

    // A menu of the menu bar (in bar order) or a sub-menu at its place in its parent.
    struct MenuNode
    {
        Menu menu;
        Menu parent; // none: on the menu bar
        int order;
        juce::String (*title)();
        // Null: always. A menu-bar menu not shown offers only the note that it is closed while editing.
        Shown shown;
    };

    static const Row rows[];
    static const MenuNode menus[];

    static const Row* find(int id);
    static bool holds(const Console& c, When when);
    // The menu bar's menus, in bar order.
    static juce::Array<const MenuNode*> barMenus();
    // The menu's commands and sub-menus, by their places.
    static void fill(const Context& context, juce::ApplicationCommandManager* commands, Menu menu,
                     juce::PopupMenu& out);

    static bool privileged(const Context& m, int) { return m.privileged(); }
    // "Turn on" or "Turn off" before the tool's name, after its switch.
    static juce::String switchCaption(bool on, int tool) { return zmenuLabel(on ? 771 : 770) + zmenuLabel(tool); }

    using W = When;
    using M = Menu;
};

// The command table, in the order the commands are reported.
// clang-format off
const ZConsoleCommandTable::Row ZConsoleCommandTable::rows[] = {
    {newProject, 1, "Create New Project File", "Create a project", "File", W::never, W::never, {M::file, 1, 8},
     [](Console& c, int) { c.znewProject(); }},
    {openProject, 1, "Open Project File", "Open a Project", "File", W::never, W::never, {M::file, 2, 9},
     [](Console& c, int) { c.zopenProject(); }},
    {openRecentProject, C_recentCount, "Open Recent Project File", "Open a Recent Project", "File", W::never, W::never,
     // The recent projects whose files still exist.
     {M::recent, 1, -1, [](const Context& m, int i) { return m.settings.recentProjects[i]; },
      [](const Context& m, int i)
      {
          const juce::String& path = m.settings.recentProjects[i];
          return path.isNotEmpty() && juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile();
      }},
     [](Console& c, int i)
     {
         const juce::String path = ZSystemSetting::C_Singleton.recentProjects[i];
         c.zopenProject(path);
     }},
    {loadProjectDesignTemplates, 1, "Load Template Project File", "Load Template Project", "File", W::never, W::never,
     // Offered while any template is not cached.
     {M::templates, 1, ZLABEL_LOAD_PROJECT_TEMPLATES, nullptr,
      [](const Context& m, int)
      {
          for (auto* t : m.templates())
              if (!t->cached)
                  return true;
          return false;
      },
      true},
     [](Console& c, int) { c.zloadProjectDesignTemplate(); }},
    {openProjectTemplate, C_templateCount, "New Template Project File", "Open a Template Project", "File", W::never,
     W::never,
     // The cached templates.
     {M::templates, 2, -1, [](const Context& m, int i) { return m.templates()[i]->name; },
      [](const Context& m, int i) { return i < m.templates().size() && m.templates()[i]->cached; }},
     [](Console& c, int i) { c.zopenProjectTemplate(i); }},
    {saveProject, 1, "Save Project File", "Save a project", "File", W::noProject, W::never, {M::file, 5, 10},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr)
             c.zsaveProject();
     }},
    {saveProjectAs, 1, "Save Project File As", "Save a Project as..", "File", W::noProject, W::never, {M::file, 6, 11},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr)
             c.zsaveAsProject();
     }},
    {closeProject, 1, "Close Project File", "Close a Project", "File", W::noProject, W::never,
     {M::file, 7, 12, nullptr, nullptr, true},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr)
             c.zcloseProject();
     }},
    {exitApplication, 1, "Exit Application", "Exit", "File", W::never, W::never, {M::file, 8, 14},
     [](Console& c, int) { c.zexitFromMenu(); }},
    {systemPreferences, 1, "System Preferences", "Preferences ...", "Settings", W::never, W::never,
     {M::settings, 1, 15},
     [](Console&, int)
     {
         auto* dialog = ZConsolePreferenceDialog::ZgetInstance();
         dialog->ZloadDialogData();
         zshowDialog(dialog, 236, 4);
     }},
    {projectInformation, 1, "Set Project Info", "Set Project Information ...", "Project", W::noProject, W::never,
     {M::project, 1, 402},
     [](Console& c, int)
     {
         if (auto* project = c.projectContainer.get())
         {
             auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
             dialog->ZsetupDialog(project, nullptr);
             zshowDialog(dialog, 105, 6);
         }
     }},
    {projectPassword, 1, "Project Password", "Project Password ...", "Project", W::noProject, W::never,
     {M::project, 2, 16, nullptr, nullptr, true},
     [](Console& c, int)
     {
         if (auto* project = c.projectContainer.get())
         {
             auto* dialog = ZConsoleProjectPasswordDialog::ZgetInstance();
             dialog->ZsetupDialog(project);
             zshowDialog(dialog, 440, 7);
         }
     }},
    {projectPresets, 1, "Manage Project Presets", "Manage Project Presets ...", "Project", W::noProject, W::never,
     {M::project, 3, 18},
     [](Console& c, int)
     {
         if (auto* project = c.projectContainer.get())
         {
             auto* dialog = ZConsolePresetManagerDialog::ZgetInstance();
             dialog->ZsetupDialog(project, project->presetList.get());
             zshowDialog(dialog, 237, 5);
         }
     }},
    {project3rdPartyControlElements, 1, "Manage Project 3rd Party Control Elements",
     "Manage Project 3rd Party Control Elements ...", "Project", W::noProject, W::never,
     {M::project, 4, 544, nullptr, nullptr, true},
     [](Console& c, int)
     {
         if (auto* project = c.projectContainer.get())
         {
             ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project);
             zshowDialog(ZConsole3rdPartyControlManagerDialog::ZgetInstance(), 545, 8);
         }
     }},
    {exportProjectDrawings, 1, "Print Project", nullptr, "Project", W::noProject, W::never, {M::project, 5, 560},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr && c.zprojectSavedForExport())
         {
             // The dialog is made before its screen is set up: the first opening lists the drawings too.
             auto* dialog = ZConsoleProjectPrintDialog::ZgetInstance();
             ZConsoleProjectPrintDialog::ZsetupDialog(c.projectContainer.get());
             zshowDialog(dialog, 594, 10);
         }
     }},
    {exportBillOfMaterial, 1, "Print Bill Of Material", nullptr, "Project", W::noProject, W::never, {M::project, 6, 19},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr && c.zprojectSavedForExport())
         {
             ZConsoleBOMWindow::ZsetupDialog(c.projectContainer.get());
             zshowDialog(ZConsoleBOMWindow::ZgetInstance(), 554, 9);
         }
     }},
    {backupProjectToSiteManager, 1, "Backup Project to Site Manager", "Backup Project to Site Manager ...", "Project",
     W::always, W::never, {}, nullptr},
    {varnelloUSBFirmwareRecovery, 1, "Varnello USB firmware recovery", nullptr, "Device Management", W::projectOpen,
     W::never, {M::varnello, 1, 753}, [](Console& c, int) { c.zperformVarnelloDeviceUSBUpgrade(); }},
    {varnelloUSBFirmwareDiagnostic, 1, "Varnello USB firmware diagnostic", nullptr, "Device Management",
     W::projectOpen, W::never, {M::varnello, 2, 788},
     [](Console& c, int) { c.zperformVarnelloDeviceDiagnosticUpgrade(); }},
    {tolmarMainBoardRecovery, 1, "Tolmar USB Main board firmware recovery", nullptr, "Device Management",
     W::projectOpen, W::never, {M::bios, 1, 752}, [](Console& c, int) { c.zperformTolmarBoardUSBRecovery(2); }},
    {tolmarCPUBoardRecovery, 1, "Tolmar USB CPU board firmware recovery", nullptr, "Device Management", W::projectOpen,
     W::never, {M::tolmar, 1, 753, nullptr, nullptr, true},
     [](Console& c, int) { c.zperformTolmarBoardUSBRecovery(3); }},
    {tolmarLogicBoardRecovery, 1, "Tolmar USB Logic board firmware recovery", nullptr, "Device Management",
     W::projectOpen, W::never, {M::bios, 3, 754, nullptr, privileged},
     [](Console& c, int) { c.zperformTolmarBoardUSBRecovery(4); }},
    {tolmarFrontPanelRecovery, 1, "Tolmar USB Front Panel firmware recovery", nullptr, "Device Management",
     W::projectOpen, W::never, {M::bios, 2, 830, nullptr, privileged},
     [](Console& c, int) { c.zperformTolmarBoardUSBRecovery(5); }},
    {vessaFirmwareRecovery, 1, "Vessa firmware recovery", nullptr, "Device Management", W::projectOpen, W::never,
     {M::vessa, 1, 753}, [](Console& c, int) { c.zperformUSBRecoveryByModel(9); }},
    {jovBTFirmwareRecovery, 1, "JOV BT firmware recovery", nullptr, "Device Management", W::projectOpen, W::never,
     {M::jov, 1, -1, [](const Context&, int) { return "JOV BT " + zmenuLabel(753); }},
     [](Console& c, int) { c.zperformUSBRecoveryByModel(10); }},
    {jovUSBFirmwareRecovery, 1, "JOV USB firmware recovery", nullptr, "Device Management", W::projectOpen, W::never,
     {M::jov, 2, -1, [](const Context&, int) { return "JOV USB " + zmenuLabel(753); }},
     [](Console& c, int) { c.zperformUSBRecoveryByModel(11); }},
    {jovXLRFirmwareRecovery, 1, "JOV XLR firmware recovery", nullptr, "Device Management", W::projectOpen, W::never,
     {M::jov, 3, -1, [](const Context&, int) { return "JOV XLR " + zmenuLabel(753); }},
     [](Console& c, int) { c.zperformUSBRecoveryByModel(12); }},
    {pirraAmpRecovery, 1, "Pirra Amp recovery", "Pirra Amp firmware recovery", "Device Management", W::projectOpen,
     W::never, {M::pirra, 1, 753}, [](Console& c, int) { c.zperformUSBRecoveryByModel(13); }},
    {tolmarRecoveryBoot, 1, "Tolmar recovery boot", nullptr, "Device Management", W::projectOpen, W::never,
     {M::tolmar, 2, 765}, [](Console& c, int) { c.zperformTolmarRecoeryBoot(); }},
    {tolmarQuickDiagnosticBoot, 1, "Tolmar quick diagnostic boot", nullptr, "Device Management", W::projectOpen,
     W::never,
     {M::tolmar, 3, -1, [](const Context&, int) { return zmenuLabel(766) + zmenuLabel(ZLABEL_QUICK_TEST_SUFFIX); }},
     [](Console& c, int) { c.zperformDiagnosticBoot(7); }},
    {tolmarFullDiagnosticBoot, 1, "Tolmar full diagnostic boot", nullptr, "Device Management", W::projectOpen,
     W::never,
     {M::tolmar, 4, -1, [](const Context&, int) { return zmenuLabel(766) + zmenuLabel(ZLABEL_FULL_TEST_SUFFIX); }},
     [](Console& c, int) { c.zperformDiagnosticBoot(8); }},
    {deviceFirmwareManager, 1, "Device firmware upgrade manager", nullptr, "Device Management", W::projectOpen,
     W::never, {M::device, 1, -1, [](const Context&, int) { return zmenuLabel(701) + " ..."; }, nullptr, true},
     [](Console&, int)
     {
         auto* dialog = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
         if (ZConsoleDeviceFirmwareManagerDialog::C_fwScreen != nullptr)
             ZConsoleDeviceFirmwareManagerDialog::C_fwScreen->ZactivateScreen();
         zshowDialog(dialog, 701, 0);
     }},
    {networkView, 1, "Network View", nullptr, "View", W::luaEditorShown, W::networkViewShown, {M::view, 1, 0},
     [](Console& c, int) { c.znetworkViewSelected(); }},
    {danteView, 1, "Dante View", nullptr, "View", W::luaEditorShown, W::danteViewShown, {M::view, 2, 167},
     [](Console& c, int) { c.zdanteViewSelected(); }},
    {projectView, 1, "Project View", nullptr, "View", W::noProject, W::projectViewShown, {M::view, 3, 1},
     [](Console& c, int)
     {
         if (c.projectContainer != nullptr)
             c.zprojectViewSelected();
     }},
    {luaEditor, 1, "Lua Editor", nullptr, "Builder", W::notNetworkView, W::never, {M::builder, 1, 842},
     [](Console& c, int) { c.zstartLuaDriverDialog(); }},
    {heartbeatMonitor, 1, "Monitor", nullptr, "Troubleshooting", W::never, W::never,
     {M::troubleshooting, 1, -1, [](const Context&, int) { return switchCaption(ZLogger::C_heartbeatMonitor, 774); },
      nullptr, true},
     [](Console& c, int)
     {
         if (ZLogger::C_heartbeatMonitor)
             ZLogger::ZheartbeatMonitorStop();
         else
             c.zstartHeartbeatMonitor();
     }},
    {networkMessageCapture, 1, "Capture", nullptr, "Troubleshooting", W::never, W::never,
     {M::troubleshooting, 2, -1, [](const Context&, int) { return switchCaption(ZLogger::C_networkCapture, 773); },
      nullptr, true},
     [](Console& c, int)
     {
         if (ZLogger::C_networkCapture)
         {
             ZLogger::ZnetworkCaptureStop();
             if (c.stopCaptureButton != nullptr)
                 c.stopCaptureButton->setVisible(false);
         }
         else
             c.zstartNetworkMessageCapture();
     }},
    {luaDebugLogging, 1, "Lua Debug", nullptr, "Troubleshooting", W::never, W::never,
     {M::troubleshooting, 3, -1,
      [](const Context&, int)
      {
          return zmenuLabel(ZLuaDeviceDriverManager::C_zorvanZadudediLogMode ? ZLABEL_LUA_DEBUG_LOG_OFF
                                                                             : ZLABEL_LUA_DEBUG_LOG_ON);
      }},
     [](Console&, int)
     { ZLuaDeviceDriverManager::C_zorvanZadudediLogMode = !ZLuaDeviceDriverManager::C_zorvanZadudediLogMode; }},
    {about, 1, "About", nullptr, "Abort", W::never, W::never, {M::about, 1, 6},
     [](Console&, int) { zshowDialog(ZAboutDialog::ZgetInstance(), 204, 0); }},
    {helpTolmar, 1, "Help Tolmar", nullptr, "Help", W::never, W::never, {M::help, 1, 856},
     [](Console& c, int) { c.zopenHelpFile(true); }},
    {helpVarnello, 1, "Help Varnello", nullptr, "Help", W::never, W::never, {M::help, 2, 858, nullptr, nullptr, true},
     [](Console& c, int) { c.zopenHelpFile(false); }},
    {updateHelpFile, 1, "Update Help File", nullptr, "Help", W::never, W::never,
     {M::help, 3, -1, [](const Context& m, int) { return zmenuLabel(779) + zhelpVersionShown(m.settings); }},
     [](Console&, int)
     {
         auto* dialog = ZConsoleNewSWDetectedDialog::ZgetInstance();
         dialog->ZsetUpDialog(false, false, true, zhelpVersionShown(ZSystemSetting::C_Singleton), Console::C_version,
                              Console::C_downloadURL, Console::C_versionNote);
         zshowDialog(dialog, 739, 0);
     }}};
// clang-format on

// The menu bar's menus in bar order, then the sub-menus.
const ZConsoleCommandTable::MenuNode ZConsoleCommandTable::menus[] = {
    {M::file, M::none, 0, [] { return zmenuLabel(2); }, nullptr},
    {M::settings, M::none, 0, [] { return zmenuLabel(3); }, nullptr},
    {M::view, M::none, 0, [] { return zmenuLabel(5); }, nullptr},
    {M::project, M::none, 0, [] { return zmenuLabel(4); }, nullptr},
    {M::device, M::none, 0, [] { return zmenuLabel(680); },
     // Closed while a project or a Lua driver is edited.
     [](const Context& m, int)
     { return m.console.projectContainer == nullptr && m.console.luaDriverContainer == nullptr; }},
    {M::builder, M::none, 0, [] { return zmenuLabel(841); },
     [](const Context& m, int) { return m.console.projectContainer == nullptr; }},
    {M::troubleshooting, M::none, 0, [] { return zmenuLabel(775); }, nullptr},
    {M::about, M::none, 0, [] { return zmenuLabel(6); }, nullptr},
    {M::help, M::none, 0, [] { return zmenuLabel(7); }, nullptr},
    {M::recent, M::file, 3, [] { return zmenuLabel(954); }, nullptr},
    {M::templates, M::file, 4, [] { return zmenuLabel(ZLABEL_OPEN_PROJECT_TEMPLATES); }, nullptr},
    {M::bios, M::device, 2, [] { return juce::String(ZOem::C_oemLabel[0][1]); }, nullptr},
    // The recoveries and boots past the main boards: Tolmar's and Varnello's, and for a privileged
    // user the other families'.
    {M::advanced, M::device, 3, [] { return zmenuLabel(ZLABEL_ADVANCED_RECOVERY); },
     [](const Context& m, int) { return m.privileged() || m.settings.advanceManagement; }},
    {M::tolmar, M::advanced, 1, [] { return juce::String("Tolmar"); }, nullptr},
    {M::vessa, M::advanced, 2, [] { return juce::String("Vessa"); }, privileged},
    {M::jov, M::advanced, 3, [] { return juce::String("JOV"); }, privileged},
    {M::pirra, M::advanced, 4, [] { return juce::String("Pirra"); }, privileged},
    {M::varnello, M::advanced, 5, [] { return juce::String(ZOem::C_oemLabel[0][0]); }, nullptr}};

const ZConsoleCommandTable::Row* ZConsoleCommandTable::find(int id)
{
    for (const Row* row = std::begin(rows); row != std::end(rows); ++row)
        if (id >= row->id && id < row->id + row->count)
            return row;
    return nullptr;
}

bool ZConsoleCommandTable::holds(const Console& c, When when)
{
    switch (when)
    {
    case When::never: return false;
    case When::always: return true;
    case When::noProject: return c.projectContainer == nullptr;
    case When::projectOpen: return c.projectContainer != nullptr;
    case When::luaEditorShown: return c.currentView == 4;
    case When::networkViewShown: return c.currentView == 0;
    case When::danteViewShown: return c.currentView == 1;
    case When::projectViewShown: return c.currentView == 2;
    case When::notNetworkView: return c.currentView != 0;
    }
    return false;
}

juce::Array<const ZConsoleCommandTable::MenuNode*> ZConsoleCommandTable::barMenus()
{
    juce::Array<const MenuNode*> bar;
    for (const auto& node : menus)
        if (node.parent == Menu::none)
            bar.add(&node);
    return bar;
}

void ZConsoleCommandTable::fill(const Context& context, juce::ApplicationCommandManager* commands, Menu menu,
                                juce::PopupMenu& out)
{
    struct Entry
    {
        int order;
        const Row* row;
        const MenuNode* sub;
    };
    std::vector<Entry> entries;
    for (const auto& row : rows)
        if (row.place.menu == menu)
            entries.push_back({row.place.order, &row, nullptr});
    for (const auto& node : menus)
        if (node.parent == menu && node.parent != Menu::none)
            entries.push_back({node.order, nullptr, &node});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const auto& entry : entries)
    {
        if (entry.sub != nullptr)
        {
            if (entry.sub->shown != nullptr && !entry.sub->shown(context, 0))
                continue;
            juce::PopupMenu sub;
            fill(context, commands, entry.sub->menu, sub);
            out.addSubMenu(entry.sub->title(), sub);
            continue;
        }
        const Place& place = entry.row->place;
        bool offered = false;
        for (int i = 0; i < entry.row->count; ++i)
        {
            if (place.shown != nullptr && !place.shown(context, i))
                continue;
            out.addCommandItem(commands, entry.row->id + i,
                               place.caption != nullptr ? place.caption(context, i) : zmenuLabel(place.label));
            offered = true;
        }
        if (offered && place.separatorAfter)
            out.addSeparator();
    }
}

//==============================================================================
// Menus.

juce::StringArray ZConsoleCommands::getMenuBarNames()
{
    juce::StringArray names;
    for (const auto* node : ZConsoleCommandTable::barMenus())
        names.add(node->title());
    return names;
}

juce::PopupMenu ZConsoleCommands::getMenuForIndex(int index, const juce::String&)
{
    juce::PopupMenu menu;
    if (commandManager == nullptr)
        return menu;
    const auto* node = ZConsoleCommandTable::barMenus()[index];
    if (node == nullptr)
        return menu;
    const ZConsoleCommandTable::Context context{console, ZSystemSetting::C_Singleton, {}};
    if (node->shown != nullptr && !node->shown(context, 0))
        menu.addItem(-1, ZConsoleCommandTable::zmenuLabel(683), false);
    else
        ZConsoleCommandTable::fill(context, commandManager, node->menu, menu);
    return menu;
}

// Every entry that acts is a command item.
void ZConsoleCommands::menuItemSelected(int, int) {}

//==============================================================================
// The command table.

juce::ApplicationCommandTarget* ZConsoleCommands::getNextCommandTarget()
{
    return console.findParentComponentOfClass<juce::ApplicationCommandTarget>();
}

void ZConsoleCommands::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const auto& row : ZConsoleCommandTable::rows)
        for (int i = 0; i < row.count; ++i)
            commands.add(row.id + i);
}

void ZConsoleCommands::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto* row = ZConsoleCommandTable::find(id);
    if (row == nullptr)
        return;
    info.shortName = row->shortName;
    info.description = row->description != nullptr ? row->description : row->shortName;
    info.categoryName = row->category;
    info.flags = 0;
    info.setActive(!ZConsoleCommandTable::holds(console, row->disabled));
    info.setTicked(ZConsoleCommandTable::holds(console, row->ticked));
}

bool ZConsoleCommands::perform(const InvocationInfo& info)
{
    const auto* row = ZConsoleCommandTable::find(info.commandID);
    if (row == nullptr)
        return false;
    if (row->perform != nullptr)
        row->perform(console, info.commandID - row->id);
    return true;
}

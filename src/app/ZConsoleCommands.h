#pragma once
// The console's menus and commands: the menu bar's menus and the command target, both walking one
// table row per command (its menu, place and caption, and what it does).
#include <juce_gui_extra/juce_gui_extra.h>

class Console;
class ZDSPDesignDesc;

// The command IDs of the menus and the command table.
enum ConsoleCommandID : int
{
    newProject = 0x2000,
    openProject = 0x2001,
    openRecentProject = 0x2002, // + 0 to 9
    loadProjectDesignTemplates = 0x200C,
    openProjectTemplate = 0x200D, // + 0 to 19
    saveProject = 0x2021,
    saveProjectAs = 0x2022,
    closeProject = 0x2023,
    exitApplication = 0x2025,
    systemPreferences = 0x2040,
    projectInformation = 0x2050,
    projectPassword = 0x2051,
    projectPresets = 0x2052,
    project3rdPartyControlElements = 0x2053,
    exportProjectDrawings = 0x2054,
    exportBillOfMaterial = 0x2055,
    backupProjectToSiteManager = 0x2056,
    varnelloUSBFirmwareRecovery = 0x2060,
    varnelloUSBFirmwareDiagnostic = 0x2061,
    tolmarMainBoardRecovery = 0x2062,
    tolmarCPUBoardRecovery = 0x2063,
    tolmarLogicBoardRecovery = 0x2064,
    tolmarFrontPanelRecovery = 0x2065,
    vessaFirmwareRecovery = 0x2066,
    jovBTFirmwareRecovery = 0x2067,
    jovUSBFirmwareRecovery = 0x2068,
    jovXLRFirmwareRecovery = 0x2069,
    pirraAmpRecovery = 0x206A,
    tolmarRecoveryBoot = 0x206B,
    tolmarQuickDiagnosticBoot = 0x206C,
    tolmarFullDiagnosticBoot = 0x206D,
    deviceFirmwareManager = 0x206E,
    networkView = 0x206F,
    danteView = 0x2070,
    projectView = 0x2071,
    luaEditor = 0x2110,
    heartbeatMonitor = 0x2120,
    networkMessageCapture = 0x2121,
    luaDebugLogging = 0x2122,
    about = 0x2130,
    helpTolmar = 0x2140,
    helpVarnello = 0x2142,
    updateHelpFile = 0x2144
};

class ZConsoleCommands final : public juce::MenuBarModel, public juce::ApplicationCommandTarget
{
public:
    explicit ZConsoleCommands(Console& owner) : console(owner) {}

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
    void menuItemSelected(int itemID, int index) override;
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& info) override;
    bool perform(const InvocationInfo& info) override;

    // The project design templates the File menu offers, at most the first 20.
    static constexpr int C_templateCount = 20;
    static juce::Array<ZDSPDesignDesc*> ZprojectTemplates();

    juce::ApplicationCommandManager* commandManager = nullptr; // not owned, set by the application

private:
    Console& console;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleCommands)
};

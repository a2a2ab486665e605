// The menu bar's menus by mouse: the dialogs they open, the troubleshooting tools they switch,
// the help files, and what they offer in each state.
#include "ZJourneySupport.h"

#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "lua/ZLuaDeviceDriverManager.h"

using namespace zjourney;

namespace
{
// The captions of a menu's items, sub-menus as "caption>" followed by their items in brackets;
// disabled items marked with "-", ticked ones with "*".
juce::String describe(const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            parts.add("|");
            continue;
        }
        juce::String text = item.text;
        if (item.subMenu != nullptr)
            text << ">[" << describe(*item.subMenu) << "]";
        if (!item.isEnabled)
            text = "-" + text;
        parts.add(text);
    }
    return parts.joinIntoString(";");
}

// The commands' flags as "D" (disabled) and "T" (ticked).
juce::String flagsOf(Console& console, int id)
{
    juce::ApplicationCommandInfo info(id);
    console.commands.getCommandInfo(id, info);
    juce::String flags;
    if ((info.flags & juce::ApplicationCommandInfo::isDisabled) != 0)
        flags << "D";
    if ((info.flags & juce::ApplicationCommandInfo::isTicked) != 0)
        flags << "T";
    return flags;
}
} // namespace

// Menu steps that say, on failure, what held the screen.
#define Z_MENU(...)                                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        const juce::StringArray zpath{__VA_ARGS__};                                                                    \
        if (!chooseMenu(zpath))                                                                                        \
        {                                                                                                              \
            juce::String found;                                                                                        \
            ztest::ZUser::ZforEachShowing(                                                                             \
                [&](juce::Component& c)                                                                                \
                {                                                                                                      \
                    if (ztest::ZUser::ZtextOf(c) == zpath[0])                                                          \
                        found << typeid(c).name() << " " << c.getScreenBounds().toString() << "; ";                    \
                    return false;                                                                                      \
                });                                                                                                    \
            auto* first = ztest::ZUser::ZfindText(zpath[0]);                                                           \
            FAIL() << "menu " << zpath.joinIntoString(" > ") << " failed; showing: " << found                           \
                   << (first != nullptr ? inputStateAt(*first) : juce::String("-"));                                   \
        }                                                                                                              \
    } while (false)

// The Settings, About, Lua Editor and Device Management menus open their dialogs; the
// troubleshooting tools start and stop from the menu; the help files open in the browser.
TEST_F(Journey, MenusOpenDialogsAndSwitchTheTools)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");

    Z_MENU(label(3), label(15));
    ASSERT_TRUE(closeDialogByMouse(label(236), label(219)));
    ASSERT_TRUE(chooseFromMenuBar(label(6), label(6)));
    ASSERT_TRUE(closeDialogByMouse(label(204), label(79)));
    Z_MENU(label(841), label(842));
    ASSERT_TRUE(closeDialogByMouse(label(891), label(219)));
    Z_MENU(label(680), label(701) + " ...");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialogTitled(label(701)) != nullptr; }, 3000));
    dialogTitled(label(701))->exitModalState(0);
    ztest::ZpumpFor(100);

    // The capture asks, takes a file and shows the stop button; the menu then offers to stop it.
    const juce::File capture = home.getChildFile("capture.log");
    {
        ztest::ZAlertClicker yes(label(81));
        ztest::ZFileChooserAnswerer chooser(capture, "Save");
        Z_MENU(label(775), label(770) + label(773));
        ASSERT_TRUE(ztest::ZpumpUntil([] { return ZLogger::C_networkCapture.load(); }, 5000));
        EXPECT_TRUE(yes.answered);
    }
    EXPECT_TRUE(console().stopCaptureButton->isVisible());
    EXPECT_EQ(ZLogger::C_captureIndex, 0);
    // The menu now offers to stop it; the menu bar's stop button (over the menu titles) does so.
    EXPECT_TRUE(describe(console().commands.getMenuForIndex(6, {})).contains(label(771) + label(773)));
    user.ZclickCentre(*console().stopCaptureButton);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return !ZLogger::C_networkCapture.load(); }, 3000));
    EXPECT_TRUE(describe(console().commands.getMenuForIndex(6, {})).contains(label(770) + label(773)));
    EXPECT_FALSE(console().stopCaptureButton->isVisible());
    EXPECT_EQ(ZLogger::C_captureFilePtr, nullptr) << "the stop button closes the capture file";
    // Declining the question starts nothing.
    {
        ztest::ZAlertClicker cancel(label(80));
        Z_MENU(label(775), label(770) + label(774));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return cancel.answered; }, 5000));
        ztest::ZpumpFor(100);
        EXPECT_FALSE(ZLogger::C_heartbeatMonitor.load());
    }
    const bool luaLog = ZLuaDeviceDriverManager::C_zorvanZadudediLogMode;
    Z_MENU(label(775), luaLog ? "Turn OFF Lua Debug Logging" : "Turn ON Lua Debug Logging");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ZLuaDeviceDriverManager::C_zorvanZadudediLogMode != luaLog; }));
    Z_MENU(label(775), luaLog ? "Turn ON Lua Debug Logging" : "Turn OFF Lua Debug Logging");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ZLuaDeviceDriverManager::C_zorvanZadudediLogMode == luaLog; }));

    // A missing help file is a warning; an installed one opens as a file address in the browser.
    juce::Array<juce::URL> launched;
    const auto savedLauncher = Console::C_launchBrowser;
    Console::C_launchBrowser = [&](const juce::URL& url) { launched.add(url); };
    {
        ztest::ZAlertClicker ok(label(79));
        Z_MENU(label(7), label(856));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 5000));
    }
    EXPECT_TRUE(launched.isEmpty());
    const int language = (int) ZSystemSetting::C_Singleton.language;
    const juce::File help = dataFolder().getChildFile(ZOem::C_oemVarnelloHelpFileLocalName[0][language]);
    ASSERT_TRUE(help.getParentDirectory().createDirectory() && help.replaceWithText("help"));
    Z_MENU(label(7), label(858));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return launched.size() == 1; }, 3000));
    EXPECT_EQ(launched[0].getLocalFile(), help);
    EXPECT_TRUE(launched[0].toString(false).startsWith("file://"));
    Console::C_launchBrowser = savedLauncher;

    ASSERT_TRUE(quitFromFileMenu());
}

// With a project open the project commands open their dialogs, an unsaved project is saved
// before an export, and the device menus are closed to editing.
TEST_F(Journey, ProjectMenusFollowTheOpenProject)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    Console& c = console();
    EXPECT_EQ(flagsOf(c, projectInformation), "D");
    EXPECT_EQ(flagsOf(c, tolmarMainBoardRecovery), "");
    EXPECT_EQ(flagsOf(c, networkView), "T");
    EXPECT_EQ(flagsOf(c, backupProjectToSiteManager), "D");

    Z_MENU(label(2), label(8));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return c.ZgetProjectContainer() != nullptr; }, 5000));
    EXPECT_EQ(flagsOf(c, projectView), "T");
    EXPECT_EQ(flagsOf(c, networkView), "");
    EXPECT_EQ(flagsOf(c, tolmarMainBoardRecovery), "D");
    EXPECT_EQ(describe(c.commands.getMenuForIndex(4, {})), "-" + label(683));
    EXPECT_EQ(describe(c.commands.getMenuForIndex(5, {})), "-" + label(683));

    ASSERT_TRUE(chooseFromMenuBar(label(4), label(402)));
    ASSERT_TRUE(closeDialogByMouse(label(105), label(80)));
    ASSERT_TRUE(chooseFromMenuBar(label(4), label(18)));
    ASSERT_TRUE(closeDialogByMouse(label(237), label(219)));

    // A modified project: the export asks to save first; Cancel opens nothing.
    c.ZgetProjectContainer()->ZpropagateChildModifiedState(true);
    {
        ztest::ZAlertClicker cancel(label(80));
        ASSERT_TRUE(chooseFromMenuBar(label(4), label(19)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return cancel.answered; }, 5000));
    }
    ztest::ZpumpFor(300);
    EXPECT_EQ(dialogTitled(label(554)), nullptr);
    ASSERT_TRUE(quitFromFileMenu(label(82)));
}

// What the menus offer in each state: the editing lock, the privileged recovery entries, the
// template list and the tools' captions.
TEST_F(Journey, MenusShowTheStateOfTheMoment)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    Console& c = console();
    auto& settings = ZSystemSetting::C_Singleton;
    const juce::String bios = ZOem::C_oemLabel[0][1];
    const juce::String firmware = label(701) + " ...;|;";
    struct Case
    {
        bool superUser, advance;
        juce::String expected;
    };
    const juce::String tolmar = "Tolmar>[" + label(753) + ";|;" + label(765) + ";" + label(766) + " (Quick Test);" +
                                label(766) + " (Full Test)]";
    const juce::String varnello = ZOem::C_oemLabel[0][0] + ">[" + label(753) + ";" + label(788) + "]";
    const juce::String privileged = "Vessa>[" + label(753) + "];JOV>[JOV BT " + label(753) + ";JOV USB " +
                                    label(753) + ";JOV XLR " + label(753) + "];Pirra>[" + label(753) + "]";
    const Case cases[] = {
        {false, false, firmware + bios + ">[" + label(752) + "]"},
        {false, true,
         firmware + bios + ">[" + label(752) + "];Advanced (Recovery/Diagnostics)>[" + tolmar + ";" + varnello + "]"},
        {true, false,
         firmware + bios + ">[" + label(752) + ";" + label(830) + ";" + label(754) +
             "];Advanced (Recovery/Diagnostics)>[" + tolmar + ";" + privileged + ";" + varnello + "]"},
    };
    for (const auto& k : cases)
    {
        settings.superUser = k.superUser;
        settings.advanceManagement = k.advance;
        EXPECT_EQ(describe(c.commands.getMenuForIndex(4, {})), k.expected) << k.superUser << k.advance;
    }
    settings.superUser = false;
    settings.advanceManagement = false;

    juce::StringArray names;
    for (int id : {2, 3, 5, 4, 680, 841, 775, 6, 7})
        names.add(label(id));
    EXPECT_EQ(c.commands.getMenuBarNames(), names);
    EXPECT_TRUE(describe(c.commands.getMenuForIndex(9, {})).isEmpty());
    EXPECT_EQ(describe(c.commands.getMenuForIndex(5, {})), label(842));
    EXPECT_EQ(flagsOf(c, luaEditor), "");
    c.zdanteViewSelected();
    EXPECT_EQ(flagsOf(c, luaEditor), "D");
    EXPECT_EQ(flagsOf(c, danteView), "T");

    // Recent projects keep their list positions; missing files are left out.
    const juce::File a = home.getChildFile("a.pjxml"), b = home.getChildFile("b.pjxml");
    ASSERT_TRUE(a.replaceWithText("x") && b.replaceWithText("x"));
    settings.recentProjects[0] = a.getFullPathName();
    settings.recentProjects[1] = home.getChildFile("gone.pjxml").getFullPathName();
    settings.recentProjects[2] = b.getFullPathName();
    const int firstRecent = ConsoleCommandID::openRecentProject;
    juce::Array<int> recentIDs;
    const juce::PopupMenu fileMenu = c.commands.getMenuForIndex(0, {});
    for (juce::PopupMenu::MenuItemIterator it(fileMenu, true); it.next();)
        if (it.getItem().commandManager != nullptr && it.getItem().itemID >= firstRecent &&
            it.getItem().itemID < firstRecent + 10)
            recentIDs.add(it.getItem().itemID);
    EXPECT_EQ(recentIDs, juce::Array<int>({firstRecent, firstRecent + 2}));

    juce::Array<juce::CommandID> commands{1, 2, 3};
    c.commands.getAllCommands(commands);
    EXPECT_EQ(commands[0], 1);
    EXPECT_EQ(commands[3], (int) newProject);
    EXPECT_EQ(commands.getLast(), (int) updateHelpFile);
    EXPECT_FALSE(c.commands.perform(juce::ApplicationCommandTarget::InvocationInfo(0x2024)));
    EXPECT_TRUE(c.commands.perform(juce::ApplicationCommandTarget::InvocationInfo(backupProjectToSiteManager)));
    EXPECT_TRUE(c.commands.perform(juce::ApplicationCommandTarget::InvocationInfo(openProjectTemplate + 5)));
}

// Every command sits in exactly one menu (the site-manager backup in none), and each menu keeps
// its captions, order and separators.
TEST_F(Journey, EveryCommandSitsInOneMenu)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    Console& c = console();
    auto& settings = ZSystemSetting::C_Singleton;
    settings.superUser = true;
    settings.advanceManagement = true;
    const juce::File recent = home.getChildFile("recent.pjxml");
    ASSERT_TRUE(recent.replaceWithText("x"));
    settings.recentProjects[0] = recent.getFullPathName();

    std::map<int, int> seen;
    const std::function<void(const juce::PopupMenu&)> count = [&](const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.subMenu != nullptr)
                count(*item.subMenu);
            else if (item.commandManager != nullptr)
                ++seen[item.itemID];
        }
    };
    const int menuCount = c.commands.getMenuBarNames().size();
    for (int i = 0; i < menuCount; ++i)
        count(c.commands.getMenuForIndex(i, {}));
    juce::Array<juce::CommandID> commands;
    c.commands.getAllCommands(commands);
    for (int id : commands)
    {
        // The templates are offered only once downloaded, the other recent entries only for files that exist.
        if (id == loadProjectDesignTemplates || (id >= openProjectTemplate && id < openProjectTemplate + 20) ||
            (id > ConsoleCommandID::openRecentProject && id < ConsoleCommandID::openRecentProject + 10))
            EXPECT_LE(seen[id], 1) << juce::String::toHexString(id);
        else
            EXPECT_EQ(seen[id], id == backupProjectToSiteManager ? 0 : 1) << juce::String::toHexString(id);
        seen.erase(id);
    }
    EXPECT_TRUE(seen.empty()) << "menu items without a command";

    const juce::String toggleOn = label(770);
    const juce::String luaLog = ZLuaDeviceDriverManager::C_zorvanZadudediLogMode ? "Turn OFF Lua Debug Logging"
                                                                                 : "Turn ON Lua Debug Logging";
    const juce::String helpVersion = settings.newHelpDetected
                                         ? settings.newHelpVersion
                                         : settings.lastDetectedHelpVersions[(int) settings.language];
    struct Menu
    {
        int index;
        juce::String expected;
    };
    const Menu menus[] = {
        {0, label(8) + ";" + label(9) + ";" + label(954) + ">[" + recent.getFullPathName() + "];" +
                "-" + label(ZLABEL_OPEN_PROJECT_TEMPLATES) + ">[];-" + label(10) + ";-" + label(11) + ";-" +
                label(12) + ";|;" + label(14)},
        {1, label(15)},
        {2, label(0) + ";" + label(167) + ";-" + label(1)},
        {3, "-" + label(402) + ";-" + label(16) + ";|;-" + label(18) + ";-" + label(544) + ";|;-" + label(560) +
                ";-" + label(19)},
        {5, label(842)},
        {6, toggleOn + label(774) + ";|;" + toggleOn + label(773) + ";|;" + luaLog},
        {7, label(6)},
        {8, label(856) + ";" + label(858) + ";|;" + label(779) + helpVersion},
    };
    for (const auto& m : menus)
        EXPECT_EQ(describe(c.commands.getMenuForIndex(m.index, {})), m.expected) << m.index;
    settings.superUser = false;
    settings.advanceManagement = false;
    settings.recentProjects[0].clear();
}

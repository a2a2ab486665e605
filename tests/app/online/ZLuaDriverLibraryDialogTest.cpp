// The Lua driver library dialog in a real window: rows by driver kind, downloads from the HTTPS
// test peer, delete, import, export, and the actions that close the dialog for the shell.
#include "ZHTTPTestPeer.h"
#include "ZMessagePump.h"
#include "ZScriptedPrompter.h"
#include "ZTestSupport.h"
#include "ZZipTestSupport.h"
#include "gui/harness/ZGuiHarness.h"

#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZTextTable.h"

#include <map>

namespace
{
using Dialog = ZConsoleLuaDriverBuilderDialog;

struct Recorder : ZModalDialogResultListener
{
    void ZmodalDialogResultCallback(int dialogID, int result) override { results.push_back({dialogID, result}); }
    std::vector<std::pair<int, int>> results;
};

juce::String definition(juce::uint32 id, const juce::String& extra = {})
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"Drv" + juce::String(id) + "\" DESC=\"Amp " +
           juce::String(id) +
           "\" MANUFACTURER=\"Acme\" AUTHOR=\"Ann\" C_DATE=\"2026-01-02 03:04:05\" CAT1=\"TOLMAR\" "
           "CAT2=\"AMPLIFIER\" CTL_DRIVER_TYPE=\"1\" CTL_PCOL=\"" +
           juce::String(id) + "\" " + extra + "/>";
}

// A driver file as the program writes it; type sets the header's file type.
juce::String driverFile(juce::uint32 id, int type = 15, const juce::String& extra = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"" + juce::String(type) +
           "\"/><LIBRARY><DRIVER_DEF>" + definition(id, extra) +
           "</DRIVER_DEF><LUA_INTERFACE_DEF DEF_ID=\"130026\" NAME=\"Doc\"><LUA_PANEL DEF_ID=\"130027\" "
           "NAME=\"P\"/></LUA_INTERFACE_DEF></LIBRARY></ZORVAN>";
}

class LuaDriverLibrary : public ::testing::Test
{
protected:
    LuaDriverLibrary()
    {
        settings.dataFolder = folder.dir.getFullPathName();
        settings.lastUsedFolder = folder.dir;
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer.ZcertificateFile().getFullPathName();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        cache().createDirectory();
    }
    ~LuaDriverLibrary() override
    {
        if (screen().isShowing())
        {
            dialog().doneButton.triggerClick();
            ztest::ZpumpUntil([&] { return !dialog().isShowing(); }, 3000);
        }
        ZModalDialog::ZremoveDialogResultListener(&recorder);
        screen().loader->ZstopLoader();
        // The drivers stay in the library for the process: hidden, and no cache file expected of
        // them by a later start-up.
        for (auto id : ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary.ZgetDefinitionIDList())
            if (made.contains(id) || ZDefinitionIDs::ZisCustomLuaDriverID(id))
            {
                ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
                if (auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id))
                    driver->cached = driver->downloading = false;
            }
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        settings.dataFolder = savedFolder;
        settings.lastUsedFolder = savedLastFolder;
        settings.installedLuaDriverIDs = savedInstalled;
    }

    static Dialog& dialog() { return *Dialog::ZgetInstance(); }
    static ZConsoleLuaDriverListScreen& screen() { return *Dialog::C_driverList; }
    juce::File cache() const { return juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory()); }

    // Official drivers from a published list; each with its address (none when empty).
    void publish(const std::vector<std::pair<juce::uint32, juce::String>>& drivers)
    {
        juce::String text = "<LIST><LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"1\">";
        for (const auto& [id, url] : drivers)
        {
            text << definition(id, url.isEmpty() ? juce::String() : "DL_URL=\"" + url.replace("&", "&amp;") + "\"");
            made.add(id);
        }
        text << "</LUA_DRIVER_LIST></LIST>";
        auto root = juce::parseXML(text);
        ASSERT_NE(root, nullptr);
        ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromXML(*root);
        // An earlier run's end hid these official drivers, which no person can remove and a list
        // does not bring back: shown again, as in a process that never met them.
        for (const auto& entry : drivers)
            zshowAgain(entry.first);
    }
    static void zshowAgain(juce::uint32 id)
    {
        if (auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id))
            driver->removed = false;
        if (auto* device = ZDefinitionLibraryManager::ZgetDefinition(id))
            device->removed = false;
    }
    // A driver installed from its cache file.
    void install(juce::uint32 id)
    {
        ASSERT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id))
                        .replaceWithText(driverFile(id)));
        juce::String error;
        ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, error)) << error;
        made.add(id);
    }
    juce::String zipURL(juce::uint32 id, int delayMs = 0) const
    {
        return peer.Zurl("/zip?ms=" + juce::String(delayMs) + "&name=Lua_" + juce::String(id) +
                         ".xml&b=" + juce::URL::addEscapeChars(driverFile(id), true));
    }

    // Opens the dialog as the shell does and waits until it shows.
    void open()
    {
        Dialog::ZshowDialog(&recorder);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return screen().isShowing(); }, 3000));
        ASSERT_TRUE(ztest::ZpumpUntil(listed, 30000));
    }
    // The lists as the table shows them: no change waits for the screen's timer.
    static bool listed()
    {
        ztest::pumpMessages();
        return !screen().contentChanged;
    }
    int rowOf(juce::uint32 id) const
    {
        const juce::ScopedLock sl(screen().lock);
        return screen().driverIDs.indexOf(id);
    }
    // The button of a driver's cell, scrolled into view; null where the cell shows "N/A".
    juce::TextButton* button(juce::uint32 id, int column)
    {
        EXPECT_TRUE(ztest::ZpumpUntil(listed, 30000));
        const int row = rowOf(id);
        if (row < 0)
            return nullptr;
        screen().table.scrollToEnsureRowIsOnscreen(row);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen().table.getComponentForRowNumber(row) != nullptr; }, 30000));
        auto* cell = dynamic_cast<ZButtonTableComponent*>(screen().table.getCellComponent(column, row));
        return cell != nullptr ? &cell->button : nullptr;
    }
    juce::String caption(juce::uint32 id, int column)
    {
        auto* b = button(id, column);
        return b == nullptr ? "N/A" : b->getButtonText() + (b->isEnabled() ? "" : " (disabled)");
    }
    void click(juce::uint32 id, int column)
    {
        auto* b = button(id, column);
        ASSERT_NE(b, nullptr) << id << " column " << column;
        user.ZclickCentre(*b);
        // Before a check that nothing happened (a cancelled delete) as well as after.
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }
    // Whether the dialog closed with the result.
    bool closedWith(int result)
    {
        if (!ztest::ZpumpUntil([&] { return !recorder.results.empty(); }, 3000))
            return false;
        return recorder.results.back() == std::make_pair(Dialog::C_dialogID, result);
    }
    juce::File driverFileOnDisk(const juce::String& name, juce::uint32 id, int type = 15)
    {
        auto f = folder.dir.getChildFile(name);
        EXPECT_TRUE(f.replaceWithText(driverFile(id, type)));
        return f;
    }

    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    const juce::String savedFolder = settings.dataFolder;
    const juce::File savedLastFolder = settings.lastUsedFolder;
    const juce::Array<juce::uint32> savedInstalled = settings.installedLuaDriverIDs;
    ztest::TempFolder folder;
    ZHTTPTestPeer peer{true};
    Recorder recorder;
    ztest::ZUser user;
    juce::Array<juce::uint32> made;
    using C = ZConsoleLuaDriverListScreen;
};
} // namespace

TEST_F(LuaDriverLibrary, EachRowOffersWhatItsDriverKindAndStateAllow)
{
    publish({{4499999, peer.Zurl("/status/404")}, {4000930, {}}});
    install(4000930); // official, installed
    install(4500000); // the first custom ID
    open();
    struct Case
    {
        juce::uint32 id;
        const char *load, *edit, *copy, *exportText, *remove;
    };
    const Case cases[] = {
        {4499999, "Load Driver", "N/A", "N/A", "N/A", "N/A"},
        {4000930, "Installed (disabled)", "N/A", "Copy", "N/A", "N/A"},
        {4500000, "Installed (disabled)", "Edit", "Copy", "Export", "Delete"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ASSERT_GE(rowOf(c.id), 0);
        EXPECT_EQ(caption(c.id, C::C_loadColumn), c.load);
        EXPECT_EQ(caption(c.id, C::C_editColumn), c.edit);
        EXPECT_EQ(caption(c.id, C::C_copyColumn), c.copy);
        EXPECT_EQ(caption(c.id, C::C_exportColumn), c.exportText);
        EXPECT_EQ(caption(c.id, C::C_deleteColumn), c.remove);
    }
    // Ascending IDs.
    EXPECT_LT(rowOf(4000930), rowOf(4499999));
    EXPECT_LT(rowOf(4499999), rowOf(4500000));

    // What the screen shows: the dialog's colour, odd rows light grey, "Custom" in red, a pink Delete.
    const auto shot = ztest::ZTestWindow::Zsnapshot(dialog());
    ztest::ZexpectPixel(shot, {3, dialog().getHeight() - 5}, ZGUIConstant::C_dialogScreenBackgroundColour, 2,
                        "lua-library-background");
    const auto rowArea = [&](juce::uint32 id, int column)
    {
        const int row = rowOf(id);
        auto area = screen().table.getCellPosition(column, row, true);
        return dialog().getLocalArea(&screen().table, area);
    };
    const auto redPixels = ztest::ZcountPixels(shot, rowArea(4500000, C::C_typeColumn), [](juce::Colour c)
                                               { return c.getRed() > 180 && c.getGreen() < 90 && c.getBlue() < 90; });
    EXPECT_GT(redPixels, 5) << ztest::ZsavePNG(shot, "lua-library").getFullPathName();
    const auto pink = ztest::ZcountPixels(shot, rowArea(4500000, C::C_deleteColumn), [](juce::Colour c)
                                          { return c.getRed() > 220 && c.getGreen() > 160 && c.getBlue() > 170 &&
                                                   c.getGreen() < 215; });
    EXPECT_GT(pink, 20);
    for (juce::uint32 id : {4000930u, 4499999u, 4500000u})
    {
        const auto area = rowArea(id, 2);
        const auto odd = ztest::ZcountPixels(shot, area, [](juce::Colour c) { return c == juce::Colour(0xffeeeeee); });
        EXPECT_EQ(odd > area.getWidth(), rowOf(id) % 2 == 1) << id;
    }
}

TEST_F(LuaDriverLibrary, LoadDownloadsOnceOverHTTPSAndTheCacheFileDecides)
{
    const juce::uint32 good = 4000941;
    publish({{good, zipURL(good, 1500)}});
    open();
    click(good, C::C_loadColumn);
    EXPECT_EQ(caption(good, C::C_loadColumn), "Loading ... (disabled)");
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(good);
    EXPECT_TRUE(driver->downloading);
    // A second press (the action itself, the button being disabled) queues nothing more.
    EXPECT_TRUE(screen().ZperformAction(rowOf(good), C::C_loadColumn, Z_TABLE_ACTION_LOAD_DRIVER));
    EXPECT_LE(screen().loader->ZgetQueuedCount(), 1);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return caption(good, C::C_loadColumn) == "Installed (disabled)"; }, 20000));
    EXPECT_FALSE(driver->downloading);
    EXPECT_EQ(caption(good, C::C_copyColumn), "Copy");
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(good)).existsAsFile());

    // Refused: no address, not HTTPS, a failed fetch, an archive without the driver's file, a file
    // of another kind under the driver's name.
    const std::vector<std::pair<juce::uint32, juce::String>> refused{
        {4000942, {}},
        {4000943, "http://127.0.0.1:1/Lua_4000943.zip"},
        {4000944, peer.Zurl("/status/404")},
        {4000945, peer.Zurl("/hex?b=" + ztest::ZzipHex({{"Lua_4000999.xml", driverFile(4000999)}}))},
        {4000946, peer.Zurl("/hex?b=" + ztest::ZzipHex({{"Lua_4000946.xml", driverFile(4000946, 3)}}))},
    };
    publish(refused);
    dialog().doneButton.triggerClick();
    ztest::ZpumpUntil([&] { return !dialog().isShowing(); }, 3000);
    open();
    for (const auto& entry : refused)
    {
        const auto id = entry.first; // a plain variable: lambdas cannot capture a structured binding in C++17
        const auto& url = entry.second;
        SCOPED_TRACE(url);
        auto* d = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id);
        click(id, C::C_loadColumn);
        if (!url.startsWith("https"))
        {
            EXPECT_FALSE(d->downloading);
            EXPECT_EQ(screen().loader->ZgetQueuedCount(), 0);
            EXPECT_EQ(caption(id, C::C_loadColumn), "Load Driver");
            continue;
        }
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !d->downloading && !screen().loader->isThreadRunning(); }, 20000));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return caption(id, C::C_loadColumn) == "Load Driver"; }, 3000))
            << caption(id, C::C_loadColumn);
        EXPECT_FALSE(d->cached);
        EXPECT_EQ(caption(id, C::C_copyColumn), "N/A");
    }
}

TEST_F(LuaDriverLibrary, DeleteAsksThenHidesTheDriverAndKeepsItsCacheFile)
{
    const juce::uint32 id = 4500000 + 70000; // past 65,535: shown in full
    install(id);
    ASSERT_TRUE(settings.installedLuaDriverIDs.contains(id));
    open();
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::okCancel, 1, "custom driver \"Drv4570000 (4570000)\"");
    click(id, C::C_deleteColumn);
    EXPECT_GE(rowOf(id), 0) << "cancelled";
    prompter.Zexpect(ZPromptKind::okCancel, 0);
    click(id, C::C_deleteColumn);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return rowOf(id) < 0 && button(id, C::C_deleteColumn) == nullptr; }));
    EXPECT_FALSE(settings.installedLuaDriverIDs.contains(id));
    EXPECT_TRUE(ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id)->removed);
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)).existsAsFile());
}

TEST_F(LuaDriverLibrary, ImportInstallsOnceUnderTheNextCustomIDAndRefusesOtherFiles)
{
    open();
    ztest::ZScriptedPrompter prompter;
    const auto source = driverFileOnDisk("mine.xml", 4000950);
    const auto other = driverFileOnDisk("project.xml", 4000951, 1);
    juce::File chooserFolder = folder.dir.getChildFile("elsewhere");
    chooserFolder.createDirectory();

    // Cancelled chooser: nothing, not even the last used folder.
    settings.lastUsedFolder = chooserFolder;
    prompter.ZexpectFile(ZPromptKind::fileOpen, {});
    user.ZclickCentre(screen().importButton);
    EXPECT_EQ(settings.lastUsedFolder, chooserFolder);

    const juce::uint32 expected = ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1;
    prompter.ZexpectFile(ZPromptKind::fileOpen, source)
        .Zexpect(ZPromptKind::info, 0, "driver ID : " + juce::String(expected));
    user.ZclickCentre(screen().importButton);
    EXPECT_EQ(settings.lastUsedFolder, folder.dir);
    EXPECT_EQ(ZLuaDeviceDriverDefinition::C_maxCustomDriverID, expected);
    made.add(expected);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return caption(expected, C::C_editColumn) == "Edit"; }));
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(expected)).existsAsFile());
    EXPECT_TRUE(settings.installedLuaDriverIDs.contains(expected));

    // The same file again: refused with the installed driver's details.
    prompter.ZexpectFile(ZPromptKind::fileOpen, source)
        .Zexpect(ZPromptKind::warning, 0, "Custom driver ID : " + juce::String(expected));
    user.ZclickCentre(screen().importButton);
    const auto& warning = prompter.seen.back().text;
    for (const char* part : {"      - Description : Amp 4000950", "      - Manufacturer : Acme", "      - Author : Ann",
                             "      - Create Date : 2026-01-02 03:04:05", "delete the existing one"})
        EXPECT_TRUE(warning.contains(part)) << part << " in " << warning;
    EXPECT_EQ(ZLuaDeviceDriverDefinition::C_maxCustomDriverID, expected);

    // Not a driver file, a missing file, a folder.
    for (const auto& refused : {other, folder.dir.getChildFile("gone.xml"), chooserFolder})
    {
        prompter.ZexpectFile(ZPromptKind::fileOpen, refused)
            .Zexpect(ZPromptKind::warning, 0,
                     refused.getFullPathName() + " - file not found or file is not in Lua Driver format");
        user.ZclickCentre(screen().importButton);
    }
    EXPECT_EQ(ZLuaDeviceDriverDefinition::C_maxCustomDriverID, expected);
}

TEST_F(LuaDriverLibrary, ExportCopiesTheCacheFileOverTheChosenFile)
{
    const juce::uint32 id = 4500000 + 80001;
    install(id);
    open();
    ztest::ZScriptedPrompter prompter;
    const auto target = folder.dir.getChildFile("out").getChildFile("copy.xml");
    target.getParentDirectory().createDirectory();
    ASSERT_TRUE(target.replaceWithText("old"));

    prompter.Zexpect(ZPromptKind::okCancel, 1, "export Lua Driver to file? - \"Drv4580001 (4580001)\"");
    click(id, C::C_exportColumn);
    prompter.Zexpect(ZPromptKind::okCancel, 0).ZexpectFile(ZPromptKind::fileSave, {});
    click(id, C::C_exportColumn);
    EXPECT_EQ(settings.lastUsedFolder, folder.dir) << "a cancelled chooser keeps the last folder";
    EXPECT_EQ(target.loadFileAsString(), "old");

    prompter.Zexpect(ZPromptKind::okCancel, 0)
        .ZexpectFile(ZPromptKind::fileSave, target)
        .Zexpect(ZPromptKind::info, 0, "exported to : \"" + target.getFullPathName() + "\"");
    click(id, C::C_exportColumn);
    EXPECT_EQ(target.loadFileAsString(),
              juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)).loadFileAsString());
    EXPECT_EQ(settings.lastUsedFolder, target.getParentDirectory());

    // A folder cannot be written over: the failure is told in the person's language.
    const auto taken = folder.dir.getChildFile("taken.xml");
    ASSERT_TRUE(taken.createDirectory());
    ZTextTable::ZsetCurrentLanguage(3);
    prompter.Zexpect(ZPromptKind::okCancel, 0)
        .ZexpectFile(ZPromptKind::fileSave, taken)
        .Zexpect(ZPromptKind::warning, 0,
                 "Treiber konnte nicht exportiert werden nach : \"" + taken.getFullPathName() + "\"");
    click(id, C::C_exportColumn);
    ZTextTable::ZsetCurrentLanguage(0);
    EXPECT_TRUE(taken.isDirectory());
}

TEST_F(LuaDriverLibrary, EditCopyCreateCloseWithTheirCodeAndDoneOrClosingWithNone)
{
    const juce::uint32 custom = 4500000 + 90002, official = 4000960;
    publish({{official, {}}});
    install(official);
    install(custom);
    struct Case
    {
        std::function<void()> act;
        int code;
        juce::uint32 id;
    };
    const Case cases[] = {
        {[&] { click(custom, C::C_editColumn); }, 5, custom},
        {[&] { click(official, C::C_copyColumn); }, 6, official},
        {[&] { user.ZclickCentre(screen().createButton); }, 7, ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1},
        {[&] { user.ZclickCentre(dialog().doneButton); }, 3, 0},
        {[&] { dialog().findParentComponentOfClass<juce::DialogWindow>()->closeButtonPressed(); }, 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        recorder.results.clear();
        open();
        c.act();
        EXPECT_TRUE(closedWith((int) c.id));
        EXPECT_EQ(dialog().actionCode, c.code);
        if (c.code != 3)
        {
            EXPECT_EQ(dialog().driverID, c.id);
        }
        ASSERT_TRUE(ztest::ZpumpUntil([] { return !screen().isShowing(); }, 3000));
    }
}

// The Lua driver editor in the real main window, by mouse and keys: its tabs show the form (sized
// by the form's row rule), the script and the control pages with the library tree of each; the
// online button asks for the device's address in the IP dialog (an empty address is refused and
// asked again), runs the driver for it against a loopback UDP peer, shows its console, restarts
// it with an applied script and stops it again.
#include "ZJourneySupport.h"

#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "core/ZThreadRules.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/lists/ZLuaDriverEditor.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "texts/ZLiteral.h"

#include <iostream>

using namespace zjourney;

namespace
{
constexpr juce::uint32 C_driverID = 4500301;
const juce::String C_deviceIP = "127.0.0.71";

// Receives the datagrams the driver sends to the tested address.
struct UDPPeer : juce::Thread
{
    UDPPeer() : juce::Thread("lua udp peer")
    {
        for (int tries = 0; tries < 20 && port == 0; ++tries)
        {
            const int candidate = ztest::ZfreeUDPPort();
            if (socket.bindToPort(candidate, C_deviceIP))
                port = candidate;
        }
        startThread();
    }
    ~UDPPeer() override
    {
        signalThreadShouldExit();
        socket.shutdown();
        stopThread(2000);
    }
    void run() override
    {
        char buffer[512];
        while (!threadShouldExit())
        {
            if (socket.waitUntilReady(true, 50) <= 0)
                continue;
            const int n = socket.read(buffer, (int) sizeof(buffer), false);
            if (n > 0)
            {
                const juce::ScopedLock l(lock);
                received.add(juce::String(buffer, (size_t) n));
            }
        }
    }
    bool got(const juce::String& text)
    {
        return ztest::ZpumpUntil(
            [&]
            {
                const juce::ScopedLock l(lock);
                return received.contains(text);
            },
            5000);
    }
    juce::DatagramSocket socket;
    int port = 0;
    juce::CriticalSection lock;
    juce::StringArray received;
};

// A driver script that logs its address and sends word to the peer's port.
juce::String scriptSending(const juce::String& word, int peerPort)
{
    return "function LuaDriverInitialization(id, ip) ZConsoleLog(id, '" + word + " at ' .. ip) "
           "ZUDPClientSendMessage(id, ip, " + juce::String(peerPort) + ", 0, '" + word + "') end";
}

class LuaDriverJourney : public Journey
{
protected:
    void TearDown() override
    {
        if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
            manager->ZclearAllLuaDeviceDriverProcessing();
        ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(C_driverID);
        // The library and the settings outlive the test: the driver's cached mark and its entry in
        // the installed list would name a file deleted with this test's data folder, and the next
        // start would warn of it in a box none answers.
        ZSystemSetting::ZremoveLocallyInstalledLuaDriverID(C_driverID);
        juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(C_driverID)).deleteFile();
        if (auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(C_driverID))
            driver->ZupdateDriverDefinitionStatus();
        ZLuaDeviceDriverManager::C_debugMode = false;
        Journey::TearDown();
    }

    // Set-up: the driver's file (one device attribute, one control page) in the driver cache,
    // installed into the library.
    void installDriver(int peerPort, const juce::String& script = {})
    {
        const juce::String text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/>"
            "<LIBRARY><DRIVER_DEF><DEFINITION ID=\"" +
            juce::String(C_driverID) + "\" NAME=\"Drv" + juce::String(C_driverID) +
            "\" SIGN=\"s1\" CTL_DRIVER_TYPE=\"1\" CTL_MAP=\"TRUE\" MASTER_IO_CARD=\"CARD_CUSTOM_MASTER\" CTL_PCOL=\"" +
            juce::String(C_driverID) + "\" LUA_SCRIPT=\"" + (script.isNotEmpty() ? script : scriptSending("ping", peerPort)) +
            "\"><DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"UserName\" DEFAULT=\"admin\"/>"
            "</DEFINITION></DRIVER_DEF><LUA_INTERFACE_DEF DEF_ID=\"130026\" NAME=\"Doc\">"
            "<LUA_PANEL DEF_ID=\"130027\" NAME=\"P\"/></LUA_INTERFACE_DEF></LIBRARY></ZORVAN>";
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(C_driverID));
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(file.replaceWithText(text));
        juce::String errors;
        ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(C_driverID, errors)) << errors;
    }

    // Starts to the network view, then opens the driver for editing as the driver library's
    // Edit does (set-up: the library dialog is not reached from the shell yet).
    ZLuaDriverEditorPanel* openDriver(int peerPort, const juce::String& script = {})
    {
        if (!startToNetworkView())
            return nullptr;
        installDriver(peerPort, script);
        if (!console().ZopenLuaDriverEditor(5, C_driverID))
            return nullptr;
        auto* panel = dynamic_cast<ZLuaDriverEditorPanel*>(console().luaDriverEditorPanel.get());
        if (panel != nullptr)
            ztest::ZpumpUntil([&] { return panel->isShowing(); });
        return panel;
    }

    // Clicks the tab as a person does; true once the panel shows it.
    bool clickTab(ZLuaDriverEditorPanel& panel, int tab)
    {
        auto* button = panel.tabBar->getTabbedButtonBar().getTabButton(tab);
        if (button == nullptr)
            return false;
        const auto spot = visiblePointOf(*button);
        if (!spot)
        {
            auto& top = button->getPeer()->getComponent();
            auto* hit = top.getComponentAt(top.getLocalPoint(button, button->getLocalBounds().getCentre()));
            ADD_FAILURE() << "tab " << tab << " is covered by " << (hit != nullptr ? typeid(*hit).name() : "nothing")
                          << " " << (hit != nullptr ? hit->getScreenBounds().toString() : juce::String()) << " tab "
                          << button->getScreenBounds().toString() << " bar " << panel.tabBar->getScreenBounds().toString()
                          << " buttons " << panel.tabBar->getTabbedButtonBar().getScreenBounds().toString() << " panel "
                          << panel.getScreenBounds().toString();
            return false;
        }
        user.Zclick(*button, *spot);
        return ztest::ZpumpUntil([&] { return panel.selectedTab == tab; }, 3000);
    }

    // Waits for the IP dialog, types the address into its field (nothing when empty) and clicks Ok.
    void answerIPDialog(const juce::String& typed)
    {
        auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetInstance();
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 5000));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return juce::Component::getCurrentlyModalComponent() ==
                                                   dialog->findParentComponentOfClass<juce::DialogWindow>(); },
                                      5000));
        if (typed.isNotEmpty())
        {
            user.ZclickCentre(dialog->ipEditor);
            user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
            user.Ztype(typed);
        }
        user.ZclickCentre(dialog->okButton);
    }

    static ZLuaEditorTitleBar& titleBarOf(ZLuaDriverEditorPanel& panel)
    {
        return *dynamic_cast<ZLuaEditorTitleBar*>(panel.titleBar.get());
    }

    // The console's text.
    static juce::String consoleText(ZLuaDriverEditorPanel& panel)
    {
        return panel.scriptEditor->consoleDocument.getAllContent();
    }
};

ZorvanSelectionPanelTreeItems libraryTree()
{
    auto* library = ZComponentSelectionPanel::C_Singleton.get();
    return library != nullptr && library->display != nullptr ? library->display->currentTree : Z_TREE_UNCHANGED;
}
} // namespace

TEST_F(LuaDriverJourney, TabsShowTheFormTheScriptAndThePagesWithTheirTrees)
{
    throughDisplayServer();
    auto* panel = openDriver(40000);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->formEditor, nullptr);
    ASSERT_NE(panel->scriptEditor, nullptr);
    EXPECT_EQ(panel->pageEditors.size(), 1);
    EXPECT_EQ(console().currentView, 4);
    EXPECT_EQ(panel->tabBar->getTabbedButtonBar().getTabNames(),
              juce::StringArray({"Lua Driver", "Driver Script", "Driver Control Interface"}));
    EXPECT_FALSE(titleBarOf(*panel).ZisButtonShown(Z_TITLE_SAVE)) << "an edited driver starts saved";

    // Opened: the form, the page list out of use, no tree.
    EXPECT_EQ(panel->selectedTab, 0);
    EXPECT_EQ(panel->editor, panel->formEditor.get());
    EXPECT_FALSE(panel->pageList.isVisible());
    EXPECT_EQ(libraryTree(), Z_TREE_NONE);
    const auto form = panel->formEditor->ZgetDocumentSize();
    EXPECT_EQ(form, ZLuaDriverEditor::ZdocumentSize(panel->getWidth() - 24, panel->getHeight() - 60,
                                                    panel->formEditor->ZgetRowCount()));

    // The inspector shows the driver's own sheet: a driver lies on no canvas, so no position,
    // size, colours or font size.
    const auto spot = visiblePointOf(*panel->formEditor, true);
    ASSERT_TRUE(spot.has_value()) << "the form shows no bare spot";
    user.Zclick(*panel->formEditor, *spot);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(Z_PROPERTY_DESCRIPTION); }, 3000));
    for (int id : {3, 4, 5, 6, 7, 8, 9, 22})
        EXPECT_FALSE(inspector().ZisPropertyShown(id)) << id;

    ASSERT_TRUE(clickTab(*panel, 2));
    EXPECT_EQ(panel->editor, panel->ZgetPageEditor(0));
    EXPECT_TRUE(panel->pageList.isShowing());
    EXPECT_EQ(libraryTree(), Z_TREE_LUA_UI);

    // Leaving the pages rebuilds the UI object names (none on the empty page).
    panel->driverContainer->availableUINames = "stale\n";
    ASSERT_TRUE(clickTab(*panel, 1));
    EXPECT_EQ(panel->editor, panel->scriptEditor.get());
    EXPECT_TRUE(panel->scriptEditor->isShowing());
    EXPECT_FALSE(panel->pageList.isVisible());
    EXPECT_EQ(panel->driverContainer->availableUINames, "");
    EXPECT_EQ(libraryTree(), Z_TREE_NONE);
    EXPECT_EQ(panel->scriptEditor->documentHeight, juce::jmax(panel->getHeight() - 60, 250));

    // A short window scrolls the form, whose canvas keeps its least height.
    ASSERT_TRUE(clickTab(*panel, 0));
    EXPECT_TRUE(panel->formEditor->isShowing());
    window->setSize(window->getWidth(), 500);
    ztest::ZpumpUntil([&] { return panel->getHeight() < 500; });
    EXPECT_GE(panel->formEditor->ZgetDocumentSize().y, 800);
    EXPECT_GE(panel->content->getHeight(), 800);
}

TEST_F(LuaDriverJourney, OnlineTestRunsTheDriverAgainstThePeerShowsItsConsoleRestartsAndStops)
{
    throughDisplayServer();
    UDPPeer peer;
    ASSERT_NE(peer.port, 0);
    auto* panel = openDriver(peer.port);
    ASSERT_NE(panel, nullptr);
    auto& bar = titleBarOf(*panel);
    ASSERT_TRUE(bar.ZisButtonShown(Z_TITLE_ONLINE));

    // The online button asks for the address; Ok on the empty field is refused and asked again.
    user.ZclickCentre(bar.textButton);
    auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    {
        ztest::ZAlertClicker refusal(label(ZLABEL_OK));
        answerIPDialog({});
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return refusal.answered; }));
        EXPECT_EQ(refusal.title, label(ZLABEL_WARNING_DETECTED));
    }
    EXPECT_FALSE(panel->onlineTesting);
    answerIPDialog(C_deviceIP);

    // Online: the driver runs for the address and talks to the peer; the console shows its log.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->onlineTesting; }));
    EXPECT_TRUE(peer.got("ping"));
    EXPECT_TRUE(ZLuaDeviceDriverManager::C_debugMode);
    EXPECT_TRUE(bar.ZisOnlineState());
    EXPECT_EQ(bar.ZgetColour(), juce::Colour(ZGUIConstant::C_editorProjectOnlineTitleBarColour));
    EXPECT_EQ(panel->deviceIPText, C_deviceIP);
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ASSERT_NE(manager->ZgetDeviceDriverProcessor(C_deviceIP), nullptr);
    EXPECT_EQ(panel->driverProcessor, manager->ZgetDeviceDriverProcessor(C_deviceIP));
    // Every editor runs with editing off, the page list's buttons too.
    EXPECT_FALSE(panel->formEditor->ZgetEditingState());
    EXPECT_FALSE(panel->scriptEditor->ZgetEditingState());
    EXPECT_FALSE(panel->ZgetPageEditor(0)->ZgetEditingState());

    ASSERT_TRUE(clickTab(*panel, 1));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return consoleText(*panel).contains("ping at " + C_deviceIP); }))
        << consoleText(*panel);

    // An edited script applied restarts the driver with it.
    auto& code = *panel->scriptEditor->scriptView;
    user.ZclickCentre(code);
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
    user.Ztype(scriptSending("pong", peer.port));
    EXPECT_TRUE(panel->scriptEditor->ZisModifiedInTesting());
    user.ZclickCentre(panel->scriptEditor->applyButton);
    EXPECT_TRUE(peer.got("pong"));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return consoleText(*panel).contains("pong at " + C_deviceIP); }))
        << consoleText(*panel);

    // Clear empties the console through the driver's log.
    user.ZclickCentre(panel->scriptEditor->clearButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return consoleText(*panel).isEmpty(); })) << consoleText(*panel);

    // Stopping asks about the edited script: Cancel keeps testing, No drops the edit and stops.
    {
        ztest::ZAlertClicker keepTesting(label(ZLABEL_CANCEL));
        user.ZclickCentre(bar.textButton);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return keepTesting.answered; }));
        EXPECT_EQ(keepTesting.title, label(ZLABEL_PLEASE_SELECT));
    }
    ztest::ZpumpFor(50);
    EXPECT_TRUE(panel->onlineTesting);
    EXPECT_NE(manager->ZgetDeviceDriverProcessor(C_deviceIP), nullptr);
    ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50); // the next click is no double click
    {
        ztest::ZAlertClicker dropEdit(label(ZLABEL_NO));
        user.ZclickCentre(bar.textButton);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dropEdit.answered; }));
    }
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !panel->onlineTesting; }));
    EXPECT_EQ(manager->ZgetDeviceDriverProcessor(C_deviceIP), nullptr);
    EXPECT_EQ(panel->driverProcessor, nullptr);
    EXPECT_FALSE(ZLuaDeviceDriverManager::C_debugMode);
    EXPECT_FALSE(bar.ZisOnlineState());
    EXPECT_EQ(bar.ZgetColour(), juce::Colour(ZGUIConstant::C_editorProjectTitleBarColour));
    EXPECT_TRUE(panel->scriptEditor->ZgetEditingState());
    EXPECT_TRUE(panel->ZgetPageEditor(0)->ZgetEditingState());
    EXPECT_TRUE(panel->scriptEditor->scriptDocument.getAllContent().contains("ping")) << "the edit is dropped";
    EXPECT_EQ(panel->driverContainer->driverDefinition.script, scriptSending("ping", peer.port));
}

// The driver library from the Lua Editor menu: Done returns to the network view; the row's Copy
// opens the editor on a copy with the next custom ID, a free name and description, this user as
// author and equal creation and change times, ready to be saved.
TEST_F(LuaDriverJourney, TheLibraryClosesToTheNetworkViewAndCopiesADriverUnderAFreeName)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    installDriver(40000);
    const auto label = [](int id) { return ZLabelText::ZgetLabelText(id); };

    ASSERT_TRUE(chooseFromMenuBar(label(841), label(842)));
    ASSERT_TRUE(closeDialogByMouse(label(891), label(219)));
    EXPECT_EQ(console().currentView, 0);
    EXPECT_TRUE(console().networkViewPanel->isShowing());
    EXPECT_EQ(console().luaDriverContainer, nullptr);

    ASSERT_TRUE(chooseFromMenuBar(label(841), label(842)));
    auto* dialog = ZConsoleLuaDriverBuilderDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    EXPECT_EQ(dialog->actionCode, (int) Z_DIALOG_SCREEN_CANCEL);
    EXPECT_EQ(dialog->driverID, 0u);
    auto& list = *ZConsoleLuaDriverBuilderDialog::C_driverList;
    int row = -1;
    for (int r = 0; r < list.getNumRows(); ++r)
        if (auto* driver = list.ZgetDriver(r); driver != nullptr && driver->definitionID == C_driverID)
            row = r;
    ASSERT_GE(row, 0);
    list.table.scrollToEnsureRowIsOnscreen(row);
    ztest::ZpumpFor(50);
    auto* cell = dynamic_cast<ZButtonTableComponent*>(
        list.table.getCellComponent(ZConsoleLuaDriverListScreen::C_copyColumn, row));
    ASSERT_NE(cell, nullptr);
    const juce::String originalName = list.ZgetDriver(row)->name;
    user.ZclickCentre(cell->button);

    ASSERT_TRUE(ztest::ZpumpUntil([&] { return console().luaDriverContainer != nullptr; }));
    auto* copy = dynamic_cast<ZLuaDriverContainer*>(console().luaDriverContainer.get());
    ASSERT_NE(copy, nullptr);
    const auto& definition = copy->driverDefinition;
    EXPECT_EQ(definition.definitionID, ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1);
    EXPECT_NE(definition.name, originalName);
    EXPECT_FALSE(ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed(definition.name)) << definition.name;
    EXPECT_EQ(definition.author, juce::SystemStats::getFullUserName());
    EXPECT_TRUE(definition.creationDate.isNotEmpty());
    EXPECT_EQ(definition.creationDate, definition.modificationDate);
    EXPECT_TRUE(copy->modified);
    EXPECT_EQ(console().currentView, 4);
    auto* panel = dynamic_cast<ZLuaDriverEditorPanel*>(console().luaDriverEditorPanel.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return panel->isShowing(); }));
}

// A driver whose timer callback spins to its time limit runs on its own thread: the window answers
// a person's clicks meanwhile.
TEST_F(LuaDriverJourney, TheWindowAnswersClicksWhileTheDriverSpins)
{
    throughDisplayServer();
    const int savedLimit = ZLuaSandbox::C_entryTimeLimitMs.load();
    ZLuaSandbox::C_entryTimeLimitMs = 2000;
    auto* panel = openDriver(40000, "function LuaDriverInitialization(id) ZStartTimer(id, 50) end "
                                    "function LuaTimerCallback() while true do end end");
    ASSERT_NE(panel, nullptr);
    auto& bar = titleBarOf(*panel);
    user.ZclickCentre(bar.textButton);
    answerIPDialog(C_deviceIP);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->onlineTesting; }));
    ztest::ZpumpFor(200); // the first tick is spinning

    juce::uint32 longest = 0;
    for (int tab : {1, 2, 0, 1, 2})
    {
        ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50);
        const auto started = juce::Time::getMillisecondCounter();
        ASSERT_TRUE(clickTab(*panel, tab)) << tab;
        longest = juce::jmax(longest, juce::Time::getMillisecondCounter() - started);
    }
    std::cout << "longest click answer while the driver spins: " << longest << " ms\n";
    // Measured in tens of ms; the bound leaves room for a loaded machine, well under the 2 s entries
    // that held the window before.
    EXPECT_LT(longest, 1000u);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return consoleText(*panel).contains("script time limit exceeded"); }, 5000))
        << consoleText(*panel);
    ZLuaSandbox::C_entryTimeLimitMs = savedLimit;
}

// A driver whose script spins at its top level starts on its own thread: while the start spins to
// its time limit, the window runs its tasks and answers a person's clicks at once, and the failed
// start is then reported in the console as before.
TEST_F(LuaDriverJourney, TheWindowAnswersWhileTheDriverStartSpins)
{
    throughDisplayServer();
    const int savedLimit = ZLuaSandbox::C_entryTimeLimitMs.load();
    // Long enough that the start still spins once a starved machine has asked all of its questions.
    ZLuaSandbox::C_entryTimeLimitMs = 8000;
    auto* panel = openDriver(40000, "local n = 0 while true do n = n + 1 end");
    ASSERT_NE(panel, nullptr);
    auto& bar = titleBarOf(*panel);
    user.ZclickCentre(bar.textButton);
    answerIPDialog(C_deviceIP);
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ZLuaDeviceDriverProcessor* processor = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            processor = manager->ZgetDeviceDriverProcessor(C_deviceIP);
            return panel->onlineTesting && processor != nullptr;
        }));

    // A task posted to the message thread, and the time it took to run; a window that waited the
    // entry out would run it only once the start had ended.
    int lateAnswers = 0;
    const auto taskAnswer = [&]
    {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        const auto posted = juce::Time::getMillisecondCounter();
        ZThreadRules::ZpostToMessageThread([ran] { ran->store(true); });
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return ran->load(); }, 6000));
        lateAnswers += processor->ZwaitForStart(0) ? 1 : 0;
        return juce::Time::getMillisecondCounter() - posted;
    };
    juce::uint32 longestTask = 0, longestClick = 0;
    for (int tab : {1, 2, 0})
    {
        for (int i = 0; i < 5; ++i)
        {
            longestTask = juce::jmax(longestTask, taskAnswer());
            ztest::ZpumpFor(20);
        }
        ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50);
        const auto started = juce::Time::getMillisecondCounter();
        ASSERT_TRUE(clickTab(*panel, tab)) << tab;
        lateAnswers += processor->ZwaitForStart(0) ? 1 : 0;
        longestClick = juce::jmax(longestClick, juce::Time::getMillisecondCounter() - started);
    }
    std::cout << "while the driver's start spins: longest task " << longestTask << " ms, longest click "
              << longestClick << " ms\n";
    // Every task and click was answered while the start still spun.
    EXPECT_EQ(lateAnswers, 0) << "the start had ended before the window answered";

    ASSERT_TRUE(ztest::ZpumpUntil([&] { return consoleText(*panel).contains("script time limit exceeded"); }, 20000))
        << consoleText(*panel);
    EXPECT_TRUE(consoleText(*panel).contains(
        "*** Error *** error detected when trying initialization script by pcall\n"))
        << consoleText(*panel);
    ZLuaSandbox::C_entryTimeLimitMs = savedLimit;
}

// The Lua driver editor in the real main window, by mouse and keys: its tabs show the form (sized
// by the form's row rule), the script and the control pages with the library tree of each.
#include "ZJourneySupport.h"

#include "app/panels/ZLuaDriverEditorPanel.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/lists/ZLuaDriverEditor.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
constexpr juce::uint32 C_driverID = 4500301;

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
        ZLuaDeviceDriverManager::C_debugMode = false;
        Journey::TearDown();
    }

    // Set-up: the driver's file (one device attribute, one control page) in the driver cache,
    // installed into the library.
    void installDriver(int peerPort)
    {
        const juce::String text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/>"
            "<LIBRARY><DRIVER_DEF><DEFINITION ID=\"" +
            juce::String(C_driverID) + "\" NAME=\"Drv" + juce::String(C_driverID) +
            "\" SIGN=\"s1\" CTL_DRIVER_TYPE=\"1\" CTL_MAP=\"TRUE\" MASTER_IO_CARD=\"CARD_CUSTOM_MASTER\" CTL_PCOL=\"" +
            juce::String(C_driverID) + "\" LUA_SCRIPT=\"" + scriptSending("ping", peerPort) +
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
    ZLuaDriverEditorPanel* openDriver(int peerPort)
    {
        if (!startToNetworkView())
            return nullptr;
        installDriver(peerPort);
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

    static ZLuaEditorTitleBar& titleBarOf(ZLuaDriverEditorPanel& panel)
    {
        return *dynamic_cast<ZLuaEditorTitleBar*>(panel.titleBar.get());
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

// The site manager's editor in the real window, by mouse: its block opened to the tabbed panel,
// each tab clicked shows its editor (web pages with the page list, the scheduler, the
// third-party list) sized to the free height, and switches the component library's tree.
#include "ZJourneySupport.h"

#include "ZLogCapture.h"
#include "app/panels/ZSiteManagerEditorPanel.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"

using namespace zjourney;

namespace
{
constexpr ZorvanObjectID C_siteMasterID = 700070;

// Returns Z_TREE_UNCHANGED when the library panel or its display does not exist, so a comparison
// with a real tree fails as an ordinary expectation instead of dereferencing null.
ZorvanSelectionPanelTreeItems libraryTree()
{
    auto* library = ZComponentSelectionPanel::C_Singleton.get();
    return library != nullptr && library->display != nullptr ? library->display->currentTree : Z_TREE_UNCHANGED;
}
} // namespace

TEST_F(Journey, SiteManagerTabsSwitchTheEditorAndTheLibraryTree)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    juce::File design;
    auto* project = startAndOpenPrepared(
        [&] { return writeProjectWithDevice(home, "site.pjxml", 0, C_siteMasterID, "Site"); }, design);
    ASSERT_NE(project, nullptr);
    auto* panel = dynamic_cast<ZSiteManagerEditorPanel*>(openDeviceEditor("Site"));
    ASSERT_NE(panel, nullptr);
    // Both list editors must exist before the table of expectations below is built, because it
    // takes the address of each one's table.
    ASSERT_NE(panel->schedulerEditor, nullptr);
    ASSERT_NE(panel->thirdPartyEditor, nullptr);
    auto* master = dynamic_cast<ZVarnelloSMDevice*>(projectDevice("Site"));
    ASSERT_NE(master, nullptr);

    // Web pages first: a page editor with the page list beside it, under the tab row.
    EXPECT_EQ(panel->selectedTab, 0);
    EXPECT_TRUE(panel->pageList.isVisible());
    EXPECT_EQ(panel->pageContainer, static_cast<ZBaseContainer*>(master->ZgetWebServerContainer()));
    EXPECT_EQ(panel->contentTopInset, 25);
    const int th = panel->ZgetTitleBarHeight();
    // The row starts 2 pixels below the title bar with 2 pixels free on either side, hence the
    // width less 4; its height of 25 is the content's top inset checked above.
    EXPECT_EQ(panel->tabBar->getBounds(), juce::Rectangle<int>(2, th + 2, panel->getWidth() - 4, 25));
    EXPECT_EQ(panel->tabBackground.getBounds(), panel->tabBar->getBounds());
    auto& tabs = panel->tabBar->getTabbedButtonBar();
    ASSERT_EQ(tabs.getNumTabs(), 3);
    EXPECT_EQ(tabs.getTabNames(),
              juce::StringArray({"Web Server Page Editor", "System Scheduler Editor", "3rd Party Control Elements"}));
    // Kept to prove by pointer, after the other tabs were visited, that the same page editor comes
    // back and not a new one.
    auto* firstPage = panel->editor;

    // Each list tab shows its editor alone, sized to the free height, and its tree.
    const int freeHeight = panel->getHeight() - th - 29;
    // What one list tab must show: the editor, the container it lays out, the table inside it,
    // their expected sizes and the library tree.
    struct ListTab
    {
        int tab;
        ZBaseEditor* shown;
        ZBaseContainer* list;
        juce::Component* table;
        int width;
        int tableHeight;
        ZorvanSelectionPanelTreeItems tree;
    };
    auto* schedule = master->ZgetScheduleContainer();
    auto* thirdParty = master->ZgetThirdPartyControlContainer();
    ASSERT_NE(schedule, nullptr);
    ASSERT_NE(thirdParty, nullptr);
    // A table's height is 22 per child plus 110, so three entries give 176 and an empty list still
    // gives 110.
    const ListTab lists[] = {
        {1, panel->schedulerEditor.get(), schedule, &panel->schedulerEditor->table, 1050,
         schedule->children.size() * 22 + 110, Z_TREE_PRESET},
        {2, panel->thirdPartyEditor.get(), thirdParty, &panel->thirdPartyEditor->table, 950,
         thirdParty->children.size() * 22 + 110, Z_TREE_NONE},
    };
    // The tabs are visited in the order 1, 2, so the return to the pages further down starts from
    // the third-party list.
    for (const auto& t : lists)
    {
        SCOPED_TRACE(t.tab);
        user.ZclickCentre(*tabs.getTabButton(t.tab));
        // The editor pointer tells that the switch happened; going on without it would check the
        // sizes and tree of the previous tab.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->editor == t.shown; }, 3000));
        EXPECT_EQ(panel->selectedTab, t.tab);
        EXPECT_FALSE(panel->pageList.isVisible());
        EXPECT_FALSE(panel->pageListInUse);
        EXPECT_EQ(panel->contentLeftInset, 0);
        EXPECT_EQ(t.list->width, t.width);
        // The container fills the free height, or grows with its table when that is taller: with
        // 600 free, 3 rows (176) give 600 and 30 rows (770) give 770.
        EXPECT_EQ(t.list->height, juce::jmax(freeHeight, t.tableHeight));
        // The table keeps its own height even where its container is stretched to the free height.
        EXPECT_EQ(t.table->getBounds(), juce::Rectangle<int>(0, 0, t.width, t.tableHeight));
        EXPECT_TRUE(t.shown->isShowing());
        EXPECT_EQ(libraryTree(), t.tree);
    }

    // Back on the pages: the page shown before, the page list in use, the panel-control tree.
    user.ZclickCentre(*tabs.getTabButton(0));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->selectedTab == 0; }, 3000));
    EXPECT_EQ(panel->editor, firstPage);
    EXPECT_TRUE(panel->pageList.isVisible());
    // The left inset follows the page list's state: a 20 pixel strip when minimised, otherwise the
    // list's full width.
    EXPECT_EQ(panel->contentLeftInset, panel->pageListMinimised ? 20 : panel->pageListWidth);
    EXPECT_EQ(libraryTree(), Z_TREE_PANEL_CONTROL);

    // The tab already shown changes no editor but sets its tree again.
    panel->ZtitleBarSelectionChanged(2, {});
    // Puts in a tree that none of the tabs expects; without it the tree would still be Z_TREE_NONE
    // from the call before, and the second call would prove nothing.
    ZComponentSelectionPanel::C_Singleton->display->ZsetSelectionTree(Z_TREE_SYSTEM);
    panel->ZtitleBarSelectionChanged(2, {});
    EXPECT_EQ(panel->editor, panel->thirdPartyEditor.get());
    EXPECT_EQ(libraryTree(), Z_TREE_NONE);
}

// A site manager dropped from the library opens on its first web page, listed as "Page 1",
// and the page list's Add button proposes "Page 2" for the next one.
TEST_F(Journey, NewSiteManagersFirstWebPageIsPage1)
{
    throughDisplayServer();
    // A fatal failure inside the helper only leaves the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Varnello site manager (VS-700070)", {300, 220}));
    auto masters = childrenOf<ZVarnelloSMDevice>(*project);
    ASSERT_EQ(masters.size(), 1);
    auto* server = masters[0]->ZgetWebServerContainer();
    ASSERT_TRUE(server != nullptr && server->children.size() == 1);
    EXPECT_EQ(dynamic_cast<ZNamedComponent*>(server->children[0])->name, "Page 1");

    auto* block = connectivityBlockOf(*projectEditor(), masters[0]);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(doubleClickBlock(*block));
    auto* projectPanel = console().ZgetProjectEditorPanel();
    // The project panel keeps its child editor panels in a map; this key is built from the
    // device's component ID and 0.
    const auto key = ZEditorPanel::ZchildKey(masters[0]->componentID, 0);
    // Declared outside the wait because the condition sets it anew on each poll and the checks
    // afterwards use the last value.
    ZSiteManagerEditorPanel* panel = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            // Looked up with find, since indexing the map would insert an empty entry while
            // polling.
            const auto found = projectPanel->childEditorPanels.find(key);
            panel = found != projectPanel->childEditorPanels.end()
                        ? dynamic_cast<ZSiteManagerEditorPanel*>(found->second.get())
                        : nullptr;
            return panel != nullptr && panel->isShowing();
        },
        10000));
    ASSERT_EQ(panel->pageList.ZgetNumPages(), 1);
    EXPECT_EQ(panel->pageList.ZgetPageName(0), "Page 1");

    user.ZclickCentre(panel->pageList.addButton);
    juce::TextEditor* prompt = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            // Only a text editor inside a dialog window counts, which passes over those elsewhere
            // in the application.
            prompt = ztest::ZUser::ZfindOf<juce::TextEditor>(
                [](juce::TextEditor& e) { return e.findParentComponentOfClass<juce::DialogWindow>() != nullptr; });
            return prompt != nullptr;
        }))
        << "no page name prompt";
    EXPECT_EQ(prompt->getText(), "Page 2");
    // The proposed name is accepted untouched, so the new page must carry exactly that text.
    ASSERT_TRUE(user.ZclickText(label(79)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->pageList.ZgetNumPages() == 2; }));
    EXPECT_EQ(panel->pageList.ZgetPageName(1), "Page 2");
}

// Runs without the journey fixture: the panel is built directly, given a plain container, and must
// log the refusal, install no editor and still empty the list it was handed.
TEST(ZSiteManagerEditorPanel, AnotherContainerInstallsNothing)
{
    ztest::LogCapture log;
    ZEditorPanel parent(nullptr, Z_TITLE_BAR_PROJECT);
    // Declared after its parent, so it is destroyed first and its parent pointer stays valid
    // throughout.
    ZSiteManagerEditorPanel panel(&parent);
    ZBaseContainer other;
    juce::Array<ZBaseObject*> editors;
    editors.add(static_cast<ZComponent*>(new ZBaseEditor(&other)));
    panel.ZsetSiteManagerEditors(nullptr, editors, &other);
    EXPECT_TRUE(log.contains("ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Invalid container object! Abort."));
    EXPECT_TRUE(editors.isEmpty());
    EXPECT_EQ(panel.pageEditors.size(), 0);
    EXPECT_EQ(panel.editor, nullptr);
}

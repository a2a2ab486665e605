// The page list in a real window: pages in display order, requests by mouse only in design
// mode, enabled states from the page count and the special page, a page dragged to a new place,
// the minimised strip and the width limits of its border.
#include "gui/panels/ZPageSelectionDisplay.h"

#include "core/ZUniqueName.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "objects/ZNamedContainer.h"

namespace
{
struct Recorder : ZPageSelectionDisplayListener, ZTopLevelPanelResizeListener
{
    void ZpageSelected(int row, void* page) override { log.add("select " + juce::String(row) + " " + nameOf(page)); }
    void ZpageAddRequest() override { log.add("add"); }
    void ZpageRenameRequest() override { log.add("rename"); }
    void ZpageDeleteRequest() override { log.add("delete"); }
    void ZpageResizeRequest() override { log.add("resize"); }
    void ZpageReorder(int index, void* page) override { log.add("reorder " + juce::String(index) + " " + nameOf(page)); }
    void ZtopLevelPanelResizedHandler(int kind) override { resizes.add(kind); }
    static juce::String nameOf(void* page)
    {
        auto* named = dynamic_cast<ZNamedComponent*>(static_cast<ZBaseObject*>(page));
        return named != nullptr ? named->name : "?";
    }
    juce::StringArray log;
    juce::Array<int> resizes;
};

// Named pages with the given display orders; a negative order adds an unnamed child there.
struct Pages : ZNamedContainer
{
    explicit Pages(std::initializer_list<std::pair<const char*, int>> pages)
    {
        uniqueNames = std::make_unique<ZUniqueName>();
        for (const auto& [name, order] : pages)
        {
            std::unique_ptr<ZBaseObject> child;
            if (order < 0)
                child = std::make_unique<ZBaseObject>();
            else
            {
                auto page = std::make_unique<ZNamedContainer>();
                page->name = name;
                child = std::move(page);
            }
            child->displayOrder = std::abs(order);
            ZaddChild(std::move(child));
        }
    }
};

struct Fixture
{
    Fixture()
    {
        window.ZsetSlot(window.canvas, host);
        host.addAndMakeVisible(list);
        list.setBounds(0, 0, 140, 400);
        list.ZaddPageListener(&recorder);
        list.ZaddResizeListener(&recorder);
    }
    ~Fixture()
    {
        list.ZremovePageListener(&recorder);
        list.ZremoveResizeListener(&recorder);
    }
    void clickCentre(juce::Component& c) { window.Zclick(c, c.getLocalBounds().getCentre()); }
    void clickPage(int row)
    {
        // The tree lays out its items on a posted update.
        ztest::pumpMessages();
        ztest::ZpumpUntil([&] { return !list.ZgetPageItemBounds(row).isEmpty(); });
        window.Zclick(*list.treeView, list.ZgetPageItemBounds(row).getCentre());
    }
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (int i = 0; i < list.ZgetNumPages(); ++i)
            result.add(list.ZgetPageName(i));
        return result;
    }

    ztest::ZTestWindow window;
    juce::Component host;
    ZPageSelectionDisplay list;
    Recorder recorder;
};
} // namespace

TEST(ZPageSelectionDisplay, ListsNamedPagesInDisplayOrderUpToTheFirstGap)
{
    Fixture f;
    // Orders 0, 1, 3: the page after the gap is not listed; an unnamed child counts in the order.
    Pages gap({{"B", 1}, {"A", 0}, {"D", 3}});
    f.list.ZreConstructPageItems(&gap);
    EXPECT_EQ(f.names(), juce::StringArray({"A", "B"}));
    Pages unnamed({{"A", 0}, {"", -1}, {"C", 2}});
    f.list.ZreConstructPageItems(&unnamed);
    EXPECT_EQ(f.names(), juce::StringArray({"A", "C"}));

    // A click on a page reports its row and the page; an index beyond the items does nothing.
    f.recorder.log.clear();
    f.clickPage(1);
    f.list.ZselectPageItem(2);
    EXPECT_EQ(f.recorder.log, juce::StringArray({"select 1 C"}));
    f.list.ZselectPageItem(0);
    EXPECT_EQ(f.recorder.log[1], "select 0 A");
}

TEST(ZPageSelectionDisplay, PageButtonsActOnlyInDesignModeWithEnoughPages)
{
    Fixture f;
    auto& l = f.list;
    const struct
    {
        int pages;
        bool special;
        bool rename, resize, remove;
    } cases[] = {{1, false, true, true, false}, {2, false, true, true, true}, {2, true, false, false, false}};
    for (const auto& c : cases)
    {
        auto pages = c.pages == 1 ? std::make_unique<Pages>(std::initializer_list<std::pair<const char*, int>>{{"A", 0}})
                                  : std::make_unique<Pages>(std::initializer_list<std::pair<const char*, int>>{
                                        {"A", 0}, {"B", 1}});
        l.ZreConstructPageItems(pages.get());
        l.ZsetSpecialNonDeletePage(c.special);
        EXPECT_TRUE(l.addButton.isEnabled());
        EXPECT_EQ(l.renameButton.isEnabled(), c.rename) << c.pages << c.special;
        EXPECT_EQ(l.resizePanelButton.isEnabled(), c.resize) << c.pages << c.special;
        EXPECT_EQ(l.deleteButton.isEnabled(), c.remove) << c.pages << c.special;
        l.ZsetSpecialNonDeletePage(false);
        l.ZreConstructPageItems(nullptr);
    }

    Pages two({{"A", 0}, {"B", 1}});
    l.ZreConstructPageItems(&two);
    f.recorder.log.clear();
    for (auto* button : {&l.addButton, &l.renameButton, &l.deleteButton, &l.resizePanelButton})
        f.clickCentre(*button);
    EXPECT_EQ(f.recorder.log, juce::StringArray({"add", "rename", "delete", "resize"}));

    // Outside design mode the buttons are disabled; a rebuild enables them again by the page
    // count, yet a click still sends nothing.
    l.ZsetGUIContainerMode(Z_GUI_CONTROL_MODE);
    EXPECT_FALSE(l.addButton.isEnabled());
    EXPECT_FALSE(l.deleteButton.isEnabled());
    l.ZreConstructPageItems(&two);
    EXPECT_TRUE(l.deleteButton.isEnabled());
    f.recorder.log.clear();
    for (auto* button : {&l.addButton, &l.renameButton, &l.deleteButton, &l.resizePanelButton})
        f.clickCentre(*button);
    EXPECT_TRUE(f.recorder.log.isEmpty()) << f.recorder.log.joinIntoString(",");
    // The arrows still work.
    f.clickCentre(l.minimiseButton);
    EXPECT_TRUE(l.minimised);
    l.ZreConstructPageItems(nullptr);
}

TEST(ZPageSelectionDisplay, APageDraggedBelowTheOthersAsksForItsNewPlace)
{
    Fixture f;
    Pages pages({{"A", 0}, {"B", 1}, {"C", 2}});
    f.list.ZreConstructPageItems(&pages);
    f.recorder.log.clear();
    // The tree lays out its items on a posted update.
    ztest::pumpMessages();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !f.list.ZgetPageItemBounds(2).isEmpty(); }));
    auto& tree = *f.list.treeView;
    const auto below = f.list.ZgetPageItemBounds(2).getBottomLeft() + juce::Point<int>(30, 40);
    f.window.ZdragAndRelease(tree, f.list.ZgetPageItemBounds(0).getCentre(), tree, below);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.recorder.log.contains("reorder 3 A"); }, 2000))
        << f.recorder.log.joinIntoString(",");
    f.list.ZreConstructPageItems(nullptr);
}

TEST(ZPageSelectionDisplay, MinimisesToATitledStripAndRestores)
{
    Fixture f;
    auto& l = f.list;
    Pages pages({{"A", 0}});
    l.ZreConstructPageItems(&pages);
    f.recorder.resizes.clear();
    f.clickCentre(l.minimiseButton);
    l.zminimizePanel(true); // a second minimise changes nothing
    EXPECT_EQ(f.recorder.resizes, juce::Array<int>({2}));
    EXPECT_TRUE(l.restoreButton.isVisible());
    EXPECT_FALSE(l.minimiseButton.isVisible());
    EXPECT_TRUE(l.titleLabel.isVisible());
    for (auto* button : {&l.addButton, &l.renameButton, &l.deleteButton, &l.resizePanelButton})
        EXPECT_FALSE(button->isVisible());

    // The host narrows the list to its strip: the title's background covers it below the arrow.
    l.setBounds(0, 0, 20, 400);
    const auto strip = ztest::ZTestWindow::Zsnapshot(l);
    EXPECT_GT(ztest::ZcountPixels(strip, {0, 30, 20, 360},
                                  [](juce::Colour c)
                                  { return c == ZGUIConstant::C_objectSelectionTitleBackgroundColour; }),
              20 * 360 / 2);

    f.clickCentre(l.restoreButton);
    EXPECT_FALSE(l.minimised);
    EXPECT_TRUE(l.addButton.isVisible());
    EXPECT_FALSE(l.titleLabel.isVisible());
    l.ZreConstructPageItems(nullptr);
}

TEST(ZPageSelectionDisplay, RightBorderKeepsTheWidthBetweenItsLimits)
{
    Fixture f;
    auto& l = f.list;
    const int y = 200;
    f.window.ZdragAndRelease(l, {l.getWidth() - 1, y}, f.host, {600, y});
    EXPECT_EQ(l.getWidth(), ZPageSelectionDisplay::C_maximumWidth);
    f.window.ZdragAndRelease(l, {l.getWidth() - 1, y}, f.host, {10, y});
    EXPECT_EQ(l.getWidth(), ZPageSelectionDisplay::C_minimumWidth);
    EXPECT_FALSE(f.recorder.resizes.isEmpty());
    EXPECT_EQ(f.recorder.resizes.getLast(), 2);
}

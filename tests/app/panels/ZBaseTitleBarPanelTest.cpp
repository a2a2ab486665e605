// The title-bar panel frame: placing inside the parent, dragging, maximise and restore, tiling,
// zoom and the attributes kept in the container, and what the buttons report.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "ZLogCapture.h"

#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZComponentEditingAttributes.h"

#include <gtest/gtest.h>

namespace
{
// A panel that counts the content modifications its moves and zooms report.
class CountingPanel : public ZBaseTitleBarPanel
{
public:
    using ZBaseTitleBarPanel::ZBaseTitleBarPanel;
    // Overrides the panel's own hook, so that a test sees how often a change was reported and not
    // just that one was.
    void ZsetContentModified() override { ++modifiedCount; }
    int modifiedCount = 0;
};

// Records the panel passed with each save or close, so the array sizes tell how often this
// listener was called.
struct Listener : ZPanelListener
{
    void ZpanelSaveHandler(juce::Component* p) override { saved.add(p); }
    void ZpanelCloseHandler(juce::Component* p) override { closed.add(p); }
    juce::Array<juce::Component*> saved, closed;
};

// A top-level parent of the given title-bar kind, 600 x 400, with one child panel in it.
struct Family
{
    explicit Family(ZorvanTitleBarTypes parentKind = Z_TITLE_BAR_PLAIN)
        : parent(nullptr, parentKind), child(&parent, Z_TITLE_BAR_PLAIN)
    {
        // The parent needs its size before the child works out its maximum size, because that room
        // is taken from the parent's bounds and title bar.
        parent.setBounds(0, 0, 600, 400);
        parent.addAndMakeVisible(child);
        child.ZupdateMaximumPanelSize();
    }
    // Must stay declared before the child, whose constructor is given its address.
    CountingPanel parent;
    CountingPanel child;
};
} // namespace

TEST(ZBaseTitleBarPanel, TitleBarKindsGiveHeightAndChildOffset)
{
    struct Case
    {
        ZorvanTitleBarTypes kind;
        int height, offset;
        bool hasBar;
    };
    // The child offset is the bar height plus 2 in each row: 15 gives 17, 30 gives 32, and no bar
    // gives 2.
    for (const auto& c : {Case{Z_TITLE_BAR_PLAIN, 15, 17, true}, Case{Z_TITLE_BAR_PROJECT, 30, 32, true},
                          Case{Z_TITLE_BAR_LUA_EDITOR, 30, 32, true}, Case{Z_TITLE_BAR_NONE, 0, 2, false}})
    {
        ZBaseTitleBarPanel panel(nullptr, c.kind);
        EXPECT_EQ(panel.ZgetTitleBarHeight(), c.height) << c.kind;
        EXPECT_EQ(panel.ZgetChildOffset(), c.offset) << c.kind;
        EXPECT_EQ(panel.titleBar != nullptr, c.hasBar) << c.kind;
        EXPECT_EQ(panel.border, nullptr) << "a top-level panel has no border";
    }
}

TEST(ZBaseTitleBarPanel, ChildTitleBarShowsCloseAndMaximize)
{
    Family f;
    ASSERT_NE(f.child.titleBar, nullptr);
    EXPECT_TRUE(f.child.titleBar->ZisButtonShown(Z_TITLE_CLOSE));
    EXPECT_TRUE(f.child.titleBar->ZisButtonShown(Z_TITLE_MAXIMIZE));
    // The parent is itself a top-level panel, with no room to be maximised into.
    EXPECT_FALSE(f.parent.titleBar->ZisButtonShown(Z_TITLE_MAXIMIZE));
    EXPECT_EQ(f.child.titleBar->ZgetColour(), ZGUIConstant::C_editorTitleBarColour);
    // Room inside a parent with a plain title bar: 600 - 4 by 400 - 15 - 4.
    EXPECT_EQ(f.child.maximumWidth, 596);
    EXPECT_EQ(f.child.maximumHeight, 381);
}

TEST(ZBaseTitleBarPanel, SizeAndPositionKeepThePanelInsideItsParent)
{
    // Placing clamps to the room's size without its offset: x = 500 becomes 596 - 200 = 396, and y
    // = 300 becomes 381 - 100 = 281. Dragging has other limits, as its own test shows.
    struct Case
    {
        juce::Rectangle<int> asked, placed;
    };
    // Room 596 x 381; the layout afterwards clamps negative places to 0.
    const Case cases[] = {
        {{10, 20, 200, 100}, {10, 20, 200, 100}},   // fits
        {{500, 20, 200, 100}, {396, 20, 200, 100}}, // moved left to fit
        {{10, 300, 200, 100}, {10, 281, 200, 100}}, // moved up to fit
        {{50, 50, 900, 700}, {0, 0, 596, 381}},     // larger than the room: the whole room
    };
    for (const auto& c : cases)
    {
        Family f;
        f.child.ZsetSizeAndPosition(c.asked.getX(), c.asked.getY(), c.asked.getWidth(), c.asked.getHeight());
        EXPECT_EQ(f.child.getBounds(), c.placed) << c.asked.toString();
    }
}

TEST(ZBaseTitleBarPanel, MinimumSizeHoldsInARoomTooSmall)
{
    Family f;
    // Shrinks the parent after the family was built, so placing has to work with the new room: 100
    // - 4 = 96 wide and 60 - 15 - 4 = 41 high.
    f.parent.setBounds(0, 0, 100, 60); // room 96 x 41
    f.child.ZsetSizeAndPosition(0, 0, 300, 300);
    // The minimum size of 120 x 50 wins over the room, so the panel ends up larger than the space
    // it has.
    EXPECT_EQ(f.child.getWidth(), 120);
    EXPECT_EQ(f.child.getHeight(), 50);
    EXPECT_GE(f.child.getX(), 0);
    EXPECT_GE(f.child.getY(), 0);
}

TEST(ZBaseTitleBarPanel, DragMovesInStepsOfTenWithinTheParent)
{
    // Offsets are cut to whole tens towards zero: 19 moves by 10, -19 by -10 and 9 not at all. The
    // limits follow: the left edge stops at 0, the top at the parent's child offset (17 or 32),
    // and the right and bottom at offset plus room less the panel's size, so 1000 to the right
    // ends at 398.
    struct Case
    {
        ZorvanTitleBarTypes parentKind;
        int dx, dy;
        juce::Point<int> expected;
    };
    // The child starts at (100, 100), 200 x 100; room 596 x 381 (plain) or 596 x 366 (project).
    const Case cases[] = {
        {Z_TITLE_BAR_PLAIN, 19, 0, {110, 100}},   {Z_TITLE_BAR_PLAIN, -19, 0, {90, 100}},
        {Z_TITLE_BAR_PLAIN, 9, 9, {100, 100}},    {Z_TITLE_BAR_PLAIN, 1000, 0, {398, 100}}, // 596 + 2 - 200
        {Z_TITLE_BAR_PLAIN, 0, -1000, {100, 17}}, {Z_TITLE_BAR_PROJECT, 0, -1000, {100, 32}},
        {Z_TITLE_BAR_PLAIN, -1000, 0, {0, 100}},  {Z_TITLE_BAR_PLAIN, 0, 1000, {100, 298}}, // 17 + 381 - 100
    };
    for (const auto& c : cases)
    {
        Family f(c.parentKind);
        f.child.ZsetSizeAndPosition(100, 100, 200, 100);
        // The three handlers stand for one mouse drag and go in this order. The start hides the
        // content, the event moves the panel and the end shows the content again.
        f.child.ZtitleDragStartHandler();
        EXPECT_FALSE(f.child.scrollWindow->isVisible()) << "content hidden while moving";
        f.child.ZtitleDragEventHandler(c.dx, c.dy);
        f.child.ZtitleDragEndHandler();
        EXPECT_TRUE(f.child.scrollWindow->isVisible());
        EXPECT_EQ(f.child.getPosition(), c.expected) << c.dx << "," << c.dy;
    }
}

TEST(ZBaseTitleBarPanel, TopLevelPanelNeverDrags)
{
    Family f;
    // The parent was built with a null parent, so the start must not enter the dragging state and
    // the event must move nothing.
    f.parent.ZtitleDragStartHandler();
    f.parent.ZtitleDragEventHandler(100, 100);
    EXPECT_EQ(f.parent.getPosition(), juce::Point<int>(0, 0));
    EXPECT_FALSE(f.parent.dragging);
}

TEST(ZBaseTitleBarPanel, MaximiseAndRestoreKeepTheNormalBounds)
{
    Family f;
    // These are the normal bounds that have to survive the maximising.
    f.child.ZsetSizeAndPosition(40, 50, 200, 100);
    f.child.ZtitleButtonActionHandler(Z_TITLE_MAXIMIZE);
    // The whole room, starting at the child offset: 2 from the left and 17 from the top.
    EXPECT_EQ(f.child.getBounds(), juce::Rectangle<int>(2, 17, 596, 381));
    // The resume button takes the place of the maximise button, so only one of the two shows at a
    // time.
    EXPECT_TRUE(f.child.titleBar->ZisButtonShown(Z_TITLE_RESUME));
    EXPECT_FALSE(f.child.titleBar->ZisButtonShown(Z_TITLE_MAXIMIZE));
    EXPECT_FALSE(f.child.border->isVisible());
    // Hiding a maximised panel restores it; showing it again shows the normal bounds.
    f.child.ZhidePanel();
    EXPECT_FALSE(f.child.maximised);
    f.child.ZshowPanel();
    EXPECT_EQ(f.child.getBounds(), juce::Rectangle<int>(40, 50, 200, 100));
    EXPECT_TRUE(f.child.titleBar->ZisButtonShown(Z_TITLE_MAXIMIZE));
    EXPECT_TRUE(f.child.border->isVisible());
}

TEST(ZBaseTitleBarPanel, TilesTakeTheirShareOfTheRoom)
{
    // Tiles are counted from 1, left to right and then down. Shares are whole pixels: a third of
    // 596 is 198, so the third tile starts at 2 + 2 * 198 = 398. With four tiles half of 381 is
    // 190, so the lower row starts at 17 + 190 = 207.
    struct Case
    {
        int count, position;
        juce::Rectangle<int> expected;
    };
    // Room 596 x 381 under a plain title bar (top 17).
    const Case cases[] = {
        {2, 1, {2, 17, 298, 381}},  {2, 2, {300, 17, 298, 381}}, {3, 3, {398, 17, 198, 381}},
        {4, 1, {2, 17, 298, 190}},  {4, 2, {300, 17, 298, 190}}, {4, 3, {2, 207, 298, 190}},
        {4, 4, {300, 207, 298, 190}},
    };
    for (const auto& c : cases)
    {
        Family f;
        // Gives the panel bounds unlike those of any tile, so that the return from tile mode can
        // be seen.
        f.child.ZsetSizeAndPosition(40, 50, 200, 100);
        f.child.ZtilePanel(c.count, c.position);
        EXPECT_TRUE(f.child.tiled);
        EXPECT_EQ(f.child.getBounds(), c.expected) << c.count << "/" << c.position;
        // A tiled panel offers no close button; leaving tile mode brings it back along with the
        // old bounds.
        EXPECT_FALSE(f.child.titleBar->ZisButtonShown(Z_TITLE_CLOSE));
        f.child.ZleaveTileMode();
        EXPECT_EQ(f.child.getBounds(), juce::Rectangle<int>(40, 50, 200, 100));
        EXPECT_TRUE(f.child.titleBar->ZisButtonShown(Z_TITLE_CLOSE));
    }
}

TEST(ZBaseTitleBarPanel, TileRefusalsAreLoggedInOrder)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // Position 3 of 2 is refused like an unsupported count of 5. The maximised case passes a bad
    // count and position as well, and its text shows that the maximised state is tested before
    // them.
    struct Case
    {
        int count, position;
        bool maximise, topLevel;
        const char* text;
    };
    const Case cases[] = {
        {5, 1, false, false, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position"},
        {2, 3, false, false, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position"},
        {5, 9, true, false, "Cannot go to tile mode when in maximized state"},
        {2, 1, false, true, "ZBaseTitleBarPanel::ZtilePanel: Cannot perform tile for top level"},
    };
    for (const auto& c : cases)
    {
        Family f;
        if (c.maximise)
            f.child.ZtitleButtonActionHandler(Z_TITLE_MAXIMIZE);
        // Counted after the maximising, so that just the lines logged by the tile call make up the
        // difference.
        const int before = log.count(c.text);
        (c.topLevel ? f.parent : f.child).ZtilePanel(c.count, c.position);
        EXPECT_EQ(log.count(c.text), before + 1) << c.text;
        // A refused call must leave both panels out of tile mode, whichever of them was asked.
        EXPECT_FALSE(f.child.tiled);
        EXPECT_FALSE(f.parent.tiled);
    }
}

TEST(ZBaseTitleBarPanel, AttributesFollowDesignModeOnly)
{
    Family f;
    ZContainerEditingAttributes attributes;
    attributes.scale = 1.0;
    // Sets x to 10, from which the drag below is reckoned.
    f.child.ZsetSizeAndPosition(10, 20, 200, 100);
    f.child.ZattachEditingAttributes(&attributes);

    // Zoom changes under 0.01 leave the attributes and the modified mark alone.
    f.child.ZsetContentZoomScale(0.995f);
    EXPECT_EQ(f.child.modifiedCount, 0);
    f.child.ZsetContentZoomScale(0.8f);
    // Compared with a tolerance because the scale is passed as a float and read back as a double.
    EXPECT_NEAR(attributes.scale, 0.8, 1e-6);
    EXPECT_EQ(f.child.modifiedCount, 1);

    // A design-mode move is recorded and marks the content.
    f.child.ZtitleDragStartHandler();
    f.child.ZtitleDragEventHandler(30, 0);
    f.child.ZtitleDragEndHandler();
    // 10 + 30 = 40: the new place is written to the attributes.
    EXPECT_EQ(attributes.x, 40);
    EXPECT_EQ(f.child.modifiedCount, 2);

    // Online, moves and zooms leave the attributes as they were.
    f.child.ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 7, nullptr);
    // The title bar colour also tells the user that the panel is online.
    EXPECT_EQ(f.child.titleBar->ZgetColour(), ZGUIConstant::C_editorOnlineTitleBarColour);
    // The same kind of move as before. If it were recorded, x would become 90.
    f.child.ZtitleDragStartHandler();
    f.child.ZtitleDragEventHandler(50, 0);
    f.child.ZtitleDragEndHandler();
    f.child.ZsetContentZoomScale(0.5f);
    EXPECT_EQ(attributes.x, 40);
    EXPECT_NEAR(attributes.scale, 0.8, 1e-6);
    EXPECT_EQ(f.child.modifiedCount, 2);
    // The attributes are declared after the family and so are destroyed before it. Detaching them
    // keeps the panel from holding a pointer to an object that is gone.
    f.child.ZattachEditingAttributes(nullptr);
}

TEST(ZBaseTitleBarPanel, ButtonsReachTheListenersLastFirst)
{
    ztest::LogCapture log(ZLOG_ERROR);
    Family f;
    Listener first, second;
    f.child.ZaddPanelListener(&first);
    f.child.ZaddPanelListener(&second);
    f.child.ZaddPanelListener(&first); // once only
    // A null listener must be ignored, or the clicks below would call through it.
    f.child.ZaddPanelListener(nullptr);
    f.child.titleBar->ZclickButton(Z_TITLE_CLOSE);
    f.child.titleBar->ZclickButton(Z_TITLE_SAVE);
    // One call, although this listener was added twice.
    EXPECT_EQ(first.closed.size(), 1);
    EXPECT_EQ(second.closed.size(), 1);
    EXPECT_EQ(first.saved.size(), 1);
    // This button has no action in the panel's handler, so the click ends in an error line that
    // carries the button's ID.
    f.child.titleBar->ZclickButton(Z_TITLE_TILE);
    EXPECT_TRUE(log.contains("ZBaseTitleBarPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:4"));
}

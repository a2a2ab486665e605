// Wires edited in the real window by injected mouse events: grabbing a bend, splitting a
// segment, tidying, band selection, cursors, one undo step per gesture, and the routes the
// router gives an edited wire when its blocks move.
#include "../editors/ZSchematicEditorTestSupport.h"
#include "ZMessagePump.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "objects/ZUndoableContainer.h"

using namespace zcanvas;

namespace
{
class WireEditFixture : public CanvasFixture
{
protected:
    // Press, a drag through each point in turn and a release at the last, on the canvas.
    void gesture(juce::Point<int> press, std::initializer_list<juce::Point<int>> drags)
    {
        window.ZmouseDown(*editor, press);
        ztest::ZpumpFor(20);
        juce::Point<int> last = press;
        for (auto p : drags)
        {
            window.ZmouseDrag(*editor, p);
            ztest::ZpumpFor(30);
            last = p;
        }
        window.ZmouseUp(*editor, last);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    void click(juce::Point<int> p)
    {
        window.Zclick(*editor, p);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    size_t undoSteps() const
    {
        size_t n = 0;
        for (auto& group : schematic->undoGroups)
            n += group->entries.empty() ? 0 : 1;
        return n;
    }

    bool undo() { return window.ZtakeFocus(*editor) && command('z'); }

    static std::string bends(const ZGUILink* wire)
    {
        std::string text;
        for (int i = 0; i < wire->bendCount; ++i)
            text += "(" + std::to_string(wire->bendX[i]) + "," + std::to_string(wire->bendY[i]) + ") ";
        return text + "k" + std::to_string(wire->routeKind);
    }

    static std::string modelBends(ZGUILink* wire)
    {
        const ZLink* link = wire->ZgetModelLink();
        std::string text;
        for (int i = 0; i < link->bendCount; ++i)
            text += "(" + std::to_string(link->bendX[i]) + "," + std::to_string(link->bendY[i]) + ") ";
        return text + "k" + std::to_string(link->linkType);
    }
};
} // namespace

TEST_F(WireEditFixture, GrabbedBendMovesWithItsUprightPartnerAsOneUndoStep)
{
    auto pair = linkedPair({100, 100}, {400, 250});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    ASSERT_EQ(wire->routeKind, 2);
    editor->zdeSelectAll();
    const int lane = wire->bendX[0], sy = wire->startY, ey = wire->endY;
    const std::string before = bends(wire);
    const size_t steps = undoSteps();

    // Grab the first bend 3 pixels off and drag 40 right (the drag's y cannot move it).
    gesture({lane + 3, sy + 3}, {{lane + 19, sy + 17}, {lane + 43, sy + 34}});
    const std::string moved = "(" + std::to_string(lane + 40) + "," + std::to_string(sy) + ") (" +
                              std::to_string(lane + 40) + "," + std::to_string(ey) + ") k2";
    EXPECT_EQ(bends(wire), moved);
    EXPECT_EQ(modelBends(wire), moved);
    EXPECT_FALSE(ZGUILink::C_splittingLink);
    EXPECT_FALSE(ZGUILink::C_movingSingleCorner);
    // Only the grabbed bend is selected; its handle sits on it.
    EXPECT_TRUE(wire->bendSelected[0]);
    EXPECT_FALSE(wire->bendSelected[1]);
    ASSERT_NE(wire->ZgetThumb(0), nullptr);
    EXPECT_TRUE(wire->ZgetThumb(0)->isVisible());
    EXPECT_EQ(wire->ZgetThumb(0)->getPosition(), juce::Point<int>(lane + 36, sy - 4));
    EXPECT_FALSE(wire->ZgetThumb(1)->isVisible());
    EXPECT_EQ(undoSteps(), steps + 1);

    ASSERT_TRUE(undo());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return bends(wire) == before; }));
    EXPECT_EQ(modelBends(wire), before);

    // A press on a bend that does not move it changes nothing and records nothing.
    gesture({lane, sy}, {});
    EXPECT_EQ(bends(wire), before);
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(WireEditFixture, DraggingASegmentOfTheSelectedWireSplitsItAndUndoJoinsItAgain)
{
    auto pair = linkedPair({100, 100}, {400, 250});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int lane = wire->bendX[0], sy = wire->startY, ey = wire->endY;
    const int py = (sy + ey) / 20 * 10;
    const std::string before = bends(wire);
    const size_t steps = undoSteps();

    // Select the wire on its first segment; it is then the one selected wire.
    click({wire->startX + 10, sy});
    ASSERT_EQ(editor->ZgetSelectedLinks().size(), 1);
    ASSERT_TRUE(wire->ZisWholeSelected());

    // The first drag step beyond 5 pixels splits the upright segment at the press; the next
    // moves the new bend on with the pointer, to where the release is.
    gesture({lane, py}, {{lane + 3, py}, {lane + 30, py + 2}, {lane + 50, py + 2}});
    const auto at = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ") "; };
    const std::string split = at(lane, sy) + at(lane, py) + at(lane + 50, py) + at(lane + 50, ey) + "k3";
    EXPECT_EQ(bends(wire), split);
    EXPECT_EQ(modelBends(wire), split);
    EXPECT_TRUE(wire->bendSelected[2]);
    EXPECT_FALSE(wire->bendSelected[1]);
    EXPECT_EQ(undoSteps(), steps + 1);

    ASSERT_TRUE(undo());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return bends(wire) == before; }));
    EXPECT_EQ(modelBends(wire), before);
}

TEST_F(WireEditFixture, SplitStraightWireDraggedBackOntoItsLevelIsStraightAgain)
{
    auto pair = linkedPair({100, 100}, {400, 100});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    ASSERT_EQ(wire->routeKind, 1);
    const int sy = wire->startY;
    click({300, sy});
    ASSERT_EQ(editor->ZgetSelectedLinks().size(), 1);

    // Split at (300, level), pulled down to 340 and along to 320: a four-bend detour.
    gesture({300, sy}, {{320, sy + 40}});
    const auto at = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ") "; };
    EXPECT_EQ(bends(wire), at(300, sy) + at(300, sy + 40) + at(320, sy + 40) + at(320, sy) + "k3");
    EXPECT_EQ(modelBends(wire), bends(wire));

    // The dragged bend is grabbed again and brought back onto the level: the release tidies
    // the wire into a straight one.
    gesture({320, sy + 40}, {{330, sy + 20}, {320, sy}});
    EXPECT_EQ(bends(wire), "k1");
    EXPECT_EQ(modelBends(wire), "k1");
    EXPECT_TRUE(wire->isShowing());
}

TEST_F(WireEditFixture, BandAcrossASegmentSelectsTheWholeWireAndAroundABendOnlyThatBend)
{
    auto pair = linkedPair({100, 100}, {400, 250});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int lane = wire->bendX[0], sy = wire->startY, ey = wire->endY;
    editor->zdeSelectAll();

    // An upward band crossing the upright segment only (crossings count going up).
    const int mid = (sy + ey) / 2;
    window.ZdragAndRelease(*editor, {lane - 10, mid + 10}, *editor, {lane + 10, mid - 10});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedLinks().size() == 1; }));
    EXPECT_TRUE(wire->ZisWholeSelected());
    EXPECT_TRUE(editor->ZgetSelectedComponents().isEmpty());

    // The same band downward asks for enclosed objects: nothing.
    window.ZdragAndRelease(*editor, {lane - 10, mid - 10}, *editor, {lane + 10, mid + 10});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedLinks().isEmpty(); }));

    // A band around the lower bend selects that bend alone; only its handle shows.
    window.ZdragAndRelease(*editor, {lane - 15, ey - 15}, *editor, {lane + 15, ey + 15});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedLinks().size() == 1; }));
    EXPECT_FALSE(wire->ZisWholeSelected());
    EXPECT_FALSE(wire->bendSelected[0]);
    EXPECT_TRUE(wire->bendSelected[1]);
    ASSERT_NE(wire->ZgetThumb(1), nullptr);
    EXPECT_TRUE(wire->ZgetThumb(1)->isVisible());
    EXPECT_FALSE(wire->ZgetThumb(0)->isVisible());

    // Dragging that handle moves the bend and its upright partner.
    window.ZdragAndRelease(*wire->ZgetThumb(1), {4, 4}, *wire->ZgetThumb(1), {34, 4}, {}, 3);
    EXPECT_EQ(wire->bendX[0], lane + 30);
    EXPECT_EQ(wire->bendX[1], lane + 30);
    EXPECT_EQ(wire->ZgetModelLink()->bendX[1], lane + 30);
}

TEST_F(WireEditFixture, CursorShowsSplitOnlyOverTheSelectedWireAwayFromItsPoints)
{
    auto pair = linkedPair({100, 100}, {400, 250});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int lane = wire->bendX[0], sy = wire->startY, ey = wire->endY;
    editor->zdeSelectAll();
    const juce::Point<int> onUpright{lane + 1, (sy + ey) / 2}, onCorner{lane, sy + 3};

    window.ZmouseMove(*editor, onUpright);
    EXPECT_EQ(wire->ZgetCursorKind(), ZWireGeometry::Cursor::normal);
    window.ZmouseMove(*editor, onCorner);
    EXPECT_EQ(wire->ZgetCursorKind(), ZWireGeometry::Cursor::move);

    // Selected by a press on its first segment, away from its points: the split cursor.
    click({wire->startX + 15, sy});
    window.ZmouseMove(*editor, onUpright);
    EXPECT_EQ(wire->ZgetCursorKind(), ZWireGeometry::Cursor::split);
    EXPECT_TRUE(wire->getMouseCursor() == juce::MouseCursor(juce::MouseCursor::CopyingCursor));

    // After a press next to the start anchor the wire shows the move cursor instead.
    click({wire->startX + 3, sy});
    window.ZmouseMove(*editor, onUpright);
    EXPECT_EQ(wire->ZgetCursorKind(), ZWireGeometry::Cursor::move);
}

TEST_F(WireEditFixture, EditedRouteComesBackAfterTheEndsWereLevelForAWhile)
{
    auto pair = linkedPair({100, 100}, {400, 200});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int lane = wire->bendX[0], sy = wire->startY;
    editor->zdeSelectAll();
    gesture({lane, sy}, {{lane + 40, sy}});
    ASSERT_EQ(wire->bendX[0], lane + 40);

    // The destination moved level with the source: straight; moved back: the edited route.
    auto* to = blockOf(pair.to);
    window.ZdragAndRelease(*to, {50, 10}, *to, {50, -90}, {}, 3);
    ASSERT_EQ((int) pair.to->y, 100);
    EXPECT_EQ(wire->routeKind, 1);
    EXPECT_EQ(wire->ZgetModelLink()->linkType, 1);
    window.ZdragAndRelease(*to, {50, 10}, *to, {50, 110}, {}, 3);
    ASSERT_EQ((int) pair.to->y, 200);
    EXPECT_EQ(wire->routeKind, 2);
    EXPECT_EQ(wire->bendX[0], lane + 40);
    EXPECT_EQ(wire->bendX[1], lane + 40);
    EXPECT_EQ(wire->bendY[1], wire->endY);
    EXPECT_EQ(modelBends(wire), bends(wire));
}

TEST_F(WireEditFixture, WireTidiedStraightRoutesBackwardAroundItsSourceWhenTheEndsPartLeftward)
{
    auto pair = linkedPair({100, 100}, {400, 100});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int sy = wire->startY;
    click({300, sy});
    gesture({300, sy}, {{320, sy + 40}});
    ASSERT_EQ(wire->routeKind, 3);
    gesture({320, sy + 40}, {{320, sy}});
    ASSERT_EQ(wire->routeKind, 1);

    // The destination dropped left of and below the source in one step.
    auto* to = blockOf(pair.to);
    window.ZdragAndRelease(*to, {50, 10}, *to, {-300, 210}, {}, 1);
    ASSERT_EQ((int) pair.to->x, 50);
    ASSERT_LT(wire->endX, wire->startX);
    EXPECT_EQ(wire->routeKind, 3);
    ASSERT_EQ(wire->bendCount, 4);
    EXPECT_GT(wire->bendX[0], wire->startX); // out to the right of the source
    EXPECT_GT(wire->bendY[1], wire->startY); // below it, the destination being lower
    EXPECT_LT(wire->bendX[3], wire->endX);   // into the destination from its left
    EXPECT_TRUE(ZWireGeometry::ZisAxisAligned(wire->ZgetShape()));
    EXPECT_EQ(modelBends(wire), bends(wire));
}

TEST_F(WireEditFixture, InControlModeBendsAndSegmentsStayWhereTheyAre)
{
    auto pair = linkedPair({100, 100}, {400, 250});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    const int lane = wire->bendX[0], sy = wire->startY, ey = wire->endY;
    const std::string before = bends(wire);
    editor->ZsetGUIContainerMode(Z_GUI_CONTROL_MODE);
    const size_t steps = undoSteps();

    gesture({lane, sy}, {{lane + 40, sy}}); // a bend
    click({wire->startX + 10, sy});
    gesture({lane, (sy + ey) / 20 * 10}, {{lane + 40, (sy + ey) / 20 * 10}}); // a segment
    EXPECT_EQ(bends(wire), before);
    EXPECT_EQ(modelBends(wire), before);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(ZGUILink::C_splittingLink);
}

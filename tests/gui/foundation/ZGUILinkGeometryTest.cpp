// Wire route geometry without a window: hits and cursors, presses on bend points, splits,
// bend moves with the points that keep segments upright or level, tidying and band selection.
#include "gui/foundation/ZGUILinkGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZWireGeometry;

namespace
{
struct P
{
    int x, y;
};

// Builds a shape from its points; the kind follows from the bend count, so no test sets it by
// hand: 0, 2, 4 and 6 bends give kinds 1, 2, 3 and 4. Nothing checks the number of bends, so a
// caller must pass no more than C_maxBends. Bit 0 of the mask is the first bend.
ZWireShape route(P start, std::vector<P> bends, P end, int selectedMask = 0)
{
    ZWireShape s;
    s.startX = start.x;
    s.startY = start.y;
    s.endX = end.x;
    s.endY = end.y;
    s.count = (int) bends.size();
    s.kind = ZkindForCount(s.count);
    for (int i = 0; i < s.count; ++i)
    {
        s.x[i] = bends[(size_t) i].x;
        s.y[i] = bends[(size_t) i].y;
    }
    // Runs over every slot, not just the bends in use, so a mask of 0b111111 on a straight wire
    // leaves flags set that a later split has to clear.
    for (int i = 0; i < ZWireShape::C_maxBends; ++i)
        s.selected[i] = (selectedMask >> i & 1) != 0;
    return s;
}

// Puts route, selection and kind into one comparable text: forward(0b10) gives "(230,100)
// (230,150)* k2", a straight wire just "k1". The end points and the flags of unused slots are left
// out, so a change there does not show.
std::string bendsOf(const ZWireShape& s)
{
    std::string text;
    for (int i = 0; i < s.count; ++i)
        text += "(" + std::to_string(s.x[i]) + "," + std::to_string(s.y[i]) + (s.selected[i] ? ")* " : ") ");
    return text + "k" + std::to_string(s.kind);
}

// A forward two-bend wire from (190, 100) to (400, 150) in lane 230.
ZWireShape forward(int selectedMask = 0)
{
    return route({190, 100}, {{230, 100}, {230, 150}}, {400, 150}, selectedMask);
}

// A four-bend wire stepping down and right.
ZWireShape steps(int selectedMask)
{
    return route({100, 100}, {{150, 100}, {150, 200}, {250, 200}, {250, 300}}, {300, 300}, selectedMask);
}
} // namespace

// The cases pin a reach of 3 pixels to either side of a segment: y 103 hits the level at 100, y
// 104 does not. The reach also runs 3 pixels past a bend, where the hit counts as a corner, but
// not past the wire's end: x 402 misses a wire that ends at 400.
TEST(ZGUILinkGeometryTest, HitsFollowSegmentsWithCornersAndTagLabels)
{
    struct Case
    {
        ZWireShape shape;
        bool tagged;
        P at;
        bool hit, corner;
    } cases[] = {
        {forward(), false, {200, 103}, true, false},  // first segment
        {forward(), false, {200, 104}, false, false}, // 4 pixels off
        {forward(), false, {227, 100}, true, true},   // first segment next to its bend
        {forward(), false, {233, 100}, true, true},   // 3 pixels beyond the bend
        {forward(), false, {232, 125}, true, false},  // upright segment
        {forward(), false, {230, 97}, true, true},    // upright segment 3 pixels beyond its top
        {forward(), false, {234, 125}, false, false},
        {forward(), false, {350, 152}, true, false}, // last segment
        {forward(), false, {402, 150}, false, false},
        {route({100, 100}, {}, {300, 100}), false, {300, 103}, true, false}, // straight, end included
        {route({100, 100}, {}, {300, 100}), false, {303, 100}, false, false},
        {forward(), true, {250, 105}, true, false},  // tag: source label
        {forward(), true, {345, 145}, true, false},  // tag: destination label
        {forward(), true, {232, 125}, false, false}, // a tag has no route to hit
    };
    for (const auto& c : cases)
    {
        const Hit h = ZhitTest(c.shape, c.tagged, c.at.x, c.at.y);
        EXPECT_EQ(h.hit, c.hit) << c.at.x << "," << c.at.y;
        // Also compared for misses, which must report no corner.
        EXPECT_EQ(h.corner, c.corner) << c.at.x << "," << c.at.y;
    }
}

// A split needs a plain segment hit, one selected wire that is not a tag, a free pair of bends,
// and a press more than 5 pixels from the ends and bends. Where one of these fails, the cases
// expect the move cursor for a corner or a whole selection, and the normal cursor otherwise.
TEST(ZGUILinkGeometryTest, SplitCursorNeedsOneSelectedWireAwayFromCornersAndAPressAwayFromPoints)
{
    const Hit segment{true, false}, corner{true, true};
    struct Case
    {
        ZWireShape shape;
        bool tagged;
        Hit hit;
        // one: a single wire is selected; whole: the wire is selected as a whole. They vary
        // separately, since a wire can be the only one selected and still not be whole.
        bool one, whole;
        P press;
        Cursor cursor;
    } cases[] = {
        {forward(), false, segment, true, true, {300, 150}, Cursor::split},
        {forward(), false, segment, false, true, {300, 150}, Cursor::move},    // two wires selected
        {forward(), false, segment, false, false, {300, 150}, Cursor::normal}, // not whole
        {forward(), false, corner, true, false, {300, 150}, Cursor::move},
        {forward(), false, segment, true, false, {195, 105}, Cursor::normal}, // pressed near the start
        {forward(), false, segment, true, true, {394, 150}, Cursor::split},   // 6 pixels from the end
        {forward(), false, segment, true, true, {235, 145}, Cursor::move},    // near a bend
        {forward(), true, segment, true, true, {300, 150}, Cursor::move},     // a tag never splits
        {route({0, 0}, {{10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}}, {40, 30}),
         false,
         segment,
         true,
         false,
         {300, 150},
         Cursor::normal}, // six bends
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZcursorFor(c.shape, c.tagged, c.hit, c.one, c.whole, c.press.x, c.press.y), c.cursor)
            << bendsOf(c.shape) << " press " << c.press.x << "," << c.press.y;
}

// The 5 pixels count on both axes at once: (235,105) still grabs the bend at (230,100), while
// (236,100) is one too far and selects the whole route.
TEST(ZGUILinkGeometryTest, PressWithinFivePixelsGrabsABendElseSelectsAll)
{
    struct Case
    {
        P at;
        bool grabbed;
        int mask;
    } cases[] = {
        {{235, 105}, true, 0b01},     {{225, 145}, true, 0b10},      {{236, 100}, false, 0b111111},
        {{230, 94}, false, 0b111111}, {{300, 150}, false, 0b111111},
    };
    for (const auto& c : cases)
    {
        // Starts with the second bend selected, so grabbing the first proves that the old
        // selection is replaced and not added to: 0b10 becomes 0b01, not 0b11.
        ZWireShape s = forward(0b10);
        EXPECT_EQ(ZpressBends(s, c.at.x, c.at.y), c.grabbed) << c.at.x << "," << c.at.y;
        for (int i = 0; i < ZWireShape::C_maxBends; ++i)
            EXPECT_EQ(s.selected[i], (c.mask >> i & 1) != 0) << c.at.x << "," << c.at.y << " bend " << i;
    }
}

// A straight wire gains four bends; a bent one gains two and has a neighbouring bend shifted to
// keep the segments upright or level. Pressing forward() at (210,100) and pulling to y 130 adds
// (210,100) and (210,130) and takes the old bend (230,100) down to (230,130).
TEST(ZGUILinkGeometryTest, EverySplitCaseInsertsADetourAndSelectsTheBendToDrag)
{
    const ZWireShape straight = route({50, 200}, {}, {300, 200}, 0b111111);
    const ZWireShape backward = route({190, 100}, {{220, 100}, {220, 40}, {80, 40}, {80, 150}}, {100, 150});
    struct Case
    {
        const char* name;
        ZWireShape shape;
        // On a bent wire only the coordinate across the pressed segment counts: y for a level
        // segment, x for an upright one. The other is 0 in these cases to show that it has no
        // effect. A straight wire uses both. The press must lie exactly on the segment, without
        // the 3 pixels of the hit test: (231,120) is refused beside the upright at 230.
        P press, to;
        bool done;
        std::string after;
    } cases[] = {
        {"straight", straight, {100, 200}, {150, 230}, true, "(100,200) (100,230) (150,230)* (150,200) k3"},
        {"straight off its level", straight, {100, 210}, {150, 230}, false, ""},
        {"straight at its start", straight, {50, 200}, {150, 230}, false, ""},
        {"first segment", forward(), {210, 100}, {0, 130}, true, "(210,100) (210,130)* (230,130) (230,150) k3"},
        {"last segment", forward(), {300, 150}, {0, 180}, true, "(230,100) (230,180) (300,180)* (300,150) k3"},
        {"upright segment onward",
         forward(),
         {230, 120},
         {260, 0},
         true,
         "(230,100) (230,120) (260,120)* (260,150) k3"},
        {"upright segment back", forward(), {230, 120}, {200, 0}, true, "(230,100) (230,120)* (200,120) (200,150) k3"},
        {"level segment",
         backward,
         {150, 40},
         {0, 20},
         true,
         "(220,100) (220,40) (150,40)* (150,20) (80,20) (80,150) k4"},
        {"level segment onward",
         backward,
         {150, 40},
         {0, 60},
         true,
         "(220,100) (220,40) (150,40) (150,60)* (80,60) (80,150) k4"},
        {"off every segment", forward(), {231, 120}, {260, 0}, false, ""},
        {"at a corner", forward(), {230, 100}, {260, 0}, false, ""},
        {"six bends",
         route({0, 0}, {{10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}}, {40, 30}),
         {5, 0},
         {5, 10},
         false,
         ""},
        {"not routed", route({0, 0}, {}, {100, 0}), {50, 0}, {50, 20}, false, ""},
    };
    // route() derives the kind from the bend count, so the kind 0 of the "not routed" case has to
    // be set afterwards. The index is the position of that case in the table and must follow it if
    // cases are added or removed before it.
    cases[12].shape.kind = 0;
    for (const auto& c : cases)
    {
        ZWireShape s = c.shape;
        ASSERT_EQ(Zsplit(s, c.press.x, c.press.y, c.to.x, c.to.y), c.done) << c.name;
        if (!c.done)
        {
            // A refused split must leave bends, selection and kind as they were.
            EXPECT_EQ(bendsOf(s), bendsOf(c.shape)) << c.name;
            continue;
        }
        EXPECT_EQ(bendsOf(s), c.after) << c.name;
        EXPECT_TRUE(ZisAxisAligned(s)) << c.name;
    }
}

TEST(ZGUILinkGeometryTest, ABendMadeByASplitStaysUnderThePointerAsTheDragGoesOn)
{
    // The drag event beyond 5 pixels splits towards the grid point nearest the pointer; a later
    // event moves the new bend by what the pointer moved since that event.
    struct Case
    {
        const char* name;
        ZWireShape shape;
        // In the second case the pointer is at (238,123) when the split happens, which rounds to
        // (240,120). The later event is 25 further right, so the bend lands on x 265 while the
        // pointer is at 263. Moves themselves do not round to the grid.
        P press, splitAt, later; // drag offsets from the press
        std::string after;
    } cases[] = {
        {"straight",
         route({50, 200}, {}, {300, 200}),
         {100, 200},
         {50, 30},
         {60, 40},
         "(100,200) (100,240) (160,240)* (160,200) k3"},
        {"upright segment, split off the grid",
         forward(),
         {230, 120},
         {8, 3},
         {33, 3},
         "(230,100) (230,120) (265,120)* (265,150) k3"},
    };
    for (const auto& c : cases)
    {
        ZWireShape s = c.shape;
        ASSERT_TRUE(Zsplit(s, c.press.x, c.press.y, Zgrid(c.press.x + c.splitAt.x), Zgrid(c.press.y + c.splitAt.y)))
            << c.name;
        // Taken after the split, because the move offsets are applied to this copy; the shape from
        // before the split lacks the new bend.
        const ZWireShape saved = s;
        // The split leaves one flag set, and its position is the index of the bend being dragged.
        const int bend = (int) (std::find(std::begin(s.selected), std::end(s.selected), true) - std::begin(s.selected));
        EXPECT_TRUE(Zmove(s, saved, c.later.x - c.splitAt.x, c.later.y - c.splitAt.y)) << c.name;
        EXPECT_EQ(bendsOf(s), c.after) << c.name;
        EXPECT_TRUE(ZisAxisAligned(s)) << c.name;
        // Under the pointer, give or take the split's rounding to the grid.
        EXPECT_TRUE(Znear(s.x[bend], s.y[bend], c.press.x + c.later.x, c.press.y + c.later.y)) << c.name;
    }
}

// Bends 0 and 1 share an x, 1 and 2 a y, 2 and 3 an x, so moving one takes its partners along on
// the shared axis. With mask 0b0100, bend 2 goes from (250,200) to (270,220), bend 1 takes y 220
// and bend 3 takes x 270. The outer bends keep their y, which the fixed wire ends determine.
TEST(ZGUILinkGeometryTest, BendMovesCarryTheirUprightAndLevelPartners)
{
    // steps(): (150,100) (150,200) (250,200) (250,300), moved by (20, 20).
    struct Case
    {
        int mask;
        std::string after;
    } cases[] = {
        {0b0001, "(170,100)* (170,200) (250,200) (250,300) k3"},    // first bend: x only
        {0b0010, "(170,100) (170,220)* (250,220) (250,300) k3"},    // inner odd bend
        {0b0100, "(150,100) (150,220) (270,220)* (270,300) k3"},    // inner even bend
        {0b1000, "(150,100) (150,200) (270,200) (270,300)* k3"},    // last bend: x only
        {0b0110, "(170,100) (170,220)* (270,220)* (270,300) k3"},   // the middle segment
        {0b1111, "(170,100)* (170,220)* (270,220)* (270,300)* k3"}, // the whole route
    };
    for (const auto& c : cases)
    {
        ZWireShape s = steps(c.mask);
        const ZWireShape saved = s;
        EXPECT_TRUE(Zmove(s, saved, 20, 20));
        EXPECT_EQ(bendsOf(s), c.after);
        EXPECT_TRUE(ZisAxisAligned(s)) << c.after;
        // Every step starts from the saved route: a second step does not add up.
        EXPECT_TRUE(Zmove(s, saved, 30, -10));
        // The same offset from the same saved route changes nothing, and the result says so.
        EXPECT_FALSE(Zmove(s, saved, 30, -10));
        EXPECT_TRUE(ZisAxisAligned(s));
    }
    // With no bend selected there is nothing to move, whatever the offset.
    ZWireShape none = steps(0);
    EXPECT_FALSE(Zmove(none, none, 20, 20));
}

// Bends go in pairs, so the count stays even and the kind drops by one. A flag stays with its
// surviving bend: in the first case the fourth bend is selected, and after the tidy it is the
// second that carries the star. One call takes out one pair, so the last case goes from six bends
// to four and still holds (10,50) twice.
TEST(ZGUILinkGeometryTest, TidyRemovesRedundantBendsAndStraightensLevelWires)
{
    struct Case
    {
        const char* name;
        ZWireShape shape;
        bool changed;
        std::string after;
    } cases[] = {
        {"three on one upright",
         route({100, 100}, {{150, 100}, {150, 200}, {150, 200}, {150, 300}}, {300, 300}, 0b1000), true,
         "(150,100) (150,300)* k2"},
        {"three on one level", route({100, 100}, {{150, 100}, {150, 200}, {250, 200}, {250, 200}}, {300, 200}), true,
         "(150,100) (150,200) k2"},
        {"level wire back on its level", route({100, 100}, {{150, 100}, {150, 100}}, {300, 100}, 0b11), true, "k1"},
        {"level wire with a detour", route({100, 100}, {{150, 100}, {150, 120}, {200, 120}, {200, 100}}, {300, 100}),
         false, "(150,100) (150,120) (200,120) (200,100) k3"},
        {"nothing to tidy", steps(0), false, "(150,100) (150,200) (250,200) (250,300) k3"},
        {"six to four, walking on",
         route({0, 0}, {{10, 0}, {10, 50}, {10, 50}, {10, 50}, {10, 50}, {10, 80}}, {90, 80}), true,
         "(10,0) (10,50) (10,50) (10,80) k3"},
    };
    // Copied, not referenced, because the tidy edits the shape in place.
    for (auto c : cases)
    {
        EXPECT_EQ(Ztidy(c.shape), c.changed) << c.name;
        EXPECT_EQ(bendsOf(c.shape), c.after) << c.name;
        EXPECT_TRUE(ZisAxisAligned(c.shape)) << c.name;
    }
    ZWireShape straight = route({100, 100}, {}, {300, 100});
    EXPECT_FALSE(Ztidy(straight));
    EXPECT_EQ(straight.kind, 1);
}

// Bends inside the band are selected on their own. If there are none, a band that crosses a
// segment takes the whole route, unless only enclosed parts count. A straight wire has no bends to
// flag, so the return value alone tells that it joins; enclosed only, it needs both ends inside: a
// band from x 200 to 350 leaves out the start at 100.
TEST(ZGUILinkGeometryTest, BandSelectsBendsInsideOrTheWholeWireItCrosses)
{
    const ZWireShape upward = route({190, 150}, {{230, 150}, {230, 100}}, {400, 100});
    const ZWireShape straight = route({100, 100}, {}, {300, 100});
    struct Case
    {
        const char* name;
        ZWireShape shape;
        int x1, y1, x2, y2;
        // joins is the expected return value: whether the wire becomes part of the selection.
        bool enclosedOnly, joins;
        int mask;
    } cases[] = {
        {"around one bend", forward(), 220, 90, 240, 110, true, true, 0b01},
        {"across the upright", forward(), 200, 120, 260, 130, false, true, 0b11},
        {"across the upright, enclosed only", forward(), 200, 120, 260, 130, true, false, 0},
        {"across an upward upright", upward, 200, 120, 260, 130, false, true, 0b11},
        {"across the first segment", forward(), 200, 90, 210, 110, false, true, 0b11},
        {"across the last segment", forward(), 380, 140, 420, 160, false, true, 0b11},
        {"beside the wire", forward(), 240, 110, 300, 140, false, false, 0},
        {"around a straight wire", straight, 50, 50, 350, 150, true, true, 0},
        {"across a straight wire", straight, 200, 50, 350, 150, false, true, 0},
        {"across a straight wire, enclosed only", straight, 200, 50, 350, 150, true, false, 0},
    };
    for (auto c : cases)
    {
        EXPECT_EQ(ZbandSelect(c.shape, c.x1, c.y1, c.x2, c.y2, c.enclosedOnly), c.joins) << c.name;
        for (int i = 0; i < c.shape.count; ++i)
            EXPECT_EQ(c.shape.selected[i], (c.mask >> i & 1) != 0) << c.name << " bend " << i;
    }
}

TEST(ZGUILinkGeometryTest, BoundingBoxTakesSelectedEndsAndBends)
{
    // Starts inside out, with the minima large and the maxima 0, so the first point taken in
    // replaces all four. The start (190,100) and the selected bend (230,150) then give the box;
    // the end at x 400 stays out because its flag is false.
    int left = 1000, top = 1000, right = 0, bottom = 0;
    ZboundingBox(forward(0b10), true, false, left, top, right, bottom);
    EXPECT_EQ(left, 190);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(right, 230);
    EXPECT_EQ(bottom, 150);
    // No bend and no start this time, so only the end can bring right to 400.
    ZboundingBox(forward(0), false, true, left, top, right, bottom);
    EXPECT_EQ(right, 400);
}

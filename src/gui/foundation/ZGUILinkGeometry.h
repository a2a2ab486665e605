#pragma once
// The geometry of a wire's route, apart from any window: hit tests and cursors, presses on bend
// points, splitting a segment into a detour, moving bend points with the points that keep their
// segments upright or level, tidying a finished move, band selection and the bounding box.
// A route runs from the start anchor through its bend points to the end anchor: anchor to
// bend 0 level, bend 2j to 2j+1 upright, bend 2j+1 to 2j+2 level, the last bend to the end level.
// Plain C++ only, so that it is also used where no window exists.
#include <algorithm>
#include <cstdlib>

struct ZWireShape
{
    static constexpr int C_maxBends = 6;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    int kind = 0;  // 0 not routed, 1 straight, 2 to 4: 2, 4 or 6 bend points
    int count = 0; // bend points in use
    int x[C_maxBends] = {};
    int y[C_maxBends] = {};
    bool selected[C_maxBends] = {};
};

namespace ZWireGeometry
{
// Where a point meets a wire: on it at all, and near a bend point of the segment it hit.
struct Hit
{
    bool hit = false;
    bool corner = false;
};

enum class Cursor
{
    normal,
    move,
    split
};

// A drag position on the 10-pixel grid, rounded to the nearest step.
inline int Zgrid(int v)
{
    return (v + 5) / 10 * 10;
}

// The route kind for a bend count: 0 gives 1 (straight), 2 gives 2, 4 gives 3, 6 gives 4.
inline int ZkindForCount(int count)
{
    return count <= 0 ? 1 : std::min(4, count / 2 + 1);
}

// Whether v lies between a and b (either order), ends included.
inline bool ZbetweenInclusive(int v, int a, int b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// Whether v lies strictly between a and b (either order).
inline bool ZstrictlyBetween(int v, int a, int b)
{
    return v > std::min(a, b) && v < std::max(a, b);
}

// Whether v lies between a and b, reaching `beyond` pixels past a and `beyondB` past b.
inline bool ZbetweenReaching(int v, int a, int b, int beyondA, int beyondB)
{
    return a <= b ? v >= a - beyondA && v <= b + beyondB : v >= b - beyondB && v <= a + beyondA;
}

// Within 5 pixels of a point in both directions.
inline bool Znear(int x, int y, int px, int py)
{
    return std::abs(x - px) <= 5 && std::abs(y - py) <= 5;
}

// Whether a point lies farther than 5 pixels (in x or in y) from both anchors and every bend.
inline bool ZclearOfPoints(const ZWireShape& s, int px, int py)
{
    if (Znear(px, py, s.startX, s.startY) || Znear(px, py, s.endX, s.endY))
        return false;
    for (int i = 0; i < s.count && i < ZWireShape::C_maxBends; ++i)
        if (Znear(px, py, s.x[i], s.y[i]))
            return false;
    return true;
}

// The hit test in canvas coordinates: 3 pixels about each segment, 5 about a tag's labels.
inline Hit ZhitTest(const ZWireShape& s, bool tagged, int px, int py)
{
    Hit h;
    if (tagged)
    {
        h.hit = (std::abs(py - s.startY) <= 5 && px >= s.startX && px <= s.startX + 60) ||
                (std::abs(py - s.endY) <= 5 && px >= s.endX - 60 && px <= s.endX);
        return h;
    }
    const int n = std::min(s.count, ZWireShape::C_maxBends);
    if (n <= 0)
    {
        h.hit = std::abs(py - s.startY) <= 3 && ZbetweenInclusive(px, s.startX, s.endX);
        return h;
    }
    if (std::abs(py - s.startY) <= 3 && ZbetweenReaching(px, s.startX, s.x[0], 0, 3))
    {
        h.hit = true;
        h.corner = std::abs(px - s.x[0]) <= 5;
        return h;
    }
    if (std::abs(py - s.endY) <= 3 && ZbetweenReaching(px, s.x[n - 1], s.endX, 3, 0))
    {
        h.hit = true;
        h.corner = std::abs(px - s.x[n - 1]) <= 5;
        return h;
    }
    for (int i = 0; i + 1 < n; ++i)
    {
        if (i % 2 == 0)
        {
            if (std::abs(px - s.x[i + 1]) <= 3 && ZbetweenReaching(py, s.y[i], s.y[i + 1], 3, 3))
            {
                h.hit = true;
                h.corner = std::abs(py - s.y[i]) <= 5 || std::abs(py - s.y[i + 1]) <= 5;
            }
        }
        else if (std::abs(py - s.y[i + 1]) <= 3 && ZbetweenReaching(px, s.x[i], s.x[i + 1], 3, 3))
        {
            h.hit = true;
            h.corner = std::abs(px - s.x[i]) <= 5 || std::abs(px - s.x[i + 1]) <= 5;
        }
    }
    return h;
}

// Whether a wire of this kind may have a segment split into a detour.
inline bool ZsplittableKind(int kind)
{
    return kind >= 1 && kind <= 3;
}

// The cursor over a hit wire: splitting needs the wire to be the editor's one selected wire,
// a point away from the corners and a last press away from the anchors and bend points.
inline Cursor ZcursorFor(const ZWireShape& s, bool tagged, Hit hit, bool oneWireSelected, bool wholeSelected,
                         int pressX, int pressY)
{
    if (!tagged && oneWireSelected && !hit.corner && ZsplittableKind(s.kind) && ZclearOfPoints(s, pressX, pressY))
        return Cursor::split;
    if (wholeSelected || hit.corner)
        return Cursor::move;
    return Cursor::normal;
}

// A left press at (px, py): the bend points within 5 pixels become selected, the others not;
// true when one did (a bend move starts). With none under the press every bend point is
// selected and the answer is false.
inline bool ZpressBends(ZWireShape& s, int px, int py)
{
    bool any = false;
    for (int i = 0; i < ZWireShape::C_maxBends; ++i)
    {
        s.selected[i] = i < s.count && Znear(px, py, s.x[i], s.y[i]);
        any = any || s.selected[i];
    }
    if (!any)
        std::fill(std::begin(s.selected), std::end(s.selected), true);
    return any;
}

// Splits the segment through the grabbed point (px, py): the part beyond it goes to the drag
// position (nx, ny) by two new bend points, of which exactly the one to drag on is selected.
// Refused (false, nothing changed) without a route, with six bend points already, or when the
// point lies on no segment.
inline bool Zsplit(ZWireShape& s, int px, int py, int nx, int ny)
{
    if (s.kind == 1)
    {
        if (py != s.startY || !ZstrictlyBetween(px, s.startX, s.endX))
            return false;
        s.kind = 3;
        s.count = 4;
        const int xs[4] = {px, px, nx, nx};
        const int ys[4] = {py, ny, ny, py};
        for (int i = 0; i < ZWireShape::C_maxBends; ++i)
        {
            s.x[i] = i < 4 ? xs[i] : 0;
            s.y[i] = i < 4 ? ys[i] : 0;
            s.selected[i] = i == 2;
        }
        return true;
    }
    if (s.kind != 2 && s.kind != 3)
        return false;
    const int n = s.count;
    if (n < 1 || n + 2 > ZWireShape::C_maxBends)
        return false;
    int m = -1;
    bool vertical = false;
    if (py == s.startY && ZstrictlyBetween(px, s.startX, s.x[0]))
        m = 0;
    else if (py == s.endY && ZstrictlyBetween(px, s.x[n - 1], s.endX))
        m = n;
    else
        for (int i = 0; i + 1 < n; ++i)
        {
            if (i % 2 == 0 && px == s.x[i] && ZstrictlyBetween(py, s.y[i], s.y[i + 1]))
            {
                m = i + 1;
                vertical = true;
            }
            else if (i % 2 == 1 && py == s.y[i] && ZstrictlyBetween(px, s.x[i], s.x[i + 1]))
            {
                m = i + 1;
                vertical = false;
            }
        }
    if (m < 0)
        return false;
    for (int k = n - 1; k >= m; --k)
    {
        s.x[k + 2] = s.x[k];
        s.y[k + 2] = s.y[k];
    }
    int chosen = m;
    if (m == 0)
    {
        s.x[0] = px;
        s.y[0] = py;
        s.x[1] = px;
        s.y[1] = ny;
        s.y[2] = ny;
        chosen = 1;
    }
    else if (m == n)
    {
        s.y[n - 1] = ny;
        s.x[n] = px;
        s.y[n] = ny;
        s.x[n + 1] = px;
        s.y[n + 1] = py;
        chosen = n;
    }
    else if (vertical)
    {
        s.x[m] = px;
        s.y[m] = py;
        s.x[m + 1] = nx;
        s.y[m + 1] = py;
        s.x[m + 2] = nx;
        const bool onward = (s.startX < s.endX && nx > px) || (s.startX > s.endX && nx < px);
        chosen = onward ? m + 1 : m;
    }
    else
    {
        s.x[m] = px;
        s.y[m] = py;
        s.x[m + 1] = px;
        s.y[m + 1] = ny;
        s.y[m + 2] = ny;
        const bool onward = (s.startY < s.endY && ny > py) || (s.startY > s.endY && ny < py);
        chosen = onward ? m + 1 : m;
    }
    s.kind += 1;
    s.count = n + 2;
    for (int i = 0; i < ZWireShape::C_maxBends; ++i)
        s.selected[i] = i == chosen;
    return true;
}

// Moves the selected bend points to saved + (dx, dy); a point that is not selected itself
// follows a selected neighbour so that their segment stays upright or level. The first bend
// keeps the start level and the last the end level. True when a point moved.
inline bool Zmove(ZWireShape& s, const ZWireShape& saved, int dx, int dy)
{
    const int n = std::min(s.count, ZWireShape::C_maxBends);
    if (n <= 0)
        return false;
    int oldX[ZWireShape::C_maxBends], oldY[ZWireShape::C_maxBends];
    std::copy(std::begin(s.x), std::end(s.x), oldX);
    std::copy(std::begin(s.y), std::end(s.y), oldY);
    if (s.selected[0])
    {
        s.x[0] = saved.x[0] + dx;
        if (n > 1 && !s.selected[1])
            s.x[1] = s.x[0];
    }
    if (n > 1)
        for (int j = 1; j < n; ++j)
        {
            if (!s.selected[j])
                continue;
            s.x[j] = saved.x[j] + dx;
            const int upright = j % 2 == 1 ? j - 1 : j + 1;
            if (upright >= 0 && upright < n && !s.selected[upright])
                s.x[upright] = s.x[j];
            if (j == n - 1)
                continue;
            s.y[j] = saved.y[j] + dy;
            const int level = j % 2 == 1 ? j + 1 : j - 1;
            if (level >= 0 && level < n && !s.selected[level])
                s.y[level] = s.y[j];
        }
    return !std::equal(oldX, oldX + n, s.x) || !std::equal(oldY, oldY + n, s.y);
}

// Tidies a finished move: a level wire whose bend points all lie on its level loses them;
// otherwise three bend points in a row on one upright (or level) line lose the middle two.
// The kind follows the new count. True when bend points went.
inline bool Ztidy(ZWireShape& s)
{
    if (s.kind == 1)
        return false;
    int n = std::min(s.count, ZWireShape::C_maxBends);
    bool changed = false;
    bool level = s.startY == s.endY;
    for (int i = 0; i < n && level; ++i)
        level = s.y[i] == s.startY;
    if (level)
    {
        changed = n > 0;
        for (int i = 0; i < ZWireShape::C_maxBends; ++i)
        {
            s.x[i] = s.y[i] = 0;
            s.selected[i] = false;
        }
        n = 0;
    }
    else if (n > 2)
        for (int i = 0; i < n - 2; ++i)
        {
            const bool inLine = i % 2 == 0 ? (s.x[i] == s.x[i + 1] && s.x[i + 1] == s.x[i + 2])
                                           : (s.y[i] == s.y[i + 1] && s.y[i + 1] == s.y[i + 2]);
            if (!inLine)
                continue;
            for (int k = i + 1; k + 2 < n; ++k)
            {
                s.x[k] = s.x[k + 2];
                s.y[k] = s.y[k + 2];
                s.selected[k] = s.selected[k + 2];
            }
            for (int k = n - 2; k < n; ++k)
            {
                s.x[k] = s.y[k] = 0;
                s.selected[k] = false;
            }
            n -= 2;
            changed = true;
        }
    if (changed)
    {
        s.count = n;
        s.kind = ZkindForCount(n);
    }
    return changed;
}

// Band selection by the band x1..x2, y1..y2: the bend points inside become selected; whether
// the wire joins the selection. A straight wire joins with both anchors inside, or, unless only
// enclosed objects count, when an upright edge of the band crosses it. A routed wire joins with
// a bend point inside, or, unless only enclosed objects count, when an edge of the band crosses
// one of its segments, which selects all its bend points.
inline bool ZbandSelect(ZWireShape& s, int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    const auto inside = [&](int x, int y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
    const auto inRows = [&](int y) { return y >= y1 && y <= y2; };
    const auto inColumns = [&](int x) { return x >= x1 && x <= x2; };
    const auto edgeX = [&](int a, int b) { return ZbetweenInclusive(x1, a, b) || ZbetweenInclusive(x2, a, b); };
    const auto edgeY = [&](int a, int b) { return ZbetweenInclusive(y1, a, b) || ZbetweenInclusive(y2, a, b); };
    const int n = std::min(s.count, ZWireShape::C_maxBends);
    if (n <= 0)
    {
        if (inside(s.startX, s.startY) && inside(s.endX, s.endY))
            return true;
        return !enclosedOnly && inRows(s.startY) && edgeX(s.startX, s.endX);
    }
    bool any = false;
    for (int i = 0; i < n; ++i)
        if (inside(s.x[i], s.y[i]))
        {
            s.selected[i] = true;
            any = true;
        }
    if (any || enclosedOnly)
        return any;
    bool crossed = (inRows(s.startY) && edgeX(s.startX, s.x[0])) || (inRows(s.endY) && edgeX(s.x[n - 1], s.endX));
    for (int i = 0; i + 1 < n && !crossed; ++i)
        crossed =
            i % 2 == 0 ? inColumns(s.x[i]) && edgeY(s.y[i], s.y[i + 1]) : inRows(s.y[i]) && edgeX(s.x[i], s.x[i + 1]);
    if (crossed)
        for (int i = 0; i < n; ++i)
            s.selected[i] = true;
    return crossed;
}

// The part of the editor's bounding box a wire adds: its selected ends and bend points.
inline void ZboundingBox(const ZWireShape& s, bool startSelected, bool endSelected, int& left, int& top, int& right,
                         int& bottom)
{
    const auto extend = [&](int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    };
    if (startSelected)
    {
        left = std::min(left, s.startX);
        top = std::min(top, s.startY);
    }
    if (endSelected)
    {
        right = std::max(right, s.endX);
        bottom = std::max(bottom, s.endY);
    }
    for (int i = 0; i < s.count && i < ZWireShape::C_maxBends; ++i)
        if (s.selected[i])
            extend(s.x[i], s.y[i]);
}

// Whether every segment of the route is level or upright, as the rules above keep it.
inline bool ZisAxisAligned(const ZWireShape& s)
{
    const int n = std::min(s.count, ZWireShape::C_maxBends);
    if (n <= 0)
        return s.kind != 1 || s.startY == s.endY;
    if (s.y[0] != s.startY || s.y[n - 1] != s.endY)
        return false;
    for (int i = 0; i + 1 < n; ++i)
        if (i % 2 == 0 ? s.x[i] != s.x[i + 1] : s.y[i] != s.y[i + 1])
            return false;
    return true;
}
} // namespace ZWireGeometry

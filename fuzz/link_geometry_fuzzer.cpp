// Wire routes from bytes (level and upright on the grid, or any points at all), then presses,
// drags and releases on bend points, on segments and anywhere, as the wire and its editor
// handle them: a press grabs a bend or selects them all, a drag moves the grabbed bends or
// splits a segment, a release tidies. Never more than six bends; a route that started level
// and upright stays so after every gesture; hits, cursors and bands answer for any route.
#include "gui/foundation/ZGUILinkGeometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
class Bytes
{
public:
    Bytes(const uint8_t* d, size_t n) : data(d), size(n) {}
    int next() { return at < size ? data[at++] : 0; }
    int next16() { return (int) (int16_t) (next() | next() << 8); }
    bool more() const { return at < size; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// A level-and-upright route on the grid: lanes and levels from the bytes.
ZWireShape alignedShape(Bytes& in)
{
    ZWireShape s;
    s.kind = in.next() % 5;
    s.count = s.kind >= 2 ? 2 * s.kind - 2 : 0;
    s.startX = in.next() * 10;
    s.startY = in.next() * 10;
    s.endX = in.next() * 10;
    s.endY = s.kind == 1 ? s.startY : in.next() * 10;
    int y = s.startY;
    for (int i = 0; i < s.count; i += 2)
    {
        const int x = in.next() * 10;
        const int nextY = i + 2 >= s.count ? s.endY : in.next() * 10;
        s.x[i] = x;
        s.y[i] = y;
        s.x[i + 1] = x;
        s.y[i + 1] = nextY;
        y = nextY;
    }
    return s;
}

ZWireShape anyShape(Bytes& in)
{
    ZWireShape s;
    s.kind = in.next() % 6 - 1;
    s.count = in.next() % 8 - 1;
    s.startX = in.next16();
    s.startY = in.next16();
    s.endX = in.next16();
    s.endY = in.next16();
    for (int i = 0; i < ZWireShape::C_maxBends; ++i)
    {
        s.x[i] = in.next16();
        s.y[i] = in.next16();
        s.selected[i] = (in.next() & 1) != 0;
    }
    return s;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A point on a bend, on a segment or anywhere, as the next bytes say.
void pickPoint(Bytes& in, const ZWireShape& s, int& x, int& y)
{
    const int n = std::max(0, std::min(s.count, ZWireShape::C_maxBends));
    const int how = in.next() % 3;
    if (how == 0 && n > 0)
    {
        const int i = in.next() % n;
        x = s.x[i] + in.next() % 11 - 5;
        y = s.y[i] + in.next() % 11 - 5;
        return;
    }
    if (how == 1)
    {
        // The points of the route in order: start, bends, end.
        const int segment = in.next() % (n + 1);
        const int ax = segment == 0 ? s.startX : s.x[segment - 1], ay = segment == 0 ? s.startY : s.y[segment - 1];
        const int bx = segment == n ? s.endX : s.x[segment], by = segment == n ? s.endY : s.y[segment];
        const int t = in.next();
        x = ax + (bx - ax) * t / 255;
        y = ay + (by - ay) * t / 255;
        return;
    }
    x = in.next16();
    y = in.next16();
}
} // namespace

extern "C" int zfuzz_link_geometry_fuzzer(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const bool aligned = (in.next() & 1) != 0;
    ZWireShape s = aligned ? alignedShape(in) : anyShape(in);
    if (aligned)
        check(ZWireGeometry::ZisAxisAligned(s));
    ZWireShape saved = s;
    bool moving = false, oneSelected = true;
    int pressX = 0, pressY = 0;
    for (int steps = 0; in.more() && steps < 64; ++steps)
    {
        int x = 0, y = 0;
        switch (in.next() % 5)
        {
        case 0: // left press
            pickPoint(in, s, x, y);
            moving = ZWireGeometry::ZpressBends(s, x, y);
            saved = s;
            pressX = ZWireGeometry::Zgrid(x);
            pressY = ZWireGeometry::Zgrid(y);
            break;
        case 1: // drag by an offset from the press
        {
            const int dx = in.next16() % 400, dy = in.next16() % 400;
            if (moving)
                ZWireGeometry::Zmove(s, saved, dx / 10 * 10, dy / 10 * 10);
            else if (oneSelected && ZWireGeometry::ZsplittableKind(s.kind) && (std::abs(dx) > 5 || std::abs(dy) > 5) &&
                     ZWireGeometry::ZclearOfPoints(s, pressX, pressY) &&
                     ZWireGeometry::Zsplit(s, pressX, pressY, ZWireGeometry::Zgrid(pressX + dx),
                                           ZWireGeometry::Zgrid(pressY + dy)))
            {
                moving = true;
                saved = s;
            }
            break;
        }
        case 2: // release
            if (moving)
                ZWireGeometry::Ztidy(s);
            moving = false;
            pressX = pressY = 0;
            if (aligned)
                check(ZWireGeometry::ZisAxisAligned(s));
            break;
        case 3: // hover and band
        {
            pickPoint(in, s, x, y);
            const auto hit = ZWireGeometry::ZhitTest(s, (in.next() & 1) != 0, x, y);
            ZWireGeometry::ZcursorFor(s, false, hit, oneSelected, (in.next() & 1) != 0, pressX, pressY);
            const int w = in.next() * 4, h = in.next() * 4;
            ZWireShape band = s;
            ZWireGeometry::ZbandSelect(band, x, y, x + w, y + h, (in.next() & 1) != 0);
            int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
            ZWireGeometry::ZboundingBox(s, true, true, left, top, right, bottom);
            break;
        }
        default:
            oneSelected = !oneSelected;
            break;
        }
        check(s.count <= ZWireShape::C_maxBends);
        if (aligned)
        {
            check(s.count >= 0 && (s.count == 0 ? s.kind <= 1 : s.kind == s.count / 2 + 1));
            check(ZWireGeometry::ZisAxisAligned(s));
        }
    }
    return 0;
}

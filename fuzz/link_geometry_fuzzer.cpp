// Wire routes from bytes (level and upright on the grid, or any points at all), then presses,
// drags and releases on bend points, on segments and anywhere, as the wire and its editor
// handle them: a press grabs a bend or selects them all, a drag moves the grabbed bends or
// splits a segment, a release tidies. Never more than six bends; a route that started level
// and upright stays so after every gesture; hits, cursors and bands answer for any route.
#include "ZFuzzByteReader.h"
#include "gui/foundation/ZGUILinkGeometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
int next16(ZFuzzByteReader& in)
{
    return (int) (int16_t) (in.byte() | in.byte() << 8);
}

// A level-and-upright route on the grid: lanes and levels from the bytes.
ZWireShape alignedShape(ZFuzzByteReader& in)
{
    ZWireShape s;
    s.kind = in.byte() % 5;
    s.count = s.kind >= 2 ? 2 * s.kind - 2 : 0;
    s.startX = in.byte() * 10;
    s.startY = in.byte() * 10;
    s.endX = in.byte() * 10;
    s.endY = s.kind == 1 ? s.startY : in.byte() * 10;
    int y = s.startY;
    for (int i = 0; i < s.count; i += 2)
    {
        const int x = in.byte() * 10;
        const int nextY = i + 2 >= s.count ? s.endY : in.byte() * 10;
        s.x[i] = x;
        s.y[i] = y;
        s.x[i + 1] = x;
        s.y[i + 1] = nextY;
        y = nextY;
    }
    return s;
}

ZWireShape anyShape(ZFuzzByteReader& in)
{
    ZWireShape s;
    s.kind = in.byte() % 6 - 1;
    s.count = in.byte() % 8 - 1;
    s.startX = next16(in);
    s.startY = next16(in);
    s.endX = next16(in);
    s.endY = next16(in);
    for (int i = 0; i < ZWireShape::C_maxBends; ++i)
    {
        s.x[i] = next16(in);
        s.y[i] = next16(in);
        s.selected[i] = (in.byte() & 1) != 0;
    }
    return s;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A point on a bend, on a segment or anywhere, as the next bytes say.
void pickPoint(ZFuzzByteReader& in, const ZWireShape& s, int& x, int& y)
{
    const int n = std::max(0, std::min(s.count, ZWireShape::C_maxBends));
    const int how = in.byte() % 3;
    if (how == 0 && n > 0)
    {
        const int i = in.byte() % n;
        x = s.x[i] + in.byte() % 11 - 5;
        y = s.y[i] + in.byte() % 11 - 5;
        return;
    }
    if (how == 1)
    {
        // The points of the route in order: start, bends, end.
        const int segment = in.byte() % (n + 1);
        const int ax = segment == 0 ? s.startX : s.x[segment - 1], ay = segment == 0 ? s.startY : s.y[segment - 1];
        const int bx = segment == n ? s.endX : s.x[segment], by = segment == n ? s.endY : s.y[segment];
        const int t = in.byte();
        x = ax + (bx - ax) * t / 255;
        y = ay + (by - ay) * t / 255;
        return;
    }
    x = next16(in);
    y = next16(in);
}
} // namespace

extern "C" int zfuzz_link_geometry_fuzzer(const uint8_t* data, size_t size)
{
    ZFuzzByteReader in{data, size};
    const bool aligned = (in.byte() & 1) != 0;
    ZWireShape s = aligned ? alignedShape(in) : anyShape(in);
    if (aligned)
        check(ZWireGeometry::ZisAxisAligned(s));
    ZWireShape saved = s;
    bool moving = false, oneSelected = true;
    int pressX = 0, pressY = 0;
    for (int steps = 0; in.more() && steps < 64; ++steps)
    {
        int x = 0, y = 0;
        switch (in.byte() % 5)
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
            const int dx = next16(in) % 400, dy = next16(in) % 400;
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
            const auto hit = ZWireGeometry::ZhitTest(s, (in.byte() & 1) != 0, x, y);
            ZWireGeometry::ZcursorFor(s, false, hit, oneSelected, (in.byte() & 1) != 0, pressX, pressY);
            const int w = in.byte() * 4, h = in.byte() * 4;
            ZWireShape band = s;
            ZWireGeometry::ZbandSelect(band, x, y, x + w, y + h, (in.byte() & 1) != 0);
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

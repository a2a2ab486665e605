#pragma once
// The geometry of the page drawing items as pure functions: which points of a shape catch the
// mouse, where outlines, lines and arrowheads go, where the inner label of a text item lies, and
// how the navigation buttons of a web-browser item are placed. Integer sums run in 64 bits, so
// attributes read from a file cannot overflow them.
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace ZDrawingItemGeometry
{
// Width and length of an arrowhead on a line of stroke t.
struct ZArrowHead
{
    int width;
    int length;
};

// One stroke of a line item; an arrow has its head at the line's end.
struct ZLineStroke
{
    juce::Line<float> line;
    bool arrow = false;
};

// The navigation buttons of a web-browser item of w x h: `count` buttons of 25 x 25 at
// y = h - 29, the first at firstX, each next one `step` further right.
struct ZWebButtonRow
{
    int count = 0;
    int firstX = 0;
    int step = 0;
    int y = 0;
};
constexpr int C_webButtonSide = 25;

// The hit rule shared by the three shapes: nothing in control mode; everything while selected or
// filled; else the stroke test.
inline bool ZshapeHit(bool controlMode, bool selected, bool filled, bool strokeHit)
{
    return !controlMode && (selected || filled || strokeHit);
}

// Whether (x, y) lies on the ellipse outline of a w x h item with stroke t: the ellipse is mapped
// onto a circle of the smaller side, and the point hits within t + 3 pixels inside the circle.
inline bool ZellipseStrokeHit(int w, int h, int t, int x, int y)
{
    if (w <= 0 || h <= 0)
        return false;
    const juce::int64 W = w, H = h, X = x, Y = y;
    juce::int64 r, dx, dy;
    if (W > H)
    {
        r = H / 2;
        dx = X * H / W - r;
        dy = Y - r;
    }
    else
    {
        r = W / 2;
        dx = X - r;
        dy = Y * W / H - r;
    }
    const double d = std::sqrt((double) dx * (double) dx + (double) dy * (double) dy);
    return (double) (r - (juce::int64) t - 3) < d && d < (double) r;
}

// Whether (x, y) lies in the band of t + 3 pixels along any side of a w x h rectangle.
inline bool ZrectangleStrokeHit(int w, int h, int t, int x, int y)
{
    const juce::int64 m = (juce::int64) t + 3;
    const juce::int64 X = x, Y = y;
    return (X >= 0 && X <= m) || X >= (juce::int64) w - m || (Y >= 0 && Y <= m) || Y >= (juce::int64) h - m;
}

// Whether (x, y) lies within t + 3 pixels of the line of a type (1-16) across a w x h item; a
// type outside 1-16 hits everywhere.
inline bool ZlineStrokeHit(int type, int w, int h, int t, int x, int y)
{
    const juce::int64 m = (juce::int64) t + 3;
    const juce::int64 W = w, H = h, X = x, Y = y;
    juce::int64 c = 0, v = Y;
    if (type >= 1 && type <= 4)
        c = H / 2;
    else if (type >= 5 && type <= 8)
    {
        c = W / 2;
        v = X;
    }
    else if (type >= 9 && type <= 12)
    {
        if (W == 0)
            return false;
        c = H - X * H / W;
    }
    else if (type >= 13 && type <= 16)
    {
        if (W == 0)
            return false;
        c = X * H / W;
    }
    else
        return true;
    return c - m < v && v < c + m;
}

// The rectangle the ellipse outline of stroke t is drawn in.
inline juce::Rectangle<int> ZellipseOutline(int w, int h, int t)
{
    const int inset = t / 2 >= 2 ? t / 2 : 1;
    return {inset, inset, w - t, h - t};
}

// A stroke width safe to draw: t within 0 and the larger side of the item.
inline int ZdrawnThickness(int t, int w, int h)
{
    return juce::jlimit(0, juce::jmax(0, w, h), t);
}

// Width and length of the arrowhead on a line of stroke t.
inline ZArrowHead ZarrowHead(int t)
{
    if (t < 5)
        return {10, 20};
    return {2 * t, 4 * t};
}

// The strokes of a line type across a w x h item (0 for a type outside 1-16).
inline int ZlineStrokes(int type, int w, int h, ZLineStroke (&out)[2])
{
    const float W = (float) w, H = (float) h;
    const float hw = (float) (w / 2), hh = (float) (h / 2); // integer halves
    const float xw = 0.5f * W, xh = 0.5f * H;              // exact halves
    const auto one = [&](float x1, float y1, float x2, float y2, bool arrow)
    {
        out[0] = {juce::Line<float>(x1, y1, x2, y2), arrow};
        return 1;
    };
    const auto two = [&](float cx, float cy, float x1, float y1, float x2, float y2)
    {
        out[0] = {juce::Line<float>(cx, cy, x1, y1), true};
        out[1] = {juce::Line<float>(cx, cy, x2, y2), true};
        return 2;
    };
    switch (type)
    {
    case 1: return one(0, hh, W, hh, false);
    case 2: return one(0, hh, W, hh, true);
    case 3: return one(W, hh, 0, hh, true);
    case 4: return two(xw, hh, W, hh, 0, hh);
    case 5: return one(hw, 0, hw, H, false);
    case 6: return one(hw, H, hw, 0, true);
    case 7: return one(hw, 0, hw, H, true);
    case 8: return two(hw, xh, hw, 0, hw, H);
    case 9: return one(0, H, W, 0, false);
    case 10: return one(0, H, W, 0, true);
    case 11: return one(W, 0, 0, H, true);
    case 12: return two(xw, xh, W, 0, 0, H);
    case 13: return one(0, 0, W, H, false);
    case 14: return one(0, 0, W, H, true);
    case 15: return one(W, H, 0, 0, true);
    case 16: return two(xw, xh, W, H, 0, 0);
    default: return 0;
    }
}

// Where the inner label of a text item lies: the whole item when the border is transparent,
// else inset by 2 pixels on every side.
inline juce::Rectangle<int> ZlabelBounds(int w, int h, bool transparentBorder)
{
    if (transparentBorder)
        return {0, 0, w, h};
    return {2, 2, w - 4, h - 4};
}

// The row of `count` navigation buttons of a web-browser item of w x h.
inline ZWebButtonRow ZwebButtonRow(int w, int h, int count)
{
    ZWebButtonRow row;
    row.count = count;
    row.y = h - 29;
    const int a = w + 16 - 45 * count;
    if (a >= 0)
    {
        row.firstX = a / 2;
        row.step = 45;
        return row;
    }
    int s = 0;
    if (count >= 2)
        s = (w - 4 - 25 * count) / (count - 1);
    if (s < 0)
        s = 0;
    row.firstX = 0;
    row.step = 25 + s;
    return row;
}
} // namespace ZDrawingItemGeometry

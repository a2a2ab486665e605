/*
 * Draws the movable part of a slider or dial and turns mouse input on it into start, drag and end
 * actions for its owner. A press chooses the sensitivity divisor and reports the start, movement
 * goes to the drag helper and is reported from ZmouseFilterEventHandler, and the release reports
 * the end and resets the divisor. With Ctrl or Command held, a sizable owner gets the mouse events
 * instead. Painting and hit testing use the width and height stored by ZsetSize, while
 * ZsetThumbBounds moves the component itself, so resizing a thumb takes both calls.
 */
#include "gui/controls/ZControlSliderThumb.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/controls/ZSliderThumbTypes.h"

juce::MouseCursor ZsliderStopCursor()
{
    if (ZGUIConstant::C_customStopCursorPtr != nullptr)
        return *ZGUIConstant::C_customStopCursorPtr;
    return juce::MouseCursor(juce::MouseCursor::NormalCursor);
}

namespace
{
const juce::Colour c_darkGrey{0xff555555};
const juce::Colour c_darkSlateGrey{0xff2f4f4f};
const juce::Colour c_black{0xff000000};
const juce::Colour c_white{0xffffffff};
const juce::Colour c_green{0xff008000};

// Types kept as a buffered image. The knobs (9 and 20) and the level mark (10) are left out: their
// picture follows valueFraction, so a stored image would be stale after each value change.
bool zbuffered(ZorvanThumbType t)
{
    return t == 7 || t == 8 || (t >= 12 && t <= 16) || t == 18 || t == 19;
}

void zfillRounded(juce::Graphics& g, float x, float y, float w, float h, float r)
{
    g.fillRoundedRectangle(x, y, w, h, r);
}
} // namespace

// Type 17 lies in the gap and is refused, like anything below 7 or above 20.
bool ZControlSliderThumb::ZisSliderThumbType(ZorvanThumbType t)
{
    return (t >= 7 && t <= 16) || (t >= 18 && t <= 20);
}

juce::Rectangle<int> ZControlSliderThumb::ZgetIndicatorArea(float fraction) const
{
    // The angle runs from -45 degrees at fraction 0 to 225 degrees at 1, so the indicator starts
    // at the lower right, passes the top at one half and ends at the lower left. With width 40, r
    // is 16: fraction 0 gives the square at (27, 27), fraction 1 the one at (4, 27). Only width is
    // used, so the knob is taken to be square.
    const double a = fraction * 1.5 * juce::MathConstants<double>::pi - juce::MathConstants<double>::pi / 4.0;
    const int r = (width - 8) / 2;
    return {(int) (r * (std::cos(a) + 1.0)), (int) (r * (1.0 - std::sin(a))), 8, 8};
}

juce::Rectangle<int> ZControlSliderThumb::ZgetLevelMarkArea(float fraction) const
{
    // Fraction 1 is the top. With height 102 the line's upper edge is at 0 for fraction 1, at 75
    // for 0.25 and at 100 for 0, where its two pixels still fit.
    return {0, (int) ((1.0f - fraction) * (float) (height - 2)), width >= 2 ? width : 1, 2};
}

ZControlSliderThumb::ZControlSliderThumb(ZorvanThumbType type, ZGUIComponent* thumbOwner, bool nonControl)
    : thumbType(type), owner(thumbOwner), nonControllable(nonControl)
{
    setInterceptsMouseClicks(true, true);
    // The path stays empty until ZsetSize fills it; paint skips an empty path, so an arrow may be
    // painted before it has a size.
    if (type == Z_THUMB_UP_ARROW)
        upArrow = std::make_unique<juce::Path>();
    if (type == Z_THUMB_DOWN_ARROW)
        downArrow = std::make_unique<juce::Path>();
    if (zbuffered(type))
        setBufferedToImage(true);
    if (!ZisSliderThumbType(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlSliderThumb->ZControlSliderThumb: Invalid thumb type!");
        return;
    }
    if (nonControllable)
        setMouseCursor(ZsliderStopCursor());
    else
        zsetTypeCursor();
}

ZControlSliderThumb::~ZControlSliderThumb() = default;

void ZControlSliderThumb::zsetTypeCursor()
{
    switch (thumbType)
    {
    case 7:
    case 9:
    case 10:
    case 18:
    case 20:
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        break;
    case 8:
    case 11:
    case 19:
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
        break;
    default:
        break;
    }
}

void ZControlSliderThumb::ZsetSize(int w, int h)
{
    width = w;
    height = h;
    if (thumbType == Z_THUMB_DOWN_ARROW && downArrow != nullptr)
    {
        // Without clear() the old triangle would stay in the path beside the new one. Five pixels
        // are left free at the edges: a 30 x 20 thumb gets the corners (5, 5), (25, 5) and (15,
        // 15).
        downArrow->clear();
        downArrow->startNewSubPath(5.0f, 5.0f);
        downArrow->lineTo((float) (w - 5), 5.0f);
        downArrow->lineTo((float) (w / 2), (float) (h - 5));
        downArrow->closeSubPath();
    }
    if (thumbType == Z_THUMB_UP_ARROW && upArrow != nullptr)
    {
        upArrow->clear();
        upArrow->startNewSubPath(5.0f, (float) (h - 5));
        upArrow->lineTo((float) (w / 2), 5.0f);
        upArrow->lineTo((float) (w - 5), (float) (h - 5));
        upArrow->closeSubPath();
    }
}

void ZControlSliderThumb::ZsetThumbBounds(int x, int y, int w, int h)
{
    const juce::Rectangle<int> r(x, y, juce::jmax(0, w), juce::jmax(0, h));
    if (getBounds() == r)
        return;
    // The shape is given in local coordinates, hence the zero origin. setRectangle can refit the
    // component's bounds around the shape, so setBounds has to come last.
    setRectangle(juce::Parallelogram<float>(r.toFloat().withZeroOrigin()));
    setBounds(r);
}

void ZControlSliderThumb::ZsetNonControllable(bool flag)
{
    nonControllable = flag;
    if (flag)
    {
        setMouseCursor(ZsliderStopCursor());
        return;
    }
    // Making the thumb controllable again must put back the type's own cursor, which the stop
    // cursor had replaced; an unknown type has none to put back.
    if (!ZisSliderThumbType(thumbType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlSliderThumb->ZsetNonControllable: Invalid thumb type!");
        return;
    }
    zsetTypeCursor();
    if (thumbType == 7 || thumbType == 8 || thumbType == 18 || thumbType == 19)
        setBufferedToImage(true);
}

bool ZControlSliderThumb::hitTest(int x, int y)
{
    // Knobs react only inside their circle, so clicks in the corners pass to what lies behind. The
    // rim itself misses: at 40 x 40, (20, 0) gives 400 < 400, while (20, 1) gives 361 and hits.
    // The 64-bit products keep the squares from overflowing.
    if (thumbType == Z_THUMB_KNOB || thumbType == Z_THUMB_SIMPLE_KNOB)
    {
        const int cx = width / 2;
        const int cy = height / 2;
        const juce::int64 dx = x - cx;
        const juce::int64 dy = y - cy;
        const juce::int64 r = width / 2;
        return dx * dx + dy * dy < r * r;
    }
    return true;
}

void ZControlSliderThumb::mouseDown(const juce::MouseEvent& e)
{
    if (!nonControllable)
    {
        const int n = e.getNumberOfClicks();
        // One click gives 1, two give 8 and three give 16; the level mark multiplies this again,
        // to 8, 64 and 128. A larger divisor makes the same mouse path change the value less.
        sensitivityDivisor = n < 2 ? 1 : 8 * (n - 1);
        if (thumbType == Z_THUMB_LEVEL_MARK)
            sensitivityDivisor *= 8;
    }
    if (owner == nullptr)
        return;
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(owner);
    // Position matters here: returning before the ordinary press means no Z_THUMB_START is sent
    // and pressed is not set. An owner that is not sizable falls through to an ordinary press.
    if ((e.mods.isCommandDown() || e.mods.isCtrlDown()) && sizable != nullptr)
    {
        sizable->ZperformControlThumbAction(Z_CONTROL_THUMB_MOUSE_DOWN, e.getEventRelativeTo(sizable));
        return;
    }
    if (nonControllable || !e.mods.isLeftButtonDown())
        return;
    drag.Zpress();
    owner->ZperformThumbAction(thumbType, Z_THUMB_START, 0.0, 0.0, e.mods.isShiftDown() ? 100 : 1);
    pressed = true;
    repaint();
}

void ZControlSliderThumb::mouseDrag(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(owner);
    if ((e.mods.isCommandDown() || e.mods.isCtrlDown()) && sizable != nullptr)
    {
        sizable->ZperformControlThumbAction(Z_CONTROL_THUMB_DRAG, e.getEventRelativeTo(sizable));
        return;
    }
    // Testing pressed keeps a drag from being reported when its press was never announced to the
    // owner, for example one begun with Ctrl held.
    if (!e.mods.isLeftButtonDown() || nonControllable || !pressed)
        return;
    drag.Zdrag(e);
}

void ZControlSliderThumb::ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int, int)
{
    if (type != Z_MOUSE_EVENT_THUMB || nonControllable || owner == nullptr)
        return;
    drag.Zhandled(x, y);
    // Dividing as double keeps the fractions: 3 pixels at divisor 8 are passed on as 0.375, where
    // integer division would lose them.
    owner->ZperformThumbAction(thumbType, Z_THUMB_DRAG, (double) x / sensitivityDivisor,
                               (double) y / sensitivityDivisor, 0);
}

void ZControlSliderThumb::mouseUp(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(owner);
    if ((e.mods.isCommandDown() || e.mods.isCtrlDown()) && sizable != nullptr)
    {
        sizable->ZperformControlThumbAction(Z_CONTROL_THUMB_MOUSE_UP, e.getEventRelativeTo(sizable));
        sensitivityDivisor = 1;
        return;
    }
    if (!nonControllable && pressed)
    {
        // Zrelease comes before the end action and before the divisor is reset, so a drag reported
        // from within it would still be scaled correctly and reach the owner ahead of Z_THUMB_END.
        drag.Zrelease(e);
        owner->ZperformThumbAction(thumbType, Z_THUMB_END, 0.0, 0.0, 0);
        pressed = false;
        sensitivityDivisor = 1;
        repaint();
    }
}

void ZControlSliderThumb::zpaintLook(juce::Graphics& g, int W, int H)
{
    const int w = width;
    const int h = height;
    const auto paintLook = [this, w, h, W, H](juce::Graphics& target)
    {
        const auto radial = juce::ColourGradient(c_darkSlateGrey, 0.0f, 0.0f, c_black, (float) W, (float) H, true);
        switch (thumbType)
        {
        case Z_THUMB_VERTICAL_CAP:
        case Z_THUMB_HORIZONTAL_CAP:
            target.setColour(c_darkGrey);
            zfillRounded(target, 0, 0, 4, (float) H, 5);
            zfillRounded(target, 0, 0, (float) W, 4, 5);
            zfillRounded(target, (float) (w - 1), 0, 1, (float) H, 5);
            zfillRounded(target, 0, (float) (h - 1), (float) W, 1, 5);
            target.setGradientFill(radial);
            // This covers all but two pixels of the left and top strips and one of the right and
            // bottom strips, which leaves the grey edge visible.
            zfillRounded(target, 2, 2, (float) (W - 3), (float) (H - 3), 2);
            target.setColour(c_white);
            // The grip line is W - 13 or H - 13 long; the minimum of 14 that paint passes in keeps
            // that at 1 or more.
            if (thumbType == Z_THUMB_VERTICAL_CAP)
                zfillRounded(target, 7, (float) ((h - 3) / 2), (float) (W - 13), 4, 2);
            else if (h >= 14)
                zfillRounded(target, (float) ((w - 3) / 2), 7, 4, (float) (H - 13), 2);
            break;
        case Z_THUMB_KNOB:
        case Z_THUMB_SIMPLE_KNOB:
            target.setColour(thumbType == Z_THUMB_KNOB ? c_darkGrey : outlineColour);
            // The outer ellipse is inset by 2 and the inner one by 8, which leaves a ring six
            // pixels wide. The minimum of 17 from paint keeps W - 16 positive.
            target.fillEllipse(2, 2, (float) (W - 4), (float) (H - 4));
            if (thumbType == Z_THUMB_KNOB)
                target.setGradientFill(radial);
            else
                target.setColour(fillColour);
            target.fillEllipse(8, 8, (float) (W - 16), (float) (H - 16));
            break;
        case Z_THUMB_SIMPLE_VERTICAL_CAP:
        case Z_THUMB_SIMPLE_HORIZONTAL_CAP:
            target.setColour(fillColour);
            zfillRounded(target, 0, 0, (float) W, (float) H, 6);
            target.setColour(outlineColour);
            target.drawRoundedRectangle(1, 1, (float) (W - 2), (float) (H - 2), 6, 1);
            break;
        default:
            break;
        }
    };
    // The stored image holds one pixel per logical unit and would be stretched at another scale,
    // so there the look is drawn directly.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        paintLook(g);
        return;
    }
    // Everything the look draws lies inside both sizes.
    const int iw = juce::jmax(w, W), ih = juce::jmax(h, H);
    // The real size is compared as well as the image size: vertical caps 10 and 12 wide both get W
    // = 14, yet their right edge line stands at 9 and 11.
    if (look.getWidth() != iw || look.getHeight() != ih || lookSize != juce::Point<int>(w, h) ||
        lookFill != fillColour || lookOutline != outlineColour)
    {
        look = juce::Image(juce::Image::ARGB, iw, ih, true);
        lookSize = {w, h};
        lookFill = fillColour;
        lookOutline = outlineColour;
        juce::Graphics target(look);
        paintLook(target);
    }
    // Opaque, so that the image is drawn with its own alpha only.
    g.setColour(c_black);
    g.drawImageAt(look, 0, 0);
}

void ZControlSliderThumb::paint(juce::Graphics& g)
{
    const int w = width;
    const int h = height;
    const float f = valueFraction;
    switch (thumbType)
    {
    case Z_THUMB_VERTICAL_CAP:
    case Z_THUMB_HORIZONTAL_CAP:
    {
        if (thumbType == Z_THUMB_HORIZONTAL_CAP && h <= 0)
            break;
        if (thumbType == Z_THUMB_VERTICAL_CAP)
            zpaintLook(g, juce::jmax(w, 14), juce::jmax(h, 4));
        else
            zpaintLook(g, juce::jmax(w, 4), juce::jmax(h, 14));
        break;
    }
    case Z_THUMB_KNOB:
    case Z_THUMB_SIMPLE_KNOB:
    {
        zpaintLook(g, juce::jmax(w, 17), juce::jmax(h, 17));
        g.setColour(c_green);
        // Drawn over the look and not into it, so a new value moves the indicator without
        // rebuilding the image.
        g.fillEllipse(ZgetIndicatorArea(f).toFloat());
        break;
    }
    case Z_THUMB_LEVEL_MARK:
        g.setColour(c_green);
        g.fillRect(ZgetLevelMarkArea(f));
        break;
    // This type has no look of its own; it shows only the cover drawn below while pressed.
    case Z_THUMB_COMPACT:
        break;
    case Z_THUMB_UP_ARROW:
    case Z_THUMB_DOWN_ARROW:
    {
        auto* path = thumbType == Z_THUMB_UP_ARROW ? upArrow.get() : downArrow.get();
        if (path != nullptr && !path->isEmpty() && !g.getClipBounds().isEmpty())
        {
            g.setColour(c_darkSlateGrey);
            g.fillPath(*path);
        }
        break;
    }
    case Z_THUMB_STEP_1X:
    case Z_THUMB_STEP_5X:
    case Z_THUMB_STEP_10X:
    {
        const int W = juce::jmax(w, 1);
        const int H = juce::jmax(h, 1);
        g.setColour(selected ? c_darkSlateGrey : c_black);
        zfillRounded(g, 0, 0, (float) W, (float) H, 2);
        g.setColour(c_white);
        g.setFont((float) juce::jmax(1, h - 3));
        const char* text = thumbType == Z_THUMB_STEP_1X ? "1x" : thumbType == Z_THUMB_STEP_5X ? "5x" : "10x";
        g.drawText(text, 0, 0, W, H, juce::Justification::centred, true);
        break;
    }
    case Z_THUMB_SIMPLE_VERTICAL_CAP:
    case Z_THUMB_SIMPLE_HORIZONTAL_CAP:
    {
        zpaintLook(g, juce::jmax(w, 3), juce::jmax(h, 3));
        break;
    }
    default:
        ZLogger::Zlog(ZLOG_ERROR, "ZControlSliderThumb->paint: Invalid thumb type!");
        break;
    }
    if (!pressed)
        return;
    // Divisor 1 gets the plain cover, 8 the 2x cover, and 16 or more the 4x cover. A level mark
    // therefore shows the 2x cover at a single click already.
    g.setColour(sensitivityDivisor == 1  ? ZGUIConstant::C_controlButtonPressedCoverColour
                : sensitivityDivisor < 9 ? ZGUIConstant::C_controlButtonPressedCoverColour2x
                                         : ZGUIConstant::C_controlButtonPressedCoverColour4x);
    if (thumbType == Z_THUMB_KNOB || thumbType == Z_THUMB_SIMPLE_KNOB)
        g.fillEllipse(0, 0, (float) w, (float) h);
    else if (thumbType == Z_THUMB_COMPACT)
        g.fillRect(0, 0, (int) ((float) w * f), h);
    else
        zfillRounded(g, 0, 0, (float) w, (float) h, 2);
}

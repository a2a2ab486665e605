/*
 * Draws a segmented level bar with a value text under it and keeps repaints small while the value
 * moves. zreadModel copies the model's settings into fields, resized turns them into a segment
 * count and size, and painting, value changes and the peak's release all reckon from those
 * numbers. paint records the level and value it drew in lastLitCount and lastPaintedValue; the
 * value handler compares the present value with these records and invalidates only what differs. A
 * fresh model read must therefore reset the records before it asks for a full repaint.
 */
#include "gui/controls/ZGUIControlMeterComponent.h"

#include "gui/controls/ZControlDetailConfig.h"
#include "gui/foundation/ZGUIConstant.h"

#include <cstdlib>

namespace
{
// Marks lastPaintedValue as holding no painted value yet, so the next value change invalidates the
// text strip whatever the value is.
constexpr double c_nothingPainted = 999999999.0;
}

ZGUIControlMeterComponent::ZGUIControlMeterComponent(ZComponent* model)
    : ZGUIControlComponent(model), timer([this] { timerCallback(); })
{
    minimumWidth = baseMinimumWidth = 20;
    minimumHeight = baseMinimumHeight = 40;
}

ZGUIControlMeterComponent::~ZGUIControlMeterComponent()
{
    // The timer's callback captures this, so no tick may come once destruction has begun.
    timer.Zstop();
}

ZControlMeterComponent* ZGUIControlMeterComponent::ZgetMeterModel() const
{
    return dynamic_cast<ZControlMeterComponent*>(ZgetDataModel());
}

void ZGUIControlMeterComponent::zreadModel()
{
    // The constants go in first, so a missing model or an empty colour name leaves a usable
    // colour.
    onColour = ZGUIConstant::C_componentMeterLedOnColour;
    offColour = ZGUIConstant::C_componentMeterLedOffColour;
    auto* model = ZgetMeterModel();
    if (model == nullptr)
        return;
    configuredSegments = model->numLED;
    if (model->ledColor.isNotEmpty())
        onColour = ZcolourFromName(model->ledColor, onColour);
    if (model->ledOffColor.isNotEmpty())
        offColour = ZcolourFromName(model->ledOffColor, offColour);
    meterType = model->meterType;
    maxLabel = model->maxLabel;
    minLabel = model->minLabel;
}

void ZGUIControlMeterComponent::ZobjectInitialize()
{
    meterType = 0;
    maxLabel.clear();
    minLabel.clear();
    ZGUIControlComponent::ZobjectInitialize();
    lastLitCount = peakCount = -1;
    onColour = ZGUIConstant::C_componentMeterLedOnColour;
    offColour = ZGUIConstant::C_componentMeterLedOffColour;
}

void ZGUIControlMeterComponent::ZobtainDataFromModel()
{
    // zreadModel overwrites both fields, and JUCE calls resized only when the size changes, so a
    // new count or type must trigger the layout by hand.
    const int segmentsBefore = configuredSegments, typeBefore = meterType;
    zreadModel();
    ZGUIControlComponent::ZobtainDataFromModel();
    if (segmentsBefore != configuredSegments || typeBefore != meterType)
        resized();
    lastLitCount = peakCount = -1;
    timer.Zstop();
    lastPaintedValue = c_nothingPainted;
    repaint();
}

bool ZGUIControlMeterComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet<ZGUIControlComponent>(*this, list, editing, dragAndDrop, zdetailConfigSheet());
}

bool ZGUIControlMeterComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& v)
{
    return ZupdateViewSheet<ZGUIControlComponent>(*this, id, v, zdetailConfigSheet());
}

void ZGUIControlMeterComponent::resized()
{
    ZGUIControlComponent::resized();
    const int w = getWidth(), h = getHeight();
    areaWidth = w - 10;
    areaHeight = h - textHeight - 10;
    // A count below 1 is replaced here because n is a divisor below.
    int n = configuredSegments < 1 ? ZControlMeterComponent::C_defaultSegments : configuredSegments;
    if (meterType == 2 || meterType == 4)
    {
        segmentHeight = areaHeight;
        // Each segment takes a 2-pixel gap: w = 200 and n = 10 give (200 - 20 - 8) / 10 = 17
        // pixels. If w = 50 and n = 20 the result is 0, so the width becomes 2 and the count drops
        // to (50 - 10) / 4 = 10.
        segmentWidth = (w - 2 * n - 8) / n;
        if (segmentWidth <= 1)
        {
            segmentWidth = 2;
            n = (w - 10) / 4;
        }
    }
    else
    {
        segmentWidth = areaWidth;
        // n segments have n - 1 gaps between them: an area 100 high with n = 10 gives (100 - 18) /
        // 10 = 8 pixels each.
        segmentHeight = (areaHeight - 2 * n + 2) / n;
        if (segmentHeight <= 1)
        {
            segmentHeight = 2;
            n = areaHeight / 4;
        }
    }
    // A widget smaller than its margins gives a negative count, which becomes 0 and so draws and
    // lights nothing.
    segmentCount = juce::jmax(0, n);
}

int ZGUIControlMeterComponent::ZgetLitCount() const
{
    if (segmentCount < 1)
        return 0;
    // An empty or inverted range lights nothing.
    return ZControlMeterComponent::ZcountLitSegments(segmentCount, attachment.ZgetRaw(minimum), minimum, maximum);
}

juce::Rectangle<int> ZGUIControlMeterComponent::ZgetSegmentArea(int i) const
{
    const int w = segmentWidth, h = segmentHeight, height = getHeight(), l = textHeight;
    // Segment 0 is the lowest and each next one sits h + 2 higher: with height 120, l = 15 and h =
    // 8 the tops are 92, 82, 72.
    if (ZisVertical())
        return {5, height - l - 5 - h - i * (h + 2), w, h};
    return {(w + 2) * i + 5, height - l - h, w, h};
}

juce::Rectangle<int> ZGUIControlMeterComponent::ZgetLabelArea() const
{
    return {5, getHeight() - textHeight - 1, getWidth() - 10, textHeight};
}

void ZGUIControlMeterComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
    auto* model = ZgetMeterModel();
    if (model == nullptr || meterType < 1 || meterType > 4)
        return;
    const int lit = ZgetLitCount();
    // Only the segments inside the repaint region are drawn.
    for (int i = 0; i < segmentCount; ++i)
    {
        const auto r = ZgetSegmentArea(i);
        if (!r.intersects(clip))
            continue;
        g.setColour(i < lit ? onColour : offColour);
        g.fillRoundedRectangle(r.toFloat(), 2.0f);
    }
    lastLitCount = lit;
    if (ZhasPeak() && peakCount > 0)
    {
        // peakCount is a count, so its segment's index is one less; the mark is drawn after the
        // bar to cover that segment.
        g.setColour(ZGUIConstant::C_componentMeterLedPeakColour);
        g.fillRoundedRectangle(ZgetSegmentArea(peakCount - 1).toFloat(), 2.0f);
    }

    const int v = attachment.ZgetRaw(minimum);
    juce::String text;
    double shown = 0.0;
    if (v > maximum)
    {
        text = attachment.ZgetTextOfRaw(maximum);
        shown = model->ZconvertDisplayRawValueToDisplayDouble(maximum);
    }
    else if (v < minimum)
    {
        text = attachment.ZgetTextOfRaw(minimum);
        shown = model->ZconvertDisplayRawValueToDisplayDouble(minimum);
    }
    else
    {
        text = attachment.ZgetText();
        shown = attachment.ZgetDisplay();
    }
    const auto strip = ZgetLabelArea();
    if (shown == lastPaintedValue && !clip.intersects(strip))
        return;
    lastPaintedValue = shown;
    if (v >= maximum && maxLabel.isNotEmpty())
        text = maxLabel;
    else if (v <= minimum && minLabel.isNotEmpty())
        text = minLabel;
    const float size = (float) model->fontSize;
    if (size <= 0.0f || !ZisTextReadable(g, size))
        return;
    g.setColour(textColour);
    g.setFont(juce::Font(size));
    g.drawText(text, strip, juce::Justification::centred, true);
}

void ZGUIControlMeterComponent::zrepaintClipped(juce::Rectangle<int> r)
{
    r = r.getIntersection(getLocalBounds());
    if (!r.isEmpty())
        repaint(r);
}

void ZGUIControlMeterComponent::ZcontrolComponentValueChangedHandler(ZBaseObject*)
{
    if (!isShowing() || ZgetMeterModel() == nullptr)
        return;
    const int lit = ZgetLitCount();
    // Only a level above both the last painted one and the held mark restarts the hold. With the
    // mark at 8, a fall to 3 and a rise to 6 change nothing, while 9 moves the mark.
    if (ZhasPeak() && lit > lastLitCount && lit > peakCount)
    {
        peakCount = lit;
        timer.ZstartFor(C_peakHoldMs);
    }
    const int w = getWidth(), h = getHeight(), l = textHeight;
    if (lastPaintedValue == c_nothingPainted || lastPaintedValue != attachment.ZgetDisplay())
    {
        // Comes to the same rectangle as ZgetLabelArea: a width of 100 gives a strip 90 wide and
        // textHeight high.
        const int stripWidth = juce::jmin(getWidth(), w - 5) - 5;
        if (stripWidth >= 5)
            zrepaintClipped({5, h - l - 1, stripWidth, juce::jmin(getHeight(), h - 1) - (h - l - 1)});
    }
    if (lit == lastLitCount)
        return;
    const int lower = juce::jmin(lit, lastLitCount), higher = juce::jmax(lit, lastLitCount);
    // The extra segment takes in the neighbour below the change: going from 4 lit to 7 alters
    // indices 4 to 6 and repaints 3 to 6. A lastLitCount of -1 reaches past the bar's start, which
    // zrepaintClipped cuts off.
    const int span = std::abs(lit - lastLitCount) + 1;
    const int sw = segmentWidth, sh = segmentHeight;
    if (ZisVertical())
        zrepaintClipped({5, h - l - 3 - (sh + 2) * higher, sw, (sh + 2) * span});
    else
        zrepaintClipped({(sw + 2) * (lower - 1) + 5, h - sh - l, (sw + 2) * span, sh});
}

void ZGUIControlMeterComponent::timerCallback()
{
    timer.Zstop();
    if (peakCount <= 0)
        return;
    const int p = peakCount;
    // Cleared so that the coming paint leaves the mark out; p still tells which segment to
    // repaint.
    peakCount = -1;
    const int sw = segmentWidth, sh = segmentHeight, h = getHeight(), l = textHeight;
    if (meterType == 4)
        zrepaintClipped({(p - 1) * (sw + 2) + 5, h - sh - l, sw + 2, sh});
    else if (meterType == 3)
        zrepaintClipped({5, h - p * (sh + 2) - l - 5, sw, sh + 2});
}

/*
 * Draws and operates the dial family of widgets, where dialType 1 to 12 selects knob, slider,
 * level mark, arrow, list, compact or radio form. ZobtainDataFromModel reads the model and, if the
 * form or options changed, has zregenerateControlThumb build the children and resized place them.
 * Gestures arrive in ZperformThumbAction, become a value in zdraggedValue and leave through the
 * attachment. ZcontrolComponentValueChangedHandler then compares the new position with the one
 * paint last recorded and repaints as little as it can. The geometry in railRect and thumbRect is
 * shared by layout, painting and dragging, so their offsets must agree.
 */
#include "gui/controls/ZGUIControlDialComponent.h"

#include "gui/foundation/ZGUIConstant.h"

#include "core/ZLogger.h"
#include "gui/controls/ZControlDetailConfig.h"
#include "texts/ZLabelText.h"

namespace
{
// Same number as the initial lastPaintedValue of the base; storing it makes zsetLabelText write
// the text again even if the value is unchanged.
constexpr double c_refreshSentinel = 999999999.0;

// min + (max - min) * num / den in 64 bits; min when the rail or the range is empty.
juce::int64 zscale(juce::int64 low, juce::int64 high, juce::int64 num, juce::int64 den)
{
    if (den <= 0 || high <= low)
        return low;
    // The product is formed in double, so a wide range cannot overflow 64 bits, and the offset is
    // cut toward zero. From 0 to 200, 30 of 120 pixels gives 50.
    return low + (juce::int64)((double) (high - low) * (double) num / (double) den);
}

// Gives the thumb the bounds, if there is one.
void zplaceThumb(ZControlSliderThumb* thumb, juce::Rectangle<int> r)
{
    if (thumb == nullptr)
        return;
    thumb->ZsetSize(r.getWidth(), r.getHeight());
    thumb->ZsetThumbBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The value at pos along a rail of this travel (pos kept on the rail): low at its start, or at
// its end for a rail whose start is the high end.
juce::int64 zvalueAlong(juce::int64 low, juce::int64 high, double pos, juce::int64 travel, bool highFirst)
{
    // The position is cut to whole pixels and held within 0 to travel, with a negative travel
    // treated as 0. For 0 to 100 on a travel of 80, position 20 gives 25, or 75 with highFirst.
    const juce::int64 at = juce::jlimit<juce::int64>(0, juce::jmax<juce::int64>(0, travel), (juce::int64) pos);
    return zscale(low, high, highFirst ? travel - at : at, travel);
}
} // namespace

ZGUIControlDialComponent::ZGUIControlDialComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    // Replaces the smaller limits set by the base constructor, which has already run.
    baseMinimumWidth = minimumWidth = 40;
    baseMinimumHeight = minimumHeight = 30;
}

ZGUIControlDialComponent::~ZGUIControlDialComponent()
{
    // Done here so that this object is taken off the label and list before its own parts go away.
    zdeleteChildren();
}

ZControlDialComponent* ZGUIControlDialComponent::ZgetDialModel() const
{
    // Null for a model of another class; most of the methods below then do nothing.
    return dynamic_cast<ZControlDialComponent*>(ZgetDataModel());
}

juce::Array<ZControlSliderThumb*> ZGUIControlDialComponent::zthumbs() const
{
    // Gathers just the thumbs that exist for the current form. The order is also the order in
    // which zregenerateControlThumb adds them, so later ones lie above earlier ones.
    juce::Array<ZControlSliderThumb*> out;
    for (auto* t : {mainThumb.get(), upThumb.get(), downThumb.get(), stepThumbs[0].get(), stepThumbs[1].get(),
                    stepThumbs[2].get(), compactThumb.get()})
        if (t != nullptr)
            out.add(t);
    return out;
}

void ZGUIControlDialComponent::zdeleteChildren()
{
    // The listener is removed while the label and list still exist; afterwards the pointers are
    // reset, which leaves the object ready for a rebuild.
    if (valueLabel != nullptr)
        valueLabel->removeListener(this);
    if (optionList != nullptr)
        optionList->removeListener(this);
    valueLabel.reset();
    mainThumb.reset();
    optionList.reset();
    upThumb.reset();
    downThumb.reset();
    for (auto& t : stepThumbs)
        t.reset();
    compactThumb.reset();
}

void ZGUIControlDialComponent::zreadColours()
{
    if (auto* dial = ZgetDialModel())
    {
        knobColour = ZcolourFromName(dial->knobColorName, juce::Colour(0xff555555));
        railColour = ZcolourFromName(dial->railColorName, juce::Colour(0xffffffff));
        // An empty name always means the default, dark grey for the knob and white for the rail,
        // whatever the name lookup returns for it.
        if (dial->knobColorName.isEmpty())
            knobColour = juce::Colour(0xff555555);
        if (dial->railColorName.isEmpty())
            railColour = juce::Colour(0xffffffff);
    }
}

void ZGUIControlDialComponent::ZobjectInitialize()
{
    zdeleteChildren();
    // Zero matches none of the forms 1 to 12, so the next ZobtainDataFromModel sees a changed type
    // and builds the children.
    dialType = 0;
    radioPressed = false;
    maxLabel = minLabel = optionLabel = {};
    optionItems.clear();
    noTextInput = false;
    stepMultiplier = 1;
    // Together with the empty mark this says that nothing has been painted yet.
    lastShownPosition = C_noPosition;
    shownMark = {};
    labelRect = railRect = thumbRect = {};
    dragging = false;
    dragOrigin = {};
    ZGUIControlComponent::ZobjectInitialize();
    zreadColours();
}

bool ZGUIControlDialComponent::zhasLabel() const
{
    return valueLabel != nullptr;
}

double ZGUIControlDialComponent::ZgetFraction(int v) const
{
    if (maximum <= minimum)
        return 0.0;
    // Subtracted in 64 bits because the width of a large int range may not fit an int. For -10 to
    // 30, the value 0 gives 0.25; an empty range gives 0.
    return (double) ((juce::int64) v - minimum) / (double) ((juce::int64) maximum - minimum);
}

int ZGUIControlDialComponent::ZgetShownValue() const
{
    const int current = ZgetDialModel() != nullptr ? attachment.ZgetRaw(minimum) : minimum;
    // jlimit needs its lower bound not to exceed the upper, so a reversed range is answered before
    // it with the minimum.
    if (maximum < minimum)
        return minimum;
    return juce::jlimit(minimum, maximum, current);
}

void ZGUIControlDialComponent::zsendValue(juce::int64 v)
{
    if (ZgetDialModel() != nullptr)
        attachment.ZsetValue(v);
}

void ZGUIControlDialComponent::zregenerateControlThumb()
{
    // The children are always rebuilt from scratch, and new ones have no bounds, so a caller must
    // follow with resized, as ZobtainDataFromModel does.
    zdeleteChildren();
    auto* dial = ZgetDialModel();
    dialType = dial != nullptr ? dial->dialType : 0;
    // An unknown form gets no children; just the covers are put in order.
    if (dialType < 1 || dialType > 12)
    {
        ZGUIControlComponent::zregenerateControlThumb();
        return;
    }
    auto makeThumb = [this](ZorvanThumbType t)
    {
        // The thumb takes the inert state of this moment, so the range has to be read before the
        // rebuild.
        auto thumb = std::make_unique<ZControlSliderThumb>(t, this, inert);
        return thumb;
    };
    switch (dialType)
    {
    case 1:
        mainThumb = makeThumb(Z_THUMB_KNOB);
        break;
    case 2:
        mainThumb = makeThumb(Z_THUMB_VERTICAL_CAP);
        break;
    case 3:
        mainThumb = makeThumb(Z_THUMB_HORIZONTAL_CAP);
        break;
    case 4:
        mainThumb = makeThumb(Z_THUMB_LEVEL_MARK);
        break;
    case 5:
    case 6:
        upThumb = makeThumb(Z_THUMB_UP_ARROW);
        downThumb = makeThumb(Z_THUMB_DOWN_ARROW);
        if (dialType == 6)
            for (int i = 0; i < 3; ++i)
                stepThumbs[i] = makeThumb(Z_THUMB_STEP_1X + i);
        break;
    case 8:
        compactThumb = makeThumb(Z_THUMB_COMPACT);
        break;
    case 9:
        mainThumb = makeThumb(Z_THUMB_SIMPLE_VERTICAL_CAP);
        break;
    case 10:
        mainThumb = makeThumb(Z_THUMB_SIMPLE_HORIZONTAL_CAP);
        break;
    case 11:
        mainThumb = makeThumb(Z_THUMB_SIMPLE_KNOB);
        break;
    default:
        break;
    }
    if (mainThumb != nullptr)
    {
        mainThumb->fillColour = knobColour;
        mainThumb->outlineColour = railColour;
        mainThumb->repaint();
    }
    // Form 7 shows its value in the list and form 12 draws its own text, so neither has a label.
    if (dialType != 7 && dialType != 12)
    {
        valueLabel = std::make_unique<ZClickableLabel>();
        valueLabel->setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        valueLabel->setColour(juce::Label::textColourId, textColour);
        valueLabel->setJustificationType(juce::Justification::centred);
        const float size = dial != nullptr ? (float) dial->fontSize : 15.0f;
        // Limits the height so that a font size of 0 still makes a usable font.
        valueLabel->setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, size)));
        // A single click never opens the editor; a double click does, unless text input is off or
        // the control is inert.
        valueLabel->setEditable(false, !noTextInput && !inert, false);
        valueLabel->setText(attachment.ZgetText(), juce::dontSendNotification);
        valueLabel->addListener(this);
        valueLabel->ZaddClickListener(this);
        addAndMakeVisible(valueLabel.get());
    }
    if (dialType == 7)
    {
        optionList = std::make_unique<ZControlComboBox>();
        optionList->owningWidget = this;
        optionList->setWantsKeyboardFocus(false);
        optionList->setColour(juce::ComboBox::backgroundColourId, bodyColour);
        optionList->setColour(juce::ComboBox::textColourId, textColour);
        optionList->ZsetFontHeight(dial != nullptr ? (float) dial->fontSize : 15.0f);
        // Filled before the listener is added, so building the list cannot send a value to the
        // model.
        zfillOptionList();
        optionList->addListener(this);
        addAndMakeVisible(optionList.get());
    }
    if (stepThumbs[0] != nullptr)
        stepThumbs[0]->selected = true;
    for (auto* t : zthumbs())
        addAndMakeVisible(t);
    // Comes last because the children just added lie above the covers, which have to be raised
    // again.
    ZGUIControlComponent::zregenerateControlThumb();
}

void ZGUIControlDialComponent::zfillOptionList()
{
    auto* dial = ZgetDialModel();
    if (optionList == nullptr || dial == nullptr)
        return;
    optionList->clear(juce::dontSendNotification);
    const auto range = zrange();
    // This is the index of the last option, so n + 1 items follow.
    juce::int64 n = ZControlAttachment::ZgetLastOption(range);
    // A longer list starts with a notice entry that has its own ID and then ends at option
    // C_optionLimit.
    if (n > C_optionLimit)
    {
        optionList->addItem(ZLabelText::ZgetLabelText(ZLABEL_TOO_MANY_ITEMS), C_tooManyItemsID);
        n = C_optionLimit;
    }
    // Item i + 1 stands for option i; the IDs stay small whatever the step.
    for (juce::int64 i = 0; i <= n; ++i)
    {
        const juce::String text = attachment.ZgetOptionText(range, i, optionItems);
        // JUCE reserves item ID 0 for "nothing selected" and expects a non-empty text, hence the
        // shift by one and the single space.
        optionList->addItem(text.isEmpty() ? juce::String(" ") : text, (int) i + 1);
    }
    // Selected without notification, otherwise showing the current value would send it back to the
    // model.
    optionList->setSelectedId((int) ZControlAttachment::ZgetOptionOf(range, ZgetShownValue()) + 1,
                              juce::dontSendNotification);
    optionList->setEnabled(!inert);
    optionList->setMouseCursor(inert ? ZsliderStopCursor() : juce::MouseCursor::PointingHandCursor);
}

// Places rail, thumb and label for forms 2 and 9. With W 60, H 150 and L 20 the rail is 54 by 127
// and the thumb 32 wide; its height is 22 for form 2, while form 9 computes 12 and is raised to
// 15.
void ZGUIControlDialComponent::zlayoutVerticalSlider(int W, int H, int L)
{
    const int rw = W - 6, rh = H - L - 3;
    railRect = {3, 3, rw, rh};
    int tw = (int) (0.6 * rw);
    // The two corrections keep the free width beside the thumb between 6 and 30 pixels in total.
    // At W 200 the rail is 194 and 60 percent gives 116, which leaves 78 free, so the thumb
    // becomes 164.
    if (rw - tw < 6)
        tw = W - 12;
    if (rw - tw > 30)
        tw = W - 36;
    int th = juce::jmax(15, (int) ((dialType == 2 ? 0.7 : 0.4) * tw));
    // The minimum height of 15 yields on a short rail, where the thumb is made 2 pixels lower than
    // the rail.
    if (th > rh)
        th = rh - 2;
    // The y given here is just a start; paint moves the thumb to the place of the value.
    thumbRect = {(rw - tw) / 2 + 3, rh - th, tw, th};
    labelRect = {0, H - L, W, L};
}

// The sideways counterpart for forms 3 and 10, where the thumb width follows the rail height. With
// W 150, H 60 and L 20 the rail is 144 by 37 and the thumb 25 wide for form 3; form 10 computes 14
// and takes 15.
void ZGUIControlDialComponent::zlayoutHorizontalSlider(int W, int H, int L)
{
    const int rw = W - 6, rh = H - L - 3;
    railRect = {3, 3, rw, rh};
    int tw = (int) ((dialType == 3 ? 0.7 : 0.4) * rh);
    const int th = H - L - 9;
    // Raises the width to at least 15 if that fits the rail; otherwise the thumb becomes 2 pixels
    // narrower than the rail.
    if (tw < 15 || juce::jmax(tw, 15) > rw)
        tw = juce::jmax(tw, 15) <= rw ? juce::jmax(tw, 15) : W - 8;
    thumbRect = {3, 6, tw, th};
    labelRect = {0, H - L, W, L};
}

// Puts an arrow at each side and the label between them, and returns the label height. With W 116,
// H 71 and steps, each arrow is 22 by 45, the label 66 wide, and three buttons of 36 by 20 fill
// the row below.
int ZGUIControlDialComponent::zlayoutUpDown(int W, int H, bool withSteps)
{
    const int bw = (int) (0.2 * (W - 6));
    const int bh = withSteps ? (int) (0.7 * (H - 6)) : H - 6;
    railRect = {3, 3, W - 6, bh};
    zplaceThumb(upThumb.get(), {3, 3, bw, bh});
    zplaceThumb(downThumb.get(), {W - 3 - bw, 3, bw, bh});
    labelRect = {bw + 3, 3, W - 6 - 2 * bw, bh};
    if (withSteps)
    {
        const int sw = (W - 6) / 3;
        for (int i = 0; i < 3; ++i)
            zplaceThumb(stepThumbs[i].get(), {i * sw + 3, bh + 3, sw, H - bh - 6});
    }
    return bh;
}

void ZGUIControlDialComponent::resized()
{
    // Must run first, because it computes the textHeight read a few lines below.
    ZGUIControlComponent::resized();
    // The recorded mark refers to the old layout; while it is empty the next value change repaints
    // the whole rail.
    shownMark = {};
    const int W = getWidth();
    const int H = getHeight();
    // The text line height serves the forms with a label below; forms 4, 5, 6 and 8 replace it
    // with the height of their control area.
    int L = textHeight;
    switch (dialType)
    {
    case 1:
    case 11:
    {
        railRect = {3, 3, W - 6, H - L - 3};
        // The knob stays square, using the smaller of the free width and height, and sits at the
        // left.
        const int s = juce::jmin(W - 6, H - L - 3);
        thumbRect = {3, 3, s, s};
        labelRect = {0, H - L, W, L};
        break;
    }
    case 2:
    case 9: zlayoutVerticalSlider(W, H, L); break;
    case 3:
    case 10: zlayoutHorizontalSlider(W, H, L); break;
    case 4:
        // The level mark is a strip 10 pixels wide at the right edge, and the label takes the
        // space to its left.
        railRect = thumbRect = {W - 13, 3, 10, H - 6};
        labelRect = {3, 3, W - 16, H - 6};
        L = H - 6;
        break;
    case 5: L = zlayoutUpDown(W, H, false); break;
    case 6: L = zlayoutUpDown(W, H, true); break;
    case 7:
        if (optionList != nullptr)
            optionList->setBounds(3, 3, juce::jmax(0, W - 6), juce::jmax(0, H - 6));
        break;
    case 8:
        railRect = thumbRect = {3, 3, W - 6, H - 6};
        labelRect = {3, 3, W - 6, H - 6};
        L = H - 6;
        break;
    default:
        break;
    }
    if (mainThumb != nullptr)
        zplaceThumb(mainThumb.get(), thumbRect);
    if (compactThumb != nullptr)
        zplaceThumb(compactThumb.get(), thumbRect);
    if (valueLabel != nullptr)
        valueLabel->setBounds(labelRect.getX(), labelRect.getY(), juce::jmax(0, labelRect.getWidth()),
                              juce::jmax(0, L));
}

int ZGUIControlDialComponent::zthumbPositionFor(int v) const
{
    const juce::int64 span = (juce::int64) maximum - minimum;
    // With an empty range the thumb rests at the low end: the bottom of a vertical rail, the left
    // of a horizontal one.
    if (span <= 0)
        return dialType == 2 || dialType == 9 ? railRect.getHeight() - thumbRect.getHeight() + 3 : 3;
    if (dialType == 2 || dialType == 9)
    {
        const juce::int64 travel = railRect.getHeight() - thumbRect.getHeight();
        // Vertical rails have the maximum at the top, and the 3 added is the rail's inset. For 0
        // to 100, rail 127 and thumb 22, the value 75 gives 25 * 105 / 100 + 3, cut to 29.
        return (int) ((double) ((juce::int64) maximum - v) * (double) travel / (double) span + 3.0);
    }
    const juce::int64 travel = railRect.getWidth() - thumbRect.getWidth();
    return (int) ((double) ((juce::int64) v - minimum) * (double) travel / (double) span + 3.0);
}

void ZGUIControlDialComponent::zsetLabelText(int v)
{
    auto* dial = ZgetDialModel();
    if (valueLabel == nullptr || dial == nullptr)
        return;
    const double shown = attachment.ZgetDisplay();
    // An unchanged display value leaves the label alone, except that a stored sentinel always lets
    // the update through.
    if (shown == lastPaintedValue && lastPaintedValue != c_refreshSentinel)
        return;
    lastPaintedValue = shown;
    juce::String text;
    // The end labels replace the number at the limits. The maximum is tested first, so if both
    // limits are equal and both labels are set, the maximum label shows.
    if (v >= maximum && maxLabel.isNotEmpty())
        text = maxLabel;
    else if (v <= minimum && minLabel.isNotEmpty())
        text = minLabel;
    else
        text = attachment.ZgetText();
    valueLabel->setText(text, juce::dontSendNotification);
}

void ZGUIControlDialComponent::paint(juce::Graphics& g)
{
    // Set before the base paints, so that any use of it there sees the current body colour.
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
    auto* dial = ZgetDialModel();
    if (dial == nullptr)
        return;
    const int v = ZgetShownValue();
    const double f = ZgetFraction(v);
    switch (dialType)
    {
    case 1:
    case 11:
        if (mainThumb != nullptr)
        {
            // The knob takes the fraction counted from the maximum, so a value at a quarter of the
            // range gives 0.75. The change handler uses the same formula, since its mark is
            // compared with the one stored here.
            mainThumb->valueFraction = (float) (maximum > minimum ? 1.0 - f : 0.0);
            shownMark = mainThumb->ZgetIndicatorArea(mainThumb->valueFraction);
        }
        break;
    case 2:
    case 9:
    {
        g.setColour(railColour);
        // The groove is 3 pixels wide, starts half a thumb down and is as long as the thumb's
        // travel, so the thumb's centre runs along it.
        g.fillRoundedRectangle((float) (railRect.getX() + (railRect.getWidth() - 3) / 2),
                               (float) (railRect.getY() + thumbRect.getHeight() / 2), 3.0f,
                               (float) juce::jmax(0, railRect.getHeight() - thumbRect.getHeight()), 2.0f);
        const int y = zthumbPositionFor(v);
        // Records what is on screen; the change handler derives the strip to repaint from it.
        lastShownPosition = y;
        if (mainThumb != nullptr)
            mainThumb->ZsetThumbBounds(thumbRect.getX(), y, thumbRect.getWidth(), thumbRect.getHeight());
        break;
    }
    case 3:
    case 10:
    {
        g.setColour(railColour);
        // The groove again begins half a thumb in and spans just the travel, here from left to
        // right.
        g.fillRoundedRectangle((float) (railRect.getX() + thumbRect.getWidth() / 2),
                               (float) (railRect.getY() + (railRect.getHeight() - 3) / 2),
                               (float) juce::jmax(0, railRect.getWidth() - thumbRect.getWidth()), 3.0f, 2.0f);
        const int x = zthumbPositionFor(v);
        lastShownPosition = x;
        if (mainThumb != nullptr)
            mainThumb->ZsetThumbBounds(x, thumbRect.getY(), thumbRect.getWidth(), thumbRect.getHeight());
        break;
    }
    case 4:
        lastShownPosition = (int) ((1.0 - f) * (thumbRect.getHeight() - 2));
        if (mainThumb != nullptr)
        {
            // Unlike the knob, the level mark and the compact thumb take the fraction counted from
            // the minimum.
            mainThumb->valueFraction = (float) f;
            shownMark = mainThumb->ZgetLevelMarkArea(mainThumb->valueFraction);
        }
        break;
    case 8:
        lastShownPosition = (int) ((1.0 - f) * thumbRect.getHeight());
        if (compactThumb != nullptr)
            compactThumb->valueFraction = (float) f;
        break;
    case 12:
    {
        const bool bordered =
            borderColour != juce::Colours::transparentBlack && borderColour != juce::Colours::transparentWhite;
        // With a visible border the covers are inset by one pixel so that they do not paint over
        // it.
        const int b = bordered ? 1 : 0;
        const juce::Rectangle<float> area((float) b, (float) b, (float) (getWidth() - 2 * b),
                                          (float) (getHeight() - 2 * b));
        // The button stands for one fixed value, the range's action value; it is drawn with the
        // off cover while the control holds another.
        if (v != value)
        {
            g.setColour(ZGUIConstant::C_controlButtonOffCoverColour);
            g.fillRoundedRectangle(area, 5.0f);
        }
        if (radioPressed)
        {
            g.setColour(ZGUIConstant::C_controlButtonPressedCoverColour);
            g.fillRoundedRectangle(area, 5.0f);
        }
        g.setColour(textColour);
        g.setFont((float) juce::jmax(1, dial->fontSize));
        // Without a label of its own the button shows the text that belongs to its action value.
        const juce::String text = dial->radioLabel.isNotEmpty() ? dial->radioLabel : attachment.ZgetTextOfDevice(value);
        g.drawFittedText(text, area.toNearestInt(), juce::Justification::centred, 10);
        return;
    }
    case 7:
        // Selects again only after a data refresh or a changed value, and without notification, so
        // painting sends nothing to the model.
        if (optionList != nullptr && (lastShownPosition == C_noPosition || lastShownPosition != v))
        {
            lastShownPosition = v;
            const int id = (int) ZControlAttachment::ZgetOptionOf(zrange(), v) + 1;
            if (optionList->getSelectedId() != id)
                optionList->setSelectedId(id, juce::dontSendNotification);
        }
        return;
    default:
        break;
    }
    zsetLabelText(v);
}

void ZGUIControlDialComponent::zthumbPressed(ZorvanThumbType type)
{
    const juce::int64 low = minimum;
    const juce::int64 high = maximum;
    const juce::int64 span = high - low;
    const juce::int64 c = attachment.ZgetRaw(minimum);
    const juce::int64 rw = railRect.getWidth();
    const juce::int64 rh = railRect.getHeight();
    // Turns a distance in values into pixels; the second argument is the rail length and is
    // multiplied, not divided by. A distance of 25 in a span of 100 on 120 pixels gives 30, and an
    // empty span or rail gives 0.
    auto ratio = [span](juce::int64 num, juce::int64 den) -> juce::int64
    { return span > 0 && den > 0 ? (juce::int64)((double) num * (double) den / (double) span) : 0; };
    // Every thumb gesture, press to release, is one gesture of the attachment.
    attachment.ZbeginGesture();
    switch (type)
    {
    case Z_THUMB_VERTICAL_CAP:
    case Z_THUMB_HORIZONTAL_CAP:
    case Z_THUMB_SIMPLE_VERTICAL_CAP:
    case Z_THUMB_SIMPLE_HORIZONTAL_CAP:
        dragging = true;
        // Caps are dragged from where they stand on screen; the layout rectangle serves if there
        // is no thumb.
        dragOrigin = mainThumb != nullptr ? mainThumb->getPosition() : thumbRect.getPosition();
        break;
    case Z_THUMB_KNOB:
    case Z_THUMB_SIMPLE_KNOB:
        dragging = true;
        // The knob does not move, so its drag starts from an imagined point on a vertical rail.
        // For 0 to 100 at 75 with a rail of 120 this is y 33; dragging up by 12 then makes
        // zdraggedValue return 85. Offset and length must match there, or the value would jump on
        // the first movement.
        dragOrigin = {0, (int) (ratio(high - c, rh) + 3)};
        break;
    case Z_THUMB_LEVEL_MARK:
        dragging = true;
        dragOrigin = {0, (int) ratio(high - c, rh - 2)};
        break;
    case Z_THUMB_COMPACT:
        dragging = true;
        // The compact form is dragged sideways, so its start is measured from the minimum along x.
        dragOrigin = {(int) ratio(c - low, rw), 0};
        break;
    case Z_THUMB_UP_ARROW:
        // Arrows act at once on the press, moving by the multiplier last chosen: 1, 5 or 10.
        attachment.ZstepBy(zrange(), stepMultiplier);
        break;
    case Z_THUMB_DOWN_ARROW:
        attachment.ZstepBy(zrange(), -stepMultiplier);
        break;
    case Z_THUMB_STEP_1X:
    case Z_THUMB_STEP_5X:
    case Z_THUMB_STEP_10X:
        stepMultiplier = type == Z_THUMB_STEP_1X ? 1 : type == Z_THUMB_STEP_5X ? 5 : 10;
        // The three buttons act as one choice: the pressed one is marked and the other two are
        // cleared.
        if (stepThumbs[0] != nullptr && stepThumbs[1] != nullptr && stepThumbs[2] != nullptr)
            for (int i = 0; i < 3; ++i)
            {
                stepThumbs[i]->selected = (Z_THUMB_STEP_1X + i) == type;
                stepThumbs[i]->repaint();
            }
        break;
    default:
        break;
    }
}

// Gives the value for a drag. The offsets are measured from the press, since dragOrigin stays
// fixed during the gesture. False means that the type takes no drags, and v is then left as it
// was.
bool ZGUIControlDialComponent::zdraggedValue(ZorvanThumbType type, double dx, double dy, juce::int64& v) const
{
    const juce::int64 low = minimum;
    const juce::int64 high = maximum;
    const juce::int64 rw = railRect.getWidth();
    const juce::int64 rh = railRect.getHeight();
    const auto x = (double) dragOrigin.x + dx;
    const auto y = (double) dragOrigin.y + dy;
    switch (type)
    {
    case Z_THUMB_VERTICAL_CAP:
    // The 3 subtracted undoes the rail inset contained in the thumb position, so position 0 is the
    // top of the rail and means the maximum.
    case Z_THUMB_SIMPLE_VERTICAL_CAP: v = zvalueAlong(low, high, y - 3, rh - thumbRect.getHeight(), true); return true;
    case Z_THUMB_HORIZONTAL_CAP:
    case Z_THUMB_SIMPLE_HORIZONTAL_CAP:
        v = zvalueAlong(low, high, x - 3, rw - thumbRect.getWidth(), false);
        return true;
    case Z_THUMB_KNOB:
    case Z_THUMB_SIMPLE_KNOB: v = zvalueAlong(low, high, y - 3, rh, true); return true;
    case Z_THUMB_LEVEL_MARK: v = zvalueAlong(low, high, y, rh - 2, true); return true;
    case Z_THUMB_COMPACT: v = zvalueAlong(low, high, x, rw, false); return true;
    default: return false;
    }
}

void ZGUIControlDialComponent::ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy,
                                                   int modifier)
{
    auto* dial = ZgetDialModel();
    if (dial == nullptr)
        return;
    // Other types, such as those of the covers, are handled by the base class.
    if (!ZControlSliderThumb::ZisSliderThumbType(type))
    {
        ZGUIControlComponent::ZperformThumbAction(type, action, dx, dy, modifier);
        return;
    }
    if (action == Z_THUMB_START)
        zthumbPressed(type);
    else if (action == Z_THUMB_DRAG)
    {
        juce::int64 v = 0;
        if (!zdraggedValue(type, dx, dy, v))
            return; // arrows and step buttons take no drags
        zsendValue(v);
    }
    else if (action == Z_THUMB_END)
    {
        dragging = false;
        // Closes the gesture opened by zthumbPressed, also for arrows and step buttons, which open
        // one on the press too.
        attachment.ZendGesture();
        ZnotifyMoveResizeEnd();
    }
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIControlDialComponent->ZperformThumbAction : Invalid Thumb action:" +
                                      juce::String((int) action));
    // Brings label and thumb up to date at once after a press, drag or release.
    ZcontrolComponentValueChangedHandler(this);
}

void ZGUIControlDialComponent::ZcontrolComponentValueChangedHandler(ZBaseObject*)
{
    auto* dial = ZgetDialModel();
    if (dial == nullptr)
        return;
    // The on and pressed states cover the whole button, so a partial repaint would not do.
    if (dialType == 12)
    {
        repaint();
        return;
    }
    const int v = ZgetShownValue();
    if (dialType == 7)
    {
        // The list box redraws itself when its selection changes, so this form needs no repaint
        // and can stop if the value is the one shown.
        if (lastShownPosition != C_noPosition && lastShownPosition == v)
            return;
        lastShownPosition = v;
        if (optionList != nullptr)
        {
            const int id = (int) ZControlAttachment::ZgetOptionOf(zrange(), v) + 1;
            if (optionList->getSelectedId() != id)
                optionList->setSelectedId(id, juce::dontSendNotification);
        }
        return;
    }
    zsetLabelText(v);
    const auto clipStrip = [this](juce::Rectangle<int> r)
    {
        r = r.getIntersection(getLocalBounds());
        if (!r.isEmpty())
            repaint(r);
    };
    // A knob or level mark repaints its thumb only when it moves to other pixels.
    const auto moveMark = [&](juce::Rectangle<int> next)
    {
        // An empty mark means that nothing valid is recorded, so the whole rail is repainted.
        // Otherwise an equal area means the change is too small to see, and nothing is repainted.
        if (shownMark.isEmpty())
            clipStrip(railRect);
        else if (next != shownMark)
            clipStrip(mainThumb->getBounds().getUnion(thumbRect));
    };
    switch (dialType)
    {
    case 1:
    case 11:
        if (mainThumb != nullptr)
        {
            const auto fraction = (float) (maximum > minimum ? 1.0 - ZgetFraction(v) : 0.0);
            moveMark(mainThumb->ZgetIndicatorArea(fraction));
        }
        break;
    case 2:
    case 9:
    case 3:
    case 10:
    {
        const int now = zthumbPositionFor(v);
        // On a wide range many values share a pixel, and a change within one costs no repaint.
        if (now == lastShownPosition)
            return;
        // Without a recorded position the strip covers just the new place. Otherwise it spans
        // both: a thumb 22 high moving from y 29 to 50 repaints 43 pixels from y 29.
        const int old = lastShownPosition == C_noPosition ? now : lastShownPosition;
        if (dialType == 2 || dialType == 9)
            clipStrip({thumbRect.getX(), juce::jmin(old, now), thumbRect.getWidth(),
                       thumbRect.getHeight() + std::abs(now - old)});
        else
            clipStrip({juce::jmin(old, now), thumbRect.getY(), thumbRect.getWidth() + std::abs(now - old),
                       thumbRect.getHeight()});
        break;
    }
    case 4:
        if (mainThumb != nullptr)
            moveMark(mainThumb->ZgetLevelMarkArea((float) ZgetFraction(v)));
        break;
    case 8:
    {
        // The compact thumb shows the value only as the bar drawn while it is held.
        const int now = (int) ((1.0 - ZgetFraction(v)) * thumbRect.getHeight());
        if (now != lastShownPosition && compactThumb != nullptr && compactThumb->pressed)
            clipStrip(railRect);
        break;
    }
    default:
        break;
    }
}

void ZGUIControlDialComponent::ZobtainDataFromModel()
{
    auto* dial = ZgetDialModel();
    bool regenerate = false;
    if (dial != nullptr)
    {
        // Compared before dialType is overwritten, since this difference is what triggers the
        // rebuild.
        if (dial->dialType != dialType)
            regenerate = true;
        dialType = dial->dialType;
        if (dial->maxLabel != maxLabel)
            maxLabel = dial->maxLabel;
        if (dial->minLabel != minLabel)
            minLabel = dial->minLabel;
        if (dial->optionLabel != optionLabel)
        {
            optionLabel = dial->optionLabel;
            // The option texts are split once here and kept for zfillOptionList. The flag then
            // forces a rebuild, which fills the list from the new texts.
            optionItems.clear();
            if (optionLabel.isNotEmpty())
                optionItems.addTokens(optionLabel, ZControlBaseComponent::C_optionStringTokens,
                                      ZControlBaseComponent::C_optionStringQuotes);
            regenerate = true;
        }
        if (dial->noTextInput != noTextInput)
        {
            noTextInput = dial->noTextInput;
            if (valueLabel != nullptr)
                valueLabel->setEditable(false, !noTextInput && !inert, false);
        }
        zreadColours();
    }
    // Updates the range and inert. The rebuild below depends on them, so it must not move above
    // this call.
    ZGUIControlComponent::ZobtainDataFromModel();
    if (valueLabel != nullptr)
        valueLabel->setColour(juce::Label::textColourId, textColour);
    // Also rebuilds when a form that needs children has none. Form 12 is left out because it never
    // has any and would be rebuilt on every read.
    if (dial != nullptr && (regenerate || (valueLabel == nullptr && optionList == nullptr && zthumbs().isEmpty() &&
                                           dialType >= 1 && dialType <= 11)))
    {
        zregenerateControlThumb();
        // Called directly because the widget's own size has not changed, so JUCE would not call
        // it, and the new children still need bounds.
        resized();
    }
    else if (valueLabel != nullptr && dial != nullptr)
        valueLabel->setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, (float) dial->fontSize)));
    // These three resets drop all records of what is on screen, so label, marks and thumb are
    // brought up to date in full.
    lastShownPosition = C_noPosition;
    shownMark = {};
    lastPaintedValue = c_refreshSentinel;
    if (optionList != nullptr)
    {
        optionList->setEnabled(!inert);
        optionList->setMouseCursor(inert ? ZsliderStopCursor() : juce::MouseCursor::PointingHandCursor);
        optionList->setColour(juce::ComboBox::backgroundColourId, bodyColour);
        optionList->setColour(juce::ComboBox::textColourId, textColour);
        if (dial != nullptr)
            optionList->ZsetFontHeight((float) dial->fontSize);
    }
    if (mainThumb != nullptr && (dialType == 9 || dialType == 10 || dialType == 11))
    {
        mainThumb->fillColour = knobColour;
        mainThumb->outlineColour = railColour;
        mainThumb->repaint();
    }
    if (valueLabel != nullptr)
        valueLabel->setEditable(false, !noTextInput && !inert, false);
    for (auto* t : zthumbs())
        t->ZsetNonControllable(inert);
    repaint();
}

void ZGUIControlDialComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    if (inert)
        return;
    // Set for any form, but paint shows it just for form 12.
    radioPressed = true;
    repaint();
}

void ZGUIControlDialComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    if (inert)
        return;
    radioPressed = false;
    // The radio form sends its action value on release and not on the press.
    if (dialType == 12)
        zsendValue(value);
    repaint();
}

void ZGUIControlDialComponent::ZclickableLabelMouseDown(const juce::MouseEvent& e)
{
    // The label receives the mouse in place of the widget, so clicks with Ctrl or Command are
    // passed on in widget coordinates. Plain clicks stay with the label, where a double click can
    // open the editor.
    if (!inert && (e.mods.isCommandDown() || e.mods.isCtrlDown()))
        ZperformControlThumbAction(Z_CONTROL_THUMB_MOUSE_DOWN, e.getEventRelativeTo(this));
}

void ZGUIControlDialComponent::ZclickableLabelMouseUp(const juce::MouseEvent& e)
{
    if (!inert && (e.mods.isCommandDown() || e.mods.isCtrlDown()))
        ZperformControlThumbAction(Z_CONTROL_THUMB_MOUSE_UP, e.getEventRelativeTo(this));
}

void ZGUIControlDialComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    auto* dial = ZgetDialModel();
    // The editor takes the dial's font size; 0, a negative size or no model falls back to 0.1, the
    // lower limit used for the label.
    const float size = dial != nullptr && dial->fontSize > 0 ? (float) dial->fontSize : 0.1f;
    editor.setFont(juce::Font(size));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, textColour);
    editor.setColour(juce::TextEditor::highlightColourId, textColour);
}

void ZGUIControlDialComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
    // Makes the next refresh write the label again, even if the value did not change during
    // editing.
    lastPaintedValue = c_refreshSentinel;
}

void ZGUIControlDialComponent::labelTextChanged(juce::Label* label)
{
    auto* dial = ZgetDialModel();
    if (dial == nullptr || label == nullptr)
        return;
    // Accepted text changes the value, and the sentinel makes the label show it in the
    // attachment's own format, even if the number is the same as before.
    if (attachment.ZsetTypedValue(zrange(), label->getText()))
    {
        lastPaintedValue = c_refreshSentinel;
        ZcontrolComponentValueChangedHandler(this);
        return;
    }
    // Rejected text is replaced by the current value; without notification, so this method is not
    // entered again.
    label->setText(attachment.ZgetText(), juce::dontSendNotification);
}

void ZGUIControlDialComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box == nullptr)
        return;
    const int id = box->getSelectedId();
    // The notice at the top of a shortened list is no option, so choosing it sends nothing.
    if (id == C_tooManyItemsID)
        return;
    // Reverses the numbering of zfillOptionList: ID 4 stands for option 3, which the range turns
    // into a value.
    zsendValue(ZControlAttachment::ZgetValueOfOption(zrange(), (juce::int64) id - 1));
    repaint();
}

bool ZGUIControlDialComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    // Loading and updating use the same sheet, so a property listed here is found again when it is
    // edited.
    return ZloadViewSheet<ZGUIControlComponent>(*this, list, editing, dragAndDrop, zdetailConfigSheet());
}

bool ZGUIControlDialComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& v)
{
    return ZupdateViewSheet<ZGUIControlComponent>(*this, id, v, zdetailConfigSheet());
}

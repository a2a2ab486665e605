/*
 * Draws a response graph on a logarithmic frequency axis, with filter curves per graph type, a
 * combined magnitude and phase curve, and round handles that edit the bands. Model values are read
 * into curve arrays with one entry per plot pixel, combined, then painted; a handle drag takes the
 * way back, from pixels to a display value to a raw value sent to the model. Bindings must be read
 * and the arrays sized before plotting, and handles must exist before they are placed. The plot
 * size, the gain range top to bottom and the zero line are shared by painting, handle placement
 * and dragging, so their formulas must change together.
 */
#include "gui/controls/ZGUIControlGraphComponent.h"

#include "core/ZLogger.h"
#include "definitions/ZParameterDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/controls/ZSliderThumbTypes.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "texts/ZLabelText.h"

#include <cmath>
#include <limits>

// Box item i + 1 stands for entry i of both the text and the value table, so each pair must keep
// the same order. The values must also stay descending, because zfillRangeBox takes the last one
// that is not below the current value.
const char* const ZGUIControlGraphComponent::C_maxGainString[9] = {"+80dB", "+70dB", "+60dB", "+50dB", "+40dB",
                                                                    "+30dB", "+20dB", "+10dB", "  0dB"};
const double ZGUIControlGraphComponent::C_maxGainValues[9] = {80, 70, 60, 50, 40, 30, 20, 10, 0};
const char* const ZGUIControlGraphComponent::C_minGainString[8] = {"-10dB", "-20dB", "-30dB", "-40dB",
                                                                    "-50dB", "-60dB", "-70dB", "-80dB"};
const double ZGUIControlGraphComponent::C_minGainValues[8] = {-10, -20, -30, -40, -50, -60, -70, -80};
// The left edge of the plot is 20 Hz; ZapplyThumbDrag adds this logarithm back when it turns a
// pixel into a frequency.
const double ZGUIControlGraphComponent::C_freqLowLog10 = std::log10(20.0);
// Indexed by graph type, giving the handle kind. Kind 0 moves gain only, 1 frequency only, 2 both,
// 3 both plus bandwidth on the ring, 4 frequency plus angle on the ring, 5 frequency plus
// bandwidth on the ring.
const int ZGUIControlGraphComponent::C_graphThumbType[C_numTypes] = {3, 3, 3, 4, 5, 1, 1, 0, 1, 1};

namespace
{
// As a changed type this means that everything may have changed; as a selection it matches no
// handle and so clears the selection.
constexpr int C_graphNoType = 10;
// Slot numbers name a band's parameter in calls to the model, and must agree with the literal
// slots read in zplotIndividualGraph.
constexpr int C_graphSlotGain = 0;
constexpr int C_graphSlotFrequency = 1;
constexpr int C_graphSlotBandwidth = 2;
constexpr int C_graphSlotAngle = 4;

const juce::Colour C_graphPink{0xffffc0cb};
const juce::Colour C_graphYellow{0xffffff00};
const juce::Colour C_graphLightGrey{0xffd3d3d3};
const juce::Colour C_graphLime{0xb200ff00};
const juce::Colour C_graphDarkGreen{0xff006400};

// Kinds for which this is false have no gain to show, so zdrawControlThumb puts their handles on
// the zero line.
bool zgraphMovesGain(int kind)
{
    return kind == 0 || kind == 2 || kind == 3;
}

bool zgraphModifier(const juce::MouseEvent& e)
{
    return e.mods.isCommandDown() || e.mods.isCtrlDown();
}

// mouseDown yields the factors 1, 8, 16 and so on, so a single click gets the first colour, a
// double click the second, and three or more clicks the third.
juce::Colour zgraphPressedColour(int fineFactor)
{
    return fineFactor <= 1  ? ZGUIConstant::C_controlButtonPressedCoverColour
           : fineFactor < 9 ? ZGUIConstant::C_controlButtonPressedCoverColour2x
                            : ZGUIConstant::C_controlButtonPressedCoverColour4x;
}
// Fills a range box and selects the last item whose value is at or above the current one (the
// fallback item when none is), telling the listener later.
void zfillRangeBox(juce::ComboBox& box, const char* const* texts, const double* values, int count, double current,
                   int fallbackItem)
{
    // Example: with a current top of 45, the values 80, 70, 60 and 50 are all at or above it, so
    // item 4, +50dB, is selected. A value above the first entry matches nothing and gets the
    // fallback.
    box.clear(juce::dontSendNotification);
    int item = 0;
    for (int i = 0; i < count; ++i)
    {
        box.addItem(texts[i], i + 1);
        if (values[i] >= current)
            item = i + 1;
    }
    box.setSelectedId(item == 0 ? fallbackItem : item, juce::sendNotificationAsync);
}
} // namespace

// ---- the handle ----

ZControlGraphThumb::ZControlGraphThumb(int type, int bandIndex, ZGUIControlGraphComponent* thumbOwner, bool isLocked)
    : kind(juce::isPositiveAndBelow(type, ZGUIControlGraphComponent::C_numTypes)
               ? ZGUIControlGraphComponent::C_graphThumbType[type]
               : -1),
      graphType(type), band(bandIndex), owner(thumbOwner), locked(isLocked)
{
    // High-pass and low-pass handles show letters; the others show their band number counted from
    // 1.
    label = type == ZORVAN_GRAPH_HIGH_PASS ? "HP" : type == ZORVAN_GRAPH_LOW_PASS ? "LP" : juce::String(bandIndex + 1);
    setInterceptsMouseClicks(true, false);
    // The painted handle is kept as an image, so a change of state shows only after repaint().
    setBufferedToImage(true);
    // A type outside the table gave kind -1, which has no cursor and no drag action, so the setup
    // ends here.
    if (!juce::isPositiveAndBelow(kind, 6))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphThumb->ZControlGraphThumb: Invalid thumb type!");
        return;
    }
    ZsetLocked(locked);
}

void ZControlGraphThumb::ZsetLocked(bool isLocked)
{
    locked = isLocked;
    // The cursor shows the directions in which the handle's body can move: vertical for gain,
    // horizontal for frequency, all four for both.
    if (locked)
        setMouseCursor(ZsliderStopCursor());
    else if (kind == 0)
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    else if (kind == 1 || kind == 4 || kind == 5)
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    else
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
}

ZControlGraphThumb::~ZControlGraphThumb() = default;

// The centre is stored even when the bounds stay the same, since presses start their drag from it.
// With width 200 and a centre at x 230, the component spans 130 to 330.
void ZControlGraphThumb::ZplaceAround(juce::Point<int> c)
{
    centre = c;
    const juce::Rectangle<int> r(c.x - width / 2, c.y - height / 2, width, height);
    if (getBounds() == r)
        return;
    setRectangle(juce::Parallelogram<float>(r.toFloat().withZeroOrigin()));
    setBounds(r);
}

void ZControlGraphThumb::ZsetRingValue(double fraction)
{
    if (fraction == ringValue)
        return;
    ringValue = fraction;
    // The fraction 0 to 1 becomes 30 to 85 pixels from the centre; 0.5 gives 57 after truncation.
    // At 30 a side knob of radius 10 just touches the body of radius 20, and at 85 it still fits
    // in the 200-pixel width of a selected ring handle. ZapplyThumbDrag inverts this formula.
    ringOffset = (int) (fraction * 55.0 + 30.0);
    repaint();
}

// Only the visible discs take the mouse. A selected ring handle is a wide component, and without
// this test its empty parts would catch presses meant for the handles or the plot below it.
bool ZControlGraphThumb::hitTest(int x, int y)
{
    const auto c = getLocalBounds().getCentre();
    const auto d = [&](int px, int py) { return std::hypot((double) (x - px), (double) (y - py)); };
    if (!selected)
        return d(c.x, c.y) < height / 2.0;
    if (d(c.x, c.y) < 20.0)
        return true;
    return ZhasRing() && (d(c.x + ringOffset, c.y) < 20.0 || d(c.x - ringOffset, c.y) < 20.0);
}

void ZControlGraphThumb::paint(juce::Graphics& g)
{
    const auto c = getLocalBounds().getCentre();
    const float cx = (float) c.x, cy = (float) c.y;
    if (!selected)
    {
        g.setColour(juce::Colours::white.withAlpha((juce::uint8) 0x33));
        g.fillEllipse(cx - 20, cy - 20, 40, 40);
        g.setColour(C_graphLightGrey);
        g.fillEllipse(cx - 8, cy - 8, 16, 16);
    }
    else
    {
        // Only the part being dragged takes the pressed colour: the body here, or both side knobs
        // when ringDrag is set.
        g.setColour(pressed && !ringDrag ? zgraphPressedColour(fineFactor) : C_graphLime);
        g.fillEllipse(cx - 20, cy - 20, 40, 40);
        const float r = (float) ringOffset;
        if (ZhasRing())
        {
            g.setColour(ringDrag ? zgraphPressedColour(fineFactor) : C_graphLime);
            g.fillEllipse(cx + r - 10, cy - 10, 20, 20);
            g.fillEllipse(cx - r - 10, cy - 10, 20, 20);
            g.setColour(juce::Colours::white.withAlpha((juce::uint8) (pressed ? 0x80 : 0xb2)));
            // The connecting bars run from the edge of each side knob to the edge of the body, so
            // they are r - 30 long and vanish when the knobs touch the body.
            if (r - 30 > 0)
            {
                g.fillRect(cx - r + 10, cy, r - 30, 1.0f);
                g.fillRect(cx + 20, cy, r - 30, 1.0f);
            }
        }
        g.setColour(C_graphDarkGreen);
        // The arrow marks follow the kind: up and down for gain, left and right for frequency, and
        // both pairs for kinds 2 and 3.
        if (zgraphMovesGain(kind))
        {
            g.drawLine(cx - 4, cy - 10, cx, cy - 14, 1.0f);
            g.drawLine(cx + 4, cy - 10, cx, cy - 14, 1.0f);
            g.drawLine(cx - 4, cy + 10, cx, cy + 14, 1.0f);
            g.drawLine(cx + 4, cy + 10, cx, cy + 14, 1.0f);
        }
        if (kind >= 1)
        {
            g.drawLine(cx - 14, cy, cx - 10, cy - 4, 1.0f);
            g.drawLine(cx - 14, cy, cx - 10, cy + 4, 1.0f);
            g.drawLine(cx + 14, cy, cx + 10, cy - 4, 1.0f);
            g.drawLine(cx + 14, cy, cx + 10, cy + 4, 1.0f);
        }
        if (ZhasRing())
        {
            g.setColour(C_graphLightGrey);
            g.setFont(ZLookAndFeel::C_fontSizeTinny);
            const juce::String text = kind == 4 ? "Angle" : "Bandwidth";
            g.drawText(text, (int) (cx - 20 - r), (int) cy + 10, 40, 10, juce::Justification::centred, false);
            g.drawText(text, (int) (cx - 20 + r), (int) cy + 10, 40, 10, juce::Justification::centred, false);
        }
    }
    g.setColour(juce::Colours::red);
    g.setFont(ZLookAndFeel::C_fontSizeLarge);
    g.drawText(label, (int) cx - 15, (int) cy - 10, 30, 20, juce::Justification::centred, false);
}

// With Ctrl or Command held, the gesture acts on the whole control instead of the band, so it is
// passed on in the owner's coordinates. It uses owner without a check; the mouse handlers test it
// first.
bool ZControlGraphThumb::zforwardWithModifier(const juce::MouseEvent& e, ZorvanControlSelectThumbAction action)
{
    if (!zgraphModifier(e))
        return false;
    owner->ZperformControlThumbAction(action, e.getEventRelativeTo(owner));
    return true;
}

void ZControlGraphThumb::mouseDown(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    if (zforwardWithModifier(e, Z_CONTROL_THUMB_MOUSE_DOWN))
        return;
    // A locked handle still forwards modified presses above, but starts no band edit.
    if (locked)
        return;
    const int clicks = e.getNumberOfClicks();
    // Repeated clicks make the drag finer: one click gives 1, two give 8, three give 16. With
    // factor 8, a drag of 80 pixels counts as 10.
    fineFactor = clicks < 2 ? 1 : 8 * (clicks - 1);
    if (e.mods.isLeftButtonDown())
    {
        drag.Zpress();
        // The centre is taken before the selection below can widen the component, so that it
        // matches the coordinates of this event.
        const auto c = getLocalBounds().getCentre().toFloat();
        const auto p = e.position;
        if (!ZhasRing() || p.getDistanceFrom(c) < 20.0f)
        {
            if (owner->ZgetGraphModel() != nullptr)
            {
                owner->zselectControlThumb(graphType, band);
                // Drags are measured from the handle's position at the press, not from its latest
                // one, because it moves while it is being dragged.
                owner->dragOrigin = centre.toDouble();
            }
        }
        else if (p.getDistanceFrom(c + juce::Point<float>((float) ringOffset, 0)) < 20.0f)
        {
            ringDrag = true;
            ringRight = true;
            // The knob offset at the press is the base to which the whole drag distance is added.
            ringStart = ringOffset;
        }
        else if (p.getDistanceFrom(c - juce::Point<float>((float) ringOffset, 0)) < 20.0f)
        {
            ringDrag = true;
            ringRight = false;
            ringStart = ringOffset;
        }
        pressed = true;
        toFront(false);
    }
    repaint();
}

void ZControlGraphThumb::mouseDrag(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    if (zforwardWithModifier(e, Z_CONTROL_THUMB_DRAG))
        return;
    if (!e.mods.isLeftButtonDown() || !pressed)
        return;
    drag.Zdrag(e);
}

// Takes the movement that the drag helper hands back, with x and y as distances from the press. A
// call that comes after the release finds pressed false and changes nothing.
void ZControlGraphThumb::ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int, int)
{
    if (type != Z_MOUSE_EVENT_THUMB || owner == nullptr || !pressed)
        return;
    drag.Zhandled(x, y);
    owner->ZapplyThumbDrag(*this, x, y);
}

void ZControlGraphThumb::mouseUp(const juce::MouseEvent& e)
{
    if (owner == nullptr)
        return;
    if (zforwardWithModifier(e, Z_CONTROL_THUMB_MOUSE_UP))
    {
        fineFactor = 1;
        return;
    }
    if (!pressed)
        return;
    // Zrelease is called while pressed and dragOrigin still stand. A movement delivered during
    // that call needs both: the handler ignores it once pressed is false, and the new value is
    // computed from the origin.
    drag.Zrelease(e);
    owner->dragOrigin = {};
    pressed = false;
    ringDrag = false;
    fineFactor = 1;
    repaint();
}

// ---- the widget ----

ZGUIControlGraphComponent::ZGUIControlGraphComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    if (auto* graph = ZgetGraphModel())
        graph->ZaddGraphListener(this);
    // With the margins of 150 and 50 taken off in resized(), this minimum leaves a plot of 50 by
    // 100 pixels.
    minimumWidth = baseMinimumWidth = 200;
    minimumHeight = baseMinimumHeight = 150;
}

// The listener goes first, so that no model change reaches a half-destroyed widget. Each handle is
// taken out of the child list before it is deleted, and none outlives the owner it points to.
ZGUIControlGraphComponent::~ZGUIControlGraphComponent()
{
    if (auto* graph = ZgetGraphModel())
        graph->ZremoveGraphListener(this);
    zfreeAllDataBuffer();
    for (auto& row : thumbs)
        for (auto& thumb : row)
            if (thumb != nullptr)
            {
                removeChildComponent(thumb.get());
                thumb.reset();
            }
}

// Null when there is no model or it is of another class, which is why the callers test the result.
ZControlGraphComponent* ZGUIControlGraphComponent::ZgetGraphModel() const
{
    return dynamic_cast<ZControlGraphComponent*>(ZgetDataModel());
}

// Returns null for a type or band out of range as well as for a handle that does not exist, so
// callers need only one test.
ZControlGraphThumb* ZGUIControlGraphComponent::ZgetThumb(int type, int band) const
{
    if (!juce::isPositiveAndBelow(type, C_numTypes) || !juce::isPositiveAndBelow(band, C_maxBands))
        return nullptr;
    return thumbs[(size_t) type][(size_t) band].get();
}

// Swapping with an empty vector gives the memory back, which clear() would not. The arrays then
// have size 0, and the size tests before plotting and painting skip them until zensureCurveArrays
// runs.
void ZGUIControlGraphComponent::zfreeAllDataBuffer()
{
    for (int t = 0; t < C_numTypes; ++t)
    {
        std::vector<double>().swap(magnitudes[(size_t) t]);
        std::vector<double>().swap(phases[(size_t) t]);
    }
    std::vector<double>().swap(finalMagnitude);
    std::vector<double>().swap(finalPhase);
}

void ZGUIControlGraphComponent::ZobjectInitialize()
{
    // A plot size of 0 makes the next resized() at a usual size see a change, and so build the
    // arrays and handles anew.
    plotWidth = plotHeight = 0;
    top = C_defaultTop;
    bottom = C_defaultBottom;
    showMagnitude = showPhase = true;
    bound.fill(false);
    zfreeAllDataBuffer();
    ZGUIControlComponent::ZobjectInitialize();
}

void ZGUIControlGraphComponent::zreadBindings()
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr)
        return;
    for (int t = 0; t < C_numTypes; ++t)
    {
        bound[(size_t) t] = graph->ZgetControlGraphID((size_t) t) != nullptr;
        // The count is limited before the cast, since a larger one would wrap in eight bits: 256
        // would become 0.
        bandCount[(size_t) t] = (juce::uint8) juce::jlimit(0, 255, graph->ZgetBandCount(t));
    }
}

// Keeps the rule the plotting relies on: a bound type has magnitude and phase arrays of exactly
// plotWidth entries, an unbound type has empty ones. Arrays of the right size keep their contents;
// resized ones start at zero and need plotting again.
void ZGUIControlGraphComponent::zensureCurveArrays()
{
    if (plotWidth < 1)
        return;
    const auto n = (size_t) plotWidth;
    for (int t = 0; t < C_numTypes; ++t)
    {
        auto& m = magnitudes[(size_t) t];
        auto& p = phases[(size_t) t];
        if (!bound[(size_t) t])
        {
            std::vector<double>().swap(m);
            std::vector<double>().swap(p);
        }
        else if (m.size() != n || p.size() != n)
        {
            m.assign(n, 0.0);
            p.assign(n, 0.0);
        }
    }
    if (finalMagnitude.size() != n || finalPhase.size() != n)
    {
        finalMagnitude.assign(n, 0.0);
        finalPhase.assign(n, 0.0);
    }
}

// Collects a type's band values from the model and has the curve computed into the caller's
// arrays, which must hold plotWidth entries each. Display values are used for gain, frequency,
// bandwidth and angle, raw values for switches and choices such as slope, bypass and filter type.
void ZGUIControlGraphComponent::zplotIndividualGraph(int type, int numBands, double* magnitude, double* phase)
{
    auto* graph = ZgetGraphModel();
    if (plotWidth < 1 || graph == nullptr || !juce::isPositiveAndBelow(type, C_numTypes))
        return;
    ZGraphCurveInput input;
    input.graphType = type;
    input.numBands = numBands;
    // The limit keeps the loop inside the fixed band array, whatever count the model reports.
    const int bands = juce::jmin(ZResponseCurves::ZbandCount(type, numBands), C_maxBands);
    // A crossover whose module has no filter-type parameter is a Butterworth filter.
    const auto* binding = graph->ZgetControlGraphID((size_t) type);
    const bool fixedButterworth = (type == ZORVAN_GRAPH_HIGH_PASS || type == ZORVAN_GRAPH_LOW_PASS) &&
                                  binding != nullptr && binding->paramID[ZControlGraphID::ZPARAM_TYPE] < 0;
    for (int i = 0; i < bands; ++i)
    {
        auto& v = input.bands[(size_t) i];
        v.gain = graph->ZgetGraphDisplayValueRounded(type, 0, i);
        v.frequency = graph->ZgetGraphDisplayValueRounded(type, 1, i);
        v.bandwidth = graph->ZgetGraphDisplayValueRounded(type, 2, i);
        v.angle = graph->ZgetGraphDisplayValueRounded(type, 4, i);
        v.slope = graph->ZgetGraphRawValue(type, 3, i);
        v.bypass = graph->ZgetGraphRawValue(type, 5, i);
        v.filterType = fixedButterworth ? 1 : graph->ZgetGraphRawValue(type, 6, i);
    }
    input.hpfEnable = graph->ZgetGraphRawValue(type, 7, 0);
    input.lpfEnable = graph->ZgetGraphRawValue(type, 8, 0);
    input.hpFrequency = graph->ZgetGraphDisplayValueRounded(type, 9, 0);
    input.lpFrequency = graph->ZgetGraphDisplayValueRounded(type, 10, 0);
    // Declared outside the branch because input keeps only a pointer into this block, which must
    // live until ZcomputeCurve has run.
    juce::MemoryBlock coefficients;
    if (type == ZORVAN_GRAPH_CUSTOM_FIR)
    {
        coefficients = graph->ZgetGraphBinaryValue(type, ZControlGraphComponent::C_binaryRole, 0);
        input.coefficientData = coefficients.getData();
        input.coefficientBytes = coefficients.getSize();
    }
    curves.ZcomputeCurve(input, plotWidth, magnitude, phase);
}

void ZGUIControlGraphComponent::zplotFinalGraph()
{
    const auto n = (size_t) juce::jmax(0, plotWidth);
    if (plotWidth < 1 || finalMagnitude.size() != n || finalPhase.size() != n)
        return;
    // Types that are unbound or whose arrays have another size keep null pointers here and hand
    // over no curve.
    std::array<ZCurveArrays, C_numTypes> parts{};
    for (int t = 0; t < C_numTypes; ++t)
        if (bound[(size_t) t] && magnitudes[(size_t) t].size() == n && phases[(size_t) t].size() == n)
            parts[(size_t) t] = {magnitudes[(size_t) t].data(), phases[(size_t) t].data()};
    ZResponseCurves::ZcombineCurves(parts, plotWidth, bottom, top, finalMagnitude.data(), finalPhase.data());
}

// The single curves come first, because the combined curve is built from their arrays.
void ZGUIControlGraphComponent::zplotAll()
{
    const auto n = (size_t) juce::jmax(0, plotWidth);
    for (int t = 0; t < C_numTypes; ++t)
        if (bound[(size_t) t] && n > 0 && magnitudes[(size_t) t].size() == n)
            zplotIndividualGraph(t, bandCount[(size_t) t], magnitudes[(size_t) t].data(), phases[(size_t) t].data());
    zplotFinalGraph();
}

void ZGUIControlGraphComponent::ZinstantiateGUIChildObject()
{
    ZGUIControlComponent::ZinstantiateGUIChildObject();
    // The boxes report their selection later, after the listeners below are attached, so
    // comboBoxChanged then takes over the listed values. The fallbacks are item 4, +50dB, and item
    // 3, -30dB.
    zfillRangeBox(topBox, C_maxGainString, C_maxGainValues, 9, top, 4);
    zfillRangeBox(bottomBox, C_minGainString, C_minGainValues, 8, bottom, 3);

    magnitudeToggle.setColour(juce::ToggleButton::textColourId, C_graphPink);
    magnitudeToggle.setButtonText(ZLabelText::ZgetLabelText(318));
    // Set without notification, since buttonClicked would otherwise write the state back to the
    // model.
    magnitudeToggle.setToggleState(showMagnitude, juce::dontSendNotification);
    phaseToggle.setColour(juce::ToggleButton::textColourId, C_graphYellow);
    phaseToggle.setButtonText(ZLabelText::ZgetLabelText(319));
    phaseToggle.setToggleState(showPhase, juce::dontSendNotification);

    topBox.addListener(this);
    bottomBox.addListener(this);
    magnitudeToggle.addListener(this);
    phaseToggle.addListener(this);
    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&magnitudeToggle, &topBox, &bottomBox, &phaseToggle})
        addAndMakeVisible(child);
    // The covers stay above the controls.
    for (auto type : {Z_CONTROL_THUMB_OFFLINE, Z_CONTROL_THUMB_EDITING, Z_CONTROL_THUMB_SELECTED})
        if (ZisCoverShown(type))
            ZgetCover(type)->toFront(false);

    if (ZgetGraphModel() != nullptr)
    {
        zreadBindings();
        zensureCurveArrays();
        zplotAll();
    }
}

void ZGUIControlGraphComponent::ZobtainDataFromModel()
{
    auto* graph = ZgetGraphModel();
    if (graph != nullptr)
    {
        zreadBindings();
        auto* module = graph->ZgetOfflineModule();
        auto* attributes = module != nullptr
                               ? dynamic_cast<ZDSPComponentEditingAttributes*>(module->editingAttributes.get())
                               : nullptr;
        // Flag 2 means shown and 1 hidden; with any other value the bound graph types decide. If
        // only type 3 is bound and both flags are 0, magnitude is hidden and phase is shown.
        int magnitudeFlag = 0, phaseFlag = 0;
        if (attributes != nullptr)
        {
            // A range that is empty or not a number would divide by zero: the default stays.
            if (std::isfinite(attributes->graphMax) && std::isfinite(attributes->graphMin) &&
                attributes->graphMax > attributes->graphMin)
            {
                top = attributes->graphMax;
                bottom = attributes->graphMin;
            }
            magnitudeFlag = attributes->graphShowMagnitude;
            phaseFlag = attributes->graphShowPhase;
        }
        const auto any = [this](std::initializer_list<int> types)
        {
            for (int t : types)
                if (bound[(size_t) t])
                    return true;
            return false;
        };
        showMagnitude = magnitudeFlag == 2   ? true
                        : magnitudeFlag == 1 ? false
                                             : any({0, 1, 2, 5, 6, 7, 8, 9});
        showPhase = phaseFlag == 2 ? true : phaseFlag == 1 ? false : any({3, 4, 5, 6});
        magnitudeToggle.setToggleState(showMagnitude, juce::dontSendNotification);
        phaseToggle.setToggleState(showPhase, juce::dontSendNotification);
        // The boxes show the range read, when it is one of theirs.
        for (int i = 0; i < 9; ++i)
            if (C_maxGainValues[i] == top && topBox.getNumItems() > 0)
                topBox.setSelectedId(i + 1, juce::dontSendNotification);
        for (int i = 0; i < 8; ++i)
            if (C_minGainValues[i] == bottom && bottomBox.getNumItems() > 0)
                bottomBox.setSelectedId(i + 1, juce::dontSendNotification);
    }
    ZGUIControlComponent::ZobtainDataFromModel();
    if (graph == nullptr)
        return;
    // The order matters: arrays are sized before plotting, the range read above is used in
    // combining the curves, and handles are created before they are placed.
    zensureCurveArrays();
    zplotAll();
    zregenerateGraphThumbs(inert);
    zdrawControlThumb();
    repaint();
}

void ZGUIControlGraphComponent::resized()
{
    ZGUIControlComponent::resized();
    const int w = getWidth(), h = getHeight();
    // The 150 pixels are a left margin of 30 and 120 on the right for the phase scale and the
    // controls; the 50 in height are 20 above and 30 below the plot. A widget of 750 by 450 has a
    // plot of 600 by 400.
    if (w != plotWidth + 150)
    {
        plotWidth = w - 150;
        if (w > 150)
        {
            zfreeAllDataBuffer();
            zensureCurveArrays();
            zregenerateGraphThumbs(inert);
        }
    }
    if (h != plotHeight + 50)
        plotHeight = h - 50;
    // The controls are placed from the right edge of the plot, in step with the two frames that
    // paint() draws at plotWidth + 65.
    const int x = plotWidth + 70;
    magnitudeToggle.setBounds(x, 30, 70, 20);
    topBox.setBounds(x, 70, 70, 20);
    bottomBox.setBounds(x, 110, 70, 20);
    phaseToggle.setBounds(x, 145, 70, 20);
    zdrawControlThumb();
    repaint();
}

// A left press on the widget itself, outside the handles, clears the selection.
void ZGUIControlGraphComponent::zcontrolMouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        zselectControlThumb(C_graphNoType, 0);
}

// A change of one type recomputes that curve and the combined one. The general type rereads the
// bindings first, as band counts and array needs may differ.
void ZGUIControlGraphComponent::ZcontrolGraphComponentValueChangedHandler(ZBaseObject*, ZorvanControlGraphType type)
{
    if (ZgetGraphModel() == nullptr)
        return;
    const auto n = (size_t) juce::jmax(0, plotWidth);
    if ((int) type == C_graphNoType)
    {
        zreadBindings();
        zensureCurveArrays();
        zplotAll();
    }
    else
    {
        const int t = (int) type;
        if (juce::isPositiveAndBelow(t, C_numTypes) && bound[(size_t) t] && n > 0 &&
            magnitudes[(size_t) t].size() == n)
            zplotIndividualGraph(t, bandCount[(size_t) t], magnitudes[(size_t) t].data(),
                                 phases[(size_t) t].data());
        zplotFinalGraph();
    }
    zdrawControlThumb();
    repaint();
}

// Both flags are written as 2 or 1, never 0. After any change of range or visibility, the choice
// by bound types in ZobtainDataFromModel therefore no longer applies to these attributes.
void ZGUIControlGraphComponent::zwriteEditingAttributes()
{
    if (auto* graph = ZgetGraphModel())
        graph->ZsetGraphEditingAttributes(top, bottom, showMagnitude ? 2 : 1, showPhase ? 2 : 1);
}

void ZGUIControlGraphComponent::comboBoxChanged(juce::ComboBox* box)
{
    // Id 0 means that nothing is selected and leaves the range as it is; the other ids count from
    // 1, hence id - 1 below.
    const int id = box != nullptr ? box->getSelectedId() : 0;
    if (box == &topBox && id >= 1 && id <= 9)
        top = C_maxGainValues[id - 1];
    else if (box == &bottomBox && id >= 1 && id <= 8)
        bottom = C_minGainValues[id - 1];
    zdrawControlThumb();
    repaint();
    zwriteEditingAttributes();
}

void ZGUIControlGraphComponent::buttonClicked(juce::Button* button)
{
    if (button == &magnitudeToggle)
        showMagnitude = magnitudeToggle.getToggleState();
    else if (button == &phaseToggle)
        showPhase = phaseToggle.getToggleState();
    else
        return;
    zwriteEditingAttributes();
    zdrawControlThumb();
    repaint();
}

// ---- geometry ----

int ZGUIControlGraphComponent::ZxOfFrequency(double hz) const
{
    // log10(f / 20) keeps the decades exact: 20 kHz lands on the right edge.
    return (int) (std::log10(juce::jmax(hz, 20.0) / 20.0) * plotWidth / C_freqRangeLog10 + 30.0);
}

// Top lies at y 20 and bottom at plotHeight + 20. With a range of 50 to -30 and a height of 400, 0
// dB gives 400 * 50 / 80 + 20 = 270. The result is not limited to the plot; zdrawControlThumb does
// that for handles.
int ZGUIControlGraphComponent::ZyOfGain(double dB) const
{
    return (int) (plotHeight * (top - dB) / (top - bottom) + 20.0);
}

// The line is measured from the top of the plot without the margin of 20, which users add. For a
// range of 50 to -30 and a height of 400 it is 250, matching the 270 of ZyOfGain. Without
// magnitude it lies at mid-height.
void ZGUIControlGraphComponent::zupdateZeroLine()
{
    if (showMagnitude)
        zeroLine = (int) (plotHeight - (0.0 - bottom) * plotHeight / (top - bottom));
    else
        zeroLine = showPhase ? plotHeight - plotHeight / 2 : plotHeight / 2;
}

// Graphic equalizer bands have frequencies fixed by the band count; others are read from the
// model. A value that is not finite or lies below 20 becomes 20, so the handle stays on the axis.
double ZGUIControlGraphComponent::zbandFrequency(int type, int band) const
{
    if (type == ZORVAN_GRAPH_GEQ)
        return ZResponseCurves::ZgeqBandFrequency(bandCount[(size_t) type], band);
    auto* graph = ZgetGraphModel();
    const double f = graph != nullptr ? graph->ZgetGraphDisplayValueRounded(type, C_graphSlotFrequency, band) : 20.0;
    return std::isfinite(f) ? juce::jmax(f, 20.0) : 20.0;
}

// Inverts the scaling in ZapplyThumbDrag: bandwidth 0.01 to 4.00 or angle 0 to 179.9 becomes 0 to
// 1. A bandwidth of 2.005 gives 0.5.
double ZGUIControlGraphComponent::zringValueOf(const ZControlGraphThumb& thumb) const
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr)
        return 0.0;
    const double v =
        thumb.kind == 4
            ? graph->ZgetGraphDisplayValueRounded(thumb.graphType, C_graphSlotAngle, thumb.band) / 179.9
            : (graph->ZgetGraphDisplayValueRounded(thumb.graphType, C_graphSlotBandwidth, thumb.band) - 0.01) / 3.99;
    // The ring handles stay beside the handle's own bounds.
    return std::isfinite(v) ? juce::jlimit(0.0, 1.0, v) : 0.0;
}

// ---- handles ----

void ZGUIControlGraphComponent::zregenerateGraphThumbs(bool locked)
{
    // Makes the handles match the bindings: surplus ones are deleted, absent ones created, and the
    // rest kept, so that a selected handle stays selected. Types beyond ZORVAN_GRAPH_GEQ get none.
    // New handles get their place from zdrawControlThumb.
    for (int t = 0; t < C_numTypes; ++t)
    {
        const int keep = t <= ZORVAN_GRAPH_GEQ && bound[(size_t) t]
                             ? juce::jmin((int) bandCount[(size_t) t], (int) ZControlGraphID::C_maxNumOfBand[t],
                                          C_maxBands)
                             : 0;
        for (int b = 0; b < C_maxBands; ++b)
        {
            auto& thumb = thumbs[(size_t) t][(size_t) b];
            if (b >= keep)
            {
                if (thumb != nullptr)
                {
                    removeChildComponent(thumb.get());
                    thumb.reset();
                }
            }
            else if (thumb == nullptr)
            {
                thumb = std::make_unique<ZControlGraphThumb>(t, b, this, locked);
                thumb->setVisible(true);
                addAndMakeVisible(thumb.get());
            }
            else if (thumb->locked != locked)
                // A handle kept from before follows the widget's present lock too.
                thumb->ZsetLocked(locked);
        }
    }
    // Newly added children lie on top, so covers that are shown must be raised again.
    for (auto type : {Z_CONTROL_THUMB_OFFLINE, Z_CONTROL_THUMB_EDITING, Z_CONTROL_THUMB_SELECTED})
        if (ZisCoverShown(type))
            ZgetCover(type)->toFront(false);
}

void ZGUIControlGraphComponent::zdrawControlThumb()
{
    zupdateZeroLine();
    auto* graph = ZgetGraphModel();
    if (graph == nullptr)
        return;
    for (int t = 0; t < C_numTypes; ++t)
    {
        if (!bound[(size_t) t] || bandCount[(size_t) t] == 0)
            continue;
        for (int b = 0; b < C_maxBands; ++b)
        {
            auto* thumb = thumbs[(size_t) t][(size_t) b].get();
            if (thumb == nullptr)
                continue;
            int y = zgraphMovesGain(thumb->kind) ? ZyOfGain(graph->ZgetGraphDisplayValueRounded(t, C_graphSlotGain, b))
                                            : zeroLine + 20;
            int x = ZxOfFrequency(zbandFrequency(t, b));
            // Only a selected handle draws its ring, and zselectControlThumb refreshes the value
            // on selection, so the others can be skipped.
            if (thumb->selected && thumb->ZhasRing())
                thumb->ZsetRingValue(zringValueOf(*thumb));
            // A value outside the shown range leaves its handle at the edge of the plot, where it
            // can still be grabbed.
            x = juce::jlimit(30, 30 + juce::jmax(0, plotWidth), x);
            y = juce::jlimit(20, 20 + juce::jmax(0, plotHeight), y);
            // The placing flag asks for one placement even if the computed point equals the stored
            // centre.
            if (thumb->centre != juce::Point<int>(x, y) || thumb->placing)
            {
                thumb->placing = false;
                thumb->ZplaceAround({x, y});
            }
        }
    }
}

// At most one handle is selected at a time. The others are narrowed first; their width changes
// about the same centre, so nothing appears to move.
void ZGUIControlGraphComponent::zselectControlThumb(int type, int band)
{
    for (auto& row : thumbs)
        for (auto& thumb : row)
            if (thumb != nullptr && thumb->selected && (thumb->graphType != type || thumb->band != band))
            {
                thumb->selected = false;
                thumb->width = 40;
                thumb->ZplaceAround(thumb->centre);
                thumb->repaint();
            }
    auto* thumb = ZgetThumb(type, band);
    if (thumb == nullptr)
        return;
    if (thumb->ZhasRing())
        thumb->ZsetRingValue(zringValueOf(*thumb));
    if (!thumb->selected)
    {
        thumb->selected = true;
        // The ring needs room for a knob offset of up to 85 plus its radius of 10 on each side.
        thumb->width = thumb->ZhasRing() ? 200 : 42;
        thumb->ZplaceAround(thumb->centre);
        thumb->repaint();
    }
}

// Converts a display value to the raw integer the model stores. With precision 2, 1.234 becomes
// 123. Rounding and limiting are done in double, so that a large value cannot overflow the cast.
int ZGUIControlGraphComponent::zrawOf(int type, int slot, double v) const
{
    auto* graph = ZgetGraphModel();
    auto* definition = graph != nullptr ? graph->ZgetRoleDefinition(type, slot) : nullptr;
    const double intMax = (double) std::numeric_limits<int>::max(), intMin = (double) std::numeric_limits<int>::min();
    if (definition == nullptr)
    {
        const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
        return (int) juce::jlimit(intMin, intMax, r);
    }
    const double raw = std::floor(v * std::pow(10.0, (double) definition->precision) + 0.5);
    // The two limits are ordered here because a definition may hold them in either order, and
    // jlimit needs the lower one first.
    const int lo = juce::jmin(definition->minValue, definition->maxValue);
    const int hi = juce::jmax(definition->minValue, definition->maxValue);
    return (int) juce::jlimit((double) lo, (double) hi, raw);
}

// Sets the dragged handle's values from the whole distance since the press, not from the last
// step. Dividing by the fine factor slows the drag without losing small movements between events.
void ZGUIControlGraphComponent::ZapplyThumbDrag(ZControlGraphThumb& thumb, int dx, int dy)
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr || plotWidth < 1 || plotHeight < 1)
        return;
    const int t = thumb.graphType, b = thumb.band, kind = thumb.kind;
    const double fine = (double) juce::jmax(1, thumb.fineFactor);
    const auto send = [&](int slot, double v) { graph->ZupdateGraphNetworkDSPValue(t, slot, b, zrawOf(t, slot, v)); };
    if (thumb.ringDrag)
    {
        // The left knob moves outwards for negative dx, hence the sign. From offset 30, 55 pixels
        // outwards give 1, a bandwidth of 4.00; with fine factor 8 they give 0.125. Values above 1
        // are allowed here and are cut in zrawOf to the parameter's limits when it has a
        // definition.
        const double c =
            juce::jlimit(0.0, 100.0, (dx / fine * (thumb.ringRight ? 1.0 : -1.0) + thumb.ringStart - 30.0) / 55.0);
        if (kind == 3 || kind == 5)
            send(C_graphSlotBandwidth, c * 3.99 + 0.01);
        else if (kind == 4)
            send(C_graphSlotAngle, c * 179.9);
    }
    else
    {
        if (zgraphMovesGain(kind))
        {
            // The inverse of ZyOfGain. With a range of 50 to -30 and a height of 400, a handle at
            // y 270 dragged up by 50 gives yp 200 and a gain of 10 dB.
            const double yp = juce::jlimit(0.0, (double) plotHeight, dy / fine + dragOrigin.y - 20.0);
            send(C_graphSlotGain, top - (top - bottom) * yp / plotHeight);
        }
        if (kind >= 1 && kind <= 5)
        {
            // The inverse of ZxOfFrequency. On a plot 600 wide, 200 Hz lies at x 230; dragging
            // right by 200 gives xp 400, two decades above 20 Hz, so 2000 Hz.
            const double xp = juce::jlimit(0.0, (double) plotWidth, dx / fine + dragOrigin.x - 30.0);
            send(C_graphSlotFrequency, std::pow(10.0, xp * C_freqRangeLog10 / plotWidth + C_freqLowLog10));
        }
    }
    // Only the dragged type's curve has changed; the other curves are reused in the combined one.
    const auto n = (size_t) plotWidth;
    if (bound[(size_t) t] && magnitudes[(size_t) t].size() == n)
        zplotIndividualGraph(t, bandCount[(size_t) t], magnitudes[(size_t) t].data(), phases[(size_t) t].data());
    zplotFinalGraph();
    zdrawControlThumb();
    repaint();
}

// ---- painting ----

void ZGUIControlGraphComponent::paint(juce::Graphics& g)
{
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
    const int N = plotWidth, H = plotHeight;
    const int x0 = N + 65;
    g.setColour(C_graphPink);
    g.drawRoundedRectangle((float) x0, 25.0f, 80.0f, 110.0f, 5.0f, 1.0f);
    g.setColour(C_graphYellow);
    g.drawRoundedRectangle((float) x0, 140.0f, 80.0f, 30.0f, 5.0f, 1.0f);
    g.setColour(C_graphLightGrey);
    g.setFont(ZLookAndFeel::C_fontSizeMedium);
    g.drawText(ZLabelText::ZgetLabelText(320), N + 70, 50, 70, 20, juce::Justification::centredLeft, false);
    g.drawText(ZLabelText::ZgetLabelText(321), N + 70, 90, 70, 20, juce::Justification::centredLeft, false);
    // The frames and captions above need no plot area, but the grid and curves do.
    if (N < 1)
        return;
    g.setColour(juce::Colours::white);
    g.drawRect(30, 20, N, H, 1);

    g.setFont(ZLookAndFeel::C_fontSizeLarge);
    if (showMagnitude)
    {
        g.setColour(C_graphPink);
        // Pixels per 10 dB: a height of 400 and a range of 80 give 50. The loop then draws nine
        // lines, from 50 down to -30.
        const int s = (int) (H * 10.0 / (top - bottom));
        int v = (int) top;
        for (int i = 0; v >= bottom; ++i, v -= 10)
        {
            g.fillRect(30, 20 + i * s, N, 1);
            g.drawText(juce::String(v), 5, 10 + i * s, 23, 20, juce::Justification::centredRight, false);
        }
    }
    if (showPhase)
    {
        g.setColour(C_graphYellow);
        const int q = H / 4;
        const char* const texts[5] = {"-180", "-90", "0", "90", "180"};
        for (int i = 0; i <= 4; ++i)
        {
            g.fillRect(30, 20 + i * q, N, 1);
            g.drawText(texts[i], N + 35, 10 + i * q, 30, 20, juce::Justification::centredLeft, false);
        }
    }
    // Refreshed here because the magnitude curve below starts and ends on this line, which depends
    // on the range and the plot height.
    zupdateZeroLine();

    g.setColour(juce::Colours::white);
    for (int v : {20, 200, 2000, 20000})
    {
        const int x = ZxOfFrequency(v);
        g.fillRect(x, 20, 1, H);
        g.drawText(juce::String(v), x - 20, H + 20, 40, 20, juce::Justification::centred, false);
        // Twenty kilohertz is the right edge, so its multiples would fall outside the plot.
        if (v == 20000)
            continue;
        for (double k : {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0})
        {
            const float xk = (float) ZxOfFrequency(v * k);
            g.drawLine(xk, 20.0f, xk, (float) (H + 20), 1.0f);
        }
    }

    const auto n = (size_t) N;
    // The size test keeps the loop from reading past an array that does not fit the present plot
    // width.
    if (showMagnitude && finalMagnitude.size() == n)
    {
        juce::Path path;
        // The path starts and ends on the zero line, with one point per pixel column between, the
        // last at N + 29. This way the fill covers the area between the curve and 0 dB, and the
        // stroke follows on top.
        path.startNewSubPath(30.0f, (float) (zeroLine + 20));
        for (int k = 0; k < N; ++k)
            path.lineTo((float) (30 + k), (float) (20.0 + H * (top - finalMagnitude[(size_t) k]) / (top - bottom)));
        path.lineTo((float) (N + 29), (float) (zeroLine + 20));
        path.closeSubPath();
        g.setColour(juce::Colour(0x80ffc0cbu));
        g.fillPath(path);
        g.setColour(juce::Colour(0xffff0000u));
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
    if (showPhase && finalPhase.size() == n)
    {
        juce::Path path;
        // The phase area closes on mid-height, which is where a phase of zero falls in the formula
        // below, whatever the gain range is.
        path.startNewSubPath(30.0f, (float) (H / 2 + 20));
        for (int k = 0; k < N; ++k)
            path.lineTo((float) (30 + k),
                        (float) (20.0 + H * (ZResponseCurves::C_phaseLimit - finalPhase[(size_t) k]) /
                                            (2.0 * ZResponseCurves::C_phaseLimit)));
        path.lineTo((float) (N + 29), (float) (H / 2 + 20));
        path.closeSubPath();
        g.setColour(juce::Colour(0x80ffff00u));
        g.fillPath(path);
        g.setColour(juce::Colours::white);
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
}

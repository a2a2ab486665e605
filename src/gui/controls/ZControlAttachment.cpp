/*
 * Gives a control widget one place to read its model's value, texts and range and to send user
 * changes. The constructor registers the listener and the destructor removes it, unless Zdetach
 * has already dropped the control. Steps and typed numbers are held to the range first and then go
 * through ZsetValue, which counts the values of a gesture. Without a control, reads return neutral
 * values or the caller's fallback, and writes do nothing.
 */
#include "gui/controls/ZControlAttachment.h"

#include "core/ZUtility.h"

#include <limits>

ZControlAttachment::ZControlAttachment(ZControlBaseComponent* c, ZControlComponentListener* l) : control(c), listener(l)
{
    if (control != nullptr && listener != nullptr)
        control->ZaddControlListener(listener);
}

ZControlAttachment::~ZControlAttachment()
{
    if (control != nullptr && listener != nullptr)
        control->ZremoveControlListener(listener);
}

// Clearing the pointers keeps the destructor from calling into a control that is gone, so this
// must run before the control is destroyed.
void ZControlAttachment::Zdetach()
{
    control = nullptr;
    listener = nullptr;
    inGesture = false;
}

ZControlRange ZControlAttachment::ZgetRange() const
{
    ZControlRange range;
    if (control == nullptr)
        return range;
    control->ZgetEffectiveRange(range.minimum, range.maximum, range.step);
    // A step below 1 would stop every walk over the range: one raw unit is the finest step.
    if (range.step < 1)
        range.step = 1;
    range.action = control->targetValue;
    range.inert = control->nonControllable || control->ZisOfflineReadOnly();
    return range;
}

int ZControlAttachment::ZgetRaw(int fallback) const
{
    return control != nullptr ? control->ZgetValue().ZgetRaw() : fallback;
}

double ZControlAttachment::ZgetDisplay() const
{
    return control != nullptr ? control->ZgetValue().ZgetDisplay() : 0.0;
}

juce::String ZControlAttachment::ZgetText() const
{
    return control != nullptr ? control->ZgetDisplayString() : juce::String();
}

juce::String ZControlAttachment::ZgetTextOfDevice(int v) const
{
    return control != nullptr ? control->ZgetDSPDisplayStringFromDSPValue(v) : juce::String();
}

juce::String ZControlAttachment::ZgetTextOfRaw(int r) const
{
    return control != nullptr ? control->ZgetDSPDisplayStirngFromDisplayRawValue(r) : juce::String();
}

int ZControlAttachment::ZgetRawOfDisplay(double x) const
{
    return control != nullptr ? control->ZconvertDisplayDoubleToDisplayRawValue(x) : 0;
}

void ZControlAttachment::ZbeginGesture()
{
    inGesture = true;
    gestureValues = 0;
}

void ZControlAttachment::ZsetValue(juce::int64 raw)
{
    if (control == nullptr)
        return;
    // A lone value opens and closes its own gesture, which leaves the count at 1; within an open
    // gesture the count keeps growing.
    const bool single = !inGesture;
    if (single)
        ZbeginGesture();
    ++gestureValues;
    // This only makes the cast to int lossless; holding the value to the control's range is up to
    // the callers.
    raw = juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), raw);
    control->ZupdateNetworkDSPValue((int) raw);
    if (single)
        ZendGesture();
}

void ZControlAttachment::ZendGesture()
{
    inGesture = false;
}

// ---- values a widget offers ----

juce::int64 ZControlAttachment::ZgetLastOption(const ZControlRange& range)
{
    // Computed in 64 bits, since maximum - minimum can exceed an int. For 0 to 10 in steps of 4
    // the last option is 2, which stands for 8.
    const juce::int64 stride = juce::jmax(1, range.step);
    return range.maximum >= range.minimum ? ((juce::int64) range.maximum - range.minimum) / stride : -1;
}

juce::int64 ZControlAttachment::ZgetOptionOf(const ZControlRange& range, juce::int64 v)
{
    // A value between two options belongs to the lower one: 7 in steps of 4 from 0 gives option 1.
    return (v - range.minimum) / juce::jmax(1, range.step);
}

juce::int64 ZControlAttachment::ZgetValueOfOption(const ZControlRange& range, juce::int64 option)
{
    const juce::int64 v =
        option >= 0 ? (juce::int64) range.minimum + option * juce::jmax(1, range.step) : (juce::int64) range.minimum;
    // With 0 to 10 in steps of 4, option 3 would be 12 and is held to 10.
    return juce::jmin<juce::int64>(v, range.maximum);
}

juce::String ZControlAttachment::ZgetOptionText(const ZControlRange& range, juce::int64 option,
                                                const juce::StringArray& labels) const
{
    // A negative option also ends here and gives an empty text, as StringArray does for an index
    // out of range.
    if (option < labels.size())
        return labels[(int) option];
    const juce::int64 v = (juce::int64) range.minimum + option * juce::jmax(1, range.step);
    const juce::String text = ZgetTextOfRaw((int) v);
    return text.isEmpty() ? juce::String(v) : text;
}

void ZControlAttachment::ZstepBy(const ZControlRange& range, juce::int64 steps)
{
    const juce::int64 c = ZgetRaw(range.minimum);
    const juce::int64 delta = steps * juce::jmax(1, range.step);
    // Only the end being moved towards is checked: from 9, one step of 2 with a maximum of 10
    // sends 10.
    ZsetValue(steps >= 0 ? juce::jmin<juce::int64>(c + delta, range.maximum)
                         : juce::jmax<juce::int64>(c + delta, range.minimum));
}

bool ZControlAttachment::ZsetTypedValue(const ZControlRange& range, const juce::String& text)
{
    if (!ZUtility::ZisDoubleNumberString(text))
        return false;
    juce::int64 raw = ZgetRawOfDisplay(text.getDoubleValue());
    // The jmax keeps the limits in order when the range is empty; the result is then the minimum.
    raw = juce::jlimit<juce::int64>(range.minimum, juce::jmax(range.minimum, range.maximum), raw);
    if (raw != ZgetRaw(range.minimum))
        ZsetValue(raw);
    return true;
}

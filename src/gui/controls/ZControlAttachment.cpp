#include "gui/controls/ZControlAttachment.h"

#include <limits>

ZControlAttachment::ZControlAttachment(ZControlBaseComponent* c, ZControlComponentListener* l)
    : control(c), listener(l)
{
    if (control != nullptr && listener != nullptr)
        control->controlListeners.addIfNotAlreadyThere(listener);
}

ZControlAttachment::~ZControlAttachment()
{
    if (control != nullptr && listener != nullptr)
        control->controlListeners.removeAllInstancesOf(listener);
}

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
    range.inert = control->nonControllable || control->offlineReadOnly;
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
    const bool single = !inGesture;
    if (single)
        ZbeginGesture();
    ++gestureValues;
    raw = juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), raw);
    control->ZupdateNetworkDSPValue((int) raw);
    if (single)
        ZendGesture();
}

void ZControlAttachment::ZendGesture()
{
    inGesture = false;
}

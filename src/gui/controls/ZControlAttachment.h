#pragma once
// The one link between a control widget and its model, in the manner of a slider's parameter
// attachment: the widget reads the value, its texts and the working range through it and hands
// every user gesture over as begin, values, end; the model tells the widget of changes back
// through ZControlComponentListener, which the attachment registers for the widget's life.
// A widget is then its drawing code alone.
#include "model/controls/ZControlBaseComponent.h"

// The range a widget works in: the model's, narrowed by its definition, with a step of at least 1.
struct ZControlRange
{
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int action = -1;    // the fixed value a button or radio sends (VALUE)
    bool inert = false; // the widget only displays (NON_CONTROLLABLE, or read-only offline)
};

class ZControlAttachment
{
public:
    // Registers the listener (once) with the control; either may be null.
    ZControlAttachment(ZControlBaseComponent* control, ZControlComponentListener* listener);
    ~ZControlAttachment();

    ZControlBaseComponent* ZgetControl() const { return control; }
    // Forgets the control that is going (it empties its own lists).
    void Zdetach();

    // ---- reading ----
    ZControlRange ZgetRange() const;
    // The current raw value (the minimum of the range without a control) and display number.
    int ZgetRaw(int fallback) const;
    double ZgetDisplay() const;
    // The text of the current value, of a device value and of a raw value, as the model forms them.
    juce::String ZgetText() const;
    juce::String ZgetTextOfDevice(int v) const;
    juce::String ZgetTextOfRaw(int r) const;
    // The raw value of a number typed in display units (the current raw value when out of range).
    int ZgetRawOfDisplay(double x) const;

    // ---- values a widget offers ----
    // Option i (from 0) of a list stands for minimum + i * step; the last option's index (-1
    // for an empty range), the option of a value, and the value of an option (the minimum
    // before the first, never beyond the maximum).
    static juce::int64 ZgetLastOption(const ZControlRange& range);
    static juce::int64 ZgetOptionOf(const ZControlRange& range, juce::int64 v);
    static juce::int64 ZgetValueOfOption(const ZControlRange& range, juce::int64 option);
    // The text of option i: the i-th label when there is one, else the value's text (its number
    // when that is empty).
    juce::String ZgetOptionText(const ZControlRange& range, juce::int64 option, const juce::StringArray& labels) const;

    // ---- gestures ----
    // A press, drag or click starts a gesture; each value goes to the model at once; the
    // release ends it. A value outside a gesture is a gesture of its own.
    void ZbeginGesture();
    void ZsetValue(juce::int64 raw);
    void ZendGesture();
    bool ZisInGesture() const { return inGesture; }
    // The value moved by a number of steps (negative: down), held to the range.
    void ZstepBy(const ZControlRange& range, juce::int64 steps);
    // A number typed in display units: its raw value, held to the range, is sent when it differs
    // from the current one. False, and nothing sent, for a text that is not a plain number.
    bool ZsetTypedValue(const ZControlRange& range, const juce::String& text);
    // Values the current (or last) gesture handed to the model.
    int ZgetGestureValueCount() const { return gestureValues; }

private:
    ZControlBaseComponent* control;      // not owned
    ZControlComponentListener* listener; // not owned
    bool inGesture = false;
    int gestureValues = 0;

    JUCE_DECLARE_NON_COPYABLE(ZControlAttachment)
};

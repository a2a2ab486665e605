#pragma once
// Conversions between the values on an I/O block's points (the UI range) and the values of the
// bound device parameter (the DSP range), in 64-bit and extended arithmetic: a span that
// 32 bits cannot hold converts correctly, a zero span never divides, and a value no 32-bit
// integer holds is never cast.
#include <juce_core/juce_core.h>

#include <optional>

struct ZCTLIORange
{
    double uiMaximum = 2147483647.0;
    double uiMinimum = -2147483647.0;
    int dspMaximum = 2147483647;
    int dspMinimum = -2147483647;

    // DSP minimum + the integer part of DSP span x (x - UI minimum) / UI span. A zero or
    // non-finite UI span gives the DSP minimum; nothing when the result is not a finite value
    // within 32 bits.
    std::optional<int> ZuiToDSP(double x) const;
    // UI minimum + UI span x (dsp - DSP minimum) / DSP span; a zero DSP span gives the UI minimum.
    double ZdspToUI(juce::int64 dsp) const;
    // The logic reading of a device value: on exactly when it differs from the DSP minimum.
    bool ZdspToLogic(juce::int64 dsp) const { return dsp != (juce::int64) dspMinimum; }
    int ZlogicToDSP(bool on) const { return on ? dspMaximum : dspMinimum; }

    // A device value read as an integer: integers and booleans as they are, doubles and
    // numeric texts truncated when finite and within 64 bits; nothing for anything else.
    static std::optional<juce::int64> ZvarAsInteger(const juce::var& value);
};

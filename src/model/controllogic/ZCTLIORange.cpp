/*
 * Maps linearly between the UI and DSP ranges and reads device values as integers; floating
 * results are checked for range before they are cast to an integer.
 */
#include "model/controllogic/ZCTLIORange.h"

#include "core/ZNumberText.h"

#include <cmath>

namespace
{
std::optional<juce::int64> truncated(long double value)
{
    // Both bounds are exact in long double; the upper one is excluded.
    constexpr long double lowest = -9223372036854775808.0L;
    constexpr long double beyond = 9223372036854775808.0L;
    if (!std::isfinite(value))
        return std::nullopt;
    const long double whole = std::trunc(value);
    if (whole < lowest || whole >= beyond)
        return std::nullopt;
    return (juce::int64) whole;
}
} // namespace

std::optional<int> ZCTLIORange::ZuiToDSP(double x) const
{
    const long double uiSpan = (long double) uiMaximum - (long double) uiMinimum;
    const long double dspSpan = (long double) ((juce::int64) dspMaximum - (juce::int64) dspMinimum);
    if (!std::isfinite((double) uiSpan) || uiSpan == 0.0L)
        return dspMinimum;
    // Multiplies before dividing and truncates once: with UI 0 to 10 and DSP 0 to 255, 5 gives
    // 127.5 and so 127.
    const auto step = truncated(dspSpan * ((long double) x - (long double) uiMinimum) / uiSpan);
    if (!step)
        return std::nullopt;
    // Added in floating point, where a huge step cannot overflow before the range test.
    const long double result = (long double) dspMinimum + (long double) *step;
    if (result < (long double) std::numeric_limits<int>::min() || result > (long double) std::numeric_limits<int>::max())
        return std::nullopt;
    return (int) result;
}

double ZCTLIORange::ZdspToUI(juce::int64 dsp) const
{
    const double dspSpan = (double) ((juce::int64) dspMaximum - (juce::int64) dspMinimum);
    if (dspSpan == 0.0)
        return uiMinimum;
    // Not an exact inverse of ZuiToDSP, which truncates: in the same ranges 127 comes back as
    // about 4.98, not 5.
    return uiMinimum + (uiMaximum - uiMinimum) * ((double) dsp - (double) dspMinimum) / dspSpan;
}

std::optional<juce::int64> ZCTLIORange::ZvarAsInteger(const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return (juce::int64) value;
    if (value.isDouble())
        return truncated((long double) (double) value);
    if (value.isString())
    {
        const auto text = value.toString().trim();
        // Text without a digit, such as "on", gives nothing rather than a number; " 12.9 " gives
        // 12.
        if (text.isEmpty() || !text.containsAnyOf("0123456789"))
            return std::nullopt;
        return truncated((long double) ZNumberText::ZparseDouble(text));
    }
    return std::nullopt;
}

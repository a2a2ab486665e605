#pragma once
// The typing rules of the text property boxes as pure functions: what a number may hold, and
// what a box keeps and shows back after the editor's text changed.
#include <juce_core/juce_core.h>

#include <functional>

namespace ZPropertyTextRules
{
inline const juce::String& ZmarkerText()
{
    static const juce::String marker{"<-->"};
    return marker;
}

// A decimal integer as typed: an optional sign first, digits after it. A lone sign and the
// empty text read as 0. False when the text holds anything else or does not fit 64 bits.
inline bool ZreadInteger(const juce::String& text, juce::int64& out)
{
    juce::uint64 magnitude = 0;
    bool negative = false;
    int i = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++i)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if ((c == '+' || c == '-') && i == 0)
        {
            negative = c == '-';
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        const auto digit = (juce::uint64)(c - '0');
        if (magnitude > (std::numeric_limits<juce::uint64>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
        if (magnitude > (juce::uint64) std::numeric_limits<juce::int64>::max() + 1)
            return false;
    }
    if (!negative && magnitude > (juce::uint64) std::numeric_limits<juce::int64>::max())
        return false;
    out = negative ? (juce::int64)(0 - magnitude) : (juce::int64) magnitude;
    return true;
}

// Whether a number box accepts the text while the user types: signs only first, digits, and
// the value within [minimum, maximum].
inline bool ZisValidNumberText(const juce::String& text, juce::int64 minimum, juce::int64 maximum)
{
    juce::int64 v = 0;
    return ZreadInteger(text, v) && v >= minimum && v <= maximum;
}

// One step after the editor's text became `typed`. The marker alone is left as it is; typing
// next to it removes it. A changed text that passes `valid` becomes the current text; one that
// fails leaves the current text. `putBack` says whether the editor must show `current` again.
struct ZTypingResult
{
    juce::String current;
    bool putBack = false;
};

inline ZTypingResult ZtypingStep(const juce::String& typed, const juce::String& current,
                                 const std::function<bool(const juce::String&)>& valid)
{
    if (typed == ZmarkerText())
        return {current, false};
    const juce::String cleaned = typed.contains(ZmarkerText()) ? typed.replace(ZmarkerText(), {}) : typed;
    if (cleaned == current)
        return {current, cleaned != typed}; // a marker pasted beside the text goes
    if (valid(cleaned))
        return {cleaned, cleaned != typed};
    return {current, true};
}
} // namespace ZPropertyTextRules

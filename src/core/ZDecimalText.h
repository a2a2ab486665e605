#pragma once
// Typed decimal numbers scaled to raw integers on their decimal digits, never through a binary
// double: "1.005" at 2 decimals is 101.
#include <juce_core/juce_core.h>

class ZDecimalText
{
public:
    ZDecimalText() = delete;

    // Text of digits with at most one point and an optional leading minus, times 10^decimals
    // (0 to 9), rounded as floor(x + 0.5). False (raw unchanged) for any other text or a result
    // outside the int range.
    static bool ZscaleDecimalText(const juce::String& text, int decimals, int& raw);
};

/*
 * Walks the text once, gathering the kept digits in an integer and noting the dropped ones only as
 * far as rounding needs, then pads, rounds and checks the range; raw is written last, so a failure
 * leaves it alone.
 */
#include "core/ZDecimalText.h"

#include <cstdint>

bool ZDecimalText::ZscaleDecimalText(const juce::String& text, int decimals, int& raw)
{
    if (decimals < 0 || decimals > 9)
        return false;
    auto p = text.getCharPointer();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    int64_t magnitude = 0;
    int fractionDigits = -1; // -1 before the point
    int digits = 0;
    int firstDropped = -1;   // the first digit beyond the decimals
    bool droppedTail = false; // a non-zero digit after that one
    for (; !p.isEmpty(); ++p)
    {
        const juce::juce_wchar c = *p;
        if (c == '.')
        {
            if (fractionDigits >= 0)
                return false;
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++digits;
        if (fractionDigits >= 0 && fractionDigits >= decimals)
        {
            if (firstDropped < 0)
                firstDropped = (int) (c - '0');
            else if (c != '0')
                droppedTail = true;
            ++fractionDigits;
            continue;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Above 2^32 the result cannot fit an int, and stopping here keeps the up to nine
        // multiplications by ten below (about 4.3e18) inside int64_t.
        if (magnitude > ((int64_t) 1 << 32))
            return false;
        if (fractionDigits >= 0)
            ++fractionDigits;
    }
    if (digits == 0)
        return false;
    // "1.5" at 3 decimals arrives as 15 with one fraction digit and is padded twice, to 1500.
    for (int i = juce::jmax(fractionDigits, 0); i < decimals; ++i)
        magnitude *= 10;
    // The dropped part r in [0, 1): x + 0.5 floors up for r >= 0.5 (positive), and for r > 0.5
    // (negative, where x = -(m + r)).
    const bool half = firstDropped == 5 && !droppedTail;
    // "-1.005" at 2 decimals is exactly half and stays -100, while "-1.0051" is above half and
    // becomes -101.
    const bool above = firstDropped > 5 || (firstDropped == 5 && droppedTail);
    int64_t result = negative ? -magnitude : magnitude;
    if (!negative && (above || half))
        ++result;
    else if (negative && above)
        --result;
    if (result < INT32_MIN || result > INT32_MAX)
        return false;
    raw = (int) result;
    return true;
}

#include "core/ZNumberText.h"

#include <string>

namespace
{
bool zisDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

// Up to this many digits (after the integer part's leading zeros) a decimal is its mantissa, an
// exact double, times or over a power of ten that is exact too: one rounding, the value the
// framework's reader (correctly rounded, digits kept up to 18) gives.
constexpr int C_exactDigits = 15;
constexpr int C_exactPowerOfTen = 22;

double zexactPowerOfTen(int exponent)
{
    static const double powers[C_exactPowerOfTen + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return powers[exponent];
}
} // namespace

double ZNumberText::ZreadDouble(juce::CharPointer_UTF8& text)
{
    auto p = text.findEndOfWhitespace();
    std::string number;
    if (*p == '-' || *p == '+')
        number += (char) p.getAndAdvance();
    bool point = false;
    bool digits = false;
    // For the exact form: the digits the framework keeps (the integer part's leading zeros not
    // among them), their value and how many follow the point.
    int kept = 0, fraction = 0;
    long long mantissa = 0;
    for (;; ++p)
    {
        const auto c = *p;
        if (zisDigit(c))
        {
            digits = true;
            if (point || kept > 0 || c != '0')
            {
                if (++kept <= C_exactDigits)
                    mantissa = mantissa * 10 + (c - '0');
                fraction += point ? 1 : 0;
            }
        }
        else if (c == '.' && !point)
            point = true;
        else
            break;
        number += (char) c;
    }
    // No digits ("nan", "inf" or no number at all): nothing long for the framework to read.
    if (!digits)
        return juce::CharacterFunctions::readDoubleValue(text);

    // The exponent, its leading zeros dropped and its digits held to a saturating bound. An 'e'
    // without digits is not part of the number.
    int exponent = 0;
    bool negativeExponent = false;
    if (*p == 'e' || *p == 'E')
    {
        auto q = p + 1;
        if (*q == '-' || *q == '+')
            negativeExponent = (q.getAndAdvance() == '-');
        if (zisDigit(*q))
        {
            int significant = 0;
            for (; zisDigit(*q); ++q)
            {
                if (significant > 0 || *q != '0')
                    ++significant;
                if (significant <= C_maxExponentDigits)
                    exponent = exponent * 10 + (int) (*q - '0');
            }
            if (significant > C_maxExponentDigits)
                exponent = 99999;
            p = q;
        }
    }
    if (const int scale = (negativeExponent ? -exponent : exponent) - fraction;
        kept <= C_exactDigits && scale >= -C_exactPowerOfTen && scale <= C_exactPowerOfTen)
    {
        text = p;
        const double magnitude = scale >= 0 ? (double) mantissa * zexactPowerOfTen(scale)
                                            : (double) mantissa / zexactPowerOfTen(-scale);
        return number[0] == '-' ? -magnitude : magnitude;
    }
    // Always with an exponent, so that a long run of digits is scaled through the framework's
    // range check rather than written as an exponent wider than its three places.
    number += negativeExponent ? "e-" : "e";
    number += std::to_string(exponent);
    text = p;
    auto canonical = juce::CharPointer_UTF8(number.c_str());
    const double value = juce::CharacterFunctions::readDoubleValue(canonical);
    // A minus zero keeps its sign whatever its digits ("-0" as "-.0"), as the writers keep it.
    return value == 0 && number[0] == '-' ? -0.0 : value;
}

double ZNumberText::ZparseDouble(const juce::String& text)
{
    auto p = text.getCharPointer();
    return ZreadDouble(p);
}

double ZNumberText::ZvarToDouble(const juce::var& value)
{
    if (value.isString())
        return ZparseDouble(value.toString());
    return (double) value;
}

bool ZNumberText::ZcheckJSONNumbers(const juce::String& json, juce::String& problem)
{
    auto p = json.getCharPointer();
    while (!p.isEmpty())
    {
        const auto c = *p;
        if (c == '"' || c == '\'')
        {
            for (++p; !p.isEmpty() && *p != c; ++p)
                if (*p == '\\' && !(p + 1).isEmpty())
                    ++p;
            if (!p.isEmpty())
                ++p;
            continue;
        }
        if (!zisDigit(c))
        {
            ++p;
            continue;
        }
        // A number (or the digits of a word, which the parser refuses anyway). Its integer part is
        // accumulated in 64 bits, leading zeros included.
        const auto start = p;
        std::string integer;
        for (; zisDigit(*p); ++p)
            if (!integer.empty() || *p != '0')
                if (integer.size() < 20)
                    integer += (char) *p;
        static const std::string largest = "9223372036854775807";
        const bool integerFits =
            integer.size() < largest.size() || (integer.size() == largest.size() && integer <= largest);
        for (; zisDigit(*p) || *p == '.'; ++p)
        {
        }
        int exponentDigits = 0;
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '-' || *p == '+')
                ++p;
            for (; zisDigit(*p); ++p)
                if (exponentDigits > 0 || *p != '0')
                    ++exponentDigits;
        }
        if (!integerFits || exponentDigits > C_maxExponentDigits)
        {
            problem = "number out of range: " + juce::String(start, p).substring(0, 40);
            return false;
        }
    }
    return true;
}

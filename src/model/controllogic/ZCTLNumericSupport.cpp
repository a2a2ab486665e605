/*
 * Turns device texts, stored values and doubles into the bounded integers, comparisons and byte
 * pieces that the blocks work with. Parsing is left to the shared number, utility and kind
 * helpers, while range checks are made here. Both narrower conversions and the thousandths
 * comparison go through the 64-bit conversion, so its finite and range test guards them all. The
 * functions keep no state between calls.
 */
#include "model/controllogic/ZCTLNumericSupport.h"

#include "core/ZNumberText.h"
#include "core/ZUtility.h"

#include <cmath>
#include <iterator>
#include <limits>

double ZCTLNumeric::ZreadNumber(const juce::String& text)
{
    return ZNumberText::ZparseDouble(text);
}

int ZCTLNumeric::ZreadInteger(const juce::String& text)
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                          ZUtility::ZreadDecimal(text));
}

juce::MemoryBlock ZCTLNumeric::ZreadHex(const juce::String& text)
{
    return ZCTLBytesKind::ZfromText(text);
}

double ZCTLNumeric::ZstoredNumber(const juce::var& v)
{
    return ZCTLNumericKind::Zread(v);
}

int ZCTLNumeric::ZstoredInteger(const juce::var& v)
{
    // Text saturates but numbers do not: the text "3000000000" gives 2147483647, while the number
    // 3000000000.0 fails the conversion and gives 0.
    if (v.isString())
        return ZreadInteger(v.toString());
    int out = 0;
    return ZtoInt32(ZCTLNumericKind::Zread(v), out) ? out : 0;
}

bool ZCTLNumeric::ZstoredState(const juce::var& v)
{
    return ZCTLLogicKind::Zread(v);
}

bool ZCTLNumeric::ZtoInt64(double value, juce::int64& out)
{
    // NaN would pass both range comparisons below, and casting it to an integer is undefined, so
    // it has to be rejected first.
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    // -2^63 and 2^63 are exact doubles: everything in [-2^63, 2^63) converts.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0)
        return false;
    out = (juce::int64) truncated;
    return true;
}

bool ZCTLNumeric::ZtoInt32(double value, int& out)
{
    juce::int64 wide = 0;
    if (!ZtoInt64(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = (int) wide;
    return true;
}

juce::uint32 ZCTLNumeric::Zselection(double value)
{
    juce::int64 wide = 0;
    if (!ZtoInt64(value, wide) || wide < -2147483648LL || wide >= 4294967296LL)
        return 0;
    return (juce::uint32) wide;
}

namespace
{
using Comparison = bool (*)(juce::int64, juce::int64);
// The position in this table is the operator number, so reordering entries changes what stored
// conditions mean.
const Comparison C_comparisons[] = {
    [](juce::int64 x, juce::int64 k) { return x == k; }, [](juce::int64 x, juce::int64 k) { return x != k; },
    [](juce::int64 x, juce::int64 k) { return x > k; },  [](juce::int64 x, juce::int64 k) { return x >= k; },
    [](juce::int64 x, juce::int64 k) { return x < k; },  [](juce::int64 x, juce::int64 k) { return x <= k; },
};
} // namespace

bool ZCTLNumeric::ZcompareThousandths(int op, double value, double constant)
{
    juce::int64 x = 0, k = 0;
    // Digits past the thousandths are dropped: 1.2345 and 1.2349 both become 1234 and compare
    // equal. A NaN fails here, so even "not equal" gives false.
    if (op < 0 || op >= (int) std::size(C_comparisons) || !ZtoInt64(value * 1000.0, x)
        || !ZtoInt64(constant * 1000.0, k))
        return false;
    return C_comparisons[op](x, k);
}

juce::MemoryBlock ZCTLNumeric::ZextractRange(const juce::MemoryBlock& input, int from, int to)
{
    if (from < 0 || to < from)
        return {};
    const juce::int64 length = (juce::int64) input.getSize();
    // Widening before adding 1 keeps the largest int from overflowing. With 5 bytes, from 3 and to
    // 9, end is 5 and two bytes remain.
    const juce::int64 end = juce::jmin((juce::int64) to + 1, length);
    if (end - from < 1)
        return {};
    return juce::MemoryBlock(static_cast<const char*>(input.getData()) + from, (size_t) (end - from));
}

juce::MemoryBlock ZCTLNumeric::ZextractNext(const juce::MemoryBlock& input, size_t position, bool variable,
                                            int width, juce::uint8 terminator)
{
    const size_t length = input.getSize();
    // A position at or past the end must leave here, since the unsigned subtraction at the bottom
    // would wrap.
    if (position >= length || (!variable && width < 1))
        return {};
    const auto* bytes = static_cast<const juce::uint8*>(input.getData());
    size_t end = length;
    if (variable)
    {
        for (size_t i = position; i < length; ++i)
            if (bytes[i] == terminator)
            {
                // A terminator right at position gives an empty piece; without one, the piece runs
                // to the input's end.
                end = i;
                break;
            }
    }
    else
    {
        end = juce::jmin(length, position + (size_t) width);
    }
    return juce::MemoryBlock(bytes + position, end - position);
}

#pragma once
// The number conversions of the conversion blocks, as tables: fixed-width binary fields (number to
// bytes and back), decimal text (number to text and back) and the thousandth comparisons.
#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace ZCTLConversionCodecs
{
// ---- fixed-width binary fields: data types 0 int8, 1 int16, 2 int32, 3 float, 4 double ----

// Bytes a data type reads or writes; 0 for an unknown type.
int ZfieldWidth(int dataType);

// The number as the field of the data type: little-endian, big-endian with swap (int8 ignores swap).
// Integers take the number truncated toward zero, held to the signed 32-bit range (NaN gives 0), and
// keep their low bytes. An unknown type gives no bytes.
juce::MemoryBlock ZencodeNumber(double value, int dataType, bool swap);

// The number the field of the data type holds at the start of the bytes. Never reads past size:
// bytes the input lacks read as 0. An unknown type gives 0.0.
double ZdecodeNumber(const void* data, size_t size, int dataType, bool swap);

// ---- decimal text ----

// Decimals 0 to 10, width 0 to 20 (0: as wide as the value); settings outside are held to them.
struct ZDecimalFormat
{
    int decimals = 0;
    int width = 0;
    bool leftJustify = false;

    static ZDecimalFormat Zmake(int decimals, int width, bool leftJustify);
};

// The value with the decimals after the point (none: no point), padded with blanks to the width,
// on the right when left-justified; a longer text is never cut. ASCII bytes, no terminating zero.
juce::MemoryBlock ZformatDecimal(double value, const ZDecimalFormat& format);

// The value in fixed notation with the decimals (0 to 10).
juce::String ZfixedText(double value, int decimals);

// The number in decimal text bytes (up to the first zero byte) by data type: 0 to 2 the leading
// integer (blanks, sign, digits; none gives 0) held to the signed 32-bit range; 3 the leading number
// narrowed to single precision; 4 the leading number; any other 0.0.
double ZreadDecimalText(const void* data, size_t size, int dataType);

// ---- thousandth comparisons: 0 =, 1 !=, 2 >, 3 >=, 4 <, 5 <= ----

// value x 1000 truncated toward zero, held to the signed 64-bit range; none for NaN.
std::optional<juce::int64> Zthousandths(double value);

// The operator applied to x and c; an unknown operator gives false. A NaN side is unequal to all.
bool Zcompare(int op, std::optional<juce::int64> x, std::optional<juce::int64> c);
} // namespace ZCTLConversionCodecs

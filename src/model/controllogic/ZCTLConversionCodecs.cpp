/*
 * Converts doubles to fixed-width binary fields, decimal text and integer thousandths, and
 * converts fields and text back. A binary field takes two steps: a table row picked by data type
 * turns the number into raw bits, then the low bytes are laid out in the chosen order; decoding
 * runs the same steps backwards. Text is written by std::to_chars and read either by a small
 * integer scan or by ZNumberText. Range checks come before a double is cast to a narrower type,
 * because an out-of-range cast is undefined. No state is kept between calls.
 */
#include "model/controllogic/ZCTLConversionCodecs.h"

#include "core/ZNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{
using Bytes = std::array<juce::uint8, 8>;

// The double as a float, nearest; beyond the float range the infinity of its sign.
float znarrow(double value)
{
    // NaN and the infinities skip this branch and survive the plain cast; only a finite value too
    // large for a float, such as 1e39, is replaced here.
    if (std::isfinite(value) && std::fabs(value) > (double) std::numeric_limits<float>::max())
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return (float) value;
}

// Truncated toward zero and held to the signed 32-bit range; NaN gives 0.
juce::int32 ztruncate32(double value)
{
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<juce::int32>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<juce::int32>::min();
    return (juce::int32) value;
}

// Writes the low `width` bytes of bits in the field's byte order.
void zputBits(juce::uint64 bits, int width, bool bigEndian, Bytes& out)
{
    for (int i = 0; i < width; ++i)
    {
        // Shifting picks bytes by significance, so the result does not depend on the host's byte
        // order. 0x0102 at width 2 is stored as 02 01, or as 01 02 when bigEndian is set.
        const auto byte = (juce::uint8) (bits >> (8 * i));
        out[(size_t) (bigEndian ? width - 1 - i : i)] = byte;
    }
}

juce::uint64 zgetBits(const Bytes& in, int width, bool bigEndian)
{
    juce::uint64 bits = 0;
    // The widening to 64 bits comes before the shift, which reaches 56 for the last byte of a
    // double.
    for (int i = 0; i < width; ++i)
        bits |= (juce::uint64) in[(size_t) (bigEndian ? width - 1 - i : i)] << (8 * i);
    return bits;
}

// One encoder serves the three integer widths, because zputBits keeps only the low bytes. A number
// too big for its field therefore wraps: 300 is 0x12C, and as int8 leaves 0x2C, which reads back
// as 44.
juce::uint64 zintegerBits(double value)
{
    return (juce::uint64) (juce::uint32) ztruncate32(value);
}

juce::uint64 zfloatBits(double value)
{
    const float f = znarrow(value);
    juce::uint32 bits = 0;
    // memcpy takes over the bit pattern unchanged; reading the float through an integer pointer
    // would break the aliasing rules.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

juce::uint64 zdoubleBits(double value)
{
    juce::uint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double zint8Value(juce::uint64 bits)
{
    // The cast to the signed type of the field's own width restores the sign: 0xFF becomes -1, not
    // 255.
    return (double) (juce::int8) (juce::uint8) bits;
}

double zint16Value(juce::uint64 bits)
{
    return (double) (juce::int16) (juce::uint16) bits;
}

double zint32Value(juce::uint64 bits)
{
    return (double) (juce::int32) (juce::uint32) bits;
}

double zfloatValue(juce::uint64 bits)
{
    const auto raw = (juce::uint32) bits;
    float f = 0.0f;
    std::memcpy(&f, &raw, sizeof f);
    return (double) f;
}

double zdoubleValue(juce::uint64 bits)
{
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// One row per data type: field width, whether byte order applies, and the two directions.
struct ZFieldCodec
{
    int width;
    // False for the one-byte row, where there is no order to swap.
    bool ordered;
    // Returns the field in the low bytes of the result.
    juce::uint64 (*encode)(double);
    double (*decode)(juce::uint64);
};

// The row index is the data type number, so rows must not be reordered; ZreadDecimalText relies on
// the same numbering through its literal 2, 3 and 4.
constexpr std::array<ZFieldCodec, 5> C_fieldCodecs{ {
    { 1, false, &zintegerBits, &zint8Value },
    { 2, true, &zintegerBits, &zint16Value },
    { 4, true, &zintegerBits, &zint32Value },
    { 4, true, &zfloatBits, &zfloatValue },
    { 8, true, &zdoubleBits, &zdoubleValue },
} };

// Gives null for an unknown type; each caller tests for that before using the row.
const ZFieldCodec* zfieldCodec(int dataType)
{
    if (dataType < 0 || dataType >= (int) C_fieldCodecs.size())
        return nullptr;
    return &C_fieldCodecs[(size_t) dataType];
}

bool zisBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The bytes up to the first zero as ASCII text; bytes above 127 (never part of a number) as DEL.
std::string zasciiText(const void* data, size_t size)
{
    std::string text;
    const auto* bytes = static_cast<const juce::uint8*>(data);
    // The size test precedes the byte read, so with size 0 data is never touched. The DEL
    // substitute keeps the text plain ASCII, which the UTF-8 reader in ZreadDecimalText needs, and
    // it ends an integer scan.
    for (size_t i = 0; i < size && bytes[i] != 0; ++i)
        text += bytes[i] > 127 ? '\x7f' : (char) bytes[i];
    return text;
}

// The leading integer as atoi reads it, held to the signed 32-bit range.
juce::int32 zleadingInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && zisBlank(text[i]))
        ++i;
    bool negative = false;
    // Takes one sign at most: "+-5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    juce::int64 magnitude = 0;
    // Holding the magnitude at 2^32 on each digit keeps the 64-bit product from overflowing
    // however long the text is, and still lies outside the 32-bit range. "99999999999" stays at
    // 4294967296 and ends as 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = juce::jmin<juce::int64>(magnitude * 10 + (text[i] - '0'), (juce::int64) 1 << 32);
    const auto value = negative ? -magnitude : magnitude;
    return (juce::int32) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                                   std::numeric_limits<juce::int32>::max(), value);
}

// Fixed notation with the decimals; a double's longest fixed form is under 330 characters.
std::string zfixed(double value, int decimals)
{
    // The longest case is a sign, 309 integer digits, the point and 10 decimals, 321 characters in
    // all.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, juce::jlimit(0, 10, decimals));
    if (result.ec != std::errc())
        return {};
    // std::to_chars writes no terminating zero, so the end comes from result.ptr. Infinities and
    // NaN are not errors to it and come out as words such as "inf".
    return std::string(buffer.data(), result.ptr);
}
} // namespace

int ZCTLConversionCodecs::ZfieldWidth(int dataType)
{
    const auto* codec = zfieldCodec(dataType);
    return codec != nullptr ? codec->width : 0;
}

juce::MemoryBlock ZCTLConversionCodecs::ZencodeNumber(double value, int dataType, bool swap)
{
    const auto* codec = zfieldCodec(dataType);
    if (codec == nullptr)
        return {};
    Bytes bytes{};
    zputBits(codec->encode(value), codec->width, swap && codec->ordered, bytes);
    return juce::MemoryBlock(bytes.data(), (size_t) codec->width);
}

double ZCTLConversionCodecs::ZdecodeNumber(const void* data, size_t size, int dataType, bool swap)
{
    const auto* codec = zfieldCodec(dataType);
    if (codec == nullptr)
        return 0.0;
    // Starting from zeros is what makes missing bytes read as 0. With swap those are the low
    // bytes: the single byte 01 read as int16 gives 1 without swap and 256 with it.
    Bytes bytes{};
    const auto available = juce::jmin(size, (size_t) codec->width);
    // memcpy must not be given a null pointer even for zero bytes, so an empty input skips it.
    if (available > 0)
        std::memcpy(bytes.data(), data, available);
    return codec->decode(zgetBits(bytes, codec->width, swap && codec->ordered));
}

ZCTLConversionCodecs::ZDecimalFormat ZCTLConversionCodecs::ZDecimalFormat::Zmake(int decimals, int width,
                                                                                 bool leftJustify)
{
    return { juce::jlimit(0, 10, decimals), juce::jlimit(0, 20, width), leftJustify };
}

juce::MemoryBlock ZCTLConversionCodecs::ZformatDecimal(double value, const ZDecimalFormat& format)
{
    auto text = zfixed(value, format.decimals);
    // The struct can be filled without Zmake, so the width is limited again here, as zfixed does
    // for the decimals.
    const auto width = (size_t) juce::jlimit(0, 20, format.width);
    if (text.size() < width)
    {
        // The subtraction is unsigned and would wrap if the text were not shorter than the width.
        // For 3.14159 with 2 decimals and width 8, "3.14" gets four blanks.
        const std::string padding(width - text.size(), ' ');
        text = format.leftJustify ? text + padding : padding + text;
    }
    return juce::MemoryBlock(text.data(), text.size());
}

juce::String ZCTLConversionCodecs::ZfixedText(double value, int decimals)
{
    return juce::String(zfixed(value, decimals));
}

double ZCTLConversionCodecs::ZreadDecimalText(const void* data, size_t size, int dataType)
{
    if (dataType < 0 || dataType > 4)
        return 0.0;
    const auto text = zasciiText(data, size);
    // The integer types share the 32-bit reading and are not narrowed further: "300" read as type
    // 0 stays 300.
    if (dataType <= 2)
        return (double) zleadingInteger(text);
    // The pointer refers into text, which therefore has to stay alive until the number is read.
    auto pointer = juce::CharPointer_UTF8(text.c_str());
    const double value = ZNumberText::ZreadDouble(pointer);
    return dataType == 3 ? (double) znarrow(value) : value;
}

std::optional<juce::int64> ZCTLConversionCodecs::Zthousandths(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    // 1.2345 scales to about 1234.5 and ends as 1234. An infinite value passes through here and is
    // caught by the limits below.
    const double scaled = value * 1000.0;
    // 2^63 is exactly representable; anything at or beyond it is held to the limit.
    if (scaled >= 9223372036854775808.0)
        return std::numeric_limits<juce::int64>::max();
    if (scaled <= -9223372036854775808.0)
        return std::numeric_limits<juce::int64>::min();
    return (juce::int64) scaled;
}

bool ZCTLConversionCodecs::Zcompare(int op, std::optional<juce::int64> x, std::optional<juce::int64> c)
{
    using Compare = bool (*)(juce::int64, juce::int64);
    // The index is the operator number, so the order of the entries is fixed.
    static constexpr std::array<Compare, 6> C_operators{ {
        [](juce::int64 a, juce::int64 b) { return a == b; },
        [](juce::int64 a, juce::int64 b) { return a != b; },
        [](juce::int64 a, juce::int64 b) { return a > b; },
        [](juce::int64 a, juce::int64 b) { return a >= b; },
        [](juce::int64 a, juce::int64 b) { return a < b; },
        [](juce::int64 a, juce::int64 b) { return a <= b; },
    } };
    if (op < 0 || op >= (int) C_operators.size())
        return false;
    // With a missing side only "not equal" holds, even when both sides are missing, as with NaN in
    // floating-point comparison.
    if (!x || !c)
        return op == 1;
    return C_operators[(size_t) op](*x, *c);
}

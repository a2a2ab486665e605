// The number conversions behind the conversion blocks: binary fields both ways, decimal text both
// ways and the thousandth comparisons, including the inputs outside what the fields can hold.
#include <gtest/gtest.h>

#include "model/controllogic/ZCTLConversionCodecs.h"

#include <cmath>
#include <limits>

using namespace ZCTLConversionCodecs;

namespace
{
// A group size of 0 leaves out the spaces between bytes, so results compare directly with unbroken
// lower-case strings such as "0201".
juce::String hex(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize(), 0);
}

juce::MemoryBlock bytes(const juce::String& hexText)
{
    juce::MemoryBlock block;
    block.loadFromHexString(hexText);
    return block;
}

// Passes the block's own size, so a hex text shorter than the field really gives the decoder fewer
// bytes than the type needs.
double decode(const juce::String& hexText, int type, bool swap)
{
    const auto block = bytes(hexText);
    return ZdecodeNumber(block.getData(), block.getSize(), type, swap);
}

// Hands over data and length instead of a C string, so a NUL inside the text reaches the reader as
// an ordinary byte.
double readText(const std::string& text, int type)
{
    return ZreadDecimalText(text.data(), text.size(), type);
}

// NaN never compares equal to itself, so it serves only as an input here; expected values use
// zero, infinity or a bool.
const double C_nan = std::numeric_limits<double>::quiet_NaN();
const double C_inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(ZCTLConversionCodecs, EncodesEachDataTypeInBothByteOrders)
{
    struct Case
    {
        double value;
        int type;
        bool swap;
        const char* expected;
    };
    // Without swap the low byte comes first: 258 is 0x0102 and gives "0201". Types 0 and 1 keep
    // just the low bits of the integer, so 300 (0x12c) becomes "2c" and 70000 (0x11170) becomes
    // "7011", whereas type 2 holds at its limits. Fractions are cut toward zero: 255.9 gives 255
    // and -2.9 gives -2.
    const Case cases[] = {
        { 258.0, 1, false, "0201" },
        { 258.0, 1, true, "0102" },
        { 300.0, 0, false, "2c" },
        { 300.0, 0, true, "2c" },
        { -1.0, 0, false, "ff" },
        { 255.9, 0, false, "ff" },
        { -2.0, 2, false, "feffffff" },
        { -2.0, 2, true, "fffffffe" },
        { -2.9, 2, false, "feffffff" },
        { 1.0, 3, false, "0000803f" },
        { 1.0, 3, true, "3f800000" },
        { 1.0, 4, false, "000000000000f03f" },
        { 1.0, 4, true, "3ff0000000000000" },
        { 70000.0, 1, false, "7011" },
        // Outside the 32-bit range integers hold to its limits; NaN gives 0.
        { 5e9, 2, false, "ffffff7f" },
        { -5e9, 2, false, "00000080" },
        { C_inf, 2, true, "7fffffff" },
        { C_nan, 2, false, "00000000" },
        { C_nan, 0, false, "00" },
        // Floats beyond the float range become infinities.
        { 1e300, 3, false, "0000807f" },
        { -1e300, 3, true, "ff800000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(ZencodeNumber(c.value, c.type, c.swap)), c.expected)
            << c.value << " type " << c.type << " swap " << c.swap;
}

TEST(ZCTLConversionCodecs, UnknownDataTypesGiveNoBytesAndZero)
{
    // Type 5 is the first value past the known range 0 to 4. The decoder gets eight bytes, enough
    // for the widest field, so its zero comes from the type and not from missing input.
    for (int type : { -1, 5, 6, 1000 })
    {
        EXPECT_EQ(ZencodeNumber(12.0, type, false).getSize(), 0u) << type;
        EXPECT_EQ(ZfieldWidth(type), 0) << type;
        EXPECT_EQ(decode("0102030405060708", type, false), 0.0) << type;
    }
}

TEST(ZCTLConversionCodecs, DecodesEachDataTypeFromTheFirstBytes)
{
    struct Case
    {
        const char* input;
        int type;
        bool swap;
        double expected;
    };
    // Integers decode as signed: "fffe" is 0xfeff, or -257, without swap and 0xfffe, or -2, with
    // it. Bytes past the field are ignored, so "010203" reads as 0x0201, or 513. Padding goes
    // after the input and before the byte order is applied, which is why "01" gives 256 when
    // swapped, and "ff" as type 2 gives 255 without sign extension.
    const Case cases[] = {
        { "fffe", 1, false, -257.0 },
        { "fffe", 1, true, -2.0 },
        { "80", 0, false, -128.0 },
        { "80", 0, true, -128.0 },
        { "0000803f", 3, false, 1.0 },
        { "3f800000", 3, true, 1.0 },
        { "010203", 1, false, 513.0 },
        { "feffffff", 2, false, -2.0 },
        { "fffffffe", 2, true, -2.0 },
        { "000000000000f03f", 4, false, 1.0 },
        { "3ff000000000000099", 4, true, 1.0 },
        // Short inputs read as if followed by zero bytes, never past their end.
        { "01", 1, false, 1.0 },
        { "01", 1, true, 256.0 },
        { "ff", 2, false, 255.0 },
        { "", 2, false, 0.0 },
        { "3ff0", 4, true, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.input, c.type, c.swap), c.expected) << c.input << " type " << c.type;
}

TEST(ZCTLConversionCodecs, EncodingThenDecodingGivesTheFieldValueBack)
{
    for (int type = 0; type <= 4; ++type)
        for (bool swap : { false, true })
            for (double value : { 0.0, 1.0, -1.0, 100.0, -100.0, 0.5 })
            {
                const auto field = ZencodeNumber(value, type, swap);
                const double back = ZdecodeNumber(field.getData(), field.getSize(), type, swap);
                // Types 3 and 4 keep the fraction; the integer types cut it, so 0.5 comes back as
                // 0.
                const double expected = type >= 3 ? value : std::trunc(value);
                EXPECT_EQ(back, expected) << value << " type " << type << " swap " << swap;
            }
}

TEST(ZCTLConversionCodecs, FormatsDecimalTextToWidthAndJustification)
{
    struct Case
    {
        double value;
        int decimals;
        int width;
        bool left;
        const char* expected;
    };
    // Width is a minimum: 12345.7 stays whole at width 4. Exact halves round to the even digit, so
    // 2.5 gives "2" and 3.5 gives "4".
    const Case cases[] = {
        { 3.14159, 2, 0, false, "3.14" },
        { 3.14159, 2, 8, false, "    3.14" },
        { 3.14159, 2, 8, true, "3.14    " },
        { 12345.678, 1, 4, false, "12345.7" },
        { 2.5, 0, 0, false, "2" },
        { 3.5, 0, 0, false, "4" },
        { -7.25, 3, 0, true, "-7.250" },
        { 1.0, 10, 0, false, "1.0000000000" },
        { 0.0, 0, 20, false, "                   0" },
        // Settings beyond the ranges are held to them: decimals 0 to 10, width 0 to 20.
        { 1.5, 25, 0, false, "1.5000000000" },
        { 1.5, -3, 0, false, "2" },
        { 1.0, 0, 500, true, "1                   " },
        { 1.0, 0, -8, false, "1" },
    };
    for (const auto& c : cases)
    {
        const auto block = ZformatDecimal(c.value, ZDecimalFormat::Zmake(c.decimals, c.width, c.left));
        EXPECT_EQ(block.toString(), juce::String(c.expected))
            << c.value << " decimals " << c.decimals << " width " << c.width;
    }
    // The largest double in fixed notation is written whole.
    const auto big = ZformatDecimal(std::numeric_limits<double>::max(), ZDecimalFormat::Zmake(10, 0, false));
    // The largest double has 309 digits before the point; the point and ten decimals add 11
    // characters.
    EXPECT_EQ(big.getSize(), 309u + 11u);
    EXPECT_EQ(ZfixedText(2.0, 3), "2.000");
    // The double nearest 0.0005 lies slightly above it in magnitude, so this is no tie and rounds
    // away from zero.
    EXPECT_EQ(ZfixedText(-0.0005, 3), "-0.001");
}

TEST(ZCTLConversionCodecs, ReadsDecimalTextByDataType)
{
    struct Case
    {
        std::string text;
        int type;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, a NUL included. Type 0
    // does not narrow to a byte here: "300" stays 300. The literals are split after the escapes
    // because "\03" or "\xa012" would otherwise be read as one longer escape, and the explicit
    // lengths keep the text after a NUL.
    const Case cases[] = {
        { "  42abc", 0, 42.0 },
        { "300", 0, 300.0 },
        { "300", 1, 300.0 },
        { std::string("12\0" "3", 4), 2, 12.0 },
        { std::string("\0" "12", 3), 2, 0.0 },
        { "-17", 2, -17.0 },
        { "+8", 0, 8.0 },
        { "abc", 2, 0.0 },
        { "", 4, 0.0 },
        { "99999999999999999999", 2, 2147483647.0 },
        { "-99999999999999999999", 2, -2147483648.0 },
        { "0.1", 4, 0.1 },
        { "0.1", 3, (double) 0.1f },
        { "  2.5e3x", 4, 2500.0 },
        { "1e999999999", 3, C_inf },
        { "12", 9, 0.0 },
        { "12", -1, 0.0 },
        { "\xa0" "12", 0, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readText(c.text, c.type), c.expected) << c.text << " type " << c.type;
    // Spells out the float nearest 0.1 widened to double, so the rounding of type 3 is checked
    // without relying on the cast in the table.
    EXPECT_EQ(readText("0.1", 3), 0.10000000149011612);
}

TEST(ZCTLConversionCodecs, ComparesAtOneThousandth)
{
    // Values are cut toward zero to whole thousandths before comparing: 0.5004 and 0.5009 both
    // become 500, and -0.0009 becomes 0, where rounding down would give -1.
    const auto c05 = Zthousandths(0.5);
    EXPECT_TRUE(Zcompare(0, Zthousandths(0.5004), c05));
    EXPECT_TRUE(Zcompare(0, Zthousandths(0.5009), c05));
    EXPECT_FALSE(Zcompare(0, Zthousandths(0.501), c05));
    EXPECT_TRUE(Zcompare(0, Zthousandths(-0.0009), Zthousandths(0.0)));

    struct Case
    {
        int op;
        double x;
        double c;
        bool expected;
    };
    // The rows fit 0 as equal, 1 as unequal, 2 as greater, 3 as greater or equal, 4 as less and 5
    // as less or equal. Other operators give false even for equal values. Both 1e300 and 1e301
    // hold at the same limit and so compare equal, while 1e15 is 1e18 thousandths and still fits,
    // so infinity stays greater.
    const Case cases[] = {
        { 1, 1.0, 2.0, true },  { 1, 2.0, 2.0, false }, { 2, 2.001, 2.0, true }, { 2, 2.0009, 2.0, false },
        { 3, 2.0, 2.0, true },  { 3, 1.999, 2.0, false }, { 4, -3.0, 2.0, true }, { 4, 2.0, 2.0, false },
        { 5, 2.0, 2.0, true },  { 5, 2.001, 2.0, false }, { 9, 1.0, 1.0, false }, { -1, 1.0, 1.0, false },
        // Beyond the 64-bit range values hold to its limits; NaN equals nothing.
        { 0, 1e300, 1e301, true }, { 4, -C_inf, 0.0, true }, { 2, C_inf, 1e15, true },
        { 0, C_nan, C_nan, false }, { 1, C_nan, 0.0, true }, { 3, 0.0, C_nan, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zcompare(c.op, Zthousandths(c.x), Zthousandths(c.c)), c.expected)
            << "op " << c.op << " x " << c.x << " c " << c.c;
}

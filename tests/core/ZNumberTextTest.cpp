/*
 * Checks how ZNumberText turns text into doubles, through a moving character pointer as well as
 * from a whole string or var. The first test runs a table of texts with their values and consumed
 * lengths, the second follows out-of-range exponents through the ZUtility conversions and a
 * coefficient file, and the third compares the reader with JUCE's own on fixed and random
 * decimals.
 */
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZNumberText.h"
#include "core/ZUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

TEST(ZNumberText, ReadsLikeTheFrameworkWithExponentsHeldToTheirRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 4294967297 is 2^32 + 1, so an exponent kept in 32 bits would come out as 1; the rows with it
    // expect infinity or zero.
    const struct
    {
        const char* text;
        double value;
        // Bytes from the start of the text, leading blanks included: "  -2.5e3xyz" gives 2 + 6 = 8
        // and leaves the pointer on the 'x'. Text without a number consumes nothing.
        int consumed;
    } cases[] = {
        {"1.5", 1.5, 3},
        {"  -2.5e3xyz", -2500.0, 8},
        {"+.5", 0.5, 3},
        {"7e", 7.0, 1}, // an 'e' without digits is not part of the number
        {"7e+x", 7.0, 1},
        {"1e-0000000000000000000005", 1e-5, 25},
        {"1e4294967297", inf, 12}, // once wrapped to 1e1
        {"-1e99999999999999999999", -inf, 23},
        {"1e-4294967297", 0.0, 13},
        {"123456789012345678901234", 1.2345678901234568e23, 24},
        {"abc", 0.0, 0},
        {"-", 0.0, 0},
        {"-inf", -inf, 4},
    };
    for (const auto& c : cases)
    {
        const juce::String text(c.text);
        auto p = text.getCharPointer();
        const double value = ZNumberText::ZreadDouble(p);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ((int) (p.getAddress() - text.toRawUTF8()), c.consumed) << c.text;
        EXPECT_EQ(ZNumberText::ZparseDouble(text), c.value) << c.text;
    }
    // A run of digits longer than the framework's exponent places is still infinite.
    EXPECT_EQ(ZNumberText::ZparseDouble("1" + juce::String::repeatedString("0", 1200)), inf);
    // The digit stands at 1e-1201, far below the smallest double, so the value is plain zero.
    EXPECT_EQ(ZNumberText::ZparseDouble("0." + juce::String::repeatedString("0", 1200) + "1"), 0.0);
    EXPECT_TRUE(std::isnan(ZNumberText::ZparseDouble("nan")));
    EXPECT_EQ(ZNumberText::ZvarToDouble(juce::var("1e4294967297")), inf);
    EXPECT_EQ(ZNumberText::ZvarToDouble(juce::var(2.5)), 2.5);
}

TEST(ZNumberText, DoubleConversionsAndTheFIRLoaderUseTheBoundedReader)
{
    juce::var value;
    ZUtility::ZconvertStringToVarDataValue(value, Z_VALUE_DATA_TYPE_DOUBLE, "1e4294967297");
    EXPECT_EQ((double) value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var("2e4294967297"), Z_VALUE_DATA_TYPE_DOUBLE),
              juce::String(std::numeric_limits<double>::infinity()));

    ztest::TempFolder tmp;
    const auto file = tmp.file("fir.txt");
    // Three lines become three 4-byte floats, hence the 12 bytes. The last value underflows but
    // keeps its sign, which shows as the leading 0x80 of its float.
    ASSERT_TRUE(file.replaceWithText("0.5\n1e4294967297\n-1e-4294967297\n"));
    juce::MemoryBlock coefficients;
    juce::String error;
    ASSERT_TRUE(ZUtility::ZloadFIRCoefficientFromFile(file, coefficients, 8, error)) << error;
    ASSERT_EQ(coefficients.getSize(), 12u);
    // Big-endian floats: 0.5, +inf, -0.
    const unsigned char expected[12] = {0x3F, 0x00, 0x00, 0x00, 0x7F, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(coefficients.getData(), expected, 12), 0);
}

// Short decimals are read in an exact form of their own: bit for bit what the framework's reader
// gives (but a minus zero's sign), on both sides of the limits of that form (15 kept digits, powers of ten up to 22).
TEST(ZNumberText, ShortDecimalsReadBitForBitAsTheFrameworkReadsThem)
{
    const auto check = [](const juce::String& text)
    {
        auto ours = text.getCharPointer();
        auto framework = text.getCharPointer();
        const double value = ZNumberText::ZreadDouble(ours);
        double expected = juce::CharacterFunctions::readDoubleValue(framework);
        if (expected == 0 && text.startsWithChar('-'))
            expected = -0.0; // the one deliberate difference
        // Compared as bytes because == takes 0.0 and -0.0 for equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << ": " << value << " vs " << expected;
        EXPECT_EQ(ours.getAddress(), framework.getAddress()) << text;
    };
    for (const char* text : {"0.1", "0.0366211", "-0.4", "1e22", "1e23", "9e-22", "9e-23", "123456789012345",
                             "1234567890123456", "0.000000000000001", "0.0000000000000001", "999999999999999e22",
                             "999999999999999e-22", "-0.0", "-0", "+3.25e+2", "00012.5000", "0.", ".5e1", "5E-3 ",
                             "4503599627370497", "0.30000000000000004", "1.7976931348623157e308"})
        check(text);
    juce::Random random(961);
    for (int i = 0; i < 20000; ++i)
    {
        const int digits = 1 + random.nextInt(17);
        juce::String text = random.nextBool() ? "-" : "";
        // The point may fall before any digit or nowhere: with 3 digits, 0 gives ".123", while 3
        // is never reached by d and gives "123".
        const int point = random.nextInt(digits + 1);
        for (int d = 0; d < digits; ++d)
        {
            if (d == point)
                text << ".";
            text << juce::String(random.nextInt(10));
        }
        // Exponents run from -25 to 25, so both sides of the power limit of 22 are covered.
        if (random.nextBool())
            text << "e" << juce::String(random.nextInt(51) - 25);
        check(text);
    }
}

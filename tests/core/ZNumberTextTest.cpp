#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZNumberText.h"
#include "core/ZUtility.h"

#include <cmath>
#include <limits>

TEST(ZNumberText, ReadsLikeTheFrameworkWithExponentsHeldToTheirRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* text;
        double value;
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
    ASSERT_TRUE(file.replaceWithText("0.5\n1e4294967297\n-1e-4294967297\n"));
    juce::MemoryBlock coefficients;
    juce::String error;
    ASSERT_TRUE(ZUtility::ZloadFIRCoefficientFromFile(file, coefficients, 8, error)) << error;
    ASSERT_EQ(coefficients.getSize(), 12u);
    // Big-endian floats: 0.5, +inf, -0.
    const unsigned char expected[12] = {0x3F, 0x00, 0x00, 0x00, 0x7F, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(coefficients.getData(), expected, 12), 0);
}

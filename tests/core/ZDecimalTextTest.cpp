// Decimal texts scaled on their digits: halves that a binary double would miss, signs, bounds.
#include <gtest/gtest.h>

#include "core/ZDecimalText.h"

TEST(ZDecimalText, ScalesOnTheDigitsAndRoundsHalvesUp)
{
    struct Case
    {
        const char* text;
        int decimals;
        bool ok;
        int raw;
    };
    // Halves go towards plus infinity: "1.005" with 2 decimals is 100.5 and gives 101, while
    // "-1.005" is -100.5 and gives -100. The range check applies after rounding, so "214748364.75"
    // with 1 decimal becomes 2147483647.5, rounds to 2147483648 and is refused.
    const Case cases[] = {
        {"1.005", 2, true, 101},      {"12.345", 2, true, 1235},   {"1.0049999", 2, true, 100},
        {"0.285", 2, true, 29},       {"-1.005", 2, true, -100},   {"-1.0051", 2, true, -101},
        {"-0.5", 0, true, 0},         {"2.5", 0, true, 3},         {"7", 3, true, 7000},
        {".5", 1, true, 5},           {"-.25", 1, true, -2},       {"00012", 0, true, 12},
        {"2147483647", 0, true, 2147483647}, {"2147483648", 0, false, 0}, {"-2147483648", 0, true, INT32_MIN},
        {"214748364.75", 1, false, 0}, {"99999999999999999999", 3, false, 0},
        {"", 2, false, 0},            {"-", 2, false, 0},          {".", 2, false, 0},
        {"1.2.3", 2, false, 0},       {"1e3", 0, false, 0},        {"--1", 0, false, 0},
        {"1-", 0, false, 0},          {" 1", 0, false, 0},         {"1", 10, false, 0}};
    for (const auto& c : cases)
    {
        // No case expects -77, so finding it afterwards shows that a refused text left the output
        // untouched.
        int raw = -77;
        EXPECT_EQ(ZDecimalText::ZscaleDecimalText(c.text, c.decimals, raw), c.ok) << c.text;
        EXPECT_EQ(raw, c.ok ? c.raw : -77) << c.text;
    }
}

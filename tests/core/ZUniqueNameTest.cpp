#include "core/ZLogger.h"
#include "core/ZUniqueName.h"

#include "ZLogCapture.h"

#include <gtest/gtest.h>

namespace
{
// The log at ERROR level.
struct LogCapture : ztest::LogCapture
{
    LogCapture() : ztest::LogCapture(ZLOG_ERROR) {}
};
} // namespace

TEST(ZUniqueNameTest, NamesAreComparedWithoutCaseAndDuplicatesAreLogged)
{
    LogCapture log;
    ZUniqueName names;
    EXPECT_TRUE(names.ZaddName("Gain"));
    EXPECT_TRUE(names.ZisNameUsed("gAIN"));
    EXPECT_FALSE(names.ZaddName("GAIN"));
    EXPECT_TRUE(log.text().contains("ZUniqueName::ZaddName: Duplicate name already exists Name=\"GAIN\""));
    EXPECT_EQ(1, names.ZgetNumNames());

    names.ZreleaseName("gain");
    EXPECT_FALSE(names.ZisNameUsed("Gain"));
    EXPECT_TRUE(names.ZaddName("GAIN"));
}

TEST(ZUniqueNameTest, KeyIsTheHashOfTheUpperCaseText)
{
    // key = key * 101 + code point over "AB": 65 * 101 + 66
    EXPECT_EQ((juce::uint64)(65 * 101 + 66), ZUniqueName::ZgetNameKey("ab"));
    EXPECT_EQ(ZUniqueName::ZgetNameKey("AB"), ZUniqueName::ZgetNameKey("ab"));
}

TEST(ZUniqueNameTest, GeneratesTheNextNameOfTheChain)
{
    struct Case
    {
        const char* taken;
        const char* expected;
    };
    const Case cases[] = {
        {"Gain", "Gain-1"},    {"Gain-1", "Gain-2"},   {"Gain_3", "Gain_4"},
        {"Gain 9", "Gain 10"}, {"Gain3", "Gain3-1"},   {"12", "12-1"},
        {"Gain_0", "Gain_1"},  {"Gain0", "Gain0-1"},   {"Gain 7", "Gain 8"},
        {"Gain-0", "Gain-1"},  {"Gain_007", "Gain_8"}, {"Level-", "Level--1"},
        {"-5", "-6"},          {"0", "0-1"},           {"Gain_123456789012345678901", "Gain_123456789012345678901-1"},
    };
    for (const auto& c : cases)
    {
        ZUniqueName names;
        ASSERT_TRUE(names.ZaddName(c.taken));
        EXPECT_EQ(juce::String(c.expected), names.ZgenerateName(c.taken)) << c.taken;
        EXPECT_FALSE(names.ZisNameUsed(names.ZgenerateName(c.taken)));
    }
}

TEST(ZUniqueNameTest, FreeNameIsReturnedUnchangedAndNothingIsRegistered)
{
    ZUniqueName names;
    EXPECT_EQ(juce::String("Gain"), names.ZgenerateName("Gain"));
    EXPECT_EQ(0, names.ZgetNumNames());
}

TEST(ZUniqueNameTest, RepeatedGenerationWalksTheChainToTheFirstFreeName)
{
    ZUniqueName names;
    // Taken: Gain, Gain-1, Gain-2, gain-3 (case differs), Gain-5.
    for (auto n : {"Gain", "Gain-1", "Gain-2", "gain-3", "Gain-5"})
        ASSERT_TRUE(names.ZaddName(n));
    EXPECT_EQ(juce::String("Gain-4"), names.ZgenerateName("Gain"));
    EXPECT_EQ(juce::String("Gain-4"), names.ZgenerateName("Gain-2"));
    EXPECT_EQ(juce::String("Gain-6"), names.ZgenerateName("Gain-5"));

    // Releasing a name of the chain makes it the answer again.
    names.ZreleaseName("GAIN-1");
    EXPECT_EQ(juce::String("Gain-1"), names.ZgenerateName("Gain"));
    // A caller's "repeat until free" loop stops after one step.
    auto name = names.ZgenerateName("Gain");
    EXPECT_FALSE(names.ZisNameUsed(name));
}

TEST(ZUniqueNameTest, ManyNamesFromOneBaseStayUnique)
{
    ZUniqueName names;
    juce::StringArray made;
    for (int i = 0; i < 300; ++i)
    {
        auto name = names.ZgenerateName("Mixer");
        ASSERT_TRUE(names.ZaddName(name)) << name;
        made.add(name);
    }
    EXPECT_EQ(juce::String("Mixer"), made[0]);
    EXPECT_EQ(juce::String("Mixer-1"), made[1]);
    EXPECT_EQ(juce::String("Mixer-299"), made[299]);

    names.ZreleaseName("Mixer-150");
    names.ZreleaseName("Mixer-7");
    EXPECT_EQ(juce::String("Mixer-7"), names.ZgenerateName("Mixer"));
    EXPECT_EQ(juce::String("Mixer-150"), names.ZgenerateName("Mixer-8"));
    EXPECT_EQ(juce::String("Mixer-300"), names.ZgenerateName("Mixer-151"));
}

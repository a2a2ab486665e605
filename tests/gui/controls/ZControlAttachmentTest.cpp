// The attachment between a widget and its control: the option and step arithmetic every widget
// shares, and typed numbers, each reaching the model as one gesture.
#include "gui/controls/ZControlAttachment.h"
#include "model/controls/ZControlTestSupport.h"

using namespace zcontrol;

TEST(ZControlAttachmentTest, OptionsWalkTheRangeByItsStep)
{
    struct Case
    {
        ZControlRange range;
        juce::int64 last;                  // the last option's index
        juce::int64 value, optionOfValue;  // a value and the option it stands at
        juce::int64 option, valueOfOption; // an option and its value
    };
    const Case cases[] = {
        {{0, 10, 2}, 5, 7, 3, 4, 8},
        {{-5, 5, 5}, 2, 5, 2, 9, 5},        // beyond the last option: the maximum
        {{3, 3, 1}, 0, 3, 0, -1, 3},        // before the first: the minimum
        {{10, 0, 1}, -1, 10, 0, 0, 0},      // an empty range offers none
        {{0, 100, 0}, 100, 42, 42, 42, 42}, // a step below 1 walks by 1
        {{-2147483647, 2147483647, 2147483647}, 2, 0, 1, 2, 2147483647},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.range.minimum) + ".." + juce::String(c.range.maximum));
        EXPECT_EQ(ZControlAttachment::ZgetLastOption(c.range), c.last);
        EXPECT_EQ(ZControlAttachment::ZgetOptionOf(c.range, c.value), c.optionOfValue);
        EXPECT_EQ(ZControlAttachment::ZgetValueOfOption(c.range, c.option), c.valueOfOption);
    }
}

TEST(ZControlAttachmentTest, StepsAndTypedNumbersReachTheModelInsideTheRange)
{
    auto module = zdsp::makeModule(zdsp::C_gain);
    auto dial = makeDial();
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(0)));
    dial->ZsetDataValueMode(0);
    dial->zattachOfflineDSPModule(module.get());
    Listener told(*dial);
    ZControlAttachment attachment(dial.get(), nullptr);
    const auto range = attachment.ZgetRange(); // -1000 .. 200 by 5 (gain, precision 1)
    ASSERT_EQ(range.maximum, 200);
    ASSERT_EQ(range.step, 5);

    setRaw(*dial, 190);
    attachment.ZstepBy(range, 5);
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), 200) << "never beyond the maximum";
    attachment.ZstepBy(range, -1);
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), 195);
    setRaw(*dial, -990);
    attachment.ZstepBy(range, -10);
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -1000) << "never below the minimum";
    EXPECT_FALSE(attachment.ZisInGesture()) << "a step outside a gesture is one of its own";

    EXPECT_TRUE(attachment.ZsetTypedValue(range, "12.5"));
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), 125);
    EXPECT_TRUE(attachment.ZsetTypedValue(range, "99"));
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), 125) << "out of the definition's range: the current value";
    EXPECT_TRUE(attachment.ZsetTypedValue(range, "-100"));
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -1000);
    EXPECT_FALSE(attachment.ZsetTypedValue(range, "12 dB"));
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -1000);
    EXPECT_EQ(attachment.ZgetText(), dial->ZgetDisplayString());
    EXPECT_EQ(told.values, 0) << "a widget's own value is not echoed to it";
}

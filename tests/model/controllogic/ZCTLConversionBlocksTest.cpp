// The conversion, feedback and store blocks from the library, run through the evaluation driver:
// their report sequences and slot writes, settings from the stored values and from the device,
// values carried across passes, and inputs of the wrong kind.
#include <gtest/gtest.h>

#include "ZCTLEvaluationDriver.h"
#include "ZCTLTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLConversionBlocks.h"
#include "model/modules/ZModulePreset.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Ids for driver.Zadd and Schematic::add: 8005xx are the conversion blocks, 800600 to 800602 the
// feedback blocks and 800603 to 800605 the store blocks.
constexpr ZorvanObjectID LTON = 800501, LTOB = 800502, NTOL = 800503, NTOB = 800504, NTOBS = 800505,
                         BTOL = 800506, BTON = 800507, BSTON = 800508, LFB = 800600, NFB = 800601, BFB = 800602,
                         LSTORE = 800603, NSTORE = 800604, BSTORE = 800605;

using Reports = std::vector<ZCTLEvaluationDriver::Report>;

juce::MemoryBlock bytes(const juce::String& hexText)
{
    juce::MemoryBlock block;
    block.loadFromHexString(hexText);
    return block;
}

// Group size 0 leaves out the blanks between bytes, which gives the form the reports use, such as
// "0a0b".
juce::String hex(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize(), 0);
}

// One block from the library with its own slots behind each channel's input and output.
struct Channels
{
    explicit Channels(ZorvanObjectID id, int count = 1)
    {
        // One known id stands for the whole library: it is loaded only if that definition is not
        // there yet, so later fixtures in the same process reuse it.
        if (ZDefinitionLibraryManager::ZgetDefinition(800100u) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        block = driver.Zadd(id);
        // Without a block nothing is wired, and in and out stay empty.
        if (block == nullptr)
            return;
        // The channel count is set before the slots are made, because the loop below addresses
        // every channel up to it.
        driver.ZsetInputCount(*block, count);
        for (int i = 0; i < count; ++i)
        {
            // These are slot numbers for the driver's Zset, Zget and ZisValid, not values. Index i
            // in both vectors belongs to channel i.
            in.push_back(driver.ZfeedInput(*block, i));
            out.push_back(driver.ZtapOutput(*block, i));
        }
    }

    // A stored value of the block (its current values), read at initialisation.
    void store(juce::uint8 type, juce::uint8 channel, juce::uint8 param, const juce::var& value)
    {
        // The preset is made at the first call only, so further calls add to the same set of
        // values instead of starting a new one.
        if (block->currentValues == nullptr)
            block->currentValues = ZModulePreset::ZcreateEmpty(block, ZCompilableComponent::C_currentValuePresetID);
        block->currentValues->ZsetValue(type, channel, 0, param, value);
    }

    // Builds the address a report carries: block name, component id, type, channel, a fixed 0 and
    // the parameter. Type 9, channel 0, parameter 0 of the first LTON block gives
    // "/CTL/LTON___C/1/9/0/0/0".
    juce::String target(int type, int channel, int param) const
    {
        return "/CTL/" + block->ZgetModuleDefinitionName() + "/" + juce::String(block->componentID) + "/" +
               juce::String(type) + "/" + juce::String(channel) + "/0/" + juce::String(param);
    }

    // (input target, text) and (output target, text) of channel 0.
    ZCTLEvaluationDriver::Report inReport(const juce::String& text, int channel = 0) const
    {
        return { target(9, channel, 0), text };
    }
    // Differs from the input report only in the parameter: 1 for the output, 0 for the input.
    ZCTLEvaluationDriver::Report outReport(const juce::String& text, int channel = 0) const
    {
        return { target(9, channel, 1), text };
    }

    // The block parses the text at once, so its getters show the new value straight away; the
    // outputs follow at the next Zpass.
    void deliver(juce::uint8 channel, juce::uint8 param, const juce::String& text)
    {
        driver.ZdeliverFromNetwork(*block, channel, 0, param, text);
    }

    ZCTLEvaluationDriver driver;
    ZCTLCompilableComponent* block = nullptr;
    std::vector<int> in;
    std::vector<int> out;
};

// NaN equals nothing, not even itself, so a block that compares with its last input sees a new
// value each time. Tests must check it with std::isnan.
const double C_nan = std::numeric_limits<double>::quiet_NaN();
} // namespace

// ---- conversion blocks ----

TEST(ZCTLConversionBlocks, LogicToNumberWritesTheOnOrOffValueAndReportsInputThenOutput)
{
    Channels c(LTON);
    ASSERT_NE(c.block, nullptr);
    // Channel 255 addresses the block as a whole. Parameter 2 is the number written for true,
    // parameter 3 the one for false.
    c.store(0, 255, 2, 5.0);
    c.store(0, 255, 3, -1.0);
    c.driver.Zinitialise();

    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("1"), c.outReport("5") }));
    // The other expectations take their addresses from target(), so this literal also checks the
    // helper itself.
    EXPECT_EQ(c.driver.lastReports[0].first, "/CTL/LTON___C/1/9/0/0/0");
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 5.0);
    // The slot must hold a double even for a whole number such as 5.
    EXPECT_TRUE(c.driver.Zslot(c.out[0]).isDouble());

    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("0"), c.outReport("-1") }));
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), -1.0);

    // Evaluated again with nothing written: nothing runs.
    c.driver.Zpass();
    EXPECT_TRUE(c.driver.lastReports.empty());
}

TEST(ZCTLConversionBlocks, LogicToNumberWithoutStoredValuesGivesZeroForBothStates)
{
    Channels c(LTON);
    c.driver.Zinitialise();
    for (bool state : { true, false })
    {
        c.driver.Zset<ZCTLLogicKind>(c.in[0], state);
        c.driver.Zpass();
        EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 0.0);
        // Tells a zero that was written from an output that was never reached.
        EXPECT_TRUE(c.driver.ZisValid(c.out[0]));
    }
}

// A pending block evaluates all its valid inputs even when no changed flag is set. The input
// report depends on a comparison with the last input, so it is left out when the value is the
// same.
TEST(ZCTLConversionBlocks, PendingBlockRewritesOutputsOfValidInputsWithoutRepeatingTheInput)
{
    Channels c(LTON);
    c.store(0, 255, 2, 5.0);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();

    // A setting from the device makes the block pending: the valid, unchanged input is taken again.
    c.deliver(255, 2, "7.5");
    EXPECT_TRUE(c.block->ZisProcessPending());
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.outReport("7.5") }));
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 7.5);
    // The pass has used up the pending state; another pass without new data would do nothing.
    EXPECT_FALSE(c.block->ZisProcessPending());
}

// The value stored under type 9, parameter 0 seeds the last input. Only an input that differs from
// the seed is reported, while the output is reported either way.
TEST(ZCTLConversionBlocks, StoredInputStateIsTheLastInputSeen)
{
    Channels c(LTON);
    c.store(9, 0, 0, true);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("0"), c.outReport("0") }));

    // Seeded true again and given true: only the output is reported.
    Channels d(LTON);
    d.store(9, 0, 0, true);
    d.driver.Zinitialise();
    d.driver.Zset<ZCTLLogicKind>(d.in[0], true);
    d.driver.Zpass();
    EXPECT_EQ(d.driver.lastReports, (Reports{ d.outReport("0") }));
}

TEST(ZCTLConversionBlocks, ChannelsReportInChannelOrderAndOnlyValidInputsRun)
{
    Channels c(LTON, 3);
    c.store(0, 255, 2, 1.0);
    c.store(0, 255, 3, 2.0);
    c.driver.Zinitialise();
    // Channel 2 is set before channel 0, yet the reports come in channel order. The numbers 1 for
    // true and 2 for false tell the two outputs apart.
    c.driver.Zset<ZCTLLogicKind>(c.in[2], true);
    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    // Channel 0 equals its (void) last input: output only; channel 1 has no value; channel 2 both.
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.outReport("2", 0), c.inReport("1", 2), c.outReport("1", 2) }));
    EXPECT_FALSE(c.driver.ZisValid(c.out[1]));
}

TEST(ZCTLConversionBlocks, LogicToBytesWritesCopiesOfTheOnAndOffBytes)
{
    Channels c(LTOB);
    // Only the bytes for true are stored. Those for false stay absent, and the second pass below
    // writes them as an empty string.
    c.store(0, 255, 2, juce::var(bytes("0a0b")));
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();
    // The last input starts absent: the first valid input is reported even when false.
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("1"), c.outReport("0a0b") }));
    EXPECT_EQ(hex(c.driver.Zget<ZCTLBytesKind>(c.out[0])), "0a0b");

    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("0"), c.outReport("") }));
    // Absent bytes still give a binary value of size 0, not a void slot.
    EXPECT_TRUE(c.driver.Zslot(c.out[0]).isBinaryData());
    EXPECT_EQ(c.driver.Zget<ZCTLBytesKind>(c.out[0]).getSize(), 0u);

    // A fresh block whose first input is false. LTON treats false as equal to its void last input
    // and reports only the output; this block reports both.
    Channels first(LTOB);
    first.driver.Zinitialise();
    first.driver.Zset<ZCTLLogicKind>(first.in[0], false);
    first.driver.Zpass();
    EXPECT_EQ(first.driver.lastReports, (Reports{ first.inReport("0"), first.outReport("") }));
}

TEST(ZCTLConversionBlocks, NumberToLogicComparesAtOneThousandth)
{
    struct Case
    {
        int op;
        double constant;
        double input;
        bool expected;
    };
    const Case cases[] = {
        { 0, 0.5, 0.5004, true }, { 0, 0.5, 0.5009, true }, { 0, 0.5, 0.501, false }, { 0, 0.0, -0.0009, true },
        { 1, 0.5, 0.501, true },  { 2, 1.0, 1.0015, true },  { 3, 1.0, 1.0, true },   { 4, 1.0, 0.999, true },
        { 5, 1.0, 1.0009, true }, { 5, 1.0, 1.0015, false }, { 9, 1.0, 1.0, false }, { 2, 0.0, C_nan, false },
    };
    for (const auto& test : cases)
    {
        Channels c(NTOL);
        c.store(0, 255, 2, test.op);
        c.store(0, 255, 3, test.constant);
        c.driver.Zinitialise();
        c.driver.Zset<ZCTLNumericKind>(c.in[0], test.input);
        c.driver.Zpass();
        EXPECT_EQ(c.driver.Zget<ZCTLLogicKind>(c.out[0]), test.expected)
            << "op " << test.op << " constant " << test.constant << " input " << test.input;
        // An ASSERT, because index 1 below must exist. The input report is at index 0 and the
        // output report at index 1.
        ASSERT_EQ(c.driver.lastReports.size(), 2u);
        EXPECT_EQ(c.driver.lastReports[1], c.outReport(test.expected ? "1" : "0"));
    }
}

TEST(ZCTLConversionBlocks, NumberToLogicReportsItsInputWithThreeDecimals)
{
    Channels c(NTOL);
    c.store(0, 255, 2, 2); // greater than
    c.store(0, 255, 3, 1.0);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 2.0);
    c.driver.Zpass();
    // The input text has three fixed decimals here, unlike number outputs elsewhere, which are
    // written as short as "5".
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("2.000"), c.outReport("1") }));
    // The same input again: the output is reported at every evaluation.
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 2.0);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.outReport("1") }));
    // A NaN input is new every time.
    for (int i = 0; i < 2; ++i)
    {
        // The comparison with the previous NaN fails, so input and output are reported in both
        // rounds, and greater-than gives false.
        c.driver.Zset<ZCTLNumericKind>(c.in[0], C_nan);
        c.driver.Zpass();
        ASSERT_EQ(c.driver.lastReports.size(), 2u);
        EXPECT_EQ(c.driver.lastReports[1], c.outReport("0"));
    }
}

// The lengths must agree as well as the bytes: 010200 begins with the constant 0102 and still
// gives false. With an empty constant only an empty input gives true.
TEST(ZCTLConversionBlocks, BytesToLogicComparesLengthAndBytesAndSkipsOtherValues)
{
    struct Case
    {
        const char* constant;
        const char* input;
        bool expected;
    };
    const Case cases[] = {
        { "", "", true }, { "0102", "0102", true }, { "0102", "010200", false }, { "0102", "0103", false },
        { "", "00", false },
    };
    for (const auto& test : cases)
    {
        Channels c(BTOL);
        c.store(0, 255, 2, juce::var(bytes(test.constant)));
        c.driver.Zinitialise();
        c.driver.Zset<ZCTLBytesKind>(c.in[0], bytes(test.input));
        c.driver.Zpass();
        EXPECT_EQ(c.driver.Zget<ZCTLLogicKind>(c.out[0]), test.expected) << test.constant << " / " << test.input;
    }

    Channels c(BTOL);
    c.driver.Zinitialise();
    // A number in the slot is valid and changed but not a byte string, so the channel is skipped:
    // no report, and the output gets no value.
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 3.0);
    c.driver.Zpass();
    EXPECT_TRUE(c.driver.lastReports.empty());
    EXPECT_FALSE(c.driver.ZisValid(c.out[0]));
}

TEST(ZCTLConversionBlocks, DeviceReportsFollowTheParameterAndChannelRules)
{
    struct Case
    {
        juce::uint8 channel;
        juce::uint8 param;
        bool accepted;
    };
    // Two channels: per-channel values need a channel below 2, block settings also take 255.
    const Case cases[] = {
        { 255, 0, false }, { 0, 0, true }, { 1, 0, true }, { 2, 0, false }, { 255, 1, false }, { 1, 1, true },
        { 255, 2, true },  { 0, 2, true }, { 1, 3, true }, { 2, 2, false }, { 0, 7, false }, { 255, 7, false },
    };
    for (const auto& test : cases)
    {
        Channels c(LTON, 2);
        c.driver.Zinitialise();
        c.driver.Zpass();
        // After one pass nothing may be pending, so a pending state seen below can only come from
        // the delivery.
        ASSERT_FALSE(c.block->ZisProcessPending());
        c.deliver(test.channel, test.param, "1");
        EXPECT_EQ(c.block->ZisProcessPending(), test.accepted)
            << "channel " << (int) test.channel << " param " << (int) test.param;
    }
}

TEST(ZCTLConversionBlocks, DeviceReportedLastInputIsComparedWithTheNextInput)
{
    Channels c(NTOL);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 1.0);
    c.driver.Zpass();
    c.deliver(0, 0, "4");
    auto* ntol = dynamic_cast<ZCTLNTOL___CComponent*>(c.block);
    ASSERT_NE(ntol, nullptr);
    // The delivered 4 has replaced the remembered 1.0 before any pass has run.
    EXPECT_EQ(ntol->ZgetLastInput(0), std::optional<double>(4.0));
    c.driver.Zpass();
    // The slot still holds 1.0, which now differs from the remembered 4, so an input that never
    // changed is reported again.
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("1.000"), c.outReport("0") }));

    // The setting texts: an operator as a leading integer, a constant as a decimal.
    c.deliver(255, 2, " 4xyz");
    // The constant arrives on channel 0 but is a setting of the whole block, and it is read back
    // as such.
    c.deliver(0, 3, "0.75");
    EXPECT_EQ(ntol->ZgetSettings().op, 4);
    EXPECT_EQ(ntol->ZgetSettings().constant, 0.75);
}

// Without swapping, the low byte comes first: 258 is 0x0102 and gives 02 01; with swapping it
// gives 01 02. The length follows the data type: 1, 2 or 4 bytes for types 0 to 2, a float for 3
// and a double for 4.
TEST(ZCTLConversionBlocks, NumberToBytesEncodesByDataTypeAndByteOrder)
{
    struct Case
    {
        int type;
        int swap;
        double input;
        const char* expected;
    };
    // Fractions are cut off, so 255.9 gives ff. Type 0 keeps the low 8 bits: 300 is 0x12c and
    // gives 2c. Type 2 stops at its limit instead: 1e12 gives 0x7fffffff, written as ffffff7f. An
    // unknown type such as 6 gives an empty string, which is still reported.
    const Case cases[] = {
        { 1, 0, 258.0, "0201" }, { 1, 1, 258.0, "0102" },       { 0, 0, 300.0, "2c" },
        { 0, 0, -1.0, "ff" },    { 0, 1, 255.9, "ff" },         { 2, 0, -2.0, "feffffff" },
        { 2, 1, -2.0, "fffffffe" }, { 3, 0, 1.0, "0000803f" },  { 3, 1, 1.0, "3f800000" },
        { 4, 0, 1.0, "000000000000f03f" }, { 6, 0, 1.0, "" },   { 2, 0, 1e12, "ffffff7f" },
    };
    for (const auto& test : cases)
    {
        Channels c(NTOB);
        c.store(0, 255, 2, test.type);
        c.store(0, 255, 3, test.swap);
        c.driver.Zinitialise();
        c.driver.Zset<ZCTLNumericKind>(c.in[0], test.input);
        c.driver.Zpass();
        EXPECT_EQ(hex(c.driver.Zget<ZCTLBytesKind>(c.out[0])), test.expected)
            << "type " << test.type << " input " << test.input;
        EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport(ZCTLNumericKind::Ztext(test.input)),
                                                  c.outReport(test.expected) }));
    }
}

TEST(ZCTLConversionBlocks, NumberToBytesSettingsFromTheDevice)
{
    Channels c(NTOB);
    c.driver.Zinitialise();
    c.deliver(255, 2, "1");
    // Not every setting is read the same way: the operator of NTOL accepts leading blanks, but
    // here the blank leaves swapping off, so the first result is 0201.
    c.deliver(255, 3, " 1"); // swap only for exactly "1"
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 258.0);
    c.driver.Zpass();
    EXPECT_EQ(hex(c.driver.Zget<ZCTLBytesKind>(c.out[0])), "0201");
    // Channel 0 is accepted for this block setting too. The input has not changed, so the next
    // pass reports only the output, with the bytes now swapped.
    c.deliver(0, 3, "1");
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.outReport("0102") }));
}

// The width is a minimum: shorter text is padded with blanks, on the right if justified left, and
// longer text is never cut. With width 4, 12345.678 still gives all seven characters of "12345.7".
TEST(ZCTLConversionBlocks, NumberToTextFormatsDecimalsWidthAndJustification)
{
    struct Case
    {
        int decimals;
        int width;
        bool left;
        double input;
        const char* expected;
    };
    const Case cases[] = {
        { 2, 0, false, 3.14159, "3.14" },   { 2, 8, false, 3.14159, "    3.14" }, { 2, 8, true, 3.14159, "3.14    " },
        { 1, 4, false, 12345.678, "12345.7" }, { 0, 0, false, 42.4, "42" },         { 3, 0, true, -1.0, "-1.000" },
    };
    for (const auto& test : cases)
    {
        Channels c(NTOBS, 2);
        c.store(0, 255, 2, test.decimals);
        c.store(0, 255, 3, test.width);
        c.store(0, 255, 4, test.left);
        c.driver.Zinitialise();
        // Only the second of two channels gets an input, so the settings stored for the whole
        // block must reach it and the report must carry channel 1.
        c.driver.Zset<ZCTLNumericKind>(c.in[1], test.input);
        c.driver.Zpass();
        const auto output = c.driver.Zget<ZCTLBytesKind>(c.out[1]);
        EXPECT_EQ(output.toString(), juce::String(test.expected)) << test.input;
        // The output holds the characters as bytes, so the report shows them as hex: "42" is
        // reported as 3432.
        EXPECT_EQ(c.driver.lastReports.back(), c.outReport(hex(output), 1));
    }

    // Settings from the device beyond the ranges are held to them.
    Channels c(NTOBS);
    c.driver.Zinitialise();
    c.deliver(255, 2, "-4");
    c.deliver(255, 3, "999");
    c.deliver(255, 4, "1");
    c.driver.Zset<ZCTLNumericKind>(c.in[0], 2.5);
    c.driver.Zpass();
    // -4 decimals are held to 0, and 2.5, exactly halfway, rounds to the even digit 2. The width
    // 999 is held to its upper limit, which shows in the blanks after the digit.
    EXPECT_EQ(c.driver.Zget<ZCTLBytesKind>(c.out[0]).toString(), "2                   ");
}

// The decoder reads signed values from the start of the input. With type 1 the bytes ff fe are
// 0xfeff, or -257, and swapped they are 0xfffe, or -2.
TEST(ZCTLConversionBlocks, BytesToNumberDecodesTheFirstBytes)
{
    struct Case
    {
        int type;
        int swap;
        const char* input;
        double expected;
    };
    // Bytes beyond the type's length are ignored: 010203 as type 1 uses 01 02 and gives 513. Too
    // few bytes are filled up with zeros, so a single 01 as type 2 gives 1. An unknown type gives
    // 0.
    const Case cases[] = {
        { 1, 0, "fffe", -257.0 }, { 1, 1, "fffe", -2.0 },    { 0, 0, "80", -128.0 }, { 3, 0, "0000803f", 1.0 },
        { 3, 1, "3f800000", 1.0 }, { 1, 0, "010203", 513.0 }, { 2, 0, "01", 1.0 },   { 9, 0, "0102", 0.0 },
    };
    for (const auto& test : cases)
    {
        Channels c(BTON);
        // The two settings are in the opposite order to those of NTOB: here parameter 2 is the
        // swap and parameter 3 the data type.
        c.store(0, 255, 2, test.swap);
        c.store(0, 255, 3, test.type);
        c.driver.Zinitialise();
        c.driver.Zset<ZCTLBytesKind>(c.in[0], bytes(test.input));
        c.driver.Zpass();
        EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), test.expected) << test.input << " type " << test.type;
        EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport(test.input),
                                                  c.outReport(ZCTLNumericKind::Ztext(test.expected)) }));
    }
}

// An empty input on one channel must not end the pass for the channels after it.
TEST(ZCTLConversionBlocks, BytesToNumberSkipsEmptyInputsButGoesOnWithTheOtherChannels)
{
    Channels c(BTON, 3);
    c.store(0, 255, 3, 1);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLBytesKind>(c.in[0], bytes("0100"));
    c.driver.Zpass();
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 1.0);

    // Channel 0 becomes empty (reported, output kept), channel 1 holds a number (skipped),
    // channel 2 gets a new value.
    c.driver.Zset<ZCTLBytesKind>(c.in[0], juce::MemoryBlock());
    c.driver.Zset<ZCTLNumericKind>(c.in[1], 5.0);
    c.driver.Zset<ZCTLBytesKind>(c.in[2], bytes("0200"));
    c.driver.Zpass();
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("", 0), c.inReport("0200", 2), c.outReport("2", 2) }));
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 1.0);
    EXPECT_FALSE(c.driver.ZisValid(c.out[1]));

    // An empty first input equals the empty start: nothing at all.
    Channels d(BTON);
    d.driver.Zinitialise();
    d.driver.Zset<ZCTLBytesKind>(d.in[0], juce::MemoryBlock());
    d.driver.Zpass();
    EXPECT_TRUE(d.driver.lastReports.empty());
}

// Reading skips leading blanks and stops at the first character that is not part of the number;
// without a number the result is 0. The data type does not limit the size: 300 stays 300 with type
// 0.
TEST(ZCTLConversionBlocks, TextToNumberReadsTheLeadingNumberByDataType)
{
    struct Case
    {
        int type;
        std::string text;
        double expected;
        const char* reported;
    };
    // The literal "12\0" "3" is split because \03 would be read as a single octal character. Its
    // length of 4 keeps the zero byte, and reading stops there at 12. Type 3 goes through a float,
    // so 0.1 becomes 0.10000000149011612 but is still reported as "0.1".
    const Case cases[] = {
        { 0, "  42abc", 42.0, "42" },
        { 0, "300", 300.0, "300" },
        { 2, std::string("12\0" "3", 4), 12.0, "12" },
        { 3, "0.1", 0.10000000149011612, "0.1" },
        { 4, "0.1", 0.1, "0.1" },
        { 4, "no number", 0.0, "0" },
        { 9, "12", 0.0, "0" },
    };
    for (const auto& test : cases)
    {
        Channels c(BSTON);
        c.store(0, 255, 2, test.type);
        c.driver.Zinitialise();
        // Built from pointer and size, so the zero byte inside the text and the 3 after it reach
        // the block.
        c.driver.Zset<ZCTLBytesKind>(c.in[0], juce::MemoryBlock(test.text.data(), test.text.size()));
        c.driver.Zpass();
        EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), test.expected) << test.text;
        ASSERT_FALSE(c.driver.lastReports.empty());
        EXPECT_EQ(c.driver.lastReports.back(), c.outReport(test.reported));
    }
}

TEST(ZCTLConversionBlocks, InitialisingAgainStartsFromTheStoredValues)
{
    Channels c(LTON);
    c.store(0, 255, 2, 3.0);
    c.driver.Zinitialise();
    // The delivery changes only the running setting. The stored 3 is untouched and comes back when
    // the block is initialised again.
    c.deliver(255, 2, "9");
    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();
    EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[0]), 9.0);

    c.driver.Zinitialise(); // cleans up first
    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();
    // The input was true before as well. It is reported because the last input was forgotten along
    // with the delivered 9.
    EXPECT_EQ(c.driver.lastReports, (Reports{ c.inReport("1"), c.outReport("3") }));

    // Cleaned up: no state left, a late device value changes nothing.
    c.driver.Zcleanup();
    c.deliver(0, 0, "1");
    c.deliver(255, 2, "4");
    auto* lton = dynamic_cast<ZCTLLTON___CComponent*>(c.block);
    ASSERT_NE(lton, nullptr);
    // A setting delivered after Zcleanup is still taken: on reads the delivered 4, not the stored
    // 3.
    EXPECT_EQ(lton->ZgetSettings().on, 4.0);
}

// One thread delivers settings and last inputs while this one runs passes. What a single pass sees
// depends on timing, so nothing is checked until the other thread has ended.
TEST(ZCTLConversionBlocks, DeviceValuesFromAnotherThreadMeetPassesUnderTheBlockLock)
{
    Channels c(LTON, 4);
    c.driver.Zinitialise();
    std::atomic<bool> done{ false };
    std::thread device(
        [&]
        {
            for (int i = 1; i <= 2000; ++i)
            {
                c.deliver(255, 2, juce::String(i));
                // Overwrites the last inputs as well, turning through the four channels, so that
                // the values for each channel are shared by both threads too.
                c.deliver((juce::uint8) (i % 4), 0, i % 2 == 0 ? "1" : "0");
            }
            // Set after the last delivery, so the loop below runs passes for as long as values
            // arrive.
            done = true;
        });
    bool state = false;
    while (!done)
    {
        state = !state;
        for (int channel = 0; channel < 4; ++channel)
            c.driver.Zset<ZCTLLogicKind>(c.in[(size_t) channel], state);
        c.driver.Zpass();
    }
    // After the join, setting 2000 is in place and nothing else can change it, which makes the
    // next pass predictable.
    device.join();
    // The last setting reaches every channel at the next pass.
    for (int channel = 0; channel < 4; ++channel)
        c.driver.Zset<ZCTLLogicKind>(c.in[(size_t) channel], true);
    c.driver.Zpass();
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(c.driver.Zget<ZCTLNumericKind>(c.out[(size_t) channel]), 2000.0);
}

// ---- feedback blocks ----

// A logic feedback block whose outputs feed a logic-to-number block: the latter runs (and
// reports its output) exactly in the passes in which the feedback block presents a value.
struct LogicFeedbackProbe : Channels
{
    explicit LogicFeedbackProbe(int count) : Channels(LFB, count)
    {
        probe = driver.Zadd(LTON);
        driver.ZsetInputCount(*probe, count);
        // The feedback outputs now lead into the probe, so the tests below read them through
        // block->outBuf rather than out.
        for (int i = 0; i < count; ++i)
            driver.Zconnect(*block, i, *probe, i);
    }

    // The probe's output reports of the last pass.
    int presented() const
    {
        int count = 0;
        // Addresses ending in "/1" are the probe's outputs, and those ending in "/0" its inputs.
        // LTON reports its output at every evaluation, so a value presented twice in a row is
        // counted in both passes.
        for (const auto& report : driver.lastReports)
            count += report.first.startsWith("/CTL/LTON___C/") && report.first.endsWith("/1") ? 1 : 0;
        return count;
    }
    juce::StringArray feedbackReports() const
    {
        juce::StringArray texts;
        for (const auto& report : driver.lastReports)
            if (report.first.startsWith("/CTL/LFB____C/"))
                texts.add(report.first + "=" + report.second);
        return texts;
    }

    ZCTLCompilableComponent* probe = nullptr;
};

// In the first pass each output without a value gets its initial value: true for channel 0, as
// stored, and false for channel 1, which has none stored.
TEST(ZCTLFeedbackBlocks, InitialValueIsPresentedOnceWhileTheOutputHasNoValue)
{
    LogicFeedbackProbe c(2);
    c.store(0, 0, 2, 1);
    c.driver.Zinitialise();
    c.driver.Zpass();
    // The feedback block reports only what it takes from its input. Presenting a value is silent,
    // hence the probe.
    EXPECT_TRUE(c.feedbackReports().isEmpty());
    EXPECT_EQ(c.presented(), 2);
    EXPECT_TRUE(c.driver.Zget<ZCTLLogicKind>(c.block->outBuf[0]));
    EXPECT_TRUE(c.driver.ZisValid(c.block->outBuf[1]));
    EXPECT_FALSE(c.driver.Zget<ZCTLLogicKind>(c.block->outBuf[1]));

    c.driver.Zpass();
    EXPECT_EQ(c.presented(), 0);
    EXPECT_TRUE(c.driver.lastReports.empty());
}

TEST(ZCTLFeedbackBlocks, ValueTakenAtTheEndOfAPassIsPresentedAtTheStartOfTheNext)
{
    LogicFeedbackProbe c(1);
    // The seed makes the false set below a change, so taking it is reported.
    c.store(9, 0, 0, true);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    // False is taken and reported in this pass, but the probe gets it only in the next one.
    EXPECT_EQ(c.feedbackReports(), juce::StringArray("/CTL/LFB____C/1/9/0/0/0=0"));

    // Pass 2 presents false; the same value written again is taken without a report...
    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    EXPECT_EQ(c.presented(), 1);
    EXPECT_TRUE(c.feedbackReports().isEmpty());
    EXPECT_FALSE(c.driver.Zget<ZCTLLogicKind>(c.block->outBuf[0]));

    // ...and presented again in pass 3. The input, valid but unchanged at the end of pass 3, is
    // not taken: pass 4 presents nothing.
    c.driver.Zpass();
    EXPECT_EQ(c.presented(), 1);
    c.driver.Zpass();
    EXPECT_EQ(c.presented(), 0);
}

// Pass 1 presents 5: it is at least 1, so LTON gives 0, which is taken at the end. Pass 2 presents
// 0: the comparison fails and LTON gives 2. Pass 3 presents 2 and leads to 0 again, so the values
// go on alternating.
TEST(ZCTLFeedbackBlocks, FeedbackLoopAlternatesAcrossPasses)
{
    // NFB -> NTOL (>= 1) -> LTON (on 0, off 2) -> back into NFB: 5, 0, 2, 0, 2 ...
    ZCTLEvaluationDriver driver;
    if (ZDefinitionLibraryManager::ZgetDefinition(800100u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    auto* feedback = driver.Zadd(NFB);
    auto* compare = driver.Zadd(NTOL);
    auto* convert = driver.Zadd(LTON);
    ASSERT_TRUE(feedback && compare && convert);
    // The slot between the feedback block and the comparison; reading it after a pass shows what
    // that pass presented.
    const int carried = driver.Zconnect(*feedback, 0, *compare, 0);
    driver.Zconnect(*compare, 0, *convert, 0);
    driver.Zconnect(*convert, 0, *feedback, 0);
    feedback->currentValues = ZModulePreset::ZcreateEmpty(feedback, ZCompilableComponent::C_currentValuePresetID);
    feedback->currentValues->ZsetValue(0, 0, 0, 2, 5.0);
    compare->currentValues = ZModulePreset::ZcreateEmpty(compare, ZCompilableComponent::C_currentValuePresetID);
    compare->currentValues->ZsetValue(0, 255, 0, 2, 3);
    compare->currentValues->ZsetValue(0, 255, 0, 3, 1.0);
    convert->currentValues = ZModulePreset::ZcreateEmpty(convert, ZCompilableComponent::C_currentValuePresetID);
    // Only the number for false is stored; the one for true stays at its default of 0.
    convert->currentValues->ZsetValue(0, 255, 0, 3, 2.0);
    driver.Zinitialise();

    std::vector<double> presented;
    for (int pass = 0; pass < 5; ++pass)
    {
        driver.Zpass();
        presented.push_back(driver.Zget<ZCTLNumericKind>(carried));
    }
    EXPECT_EQ(presented, (std::vector<double>{ 5.0, 0.0, 2.0, 0.0, 2.0 }));
    // The feedback block reports the value it took at the end of the last pass.
    EXPECT_EQ(driver.lastReports.back(), (ZCTLEvaluationDriver::Report{ "/CTL/NFB____C/1/9/0/0/0", "0" }));
}

TEST(ZCTLFeedbackBlocks, NaNIsReportedEveryTimeAndBytesTakeOnlyByteStrings)
{
    Channels n(NFB);
    n.driver.Zinitialise();
    for (int pass = 0; pass < 2; ++pass)
    {
        n.driver.Zset<ZCTLNumericKind>(n.in[0], C_nan);
        n.driver.Zpass();
        ASSERT_EQ(n.driver.lastReports.size(), 1u);
        EXPECT_EQ(n.driver.lastReports[0].second, ZCTLNumericKind::Ztext(C_nan));
    }
    // No input is set: this pass only presents the NaN taken at the end of the one before.
    n.driver.Zpass();
    EXPECT_TRUE(std::isnan(n.driver.Zget<ZCTLNumericKind>(n.out[0])));

    Channels b(BFB);
    b.driver.Zinitialise();
    b.driver.Zset<ZCTLNumericKind>(b.in[0], 1.0);
    b.driver.Zpass();
    // The number is valid but no byte string, so it is neither taken nor reported.
    EXPECT_TRUE(b.driver.lastReports.empty());
    b.driver.Zset<ZCTLBytesKind>(b.in[0], bytes("0a0b"));
    b.driver.Zpass();
    EXPECT_EQ(b.driver.lastReports, (Reports{ b.inReport("0a0b") }));
    b.driver.Zpass();
    EXPECT_EQ(hex(b.driver.Zget<ZCTLBytesKind>(b.out[0])), "0a0b");
}

// Initial values belong to a channel: only parameter 2 on an existing channel is accepted. Channel
// 255, which the conversion blocks take for their settings, is refused.
TEST(ZCTLFeedbackBlocks, InitialValueFromTheDevice)
{
    struct Case
    {
        ZorvanObjectID id;
        juce::uint8 channel;
        juce::uint8 param;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        { NFB, 255, 2, "2.5", false }, { NFB, 0, 2, "2.5", true }, { NFB, 1, 2, "2.5", false },
        { NFB, 0, 0, "2.5", false },   { LFB, 0, 2, " 1", true },  { LFB, 0, 3, "1", false },
    };
    for (const auto& test : cases)
    {
        Channels c(test.id);
        c.driver.Zinitialise();
        c.driver.Zpass();
        c.deliver(test.channel, test.param, test.text);
        EXPECT_EQ(c.block->ZisProcessPending(), test.accepted) << (int) test.channel << "/" << (int) test.param;
    }

    // A new initial value shows only while the output has no value yet.
    Channels late(NFB);
    late.driver.Zinitialise();
    late.driver.Zpass();
    late.deliver(0, 2, "2.5");
    // The first pass has already presented the default 0. The delivered 2.5 is kept, as the getter
    // shows, but the output stays at 0.
    late.driver.Zpass();
    EXPECT_EQ(late.driver.Zget<ZCTLNumericKind>(late.out[0]), 0.0);
    EXPECT_EQ(dynamic_cast<ZCTLNFB____CComponent&>(*late.block).ZgetInitialValue(0), 2.5);

    Channels early(NFB);
    early.driver.Zinitialise();
    // Delivered after Zinitialise and before the first pass, while the output has no value, so 2.5
    // is what gets presented.
    early.deliver(0, 2, "2.5");
    early.driver.Zpass();
    EXPECT_EQ(early.driver.Zget<ZCTLNumericKind>(early.out[0]), 2.5);

    // Logic initial values read the leading integer: " 1" is true, "true" is not.
    for (const auto& [text, expected] : { std::pair<const char*, bool>{ " 1", true }, { "true", false } })
    {
        Channels l(LFB);
        l.driver.Zinitialise();
        l.deliver(0, 2, text);
        l.driver.Zpass();
        EXPECT_EQ(l.driver.Zget<ZCTLLogicKind>(l.out[0]), expected) << text;
    }
}

// ---- store blocks ----

TEST(ZCTLStoreBlocks, NewInputsPassThroughAndAreReportedAsInputAndStoredValue)
{
    Channels c(LSTORE);
    c.store(9, 0, 0, false);
    c.driver.Zinitialise();
    c.driver.Zset<ZCTLLogicKind>(c.in[0], false);
    c.driver.Zpass();
    // Unlike a conversion block, a store block does nothing at all for an input equal to the last
    // one. Even the output slot stays without a value.
    EXPECT_TRUE(c.driver.lastReports.empty());
    EXPECT_FALSE(c.driver.ZisValid(c.out[0]));

    c.driver.Zset<ZCTLLogicKind>(c.in[0], true);
    c.driver.Zpass();
    // One new input gives two reports: the input itself under type 9, parameter 0, and the stored
    // value under type 5, parameter 2. Channels::outReport does not cover the second address.
    EXPECT_EQ(c.driver.lastReports, (Reports{ { "/CTL/LSTORE_C/1/9/0/0/0", "1" }, { "/CTL/LSTORE_C/1/5/0/0/2", "1" } }));
    EXPECT_TRUE(c.driver.Zget<ZCTLLogicKind>(c.out[0]));
    EXPECT_TRUE(c.driver.ZisValid(c.out[0]));

    // Pending alone (a stored value from the device) with a valid, unchanged input: nothing.
    c.deliver(0, 2, "0");
    EXPECT_TRUE(c.block->ZisProcessPending());
    c.driver.Zpass();
    EXPECT_TRUE(c.driver.lastReports.empty());
    // The delivered 0 does not reach the output, which keeps the true that came from the input.
    EXPECT_TRUE(c.driver.Zget<ZCTLLogicKind>(c.out[0]));
}

TEST(ZCTLStoreBlocks, NumbersAndBytes)
{
    Channels n(NSTORE);
    n.driver.Zinitialise();
    n.driver.Zset<ZCTLNumericKind>(n.in[0], 0.1);
    n.driver.Zpass();
    EXPECT_EQ(n.driver.lastReports.size(), 2u);
    n.driver.Zset<ZCTLNumericKind>(n.in[0], 0.1);
    n.driver.Zpass();
    // The same 0.1 with its changed flag set is equal to the last input, so it is dropped. The NaN
    // below never equals the last one and passes through each time.
    EXPECT_TRUE(n.driver.lastReports.empty());
    for (int pass = 0; pass < 2; ++pass)
    {
        n.driver.Zset<ZCTLNumericKind>(n.in[0], C_nan);
        n.driver.Zpass();
        EXPECT_EQ(n.driver.lastReports.size(), 2u);
        EXPECT_TRUE(std::isnan(n.driver.Zget<ZCTLNumericKind>(n.out[0])));
    }

    Channels b(BSTORE);
    b.driver.Zinitialise();
    b.driver.Zset<ZCTLNumericKind>(b.in[0], 1.0);
    b.driver.Zpass();
    // The wrong kind of value is skipped, and the byte string set next is then handled as the
    // first input.
    EXPECT_TRUE(b.driver.lastReports.empty());
    b.driver.Zset<ZCTLBytesKind>(b.in[0], bytes("0a0b"));
    b.driver.Zpass();
    EXPECT_EQ(b.driver.lastReports, (Reports{ { "/CTL/BSTORE_C/1/9/0/0/0", "0a0b" },
                                              { "/CTL/BSTORE_C/1/5/0/0/2", "0a0b" } }));
    EXPECT_EQ(hex(b.driver.Zget<ZCTLBytesKind>(b.out[0])), "0a0b");
}

TEST(ZCTLStoreBlocks, OnlyTheStoredValueOfAChannelIsTakenFromTheDevice)
{
    struct Case
    {
        juce::uint8 channel;
        juce::uint8 param;
        bool accepted;
    };
    const Case cases[] = { { 0, 2, true }, { 255, 2, false }, { 1, 2, false }, { 0, 0, false }, { 0, 1, false } };
    for (const auto& test : cases)
    {
        Channels c(NSTORE);
        c.driver.Zinitialise();
        c.driver.Zpass();
        c.deliver(test.channel, test.param, "3");
        EXPECT_EQ(c.block->ZisProcessPending(), test.accepted) << (int) test.channel << "/" << (int) test.param;
        // Even the accepted delivery leads to no report, as the input has no value to pass on.
        c.driver.Zpass();
        EXPECT_TRUE(c.driver.lastReports.empty());
    }
}

// ---- a compiled schematic ----

TEST(ZCTLFeedbackBlocks, CompiledLoopThroughAFeedbackBlockRunsInSequenceOrder)
{
    // The same loop as above, drawn with wires and pre-compiled: the loop is accepted because it
    // closes through the feedback block, whose output starts the sequence.
    zctl::Schematic s;
    auto& feedback = s.add(NFB);
    auto& compare = s.add(NTOL);
    auto& convert = s.add(LTON);
    // The wires are drawn against the direction of evaluation, so the order checked below has to
    // come from preCompile.
    ASSERT_NE(zctl::wire(convert, 0, feedback, 0), nullptr);
    ASSERT_NE(zctl::wire(compare, 0, convert, 0), nullptr);
    ASSERT_NE(zctl::wire(feedback, 0, compare, 0), nullptr);
    ASSERT_TRUE(s.preCompile()) << s.message;
    for (int i = 0; i < s.sequence.size(); ++i)
    {
        // preCompile only works out the order. Each block still needs its position and its point
        // buffers before the driver can run it, and outBuf is read below.
        s.sequence[i]->sequenceID = (juce::int16) i;
        s.sequence[i]->ZcopyPointBuffersFromCompile();
    }
    s.schematic.maxIOBuffer = s.largestID;
    ASSERT_EQ(s.sequence.indexOf(&feedback), 0);
    EXPECT_LT(s.sequence.indexOf(&compare), s.sequence.indexOf(&convert));

    for (auto* block : { &feedback, &compare, &convert })
        block->currentValues = ZModulePreset::ZcreateEmpty(block, ZCompilableComponent::C_currentValuePresetID);
    // The same settings as in the loop connected by hand, so the same sequence of values is
    // expected.
    feedback.currentValues->ZsetValue(0, 0, 0, 2, 5.0);
    compare.currentValues->ZsetValue(0, 255, 0, 2, 3);
    compare.currentValues->ZsetValue(0, 255, 0, 3, 1.0);
    convert.currentValues->ZsetValue(0, 255, 0, 3, 2.0);

    ZCTLEvaluationDriver driver;
    driver.ZuseSchematic(s.schematic);
    driver.Zinitialise();
    std::vector<double> presented;
    for (int pass = 0; pass < 4; ++pass)
    {
        driver.Zpass();
        presented.push_back(driver.Zget<ZCTLNumericKind>(feedback.outBuf[0]));
    }
    // Feedback first, then the comparison, then the conversion: 5 gives 0, 0 gives 2, and 2 gives
    // 0, each one pass later.
    EXPECT_EQ(presented, (std::vector<double>{ 5.0, 0.0, 2.0, 0.0 }));
    driver.Zcleanup();

    // Without the feedback block the same kind of loop is refused.
    zctl::Schematic plain;
    auto& a = plain.add(NTOL);
    auto& b = plain.add(LTON);
    zctl::wire(a, 0, b, 0);
    zctl::wire(b, 0, a, 0);
    // Here each block waits for the other within the same pass, and no value is carried over to
    // start from.
    EXPECT_FALSE(plain.preCompile());
    EXPECT_TRUE(plain.message.contains("CTL0002")) << plain.message;
}

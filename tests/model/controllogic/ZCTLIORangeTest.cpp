// The I/O blocks' conversions between their points' range and the device parameter's range,
// the ranges they take from a dropped panel control, and the bounded receive queue of the
// network blocks.
#include "../controls/ZControlTestSupport.h"
#include "ZCTLTestSupport.h"
#include "model/controllogic/ZCTLIOBlocks.h"
#include "model/controllogic/ZCTLIORange.h"
#include "model/controllogic/ZCTLReceiveQueue.h"

#include "ZLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
ZCTLIORange range(double uiMin, double uiMax, int dspMin, int dspMax)
{
    ZCTLIORange r;
    r.uiMinimum = uiMin;
    r.uiMaximum = uiMax;
    r.dspMinimum = dspMin;
    r.dspMaximum = dspMax;
    return r;
}
} // namespace

TEST(ZCTLIORange, UIToDSPTruncatesTowardZeroAndNeverCastsWhatDoesNotFit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        ZCTLIORange r;
        double x;
        std::optional<int> dsp;
    };
    const Case cases[] = {
        {range(0, 100, 0, 1000), 12.5, 125},
        {range(0, 100, 0, 1000), 0.33, 3},
        {range(0, 100, 0, 1000), 100.0, 1000},
        {range(0, 100, 0, 1000), -0.05, 0},  // truncated toward zero, not down
        {range(0, 100, 0, 1000), 200.0, 2000}, // beyond the range is not clamped
        {range(-10, 10, -100, 100), -10.0, -100},
        // The placeholder ranges of a block never set from a control pass values through
        // exactly, although neither span fits in 32 bits.
        {ZCTLIORange(), 5.0, 5},
        {ZCTLIORange(), -2147483647.0, -2147483647},
        {ZCTLIORange(), 2147483647.0, 2147483647},
        {ZCTLIORange(), 12.9, 12},
        // A zero UI span never divides: the DSP minimum.
        {range(5, 5, 7, 9), 5.0, 7},
        {range(5, 5, 7, 9), 1e300, 7},
        // No finite 32-bit result: nothing to send.
        {ZCTLIORange(), 3.0e9, std::nullopt},
        {range(0, 1, 0, 1000), inf, std::nullopt},
        {range(0, 1, 0, 1000), nan, std::nullopt},
        {range(0, 1e-300, 0, 2147483647), 1.0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.r.ZuiToDSP(c.x), c.dsp) << c.x << " in " << c.r.uiMinimum << ".." << c.r.uiMaximum;
}

TEST(ZCTLIORange, DSPToUIAndLogic)
{
    EXPECT_DOUBLE_EQ(range(0, 100, 0, 1000).ZdspToUI(500), 50.0);
    EXPECT_DOUBLE_EQ(range(0, 100, 0, 1000).ZdspToUI(-1000), -100.0);
    EXPECT_DOUBLE_EQ(ZCTLIORange().ZdspToUI(-7), -7.0);
    // A zero DSP span never divides: the UI minimum.
    EXPECT_DOUBLE_EQ(range(3, 9, 4, 4).ZdspToUI(4), 3.0);

    const auto logic = range(0, 1, 0, 1);
    EXPECT_TRUE(logic.ZdspToLogic(5));
    EXPECT_TRUE(logic.ZdspToLogic(-1));
    EXPECT_FALSE(logic.ZdspToLogic(0));
    EXPECT_EQ(range(0, 1, 10, 20).ZlogicToDSP(true), 20);
    EXPECT_EQ(range(0, 1, 10, 20).ZlogicToDSP(false), 10);
}

TEST(ZCTLIORange, DeviceValuesReadAsIntegers)
{
    struct Case
    {
        juce::var value;
        std::optional<juce::int64> integer;
    };
    const Case cases[] = {
        {juce::var(-33), -33},
        {juce::var((juce::int64) 1 << 40), (juce::int64) 1 << 40},
        {juce::var(true), 1},
        {juce::var(7.9), 7},
        {juce::var(-7.9), -7},
        {juce::var(" 12 "), 12},
        {juce::var("-4.5"), -4},
        {juce::var(1e30), std::nullopt},
        {juce::var(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {juce::var("none"), std::nullopt},
        {juce::var(), std::nullopt},
        {juce::var(juce::MemoryBlock("ab", 2)), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCTLIORange::ZvarAsInteger(c.value), c.integer) << c.value.toString();
}

TEST(ZCTLReceiveQueue, KeepsArrivalOrderAndDropsBeyondItsBoundWithOneLinePerRun)
{
    ztest::LogCapture log(ZLOG_WARNING);
    ZCTLReceiveQueue queue("Owner", 3);
    EXPECT_FALSE(queue.Zappend("x", 0)); // nothing to queue
    for (const char* chunk : {"a", "bb", "ccc", "dddd", "eeeee"})
        queue.Zappend(chunk, std::strlen(chunk));
    EXPECT_EQ(queue.Zsize(), 3);
    EXPECT_EQ(queue.ZgetDroppedCount(), 2);
    EXPECT_EQ(queue.ZgetAcceptedCount(), 3);
    EXPECT_EQ(log.count("Owner->Zappend: Receive queue full; dropping received data. Limit : 3"), 1);

    juce::MemoryBlock chunk;
    ASSERT_TRUE(queue.ZtakeFirst(chunk));
    EXPECT_EQ(chunk.toString(), "a");
    EXPECT_TRUE(queue.Zappend("f", 1));
    EXPECT_TRUE(log.contains("Owner->Zappend: Receive queue took data again; chunks dropped : 2"));
    for (const char* expected : {"bb", "ccc", "f"})
    {
        ASSERT_TRUE(queue.ZtakeFirst(chunk));
        EXPECT_EQ(chunk.toString(), expected);
    }
    EXPECT_FALSE(queue.ZtakeFirst(chunk));
    EXPECT_TRUE(queue.ZisEmpty());
}

// ---- ranges taken from a dropped panel control

namespace
{
struct Ranges
{
    double uiMax, uiMin, uiStep;
    int dspMax, dspMin;
    bool operator==(const Ranges& o) const
    {
        return uiMax == o.uiMax && uiMin == o.uiMin && uiStep == o.uiStep && dspMax == o.dspMax && dspMin == o.dspMin;
    }
};

std::ostream& operator<<(std::ostream& out, const Ranges& r)
{
    return out << r.uiMin << ".." << r.uiMax << " step " << r.uiStep << " dsp " << r.dspMin << ".." << r.dspMax;
}

Ranges rangesOf(const ZCTLIOModuleComponent& block)
{
    return {block.uiMax, block.uiMin, block.uiStep, block.dspMax, block.dspMin};
}

const Ranges C_initial{2147483647.0, -2147483647.0, 2147483647.0, 2147483647, -2147483647};

std::unique_ptr<ZCTLIOModuleComponent> ioBlock(ZorvanObjectID id)
{
    auto made = zctl::makeBlock(id);
    return std::unique_ptr<ZCTLIOModuleComponent>(dynamic_cast<ZCTLIOModuleComponent*>(made.release()));
}

// A dial bound to a parameter of the built-in gain module (1 gain, 2 mute), or to nothing.
std::unique_ptr<ZControlDialComponent> dialOn(int parameter, int maximum, int minimum, int step)
{
    auto dial = zcontrol::makeDial();
    if (parameter > 0)
    {
        dial->ZaddDSPParameter(zcontrol::gainParameter(0, parameter));
    }
    dial->maxValue = maximum;
    dial->minValue = minimum;
    dial->stepValue = step;
    return dial;
}
} // namespace

TEST(ZCTLIOBlockRanges, LogicBlockTakesOnlyATwoValueControl)
{
    auto block = ioBlock(800000);
    EXPECT_EQ(rangesOf(*block), C_initial); // also what a block loaded without ranges has
    EXPECT_FALSE(block->ZcheckDSPRange(nullptr));

    auto three = dialOn(0, 2, 0, 1);
    EXPECT_FALSE(block->ZcheckDSPRange(three.get()));
    EXPECT_FALSE(block->ZupdateDSPRange(three.get()));
    EXPECT_EQ(rangesOf(*block), C_initial);

    auto own = dialOn(0, 1, 0, ZControlBaseComponent::C_notSetStep);
    ASSERT_TRUE(block->ZcheckDSPRange(own.get()));
    ASSERT_TRUE(block->ZupdateDSPRange(own.get()));
    EXPECT_EQ(rangesOf(*block), (Ranges{1, 0, 2147483647.0, own->ZgetDSPMaxValue(), own->ZgetDSPMinValue()}));

    // A maker parameter with a definition narrows the control's own range.
    auto* mute = zcontrol::gainDefinition(2);
    ASSERT_NE(mute, nullptr);
    ASSERT_EQ(mute->maxValue - mute->minValue, 1);
    auto bound = dialOn(2, ZControlBaseComponent::C_notSetMax, ZControlBaseComponent::C_notSetMin,
                        ZControlBaseComponent::C_notSetStep);
    ASSERT_TRUE(block->ZupdateDSPRange(bound.get()));
    EXPECT_EQ(rangesOf(*block), (Ranges{(double) mute->maxValue, (double) mute->minValue, (double) mute->stepValue,
                                        mute->maxValue, mute->minValue}));
}

TEST(ZCTLIOBlockRanges, RangesAndIDsSaveLoadAndCloneAsWritten)
{
    auto block = ioBlock(800001);
    block->uiMax = 1.5;
    block->uiMin = -2.5;
    block->uiStep = 0.25;
    block->dspMax = 100;
    block->dspMin = -100;
    block->compiledID = 7;
    block->sequenceID = -2; // kept in the file as its unsigned 16 bits
    const juce::String text = zctl::saved(*block);
    EXPECT_TRUE(text.contains(" COMPILED_ID=\"7\" DYNAMIC_ID=\"65534\"")) << text;
    EXPECT_TRUE(text.contains(" UI_MAX=\"1.5\" UI_MIN=\"-2.5\" UI_STEP=\"0.25\" DSP_MAX=\"100\" DSP_MIN=\"-100\""))
        << text;

    auto back = zctl::loaded(800001, text);
    ASSERT_NE(back, nullptr);
    auto* io = dynamic_cast<ZCTLIOModuleComponent*>(back.get());
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(rangesOf(*io), rangesOf(*block));
    EXPECT_EQ(io->compiledID, 7);
    EXPECT_EQ(io->sequenceID, -2);
    EXPECT_EQ(zctl::saved(*io), text);

    // A clone copies the ranges and the compiled ID; the sequence ID is the clone's own.
    auto copy = ioBlock(800001);
    block->ZobjectClone(copy.get(), true);
    EXPECT_EQ(rangesOf(*copy), rangesOf(*block));
    EXPECT_EQ(copy->compiledID, 7);
    EXPECT_EQ(copy->sequenceID, 0);

    // A range missing from the file reads as the block's initial one.
    auto bare = zctl::loaded(800001, text.replace(" UI_MAX=\"1.5\"", "").replace(" DSP_MIN=\"-100\"", ""));
    ASSERT_NE(bare, nullptr);
    auto* defaults = dynamic_cast<ZCTLIOModuleComponent*>(bare.get());
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->uiMax, C_initial.uiMax);
    EXPECT_EQ(defaults->dspMin, C_initial.dspMin);
    EXPECT_EQ(defaults->uiMin, -2.5);
}

TEST(ZCTLIOBlockRanges, NumericBlockTakesTheDisplayRangeOfAnyControl)
{
    auto block = ioBlock(800001);
    EXPECT_FALSE(block->ZcheckDSPRange(nullptr));
    EXPECT_FALSE(block->ZupdateDSPRange(nullptr));

    auto* gain = zcontrol::gainDefinition(1);
    ASSERT_NE(gain, nullptr);
    // The control narrows the definition's range from above and keeps the larger step.
    const int maximum = gain->maxValue - 10 * gain->stepValue;
    auto dial = dialOn(1, maximum, gain->minValue - 1, gain->stepValue * 2);
    ASSERT_TRUE(block->ZcheckDSPRange(dial.get()));
    ASSERT_TRUE(block->ZupdateDSPRange(dial.get()));
    EXPECT_EQ(rangesOf(*block),
              (Ranges{dial->ZconvertDisplayRawValueToDisplayDouble(maximum),
                      dial->ZconvertDisplayRawValueToDisplayDouble(gain->minValue),
                      dial->ZconvertDisplayRawValueToDisplayDouble(gain->stepValue * 2), gain->maxValue,
                      gain->minValue}));

    // A maximum that follows the channel count is the UI maximum itself.
    auto counted = dialOn(0, 16, 1, 1);
    counted->dynamicInputMax = true;
    ASSERT_TRUE(block->ZupdateDSPRange(counted.get()));
    EXPECT_EQ(block->dspMax, (int) counted->ZconvertDisplayRawValueToDisplayDouble(16));
    EXPECT_EQ(block->dspMin, counted->ZgetDSPMinValue());
}

TEST(ZCTLIOBlockRanges, BytesBlockTakesAnyControlAndKeepsItsRanges)
{
    auto block = ioBlock(800006);
    auto dial = dialOn(0, 5, 1, 1);
    EXPECT_FALSE(block->ZcheckDSPRange(nullptr));
    EXPECT_TRUE(block->ZcheckDSPRange(dial.get()));
    EXPECT_TRUE(block->ZupdateDSPRange(dial.get()));
    EXPECT_EQ(rangesOf(*block), C_initial);
}

// The numeric blocks built from the library and run through the evaluation driver: constants,
// range conversion, conditions, arithmetic, the counter and the selectors.
#include "ZCTLNumericTestSupport.h"

#include <cmath>
#include <limits>

using namespace zctlnum;
using Num = ZCTLNumericKind;
using Logic = ZCTLLogicKind;

namespace
{
const double C_nan = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(ZCTLNumericBlocks, ConstantRewritesEveryChannelAfterInitialiseAndUpdatesOnly)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800300);
    d.ZsetInputCount(*block, 3);
    ASSERT_EQ(block->ZgetNumOutputs(), 3);
    store(*block, 9, 0, 0, 1.5);
    store(*block, 9, 2, 0, 1000000.0);
    int out[3];
    for (int c = 0; c < 3; ++c)
        out[c] = d.ZtapOutput(*block, c);
    d.Zinitialise();

    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NCONST_C", 1, 9, 0, 0, "1.5"), line("NCONST_C", 1, 9, 1, 0, "0"),
                                                 line("NCONST_C", 1, 9, 2, 0, "1e+06")}));
    EXPECT_EQ(d.Zget<Num>(out[0]), 1.5);
    EXPECT_TRUE(d.ZisValid(out[1]));

    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());

    // An update of one channel rewrites all of them; an update of another parameter or of
    // channel 255 is ignored and raises nothing.
    d.ZdeliverFromNetwork(*block, 1, 0, 0, "2.25");
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NCONST_C", 1, 9, 0, 0, "1.5"), line("NCONST_C", 1, 9, 1, 0, "2.25"),
                                                 line("NCONST_C", 1, 9, 2, 0, "1e+06")}));
    for (auto [channel, param] : {std::pair<int, int>{255, 0}, {3, 0}, {0, 1}})
    {
        d.ZdeliverFromNetwork(*block, (juce::uint8) channel, 0, (juce::uint8) param, "9");
        EXPECT_FALSE(block->ZisProcessPending()) << channel << "/" << param;
    }
}

TEST(ZCTLNumericBlocks, RangeConversionMapsClampsAndNeverDividesAnEmptyRange)
{
    struct Case
    {
        double inLow, inHigh, outLow, outHigh, input, expected;
    };
    const Case cases[] = {
        {0, 100, 0, 10, 50, 5},    {0, 100, 0, 10, -3, 0},  {0, 100, 0, 10, 250, 10}, {0, 100, 0, 10, 100, 10},
        {5, 5, 1, 2, 5, 1},        {5, 5, 1, 2, 5.01, 2},   {10, 0, 1, 2, 3, 1},     {10, 0, 1, 2, 11, 2},      {0, 100, 10, 0, 25, 7.5},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800301);
        store(*block, 0, 255, 2, c.inLow);
        store(*block, 0, 255, 3, c.inHigh);
        store(*block, 0, 255, 4, c.outLow);
        store(*block, 0, 255, 5, c.outHigh);
        const int in = d.ZfeedInput(*block, 0);
        const int out = d.ZtapOutput(*block, 0);
        d.Zinitialise();
        d.Zset<Num>(in, c.input);
        d.Zpass();
        EXPECT_EQ(d.Zget<Num>(out), c.expected) << c.inLow << ".." << c.inHigh << " input " << c.input;
        EXPECT_TRUE(std::isfinite(d.Zget<Num>(out)));
    }
}

TEST(ZCTLNumericBlocks, RangeConversionReportsInputsOnChangeAndOutputsOnEveryEvaluation)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800301);
    d.ZsetInputCount(*block, 2);
    d.ZdeliverFromNetwork(*block, 255, 0, 3, "100"); // before initialise: not kept
    store(*block, 0, 255, 3, 100.0);
    store(*block, 0, 255, 5, 10.0);
    const int in0 = d.ZfeedInput(*block, 0);
    d.ZfeedInput(*block, 1); // never written
    const int out0 = d.ZtapOutput(*block, 0);
    const int out1 = d.ZtapOutput(*block, 1);
    d.Zinitialise();

    // Right after initialise a channel without input does nothing.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    EXPECT_FALSE(d.ZisValid(out1));

    d.Zset<Num>(in0, 20.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports),
              (Lines{line("NRCONV_C", 1, 9, 0, 0, "20"), line("NRCONV_C", 1, 9, 0, 1, "2")}));

    // The same value again with its changed flag: the output is recomputed and reported, not the input.
    d.Zset<Num>(in0, 20.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NRCONV_C", 1, 9, 0, 1, "2")}));

    // A valid input without change and no pending flag: nothing.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());

    // A new range from the device takes effect in the next pass (forced by the flag).
    d.ZdeliverFromNetwork(*block, 1, 0, 5, "20");
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out0), 4.0);
}

TEST(ZCTLNumericBlocks, ConditionsCompareInThousandthsAndOnlyTheFirstMatchHolds)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, double>> conditions; // operator, constant
        double input;
        std::vector<bool> states;
        double matched;
    };
    const Case cases[] = {
        {"equal to three decimals", {{0, 1.0}}, 1.0004, {true}, 1},
        {"tiny negative equals zero", {{0, 0.0}}, -0.0005, {true}, 1},
        {"first of two greater-than", {{2, 0.0}, {2, 5.0}}, 10, {true, false}, 1},
        {"second matches", {{4, 0.0}, {3, 5.0}}, 5, {false, true}, 2},
        {"none matches", {{0, 1.0}, {1, 3.0}}, 3, {false, false}, 0},
        {"unknown operator never matches", {{9, 3.0}, {5, 3.0}}, 3, {false, true}, 2},
        {"not a number matches nothing", {{1, 0.0}}, C_nan, {false}, 0},
        {"beyond 64 bits matches nothing", {{2, 0.0}}, 1e300, {false}, 0},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800302);
        const int n = (int) c.conditions.size();
        d.ZsetOutputCount(*block, n);
        ASSERT_EQ(block->ZgetNumOutputs(), n + 1) << c.what;
        for (int i = 0; i < n; ++i)
        {
            store(*block, 0, i, 3, c.conditions[(size_t) i].first);
            store(*block, 0, i, 4, c.conditions[(size_t) i].second);
        }
        const int in = d.ZfeedInput(*block, 0);
        std::vector<int> outs;
        for (int o = 0; o <= n; ++o)
            outs.push_back(d.ZtapOutput(*block, o));
        d.Zinitialise();
        d.Zset<Num>(in, c.input);
        d.Zpass();
        EXPECT_EQ(d.Zget<Num>(outs[0]), c.matched) << c.what;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(d.Zget<Logic>(outs[(size_t) i + 1]), c.states[(size_t) i]) << c.what << " condition " << i;
        // Every condition and the number are written and reported, changed or not.
        EXPECT_EQ(d.lastReports.size(), (size_t) n + 2) << c.what;
    }
}

TEST(ZCTLNumericBlocks, ConditionReportsItsInputOnlyWhenItDiffersAndTakesDeviceSettings)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800302);
    d.ZsetOutputCount(*block, 1);
    const int in = d.ZfeedInput(*block, 0);
    const int match = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Num>(in, 0.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NIF____C", 1, 9, 0, 2, "1"), line("NIF____C", 1, 9, 255, 1, "1")}));

    // Condition 0 becomes "greater than 2" from the device; the pending flag re-evaluates.
    d.ZdeliverFromNetwork(*block, 0, 0, 3, "2");
    d.ZdeliverFromNetwork(*block, 0, 0, 4, "2");
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(match), 0.0);
    d.Zset<Num>(in, 2.5);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NIF____C", 1, 9, 255, 0, "2.5"), line("NIF____C", 1, 9, 0, 2, "1"),
                                                 line("NIF____C", 1, 9, 255, 1, "1")}));
    // A NaN always differs: reported each time it arrives.
    for (int i = 0; i < 2; ++i)
    {
        d.Zset<Num>(in, C_nan);
        d.Zpass();
        ASSERT_FALSE(d.lastReports.empty());
        EXPECT_EQ(d.lastReports.front().second, "nan");
    }
    // Parameters and channels it does not take raise nothing.
    d.Zpass();
    for (auto [channel, param] : {std::pair<int, int>{2, 3}, {255, 2}, {0, 5}, {3, 0}})
    {
        d.ZdeliverFromNetwork(*block, (juce::uint8) channel, 0, (juce::uint8) param, "1");
        EXPECT_FALSE(block->ZisProcessPending()) << channel << "/" << param;
    }
}

TEST(ZCTLNumericBlocks, AddAndMultiplyNeedAllInputsAndReportWhatChanged)
{
    ZCTLEvaluationDriver d;
    auto* add = fromLibrary(d, 800304);
    d.ZsetInputCount(*add, 3);
    const int a = d.ZfeedInput(*add, 0), b = d.ZfeedInput(*add, 1), c = d.ZfeedInput(*add, 2);
    const int sum = d.ZtapOutput(*add, 0);
    d.Zinitialise();

    d.Zset<Num>(a, 1.0);
    d.Zset<Num>(b, 2.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NADD___C", 1, 9, 0, 0, "1"), line("NADD___C", 1, 9, 1, 0, "2")}));
    EXPECT_FALSE(d.ZisValid(sum));

    d.Zset<Num>(c, 4.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NADD___C", 1, 9, 2, 0, "4"), line("NADD___C", 1, 9, 255, 1, "7")}));
    EXPECT_EQ(d.Zget<Num>(sum), 7.0);

    // Same value, changed flag set: the result is rewritten and reported, no input.
    d.Zset<Num>(b, 2.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NADD___C", 1, 9, 255, 1, "7")}));

    // A pass forced by the device writes nothing when no input changed.
    d.ZdeliverFromNetwork(*add, 255, 0, 1, "3");
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());

    struct Case
    {
        std::vector<double> inputs;
        double product;
    };
    for (const auto& m : {Case{{2, 3}, 6}, Case{{5, 0, 7}, 0}, Case{{-1.5}, -1.5}})
    {
        ZCTLEvaluationDriver e;
        auto* mult = fromLibrary(e, 800306);
        e.ZsetInputCount(*mult, (int) m.inputs.size());
        std::vector<int> ins;
        for (size_t i = 0; i < m.inputs.size(); ++i)
            ins.push_back(e.ZfeedInput(*mult, (int) i));
        const int out = e.ZtapOutput(*mult, 0);
        e.Zinitialise();
        for (size_t i = 0; i < ins.size(); ++i)
            e.Zset<Num>(ins[i], m.inputs[i]);
        e.Zpass();
        EXPECT_EQ(e.Zget<Num>(out), m.product);
    }
}

TEST(ZCTLNumericBlocks, SubtractReportsOnlyTheOperandsThatChanged)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800305);
    d.ZsetInputCount(*block, 2);
    ASSERT_EQ(block->ZgetNumInputs(), 3);
    const int a = d.ZfeedInput(*block, 0), b = d.ZfeedInput(*block, 1), c = d.ZfeedInput(*block, 2);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Num>(a, 10.0);
    d.Zset<Num>(b, 1.0);
    d.Zset<Num>(c, 2.0);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 7.0);
    d.Zset<Num>(a, 11.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NSUB___C", 1, 9, 255, 0, "11"), line("NSUB___C", 1, 9, 255, 2, "8")}));
}

TEST(ZCTLNumericBlocks, DivisionGivesIntegerQuotientAndRemainder)
{
    struct Case
    {
        double dividend;
        std::vector<double> divisors;
        bool written;
        int quotient;
        double remainder;
    };
    const Case cases[] = {
        {7, {2}, true, 3, 1},       {-7, {2}, true, -3, -1},  {7.5, {2}, true, 3, 1.5},
        {1, {3}, true, 0, 1},       {20, {2, 3}, true, 3, 2}, {7, {2, 0}, false, 0, 0},
        {1e300, {1e-300}, false, 0, 0}, {C_nan, {2}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800307);
        d.ZsetInputCount(*block, (int) c.divisors.size());
        const int in = d.ZfeedInput(*block, 0);
        std::vector<int> divisorSlots;
        for (size_t i = 0; i < c.divisors.size(); ++i)
            divisorSlots.push_back(d.ZfeedInput(*block, (int) i + 1));
        const int q = d.ZtapOutput(*block, 0), r = d.ZtapOutput(*block, 1);
        d.Zinitialise();
        d.Zset<Num>(in, c.dividend);
        for (size_t i = 0; i < divisorSlots.size(); ++i)
            d.Zset<Num>(divisorSlots[i], c.divisors[i]);
        d.Zpass();
        ASSERT_EQ(d.ZisValid(q), c.written) << c.dividend;
        EXPECT_EQ(d.ZisValid(r), c.written);
        if (!c.written)
            continue;
        // The quotient slot holds an integer; its report has no decimal part.
        EXPECT_TRUE(d.Zslot(q).isInt());
        EXPECT_EQ((int) d.Zslot(q), c.quotient);
        EXPECT_EQ(d.Zget<Num>(r), c.remainder);
        const auto lines = reportLines(d.lastReports);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], line("NDIV___C", 1, 9, 255, 2, juce::String(c.quotient)));
    }
}

TEST(ZCTLNumericBlocks, CounterStepsOnFallingEdgesWithinItsLimits)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800309);
    store(*block, 0, 255, 4, 1.0);
    store(*block, 0, 255, 5, 0.0);
    store(*block, 0, 255, 6, 3.0);
    store(*block, 0, 255, 7, 0.0);
    const int reset = d.ZfeedInput(*block, 0), inc = d.ZfeedInput(*block, 1), dec = d.ZfeedInput(*block, 2);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();

    // The first evaluation writes the initial value although no input changed.
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NINC___C", 1, 9, 255, 3, "0")}));
    EXPECT_TRUE(d.ZisValid(out));

    std::vector<double> seen;
    for (int i = 0; i < 4; ++i)
    {
        d.Zset<Logic>(inc, true);
        d.Zpass();
        d.Zpass(); // held: no change
        d.Zset<Logic>(inc, false);
        d.Zpass();
        seen.push_back(d.Zget<Num>(out));
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 3}));

    d.Zset<Logic>(reset, true);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 3.0);
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NINC___C", 1, 9, 255, 0, "1")}));
    d.Zset<Logic>(reset, false);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 0.0);

    // Dec stops at the lower limit.
    d.Zset<Logic>(dec, true);
    d.Zpass();
    d.Zset<Logic>(dec, false);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 0.0);

    // A negative step from the device: Inc lowers the counter without a lower bound.
    d.ZdeliverFromNetwork(*block, 255, 0, 4, "-2");
    for (int i = 0; i < 2; ++i)
    {
        d.Zset<Logic>(inc, true);
        d.Zpass();
        d.Zset<Logic>(inc, false);
        d.Zpass();
    }
    EXPECT_EQ(d.Zget<Num>(out), -4.0);

    // Only the settings 4 to 7 are taken, on channel 255 or below 3.
    d.Zpass();
    for (auto [channel, param] : {std::pair<int, int>{255, 3}, {3, 4}, {255, 8}, {0, 0}})
    {
        d.ZdeliverFromNetwork(*block, (juce::uint8) channel, 0, (juce::uint8) param, "1");
        EXPECT_FALSE(block->ZisProcessPending()) << channel << "/" << param;
    }
    d.ZdeliverFromNetwork(*block, 2, 0, 6, "10");
    EXPECT_TRUE(block->ZisProcessPending());
}

TEST(ZCTLNumericBlocks, InputSelectorRoutesTheSelectedInput)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800312);
    d.ZsetInputCount(*block, 3);
    ASSERT_EQ(block->ZgetNumInputs(), 4);
    const int sel = d.ZfeedInput(*block, 0);
    int in[3];
    for (int i = 0; i < 3; ++i)
        in[i] = d.ZfeedInput(*block, i + 1);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Num>(in[0], 10.0);
    d.Zset<Num>(in[1], 20.0);
    d.Zset<Num>(in[2], 30.0);
    d.Zset<Num>(sel, 2.9);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 20.0);
    EXPECT_EQ(reportLines(d.lastReports).front(), line("NINSEL_C", 1, 9, 255, 0, "2"));

    // A change of another input is reported but does not reach the output.
    d.Zset<Num>(in[2], 31.0);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NINSEL_C", 1, 9, 2, 1, "31")}));
    EXPECT_EQ(d.Zget<Num>(out), 20.0);

    // Selecting 3 writes its current value at once.
    d.Zset<Num>(sel, 3.0);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out), 31.0);

    // Within the same integer: no report, no output; the stored selection stays.
    d.Zset<Num>(sel, 3.7);
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());

    struct Case
    {
        double selection;
        const char* text;
    };
    for (const auto& c : {Case{0, "0"}, Case{4, "4"}, Case{-1, "4294967295"}})
    {
        d.Zset<Num>(sel, c.selection);
        d.Zset<Num>(in[1], 21.0 + c.selection);
        d.Zpass();
        EXPECT_EQ(d.Zget<Num>(out), 31.0) << c.selection;
        EXPECT_EQ(reportLines(d.lastReports).front(), line("NINSEL_C", 1, 9, 255, 0, c.text));
        d.Zset<Num>(sel, 3.0);
        d.Zpass();
    }
    // Selections beyond 32 bits and NaN select nothing and read 0.
    for (double huge : {1e10, -1e10, C_nan, std::numeric_limits<double>::infinity()})
    {
        d.Zset<Num>(sel, huge);
        d.Zpass();
        EXPECT_EQ(reportLines(d.lastReports).front(), line("NINSEL_C", 1, 9, 255, 0, "0")) << huge;
        d.Zset<Num>(sel, 3.0);
        d.Zpass();
    }
}

TEST(ZCTLNumericBlocks, OutputSelectorSendsTheInputToTheSelectedOutput)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800313);
    d.ZsetOutputCount(*block, 4);
    ASSERT_EQ(block->ZgetNumInputs(), 2);
    ASSERT_EQ(block->ZgetNumOutputs(), 4);
    const int sel = d.ZfeedInput(*block, 0), in = d.ZfeedInput(*block, 1);
    int out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = d.ZtapOutput(*block, i);
    d.Zinitialise();

    // A valid selection but an input that never had a value: nothing is written.
    d.Zset<Num>(sel, 3.0);
    d.Zpass();
    for (int o : out)
        EXPECT_FALSE(d.ZisValid(o));

    d.Zset<Num>(in, 7.0);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out[2]), 7.0);
    EXPECT_FALSE(d.ZisValid(out[0]));
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("NOUTSELC", 1, 9, 255, 1, "7"), line("NOUTSELC", 1, 9, 2, 2, "7")}));

    d.Zset<Num>(sel, 1.0);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(out[0]), 7.0);
    EXPECT_FALSE(d.ZisValid(out[1]));
    EXPECT_FALSE(d.ZisValid(out[3]));
}

TEST(ZCTLNumericBlocks, CleanupReleasesAndAChannelCountChangeTakesEffectOnTheNextInitialise)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800304);
    d.ZsetInputCount(*block, 2);
    d.Zinitialise();
    auto* add = dynamic_cast<ZCTLNADD___CComponent*>(block);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->inputTargets.size(), 2u);
    d.Zcleanup();
    EXPECT_TRUE(add->inputTargets.empty());
    d.ZsetInputCount(*block, 5);
    d.Zinitialise();
    EXPECT_EQ(add->inputTargets.size(), 5u);
    EXPECT_EQ(add->inputTargets[4], "/CTL/NADD___C/1/9/4/0/0");
}

// The byte-string blocks built from the library and run through the evaluation driver: constant,
// fixed and variable extractors, combiner, condition and the two selectors.
#include "ZCTLNumericTestSupport.h"

using namespace zctlnum;
using Bytes = ZCTLBytesKind;
using Num = ZCTLNumericKind;
using Logic = ZCTLLogicKind;

// A constant block's bytes sit under type 9, parameter 0, one channel for each output. The first
// pass reports them as hex text, and values delivered from the network replace them at the next
// pass.
TEST(ZCTLByteBlocks, ConstantTakesHexTextFromTheDevice)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800400);
    d.ZsetOutputCount(*block, 2);
    ASSERT_EQ(block->ZgetNumOutputs(), 2);
    store(*block, 9, 0, 0, juce::var(bytes({0x01, 0xab})));
    // A stored text is not a byte string, so channel 1 starts as an empty constant. The checks
    // below expect it to be valid and reported as "", not left without a value.
    store(*block, 9, 1, 0, juce::var("not bytes"));
    const int out0 = d.ZtapOutput(*block, 0), out1 = d.ZtapOutput(*block, 1);
    d.Zinitialise();
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BCONST_C", 1, 9, 0, 0, "01ab"), line("BCONST_C", 1, 9, 1, 0, "")}));
    EXPECT_TRUE(d.ZisValid(out1));
    EXPECT_EQ(d.Zget<Bytes>(out1).getSize(), 0u);

    // Digits are read in pairs, in either case, and the blank and the hyphen are skipped: "0A
    // 0b-ff" becomes the three bytes 0a, 0b and ff.
    d.ZdeliverFromNetwork(*block, 0, 0, 0, "0A 0b-ff");
    d.ZdeliverFromNetwork(*block, 1, 0, 0, "abc"); // a final lone digit is dropped
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out0), bytes({0x0a, 0x0b, 0xff}));
    EXPECT_EQ(d.Zget<Bytes>(out1), bytes({0xab}));
}

// Both positions count from 0 and both are included, so 1 to 3 of "ABCDE" is 42 43 44. An end
// beyond the input is cut back to the last byte.
TEST(ZCTLByteBlocks, FixedExtractorCutsRangesAndNeverReadsOutsideItsInput)
{
    struct Case
    {
        int from, to;
        juce::MemoryBlock piece;
    };
    // A negative position empties the piece and is not raised to 0: -1 to 2 gives nothing, not
    // "ABC". The same holds for a start past the end (5 of 5 bytes) and for a reversed range. With
    // 0 to 2147483647 the usual length, to - from + 1, would overflow an int, yet the whole input
    // must come out. The smallest int is written as a subtraction because 2147483648 does not fit
    // an int literal.
    const Case cases[] = {
        {1, 3, bytes({0x42, 0x43, 0x44})}, {3, 10, bytes({0x44, 0x45})}, {5, 9, {}},         {3, 1, {}},
        {0, 0, bytes({0x41})},             {-1, 2, {}},                  {2, -5, {}},        {0, 2147483647, text("ABCDE")},
        {-2147483647 - 1, 2147483647, {}},
    };
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800401);
    // One block runs the whole table: each case is a channel with its own positions, and all
    // channels cut the same input in a single pass.
    d.ZsetOutputCount(*block, (int) std::size(cases));
    for (int c = 0; c < (int) std::size(cases); ++c)
    {
        // Under type 0, parameter 2 is the first position and parameter 3 the last.
        store(*block, 0, c, 2, cases[c].from);
        store(*block, 0, c, 3, cases[c].to);
    }
    const int in = d.ZfeedInput(*block, 0);
    std::vector<int> outs;
    for (int c = 0; c < (int) std::size(cases); ++c)
        outs.push_back(d.ZtapOutput(*block, c));
    d.Zinitialise();
    d.Zset<Bytes>(in, text("ABCDE"));
    d.Zpass();
    for (int c = 0; c < (int) std::size(cases); ++c)
    {
        // An empty piece still counts as a value, so validity is checked apart from the contents.
        EXPECT_TRUE(d.ZisValid(outs[(size_t) c]));
        EXPECT_EQ(d.Zget<Bytes>(outs[(size_t) c]), cases[c].piece) << cases[c].from << ".." << cases[c].to;
    }
    // One report for the input and one for each piece, empty pieces included: 10 for the nine
    // cases.
    EXPECT_EQ(d.lastReports.size(), std::size(cases) + 1);
}

// An evaluation needs either the changed flag on the input slot or a pending block. The steps
// below try each alone, then neither, then a value of the wrong kind.
TEST(ZCTLByteBlocks, ExtractorRunsOnNewBytesTheChangedFlagOrTheDevice)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800401);
    d.ZsetOutputCount(*block, 1);
    store(*block, 0, 0, 2, 1);
    store(*block, 0, 0, 3, 2);
    const int in = d.ZfeedInput(*block, 0);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Bytes>(in, text("ABCDE"));
    d.Zpass();
    // The input is reported on channel 255, parameter 0, and the piece on its own channel,
    // parameter 1. Positions 1 to 2 of 41 42 43 44 45 give 42 43.
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BEXTRA_C", 1, 9, 255, 0, "4142434445"), line("BEXTRA_C", 1, 9, 0, 1, "4243")}));

    // Same bytes, changed flag clear, nothing pending: nothing at all.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    // Same bytes with the changed flag: the input is reported and every piece rewritten.
    d.Zset<Bytes>(in, text("ABCDE"));
    d.Zpass();
    EXPECT_EQ(d.lastReports.size(), 2u);

    // New positions from the device apply at the next pass; a negative one gives an empty piece.
    d.ZdeliverFromNetwork(*block, 0, 0, 3, "4");
    // No new input is set here: the delivery alone makes the block run on the bytes still in the
    // slot. The start stays at the stored 1, so 1 to 4 gives "BCDE".
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out), text("BCDE"));
    d.ZdeliverFromNetwork(*block, 0, 0, 2, "-3");
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out).getSize(), 0u);

    // A valid slot that holds no byte string is no input.
    d.Zset<Num>(in, 5.0);
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    // Only channels below N and parameters 2 and 3 are taken.
    for (auto [channel, param] : {std::pair<int, int>{255, 2}, {1, 2}, {0, 1}, {0, 4}})
    {
        // With one output, channel 1 is the first one out of range, and parameters 1 and 4 lie
        // just outside the accepted pair. The block-wide channel 255 is refused too.
        d.ZdeliverFromNetwork(*block, (juce::uint8) channel, 0, (juce::uint8) param, "1");
        EXPECT_FALSE(block->ZisProcessPending()) << channel << "/" << param;
    }
}

// The pieces share one running position: each starts where the one before it ended. In the first
// case "AB" stops at the comma, the one-byte piece takes the comma, and the last finds no carriage
// return and takes the rest, "CD".
TEST(ZCTLByteBlocks, VariableExtractorSplitsIntoConsecutivePieces)
{
    // The flag chooses which of the other two fields counts: the terminator when it is true, the
    // width when it is false. They are stored as parameters 2 (flag), 3 (width) and 4
    // (terminator).
    struct Channel
    {
        bool variable;
        int width;
        int terminator;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock input;
        std::vector<Channel> channels;
        std::vector<juce::MemoryBlock> pieces;
    };
    // A terminator ends a piece but is not consumed, so a second piece with the same terminator is
    // empty. A negative width does not move the position back: after widths 0 and -5 the third
    // piece still starts at byte 0 and gives "XY".
    const Case cases[] = {
        {"comma, one byte, carriage return", text("AB,CD"), {{true, 0, 0x2c}, {false, 1, 0}, {true, 0, 0x0d}},
         {text("AB"), text(","), text("CD")}},
        {"the second piece starts at the terminator", text("AB,CD"), {{true, 0, 0x2c}, {true, 0, 0x2c}},
         {text("AB"), {}}},
        {"a wide piece takes the rest", text("XYZ"), {{false, 4, 0}, {false, 1, 0}, {true, 0, 0}},
         {text("XYZ"), {}, {}}},
        {"zero and negative widths give empty pieces", text("XYZ"), {{false, 0, 0}, {false, -5, 0}, {false, 2, 0}},
         {{}, {}, text("XY")}},
        {"empty input", {}, {{true, 0, 0x2c}, {false, 3, 0}}, {{}, {}}},
        {"terminator missing", text("ABC"), {{true, 0, 0x2c}}, {text("ABC")}},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800408);
        d.ZsetOutputCount(*block, (int) c.channels.size());
        std::vector<int> outs;
        for (int i = 0; i < (int) c.channels.size(); ++i)
        {
            store(*block, 0, i, 2, c.channels[(size_t) i].variable);
            store(*block, 0, i, 3, c.channels[(size_t) i].width);
            store(*block, 0, i, 4, c.channels[(size_t) i].terminator);
            outs.push_back(d.ZtapOutput(*block, i));
        }
        const int in = d.ZfeedInput(*block, 0);
        d.Zinitialise();
        d.Zset<Bytes>(in, c.input);
        d.Zpass();
        for (size_t i = 0; i < outs.size(); ++i)
            EXPECT_EQ(d.Zget<Bytes>(outs[i]), c.pieces[i]) << c.what << ", channel " << i;
    }
}

// The deliveries follow Zinitialise, which loads the stored settings, and come before the first
// pass, so that pass already cuts with them. Channel 0 stops at the comma and channel 1 takes the
// next two bytes, ",C".
TEST(ZCTLByteBlocks, VariableExtractorTakesItsSettingsFromTheDevice)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800408);
    d.ZsetOutputCount(*block, 2);
    const int in = d.ZfeedInput(*block, 0);
    const int out0 = d.ZtapOutput(*block, 0), out1 = d.ZtapOutput(*block, 1);
    d.Zinitialise();
    d.ZdeliverFromNetwork(*block, 0, 0, 2, "1");
    d.ZdeliverFromNetwork(*block, 0, 0, 4, "300"); // low 8 bits: 0x2c
    d.ZdeliverFromNetwork(*block, 1, 0, 3, "2");
    d.Zset<Bytes>(in, text("AB,CD"));
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out0), text("AB"));
    EXPECT_EQ(d.Zget<Bytes>(out1), text(",C"));
    // "true" is not 1: the kind goes back to fixed width (the definition's width of 1).
    d.ZdeliverFromNetwork(*block, 0, 0, 2, "true");
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out0), text("A"));
    // Channel 1 was not changed, but its piece moves because channel 0 now ends after one byte:
    // width 2 from position 1 gives "B,".
    EXPECT_EQ(d.Zget<Bytes>(out1), text("B,"));
}

// The output waits until every input slot is valid. What an input holds matters only after that:
// empty bytes or a value of another kind add nothing to the result.
TEST(ZCTLByteBlocks, CombinerJoinsOnlyWhenEveryInputHasAValue)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800402);
    d.ZsetInputCount(*block, 3);
    int in[3];
    for (int i = 0; i < 3; ++i)
        in[i] = d.ZfeedInput(*block, i);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Bytes>(in[0], bytes({1, 2}));
    d.Zset<Bytes>(in[1], {});
    d.Zpass();
    // Input 1 is empty, as the copy it starts from: reported anyway, as its changed flag is set.
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BCOMB__C", 1, 9, 0, 0, "0102"), line("BCOMB__C", 1, 9, 1, 0, "")}));
    EXPECT_FALSE(d.ZisValid(out));

    d.Zset<Bytes>(in[2], bytes({3}));
    d.Zpass();
    // Inputs 0 and 1 are not set again; their slots still hold 0102 and the empty string, so the
    // join is 0102, nothing, 03.
    EXPECT_EQ(d.Zget<Bytes>(out), bytes({1, 2, 3}));
    // The joined string is reported last, after the inputs, on channel 255 with parameter 1.
    EXPECT_EQ(reportLines(d.lastReports).back(), line("BCOMB__C", 1, 9, 255, 1, "010203"));

    // A valid input without bytes adds nothing and does not stop the output.
    d.Zset<Num>(in[1], 4.0);
    d.Zset<Bytes>(in[2], bytes({9}));
    d.Zpass();
    EXPECT_EQ(d.Zget<Bytes>(out), bytes({1, 2, 9}));

    // Nothing new: nothing written.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
}

// Output 0 gives the number of the matching constant, counted from 1, or 0 if none matches.
// Outputs 1 to n give one state for each constant, and at most one of them is true.
TEST(ZCTLByteBlocks, ConditionMatchesTheFirstEqualConstant)
{
    struct Case
    {
        std::vector<juce::MemoryBlock> constants;
        juce::MemoryBlock input;
        std::vector<bool> states;
        double matched;
    };
    // Whole strings are compared, so 01 does not match the input 0102 and the result is 2. An
    // empty constant matches an empty input. Of two equal constants only the first becomes true.
    const Case cases[] = {
        {{bytes({1}), bytes({1, 2})}, bytes({1, 2}), {false, true}, 2},
        {{bytes({1}), bytes({1, 2})}, bytes({1}), {true, false}, 1},
        {{bytes({1}), {}}, {}, {false, true}, 2},
        {{bytes({1}), bytes({1})}, bytes({1}), {true, false}, 1},
        {{bytes({1}), bytes({2})}, bytes({3}), {false, false}, 0},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800403);
        const int n = (int) c.constants.size();
        d.ZsetOutputCount(*block, n);
        ASSERT_EQ(block->ZgetNumOutputs(), n + 1);
        for (int i = 0; i < n; ++i)
            store(*block, 0, i, 3, juce::var(c.constants[(size_t) i]));
        const int in = d.ZfeedInput(*block, 0);
        std::vector<int> outs;
        for (int o = 0; o <= n; ++o)
            outs.push_back(d.ZtapOutput(*block, o));
        d.Zinitialise();
        d.Zset<Bytes>(in, c.input);
        d.Zpass();
        EXPECT_EQ(d.Zget<Num>(outs[0]), c.matched);
        // The states are shifted by one because output 0 holds the number: constant 0 is read from
        // outs[1].
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(d.Zget<Logic>(outs[(size_t) i + 1]), c.states[(size_t) i]);
    }
}

TEST(ZCTLByteBlocks, ConditionReportsItsInputOnEveryEvaluation)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800403);
    d.ZsetOutputCount(*block, 1);
    const int in = d.ZfeedInput(*block, 0);
    d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Bytes>(in, bytes({0xaa}));
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports).front(), line("BIF____C", 1, 9, 255, 0, "aa"));
    // The same bytes again: reported again (no comparison with the last input).
    d.Zset<Bytes>(in, bytes({0xaa}));
    d.Zpass();
    // The order is fixed: the input, then the state of each channel (parameter 2), then the number
    // of the match (channel 255, parameter 1).
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BIF____C", 1, 9, 255, 0, "aa"), line("BIF____C", 1, 9, 0, 2, "0"),
                                                 line("BIF____C", 1, 9, 255, 1, "0")}));
    // A constant from the device as hex.
    d.ZdeliverFromNetwork(*block, 0, 0, 3, "AA");
    // The constant alone makes the block run again on the aa still in its slot. "AA" is the same
    // byte, so the number changes from 0 to 1.
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports).back(), line("BIF____C", 1, 9, 255, 1, "1"));
}

TEST(ZCTLByteBlocks, SelectorsRouteByteStrings)
{
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800406);
        d.ZsetInputCount(*block, 2);
        // Input 0 is the selector and the data inputs follow it, so a count of 2 gives three
        // inputs. Selector values count from 1: 2.0 picks b.
        const int sel = d.ZfeedInput(*block, 0), a = d.ZfeedInput(*block, 1), b = d.ZfeedInput(*block, 2);
        const int out = d.ZtapOutput(*block, 0);
        d.Zinitialise();
        d.Zset<Bytes>(a, bytes({1}));
        d.Zset<Bytes>(b, bytes({2}));
        d.Zset<Num>(sel, 2.0);
        d.Zpass();
        EXPECT_EQ(d.Zget<Bytes>(out), bytes({2}));
        // Unchanged bytes with the changed flag: not reported as an input, yet routed.
        d.Zset<Bytes>(b, bytes({2}));
        d.Zpass();
        EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BINSEL_C", 1, 9, 255, 2, "02")}));
    }
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800407);
        d.ZsetOutputCount(*block, 2);
        // Here the selector is input 0 and the data input 1. Selector 2 sends the bytes to the
        // second output, whose channel is 1.
        const int sel = d.ZfeedInput(*block, 0), in = d.ZfeedInput(*block, 1);
        const int out0 = d.ZtapOutput(*block, 0), out1 = d.ZtapOutput(*block, 1);
        d.Zinitialise();
        d.Zset<Num>(sel, 2.0);
        d.Zset<Bytes>(in, {});
        d.Zpass();
        // An empty byte string is a value: sent as empty; it equals the empty copy, so the input is not reported.
        EXPECT_TRUE(d.ZisValid(out1));
        EXPECT_EQ(d.Zget<Bytes>(out1).getSize(), 0u);
        // The output that was not selected is left alone; it does not receive an empty string.
        EXPECT_FALSE(d.ZisValid(out0));
        EXPECT_EQ(reportLines(d.lastReports), (Lines{line("BOUTSELC", 1, 9, 255, 0, "2"), line("BOUTSELC", 1, 9, 1, 2, "")}));
    }
}

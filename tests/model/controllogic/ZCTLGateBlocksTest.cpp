// The gates, NOT and the SR flip-flop, run through the evaluation driver.
#include "ZCTLLogicTestSupport.h"

#include <optional>

using namespace zlogictest;

namespace
{
constexpr ZorvanObjectID C_and = 800100;
constexpr ZorvanObjectID C_or = 800101;
constexpr ZorvanObjectID C_not = 800102;
constexpr ZorvanObjectID C_xor = 800103;
constexpr ZorvanObjectID C_flipFlop = 800108;

using CTLGate = LogicBlockTest;

// A gate evaluated once after initialisation: inputs written (nullopt: never valid), the output
// written or not, and the reports (inputs differing from their last state, then the output).
struct GateCase
{
    const char* name;
    ZorvanObjectID id;
    // The position is the input number, and the size sets the gate's input count.
    std::vector<std::optional<bool>> inputs;
    std::optional<bool> output; // nullopt: not written
    // In a text such as 9/1/0/0=1 the second number is the channel, the last one before the equals
    // sign is the parameter, and the value follows. For a gate, channel 255 with parameter 1 is
    // the output.
    Reports reports;
};

// Inputs start from a last state of false, so an input written false adds no report:
// "and_one_false" lists inputs 0 and 1 and then the output. The output is reported even when it is
// false. One input that is not valid suppresses the output, but the valid inputs are still
// reported. For XOR, three true inputs fold to 1 and two fold to 0.
const GateCase c_gateCases[] = {
    {"and_one_false", C_and, {true, true, false}, false, {"9/0/0/0=1", "9/1/0/0=1", "9/255/0/1=0"}},
    {"and_all_true", C_and, {true, true}, true, {"9/0/0/0=1", "9/1/0/0=1", "9/255/0/1=1"}},
    {"or_all_false_still_written", C_or, {false, false, false}, false, {"9/255/0/1=0"}},
    {"or_one_true", C_or, {false, true}, true, {"9/1/0/0=1", "9/255/0/1=1"}},
    {"xor_odd_count", C_xor, {true, true, true}, true, {"9/0/0/0=1", "9/1/0/0=1", "9/2/0/0=1", "9/255/0/1=1"}},
    {"xor_even_count", C_xor, {true, true}, false, {"9/0/0/0=1", "9/1/0/0=1", "9/255/0/1=0"}},
    {"and_input_never_valid", C_and, {true, std::nullopt, true}, std::nullopt, {"9/0/0/0=1", "9/2/0/0=1"}},
    {"or_input_never_valid", C_or, {std::nullopt, true}, std::nullopt, {"9/1/0/0=1"}},
};
} // namespace

TEST_F(CTLGate, OneEvaluationWritesTheFoldedInputsWhenAllAreValid)
{
    for (const auto& c : c_gateCases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own driver, so no input state or slot from the case before can
        // influence the reports.
        ZCTLEvaluationDriver run;
        auto* gate = run.Zadd(c.id);
        ASSERT_NE(gate, nullptr);
        run.ZsetInputCount(*gate, (int) c.inputs.size());
        ASSERT_EQ(gate->ZgetNumInputs(), (int) c.inputs.size());
        std::vector<int> slots;
        for (int i = 0; i < (int) c.inputs.size(); ++i)
            slots.push_back(run.ZfeedInput(*gate, i));
        const int out = run.ZtapOutput(*gate, 0);
        run.Zinitialise();
        // An input without a value is fed but not written, which leaves its slot invalid during
        // the pass.
        for (size_t i = 0; i < c.inputs.size(); ++i)
            if (c.inputs[i].has_value())
                run.Zset<ZCTLLogicKind>(slots[i], *c.inputs[i]);
        run.Zpass();
        // The lists are compared whole, so the order counts as well: inputs by number, then the
        // output.
        EXPECT_EQ(Zshort(run.lastReports), c.reports);
        EXPECT_EQ(run.ZisValid(out), c.output.has_value());
        if (c.output.has_value())
        {
            EXPECT_EQ(run.Zget<ZCTLLogicKind>(out), *c.output);
            // The value alone would not show how it is stored; the slot has to hold a real logic
            // value.
            EXPECT_TRUE(run.Zslot(out).isBool());
        }
    }
}

TEST_F(CTLGate, OneChangedInputRecomputesFromTheUnchangedOnes)
{
    auto* gate = driver.Zadd(C_and);
    driver.ZsetInputCount(*gate, 3);
    const int a = driver.ZfeedInput(*gate, 0), b = driver.ZfeedInput(*gate, 1), c = driver.ZfeedInput(*gate, 2);
    const int out = driver.ZtapOutput(*gate, 0);
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, true);
    driver.Zset<ZCTLLogicKind>(c, true);
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=1", "9/1/0/0=1", "9/2/0/0=1", "9/255/0/1=1"}));

    // Just the third input is written, but the result is folded from all three slots: true, true
    // and false give false. The two unchanged inputs are not reported again.
    driver.Zset<ZCTLLogicKind>(c, false);
    EXPECT_EQ(Zpass(), (Reports{"9/2/0/0=0", "9/255/0/1=0"}));
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(out));

    // Rewritten with the same value: no input report, the output is written again.
    driver.Zset<ZCTLLogicKind>(c, false);
    driver.Zset<ZCTLNumericKind>(out, 5.0); // a write shows as a logic value again
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/1=0"}));
    EXPECT_TRUE(driver.Zslot(out).isBool());

    // Nothing written: the gate is not asked to run.
    EXPECT_FALSE(gate->ZneedToProcessModule(nullptr));
    EXPECT_FALSE(driver.Zpass());
    // A pass in which nothing runs leaves an empty list, not the reports of the pass before.
    EXPECT_TRUE(driver.lastReports.empty());
}

TEST_F(CTLGate, ForcedByPendingWithoutAChangedInputWritesNoOutput)
{
    auto* gate = driver.Zadd(C_or);
    driver.ZsetInputCount(*gate, 2);
    const int a = driver.ZfeedInput(*gate, 0), b = driver.ZfeedInput(*gate, 1);
    const int out = driver.ZtapOutput(*gate, 0);
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, false);
    driver.Zpass();

    // Initialised again over valid, unchanged slots: it runs (pending) but writes nothing, and
    // reports only inputs whose state differs from the seeded one.
    gate->ZinitializeProcessControl();
    EXPECT_TRUE(gate->ZneedToProcessModule(nullptr));
    // The number serves as a marker: had the gate written its output, the slot would hold a logic
    // value again.
    driver.Zset<ZCTLNumericKind>(out, 5.0);
    driver.Zpass(); // the test's own write of the output slot marks it changed; the gate ignores it
    // Initialising set the last states back to false, as nothing was stored. Input 0 is true and
    // so differs, while input 1 is false and does not.
    EXPECT_EQ(Zshort(driver.lastReports), (Reports{"9/0/0/0=1"}));
    EXPECT_FALSE(driver.Zslot(out).isBool());
    EXPECT_FALSE(gate->ZisProcessPending());
}

TEST_F(CTLGate, SeededInputStatesAreNotReportedAgain)
{
    auto* gate = driver.Zadd(C_xor);
    driver.ZsetInputCount(*gate, 2);
    const int a = driver.ZfeedInput(*gate, 0), b = driver.ZfeedInput(*gate, 1);
    // The stored state must be in place before Zinitialise, which reads it as the last state of
    // input 0.
    Zstore(*gate, {{9, 0, 0, juce::var(true)}});
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, true);
    // Input 0 is not reported because true equals its stored state, but it still counts in the
    // result: true XOR true gives 0.
    EXPECT_EQ(Zpass(), (Reports{"9/1/0/0=1", "9/255/0/1=0"}));
}

TEST_F(CTLGate, AnyNetworkUpdateOnlySetsPending)
{
    for (ZorvanObjectID id : {C_and, C_or, C_xor, C_not})
    {
        ZCTLEvaluationDriver run;
        auto* block = run.Zadd(id);
        run.Zinitialise();
        // The pass clears the pending flag that initialisation set. Otherwise the check after the
        // delivery would pass without the delivery doing anything.
        run.Zpass();
        ASSERT_FALSE(block->ZisProcessPending());
        // Neither channel 77 nor parameter 9 belongs to a point used in these tests, so the flag
        // is set whatever the update addresses.
        run.ZdeliverFromNetwork(*block, 77, 0, 9, "1");
        EXPECT_TRUE(block->ZisProcessPending()) << id;
    }
}

// ---- NOT ----

TEST_F(CTLGate, NotHandlesOnlyWrittenChannelsAndAlwaysWritesTheirOutput)
{
    auto* block = driver.Zadd(C_not);
    // For NOT the input count also sets the number of outputs, one for each channel.
    driver.ZsetInputCount(*block, 2);
    ASSERT_EQ(block->ZgetNumOutputs(), 2);
    const int a = driver.ZfeedInput(*block, 0), b = driver.ZfeedInput(*block, 1);
    const int outA = driver.ZtapOutput(*block, 0), outB = driver.ZtapOutput(*block, 1);
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, false);
    // Each channel reports its input and then its output before the next one starts. Channel 1 was
    // written false, equal to its starting state, so only its inverted output 1 appears.
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=1", "9/0/0/1=0", "9/1/0/1=1"}));
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(outA));
    EXPECT_TRUE(driver.Zget<ZCTLLogicKind>(outB));

    // Pending after a new initialisation does not handle channel 1, which is valid but unchanged;
    // channel 0 rewritten with its value reports only its output.
    block->ZinitializeProcessControl();
    driver.Zset<ZCTLNumericKind>(outB, 5.0);
    driver.Zset<ZCTLLogicKind>(a, true);
    // The new initialisation put the last state of channel 0 back to false, so its true is
    // reported as an input once more, followed by the output 0. Channel 1 was not written and adds
    // nothing.
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=1", "9/0/0/1=0"}));
    // The marker number is still there, which shows that output 1 was not written.
    EXPECT_FALSE(driver.Zslot(outB).isBool());
}

// ---- SR flip-flop ----

namespace
{
struct FlipFlopCase
{
    const char* name;
    // The state is put into storage before initialisation, as channel 255, parameter 4, the same
    // address under which the block reports it.
    bool storedState;
    std::vector<int> rising; // inputs written true in one evaluation: 0 set, 1 reset, 2 trigger
    bool output;
    Reports reports;
};

// Each rising edge acts at once and gives two reports, the new state and then the input that
// caused it. With all three edges the state runs from 0 to 1 by set, to 0 by reset and back to 1
// by the trigger, and the intermediate states are reported too. The output slot ends with the last
// state. Setting a block that is already set reports it again.
const FlipFlopCase c_flipFlopCases[] = {
    {"set", false, {0}, true, {"5/255/0/4=1", "9/255/0/0=1"}},
    {"set_while_set_writes_again", true, {0}, true, {"5/255/0/4=1", "9/255/0/0=1"}},
    {"reset", true, {1}, false, {"5/255/0/4=0", "9/255/0/1=1"}},
    {"trigger_inverts", true, {2}, false, {"5/255/0/4=0", "9/255/0/2=1"}},
    {"set_and_reset", false, {0, 1}, false, {"5/255/0/4=1", "9/255/0/0=1", "5/255/0/4=0", "9/255/0/1=1"}},
    {"set_reset_trigger",
     false,
     {0, 1, 2},
     true,
     {"5/255/0/4=1", "9/255/0/0=1", "5/255/0/4=0", "9/255/0/1=1", "5/255/0/4=1", "9/255/0/2=1"}},
};
} // namespace

TEST_F(CTLGate, FlipFlopRisingEdgesInSetResetTriggerOrder)
{
    for (const auto& c : c_flipFlopCases)
    {
        SCOPED_TRACE(c.name);
        ZCTLEvaluationDriver run;
        auto* block = run.Zadd(C_flipFlop);
        ASSERT_EQ(block->ZgetNumInputs(), 3);
        const int in[3] = {run.ZfeedInput(*block, 0), run.ZfeedInput(*block, 1), run.ZfeedInput(*block, 2)};
        const int out = run.ZtapOutput(*block, 0);
        Zstore(*block, {{5, 255, 4, juce::var(c.storedState)}});
        run.Zinitialise();
        // All edges are written before the one pass, so the block sees them together and its own
        // order decides the result, not the order of writing.
        for (int k : c.rising)
            run.Zset<ZCTLLogicKind>(in[k], true);
        run.Zpass();
        EXPECT_EQ(Zshort(run.lastReports), c.reports);
        EXPECT_EQ(run.Zget<ZCTLLogicKind>(out), c.output);
    }
}

TEST_F(CTLGate, FlipFlopFallingEdgeOnlyReportsTheInputAndInitialiseWritesNothing)
{
    auto* block = driver.Zadd(C_flipFlop);
    const int set = driver.ZfeedInput(*block, 0);
    const int out = driver.ZtapOutput(*block, 0);
    driver.Zinitialise();
    // The block runs because initialisation made it pending, but without an edge it reports
    // nothing and its output slot stays invalid.
    EXPECT_EQ(Zpass(), Reports{});
    EXPECT_FALSE(driver.ZisValid(out));
    driver.Zset<ZCTLLogicKind>(set, true);
    Zpass();
    driver.Zset<ZCTLLogicKind>(set, false);
    driver.Zset<ZCTLNumericKind>(out, 5.0);
    // Going back to false is reported for the input alone. No state report follows, and the marker
    // number stays in the output slot.
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=0"}));
    EXPECT_FALSE(driver.Zslot(out).isBool());
}

TEST_F(CTLGate, FlipFlopNetworkStateShowsAtTheNextRisingEdge)
{
    auto* block = driver.Zadd(C_flipFlop);
    const int reset = driver.ZfeedInput(*block, 1), trigger = driver.ZfeedInput(*block, 2);
    const int out = driver.ZtapOutput(*block, 0);
    driver.Zinitialise();
    // The reset gives the output a valid false first, so the later checks can tell an unchanged
    // output from one not yet written.
    driver.Zset<ZCTLLogicKind>(reset, true);
    Zpass();
    ASSERT_FALSE(driver.Zget<ZCTLLogicKind>(out));

    driver.ZdeliverFromNetwork(*block, 255, 0, 4, "1");
    EXPECT_TRUE(block->ZisProcessPending());
    // The delivery changes the state immediately, but the pass it causes neither reports it nor
    // writes the output, so state and output differ until the next edge.
    EXPECT_TRUE(static_cast<ZCTLLFLIPF_CComponent*>(block)->ZgetState());
    EXPECT_EQ(Zpass(), Reports{});
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(out));

    driver.Zset<ZCTLNumericKind>(out, 5.0);
    driver.Zset<ZCTLLogicKind>(trigger, true);
    // The trigger inverts the state delivered by the network, from 1 to 0. Had the delivery been
    // ignored, the state would have gone from 0 to 1.
    EXPECT_EQ(Zpass(), (Reports{"5/255/0/4=0", "9/255/0/2=1"}));
    EXPECT_TRUE(driver.Zslot(out).isBool());
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(out));
}

TEST_F(CTLGate, FlipFlopTakesOnlyItsStateFromTheNetwork)
{
    struct Update
    {
        juce::uint8 channel, param;
        const char* text;
        bool taken;
        bool state;
    };
    // Parameter 4 is taken on channels 255, 2 and 0 but not on 3, and the other parameters are
    // refused. The text "12" is taken and yet gives false, so the state alone cannot tell it from
    // a refusal; the pending flag does.
    const Update updates[] = {
        {255, 4, "1", true, true}, {2, 4, "1", true, true},     {0, 4, "12", true, false},
        {3, 4, "1", false, false}, {255, 0, "1", false, false}, {255, 3, "1", false, false},
    };
    for (const auto& u : updates)
    {
        ZCTLEvaluationDriver run;
        auto* block = static_cast<ZCTLLFLIPF_CComponent*>(run.Zadd(C_flipFlop));
        run.Zinitialise();
        // Initialisation leaves the block pending. Clearing that first makes the flag show whether
        // the update was taken.
        run.Zpass();
        run.ZdeliverFromNetwork(*block, u.channel, 0, u.param, u.text);
        EXPECT_EQ(block->ZisProcessPending(), u.taken) << (int) u.channel << "/" << (int) u.param;
        EXPECT_EQ(block->ZgetState(), u.state) << (int) u.channel << "/" << (int) u.param;
    }
}

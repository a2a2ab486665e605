// The logic, numeric and byte-string delays, run through the evaluation driver on a clock the
// test moves.
#include "ZCTLLogicTestSupport.h"

#include <map>

using namespace zlogictest;

namespace
{
// These ids select which delay block the driver creates; the tests are otherwise built from the
// same driver calls.
constexpr ZorvanObjectID C_logicDelay = 800104;
constexpr ZorvanObjectID C_numericDelay = 800303;
constexpr ZorvanObjectID C_bytesDelay = 800404;

using CTLDelay = LogicBlockTest;
using Timeline = std::map<juce::int64, Reports>;

juce::MemoryBlock bytes(const char* hex)
{
    juce::MemoryBlock block;
    block.loadFromHexString(hex);
    return block;
}

// One scripted run of a single channel. Evaluation happens only at the times in passes, so an
// input time must also be listed there or its write is skipped.
struct LogicDelayCase
{
    const char* name;
    int onMs, offMs;
    std::map<juce::int64, bool> inputs; // written at these times (ms after T)
    std::vector<juce::int64> passes;    // evaluation times
    // Passes without an output report have no entry, so an unexpected report at any listed time
    // also fails the comparison.
    Timeline outputs;                   // output reports by time
    bool finalOutput;
};

// An event is due at its input time plus the delay for the new state. In the second case on is due
// at 0 + 1000 and off at 100 + 200, so off is applied first and on stands at the end. In the
// third, on (200) and off (400) are both due by the pass at 500, and only the later one is
// reported. In the last, both fall due at 300 and on stands, although off was written later.
const LogicDelayCase c_logicDelayCases[] = {
    {"on_then_off",
     200,
     200,
     {{0, true}, {50, false}},
     {0, 50, 190, 200, 240, 250, 300},
     {{200, {"9/0/0/1=1"}}, {250, {"9/0/0/1=0"}}},
     false},
    {"short_off_overtakes_long_on",
     1000,
     200,
     {{0, true}, {100, false}},
     {0, 100, 300, 999, 1000},
     {{300, {"9/0/0/1=0"}}, {1000, {"9/0/0/1=1"}}},
     true},
    {"both_due_in_one_evaluation_report_once",
     200,
     300,
     {{0, true}, {100, false}},
     {0, 100, 500},
     {{500, {"9/0/0/1=0"}}},
     false},
    {"on_wins_a_tie", 300, 200, {{0, true}, {100, false}}, {0, 100, 300}, {{300, {"9/0/0/1=1"}}}, true},
};
} // namespace

TEST_F(CTLDelay, LogicDelayAppliesEveryDueEventTheLatestStanding)
{
    for (const auto& c : c_logicDelayCases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and driver, so no queued event or time carries over. The
        // clock is declared before the scope that refers to it and therefore outlives it.
        ZCTLManualClock caseClock(T);
        const ZCTLClockScope scope(caseClock);
        ZCTLEvaluationDriver run;
        auto* delay = run.Zadd(C_logicDelay);
        run.ZsetInputCount(*delay, 1);
        const int in = run.ZfeedInput(*delay, 0);
        const int out = run.ZtapOutput(*delay, 0);
        // Parameter 2 carries the on delay and parameter 3 the off delay, both in milliseconds.
        Zstore(*delay, {{0, 255, 2, juce::var(c.onMs)}, {0, 255, 3, juce::var(c.offMs)}});
        run.Zinitialise();
        Timeline outputs;
        for (juce::int64 ms : c.passes)
        {
            // The clock moves first, then the input is written, then the pass runs, so an input is
            // evaluated at the very time the table gives it.
            caseClock.ZsetMs(T + ms);
            if (auto found = c.inputs.find(ms); found != c.inputs.end())
                run.Zset<ZCTLLogicKind>(in, found->second);
            run.Zpass();
            Reports reports;
            // Keeps only reports that start with the output's prefix; a pass can also report the
            // input state, which the timelines leave out.
            for (const auto& r : Zshort(run.lastReports))
                if (r.rfind("9/0/0/1=", 0) == 0)
                    reports.push_back(r);
            if (!reports.empty())
                outputs[ms] = reports;
        }
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(run.Zget<ZCTLLogicKind>(out), c.finalOutput);
        // Once the last event has been applied, the block must no longer ask for further
        // evaluation.
        EXPECT_FALSE(delay->ZneedToProcessModule(nullptr));
    }
}

// Channel 1 has an output tap but no input feed, so its slot never becomes valid. Any event
// scheduled for it would show up as an extra report in the exact comparisons below.
TEST_F(CTLDelay, LogicDelaySchedulesValidChannelsAtItsFirstEvaluation)
{
    auto* delay = driver.Zadd(C_logicDelay);
    driver.ZsetInputCount(*delay, 2);
    const int a = driver.ZfeedInput(*delay, 0);
    driver.ZtapOutput(*delay, 0);
    driver.ZtapOutput(*delay, 1);
    Zstore(*delay, {{0, 255, 2, juce::var(200)}, {0, 255, 3, juce::var(200)}});
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, false);
    // These two passes queue and release the first off event, leaving nothing queued before the
    // block is initialised again.
    ZpassAt(0);
    ZpassAt(200);

    // Initialised again: the valid, unchanged channel 0 schedules an event (pending); channel 1,
    // never valid, does not.
    delay->ZinitializeProcessControl();
    // The input is still false, so nothing is reported, but this first evaluation queues an off
    // event for 300 + 200 = 500.
    EXPECT_EQ(ZpassAt(300), Reports{});
    EXPECT_EQ(ZpassAt(500), (Reports{"9/0/0/1=0"}));
    EXPECT_FALSE(delay->ZneedToProcessModule(nullptr));
}

TEST_F(CTLDelay, LogicDelayNetworkUpdatesByParameterAndChannel)
{
    struct Update
    {
        juce::uint8 channel, param;
        bool taken;
    };
    // With two inputs, channels 0 and 1 exist and 2 is out of range. Parameters 0 and 1 need a
    // real channel, whereas the delays 2 and 3 also accept 255. Parameter 4 is refused for either
    // kind of channel.
    const Update updates[] = {{255, 0, false}, {0, 0, true},    {1, 0, true}, {2, 0, false}, {0, 1, true},
                              {255, 1, false}, {255, 2, true},  {0, 2, true}, {2, 2, false}, {255, 3, true},
                              {1, 3, true},    {255, 4, false}, {0, 4, false}};
    for (const auto& u : updates)
    {
        // A new driver for each row keeps a pending mark left by an accepted update from making a
        // later, refused one look taken.
        ZCTLEvaluationDriver run;
        auto* delay = run.Zadd(C_logicDelay);
        run.ZsetInputCount(*delay, 2);
        run.Zinitialise();
        run.Zpass();
        run.ZdeliverFromNetwork(*delay, u.channel, 0, u.param, "1");
        EXPECT_EQ(delay->ZisProcessPending(), u.taken) << (int) u.channel << "/" << (int) u.param;
    }
}

TEST_F(CTLDelay, LogicDelayInStateFromTheNetworkIsTheLastInputSeen)
{
    auto* delay = driver.Zadd(C_logicDelay);
    driver.ZsetInputCount(*delay, 1);
    const int in = driver.ZfeedInput(*delay, 0);
    driver.Zinitialise();
    ZpassAt(0);
    // Parameter 0 sets the channel's last seen state to true before the input slot itself is
    // written.
    driver.ZdeliverFromNetwork(*delay, 0, 0, 0, "1");
    driver.ZdeliverFromNetwork(*delay, 255, 0, 2, "100");
    driver.Zset<ZCTLLogicKind>(in, true);
    EXPECT_EQ(ZpassAt(10), Reports{}); // true was already the last state seen
    // An unchanged state suppresses only the input report; the output still turns on at 10 + 100.
    EXPECT_EQ(ZpassAt(110), (Reports{"9/0/0/1=1"}));
}

// ---- numeric and byte-string delays ----

TEST_F(CTLDelay, NumericDelayReleasesOneDueValueAPass)
{
    auto* delay = driver.Zadd(C_numericDelay);
    driver.ZsetInputCount(*delay, 1);
    const int in = driver.ZfeedInput(*delay, 0);
    const int out = driver.ZtapOutput(*delay, 0);
    Zstore(*delay, {{0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    // Reports ending the address in 0 show the input as it is taken; those ending in 1 show the
    // delayed output.
    driver.Zset<ZCTLNumericKind>(in, 1.0);
    EXPECT_EQ(ZpassAt(0), (Reports{"9/0/0/0=1"}));
    driver.Zset<ZCTLNumericKind>(in, 2.0);
    EXPECT_EQ(ZpassAt(10), (Reports{"9/0/0/0=2"}));
    driver.Zset<ZCTLNumericKind>(in, 3.5);
    EXPECT_EQ(ZpassAt(20), (Reports{"9/0/0/0=3.5"}));
    driver.Zset<ZCTLNumericKind>(in, 3.5); // same value, written again: queued, not reported
    EXPECT_EQ(ZpassAt(30), Reports{});

    // The four values fell due at 200, 210, 220 and 230, so all are overdue here, yet each pass
    // releases one, oldest first.
    EXPECT_EQ(ZpassAt(500), (Reports{"9/0/0/1=1"}));
    EXPECT_TRUE(driver.Zslot(out).isDouble());
    EXPECT_EQ(ZpassAt(501), (Reports{"9/0/0/1=2"}));
    EXPECT_EQ(ZpassAt(502), (Reports{"9/0/0/1=3.5"}));
    EXPECT_TRUE(delay->ZneedToProcessModule(nullptr));
    // The repeated 3.5 was queued as its own event, and the output reports it again even though
    // the value is unchanged.
    EXPECT_EQ(ZpassAt(503), (Reports{"9/0/0/1=3.5"}));
    EXPECT_FALSE(delay->ZneedToProcessModule(nullptr));
}

TEST_F(CTLDelay, NumericDelayReportsItsFirstInputWhateverItsValue)
{
    auto* delay = driver.Zadd(C_numericDelay);
    driver.ZsetInputCount(*delay, 1);
    const int in = driver.ZfeedInput(*delay, 0);
    Zstore(*delay, {{0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    // Zero is written first to show that the first input is reported even when it is zero, unlike
    // the empty first input of the byte-string delay.
    driver.Zset<ZCTLNumericKind>(in, 0.0);
    EXPECT_EQ(ZpassAt(0), (Reports{"9/0/0/0=0"}));
    driver.Zset<ZCTLNumericKind>(in, std::nan(""));
    ZpassAt(10);
    driver.Zset<ZCTLNumericKind>(in, std::nan("")); // a NaN always differs
    // Checks the number of reports rather than their text, so the test does not depend on how NaN
    // is printed.
    EXPECT_EQ(ZpassAt(20).size(), 1u);
}

TEST_F(CTLDelay, BytesDelayIgnoresASlotWithoutBytesAndStillReleases)
{
    auto* delay = driver.Zadd(C_bytesDelay);
    driver.ZsetInputCount(*delay, 1);
    const int in = driver.ZfeedInput(*delay, 0);
    const int out = driver.ZtapOutput(*delay, 0);
    Zstore(*delay, {{0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    driver.Zset<ZCTLBytesKind>(in, {});
    // The empty value is not reported as a change but is still queued, and it comes out as an
    // empty output report at 200.
    EXPECT_EQ(ZpassAt(0), Reports{}); // empty, as the last input starts
    driver.Zset<ZCTLBytesKind>(in, bytes("01ab"));
    EXPECT_EQ(ZpassAt(10), (Reports{"9/0/0/0=01ab"}));
    // A number in the slot is neither reported nor queued. The values queued at 0 and 10 still
    // come out on time, and the final check finds nothing left waiting.
    driver.Zset<ZCTLNumericKind>(in, 5.0);
    EXPECT_EQ(ZpassAt(100), Reports{});
    EXPECT_EQ(ZpassAt(200), (Reports{"9/0/0/1="}));
    EXPECT_EQ(ZpassAt(210), (Reports{"9/0/0/1=01ab"}));
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(driver.Zslot(out).getBinaryData(), nullptr);
    EXPECT_EQ(*driver.Zslot(out).getBinaryData(), bytes("01ab"));
    EXPECT_FALSE(delay->ZneedToProcessModule(nullptr));
}

TEST_F(CTLDelay, ValueDelaysTakeOnlyTheirDelayFromTheNetwork)
{
    for (ZorvanObjectID id : {C_numericDelay, C_bytesDelay})
    {
        struct Update
        {
            juce::uint8 channel, param;
            bool taken;
        };
        // Only parameter 2 is accepted, for 255 or one of the two existing channels; channel 2 is
        // just past the end.
        for (const Update& u : {Update{255, 2, true}, Update{1, 2, true}, Update{2, 2, false}, Update{0, 0, false},
                                Update{255, 1, false}})
        {
            ZCTLEvaluationDriver run;
            auto* delay = run.Zadd(id);
            run.ZsetInputCount(*delay, 2);
            run.Zinitialise();
            run.Zpass();
            run.ZdeliverFromNetwork(*delay, u.channel, 0, u.param, "0");
            EXPECT_EQ(delay->ZisProcessPending(), u.taken) << id << " " << (int) u.channel << "/" << (int) u.param;
        }
    }
}

TEST_F(CTLDelay, CleanupDropsQueuedEvents)
{
    auto* delay = driver.Zadd(C_numericDelay);
    driver.ZsetInputCount(*delay, 1);
    const int in = driver.ZfeedInput(*delay, 0);
    Zstore(*delay, {{0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    driver.Zset<ZCTLNumericKind>(in, 7.0);
    ZpassAt(0);
    // Confirms that an event is waiting, so the false result after cleanup proves that it was
    // dropped.
    ASSERT_TRUE(delay->ZneedToProcessModule(nullptr));
    delay->ZcleanupProcessControl();
    EXPECT_FALSE(delay->ZneedToProcessModule(nullptr));
    delay->ZinitializeProcessControl();
    // The value queued before is gone; the valid slot is taken again as a first input.
    EXPECT_EQ(ZpassAt(1000), (Reports{"9/0/0/0=7"}));
    EXPECT_EQ(ZpassAt(1199), Reports{});
    EXPECT_EQ(ZpassAt(1200), (Reports{"9/0/0/1=7"}));
}

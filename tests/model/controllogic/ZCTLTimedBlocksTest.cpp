// The timer, trigger queue and flicker filter, run through the evaluation driver on a clock the
// test moves.
#include "ZCTLLogicTestSupport.h"

#include <map>

using namespace zlogictest;

namespace
{
constexpr ZorvanObjectID C_timer = 800105;
constexpr ZorvanObjectID C_trigger = 800106;
constexpr ZorvanObjectID C_flicker = 800107;

using CTLTimed = LogicBlockTest;

// Reports by pass time (ms after T), passes without reports left out.
using Timeline = std::map<juce::int64, Reports>;
} // namespace

TEST(CTLClock, TheDefaultClockIsMonotonicAndNeverZero)
{
    const juce::int64 first = ZCTLClock::Znow();
    const juce::int64 second = ZCTLClock::Znow();
    EXPECT_GE(first, 1);
    EXPECT_GE(second, first);

    ZCTLManualClock manual(42);
    {
        // The manual clock answers only while this scope lives: 42 at first, then 42 + 8 = 50.
        // After the closing brace the default clock is read again.
        const ZCTLClockScope scope(manual);
        EXPECT_EQ(ZCTLClock::Znow(), 42);
        manual.ZadvanceMs(8);
        EXPECT_EQ(ZCTLClock::Znow(), 50);
    }
    EXPECT_NE(ZCTLClock::Znow(), 50);
}

// ---- timer ----

TEST_F(CTLTimed, TimerPulsesOnceAPeriodAndTheNextPeriodStartsWhenThePulseEnds)
{
    auto* timer = driver.Zadd(C_timer);
    EXPECT_EQ(timer->ZgetNumInputs(), 0);
    const int out = driver.ZtapOutput(*timer, 0);
    Zstore(*timer, {{0, 255, 1, juce::var(1)}, {0, 255, 2, juce::var(1000)}});
    driver.Zinitialise();
    Timeline seen;
    // The pass at 0 arms the timer for 1000, but a pulse needs a time later than the deadline, so
    // it shows at 1100 and ends at 1200. The next period counts from that end: 1200 + 1000 = 2200,
    // seen at 2300. Counted from the start of the pulse it would be due at 2100 and show at 2200
    // already.
    for (juce::int64 ms = 0; ms <= 2400; ms += 100)
        if (auto reports = ZpassAt(ms); !reports.empty())
            seen[ms] = reports;
    EXPECT_EQ(
        seen,
        (Timeline{{1100, {"9/255/0/0=1"}}, {1200, {"9/255/0/0=0"}}, {2300, {"9/255/0/0=1"}}, {2400, {"9/255/0/0=0"}}}));
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(out));
    // A running timer goes on asking to be processed between pulses, as no input change would wake
    // it.
    EXPECT_TRUE(timer->ZneedToProcessModule(nullptr));
}

TEST_F(CTLTimed, StoppingTheTimerStillEndsTheActivePulse)
{
    auto* timer = driver.Zadd(C_timer);
    driver.ZtapOutput(*timer, 0);
    Zstore(*timer, {{0, 255, 1, juce::var(1)}, {0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    ZpassAt(0);
    // Armed at 0 with a period of 200, the timer is past its deadline at 300, so the stop below
    // arrives in the middle of a pulse.
    ASSERT_EQ(ZpassAt(300), (Reports{"9/255/0/0=1"}));

    driver.ZdeliverFromNetwork(*timer, 0, 0, 1, "0"); // channel 0: the timer has no inputs
    EXPECT_FALSE(timer->ZisProcessPending());
    driver.ZdeliverFromNetwork(*timer, 255, 0, 1, "0");
    EXPECT_TRUE(timer->ZisProcessPending());
    EXPECT_EQ(ZpassAt(400), (Reports{"9/255/0/0=0"}));
    // With the pulse ended and the timer stopped nothing is left to wait for, and even a pass at
    // 5000 starts no new pulse.
    EXPECT_FALSE(timer->ZneedToProcessModule(nullptr));
    EXPECT_EQ(ZpassAt(5000), Reports{});
}

TEST_F(CTLTimed, TimerStartsFromTheNetworkAndNeverArmsWithoutATriggerTime)
{
    auto* timer = driver.Zadd(C_timer);
    driver.ZtapOutput(*timer, 0);
    // Only the trigger time is stored, as 0; the timer is not told to run until the delivery
    // below.
    Zstore(*timer, {{0, 255, 2, juce::var(0)}});
    driver.Zinitialise();
    ZpassAt(0);
    EXPECT_FALSE(timer->ZneedToProcessModule(nullptr));

    driver.ZdeliverFromNetwork(*timer, 255, 0, 1, "1");
    // Running with a trigger time of 0 arms nothing, so ten passes stay silent. This waiting does
    // not count towards the later period either, which begins with the pass at 1100.
    for (juce::int64 ms = 100; ms <= 1000; ms += 100)
        EXPECT_EQ(ZpassAt(ms), Reports{});
    driver.ZdeliverFromNetwork(*timer, 255, 0, 2, "200");
    ZpassAt(1100);                       // arms: due at 1300
    EXPECT_EQ(ZpassAt(1300), Reports{}); // not yet later than the deadline
    EXPECT_EQ(ZpassAt(1301), (Reports{"9/255/0/0=1"}));
}

// ---- trigger queue ----

TEST_F(CTLTimed, TriggerQueuesEdgesThatComeTooCloseOneWidthApart)
{
    auto* trigger = driver.Zadd(C_trigger);
    driver.ZsetInputCount(*trigger, 2);
    EXPECT_EQ(static_cast<ZCTLLTRIG__CComponent*>(trigger)->ZgetPulseWidth(), 200);
    const int a = driver.ZfeedInput(*trigger, 0), b = driver.ZfeedInput(*trigger, 1);
    const int out = driver.ZtapOutput(*trigger, 0);
    Zstore(*trigger, {{0, 255, 2, juce::var(200)}});
    driver.Zinitialise();
    // Both edges arrive in the pass at 0. The first pulse takes 0 to 200, and the second must
    // leave a gap of one width after it, so it takes 400 to 600.
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, true);
    Timeline seen;
    for (juce::int64 ms = 0; ms <= 1000; ms += 100)
        if (auto reports = ZpassAt(ms); !reports.empty())
            seen[ms] = reports;
    EXPECT_EQ(seen, (Timeline{{0, {"9/0/0/0=1", "9/1/0/0=1", "9/255/0/1=1"}},
                              {200, {"9/255/0/1=0"}},
                              {400, {"9/255/0/1=1"}},
                              {600, {"9/255/0/1=0"}}}));
    EXPECT_FALSE(driver.Zget<ZCTLLogicKind>(out));
    // An empty queue with no active pulse needs no more passes, unlike a running timer.
    EXPECT_FALSE(trigger->ZneedToProcessModule(nullptr));
}

TEST_F(CTLTimed, TriggerEdgeSoonAfterAPulseWaitsOneWidthAfterItsEnd)
{
    auto* trigger = driver.Zadd(C_trigger);
    driver.ZsetInputCount(*trigger, 1);
    const int a = driver.ZfeedInput(*trigger, 0);
    driver.ZtapOutput(*trigger, 0);
    // No width is stored here, so the default of 200 applies.
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    EXPECT_EQ(ZpassAt(0), (Reports{"9/0/0/0=1", "9/255/0/1=1"}));
    driver.Zset<ZCTLLogicKind>(a, false); // a falling edge queues nothing
    EXPECT_EQ(ZpassAt(100), (Reports{"9/0/0/0=0"}));
    EXPECT_EQ(ZpassAt(200), (Reports{"9/255/0/1=0"}));
    // The last pulse ended at 200, so this edge at 300 may not start before 200 + 200 = 400. The
    // input is reported at once, the output only then.
    driver.Zset<ZCTLLogicKind>(a, true);
    EXPECT_EQ(ZpassAt(300), (Reports{"9/0/0/0=1"}));
    driver.Zset<ZCTLLogicKind>(a, true); // valid, same state: nothing
    EXPECT_EQ(ZpassAt(350), Reports{});
    EXPECT_EQ(ZpassAt(400), (Reports{"9/255/0/1=1"}));
    EXPECT_EQ(ZpassAt(600), (Reports{"9/255/0/1=0"}));
}

TEST_F(CTLTimed, TriggerPulseWhollyMissedBetweenTwoEvaluationsNeverShows)
{
    auto* trigger = driver.Zadd(C_trigger);
    driver.ZsetInputCount(*trigger, 2);
    const int a = driver.ZfeedInput(*trigger, 0), b = driver.ZfeedInput(*trigger, 1);
    const int out = driver.ZtapOutput(*trigger, 0);
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, true); // pulses 0-200 and 400-600
    ZpassAt(0);
    // A pulse ends in the pass that reaches its end time exactly; the timer, in contrast, waits
    // for a pass later than its deadline.
    ASSERT_EQ(ZpassAt(200), (Reports{"9/255/0/1=0"}));

    // A number is planted in the output slot as a marker. If the pass at 700 wrote either state,
    // the slot would hold a bool and the check below would fail.
    driver.Zset<ZCTLNumericKind>(out, 5.0);
    EXPECT_EQ(ZpassAt(700), Reports{}); // start and end both due: nothing written
    EXPECT_FALSE(driver.Zslot(out).isBool());
    EXPECT_FALSE(trigger->ZneedToProcessModule(nullptr));

    // The missed pulse still counts as the last one: an edge at 750 starts at 600 + 200.
    driver.Zset<ZCTLLogicKind>(a, false);
    // This pass lets the trigger see the input low. Without it the input would go from true to
    // true, which is no edge.
    ZpassAt(720);
    driver.Zset<ZCTLLogicKind>(a, true);
    EXPECT_EQ(ZpassAt(750), (Reports{"9/0/0/0=1"}));
    // Had the missed pulse been forgotten, the last end would be 200 and the edge would have fired
    // at 750 straight away. One millisecond before 800 the output must still be silent.
    EXPECT_EQ(ZpassAt(799), Reports{});
    EXPECT_EQ(ZpassAt(800), (Reports{"9/255/0/1=1"}));
}

TEST_F(CTLTimed, TriggerTakesItsPulseWidthFromTheNetwork)
{
    auto* trigger = driver.Zadd(C_trigger);
    driver.ZsetInputCount(*trigger, 2);
    const int a = driver.ZfeedInput(*trigger, 0);
    driver.ZtapOutput(*trigger, 0);
    driver.Zinitialise();
    ZpassAt(0);
    driver.ZdeliverFromNetwork(*trigger, 2, 0, 2, "1000"); // channel 2 of two inputs: ignored
    EXPECT_FALSE(trigger->ZisProcessPending());
    // Channel 1 is within the two inputs and is accepted, although the width it sets applies to
    // the whole trigger.
    driver.ZdeliverFromNetwork(*trigger, 1, 0, 2, "1000");
    EXPECT_TRUE(trigger->ZisProcessPending());
    EXPECT_EQ(static_cast<ZCTLLTRIG__CComponent*>(trigger)->ZgetPulseWidth(), 1000);
    driver.Zset<ZCTLLogicKind>(a, true);
    ZpassAt(100);
    // The pulse starts at 100 and lasts 1000, so it is still high at 1099. With the default width
    // it would have ended at 300.
    EXPECT_EQ(ZpassAt(1099), Reports{});
    EXPECT_EQ(ZpassAt(1100), (Reports{"9/255/0/1=0"}));
}

// ---- flicker filter ----

namespace
{
// One run of the filter with a delay of 200: the input changes to make and the output reports
// expected from them.
struct FlickerCase
{
    const char* name;
    // Times must be multiples of 50 from 0 to 1000, because the loop looks for an exact match with
    // its pass times; an entry at 120 would never be written.
    std::map<juce::int64, bool> inputs; // written at these times (ms after T)
    Timeline outputs;                   // output reports by time, passes every 50 ms
};

// The delay counts from the latest change. In the second case false arrives at 100, so it passes
// at 100 + 200 = 300 and is written although the output never went true. In the third each state
// lasts only 100, and the last change, at 1000, would pass at 1200, after the run has ended.
const FlickerCase c_flickerCases[] = {
    {"steady_true_passes_after_the_delay", {{0, true}}, {{200, {"9/0/0/1=1"}}}},
    {"back_before_the_delay_restarts_and_writes_the_same_state", {{0, true}, {100, false}}, {{300, {"9/0/0/1=0"}}}},
    {"toggling_faster_than_the_delay_never_passes",
     {{0, true},
      {100, false},
      {200, true},
      {300, false},
      {400, true},
      {500, false},
      {600, true},
      {700, false},
      {800, true},
      {900, false},
      {1000, true}},
     {}},
};
} // namespace

TEST_F(CTLTimed, FlickerFilterPassesAStateOnlyAfterItHeldForTheDelay)
{
    for (const auto& c : c_flickerCases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and driver, so no state held by one filter reaches the
        // next. The clock is declared before the scope that uses it and so outlives it.
        ZCTLManualClock caseClock(T);
        const ZCTLClockScope scope(caseClock);
        ZCTLEvaluationDriver run;
        auto* filter = run.Zadd(C_flicker);
        run.ZsetInputCount(*filter, 1);
        const int in = run.ZfeedInput(*filter, 0);
        run.ZtapOutput(*filter, 0);
        Zstore(*filter, {{0, 255, 2, juce::var(200)}});
        run.Zinitialise();
        Timeline outputs;
        for (juce::int64 ms = 0; ms <= 1000; ms += 50)
        {
            // The time moves first, then the input, then the pass, so a change is timed from the
            // pass that first sees it.
            caseClock.ZsetMs(T + ms);
            if (auto found = c.inputs.find(ms); found != c.inputs.end())
                run.Zset<ZCTLLogicKind>(in, found->second);
            run.Zpass();
            Reports out;
            // Finding the prefix at position 0 means the report starts with it. This keeps
            // parameter 1, the output, and drops the input reports of parameter 0, which the cases
            // do not list.
            for (const auto& r : Zshort(run.lastReports))
                if (r.rfind("9/0/0/1=", 0) == 0)
                    out.push_back(r);
            // Silent passes get no entry, since an empty one would make the map differ from the
            // expected timeline.
            if (!out.empty())
                outputs[ms] = out;
        }
        EXPECT_EQ(outputs, c.outputs);
    }
}

TEST_F(CTLTimed, FlickerFilterReportsInputsAndTakesItsDelayFromTheNetwork)
{
    auto* filter = driver.Zadd(C_flicker);
    driver.ZsetInputCount(*filter, 2);
    // Only the second input and output are connected, so the reports carry channel 1.
    const int in = driver.ZfeedInput(*filter, 1);
    driver.ZtapOutput(*filter, 1);
    driver.Zinitialise();
    ZpassAt(0);
    driver.ZdeliverFromNetwork(*filter, 255, 0, 1, "5"); // Out State is not taken
    EXPECT_FALSE(filter->ZisProcessPending());
    driver.ZdeliverFromNetwork(*filter, 255, 0, 2, "400");
    EXPECT_TRUE(filter->ZisProcessPending());
    driver.Zset<ZCTLLogicKind>(in, true);
    // The input is reported in the same pass, while the output waits for 10 + 400 = 410, which
    // shows that the delivered delay is in use.
    EXPECT_EQ(ZpassAt(10), (Reports{"9/1/0/0=1"}));
    EXPECT_EQ(ZpassAt(409), Reports{});
    EXPECT_EQ(ZpassAt(410), (Reports{"9/1/0/1=1"}));
}

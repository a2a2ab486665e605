#pragma once
// The monotonic millisecond clock that widget pulses and timings run on, a message-thread timer
// whose due time is read on that clock, and a clock a test steps by hand: while one is installed
// the framework's ticks are ignored and Zadvance fires every due timer at its own time.
#include <juce_events/juce_events.h>

#include <functional>
#include <limits>

class ZWidgetClock
{
public:
    using ZSource = std::function<juce::int64()>;

    // Milliseconds on the installed source, else on the system's monotonic counter.
    static juce::int64 ZnowMs()
    {
        return source ? source() : (juce::int64) juce::Time::getMillisecondCounterHiRes();
    }
    static bool ZisManual() { return (bool) source; }
    // Installs a source (null: the system counter again).
    static void ZsetSource(ZSource s) { source = std::move(s); }
    static const ZSource& ZgetSource() { return source; }

private:
    inline static ZSource source;
};

// One-shot-style timer: ZstartFor schedules a tick ms from now; a tick fires until stopped or
// restarted. Message thread only.
class ZWidgetTimer : private juce::Timer
{
public:
    explicit ZWidgetTimer(std::function<void()> onTick) : tick(std::move(onTick)) { C_live.add(this); }
    ~ZWidgetTimer() override
    {
        stopTimer();
        C_live.removeFirstMatchingValue(this);
    }

    void ZstartFor(juce::int64 ms)
    {
        ms = juce::jmax<juce::int64>(0, ms);
        due = ZWidgetClock::ZnowMs() + ms;
        period = juce::jlimit<juce::int64>(1, std::numeric_limits<int>::max(), ms);
        startTimer((int) period);
    }
    void Zstop()
    {
        stopTimer();
        due = -1;
    }
    bool ZisRunning() const { return due >= 0; }

    // The running timer due first, or null.
    static ZWidgetTimer* ZfirstDue()
    {
        ZWidgetTimer* first = nullptr;
        for (auto* t : C_live)
            if (t->ZisRunning() && (first == nullptr || t->due < first->due))
                first = t;
        return first;
    }
    // Fires the timer due first if it is due by `upTo`, with the clock set to its due time by
    // `setNow`; a timer its tick neither stopped nor restarted is due again a period later, as
    // the framework's timer would be. False when none was due.
    static bool ZfireFirstDue(juce::int64 upTo, const std::function<void(juce::int64)>& setNow)
    {
        auto* t = ZfirstDue();
        if (t == nullptr || t->due > upTo)
            return false;
        const juce::int64 was = t->due;
        setNow(was);
        if (t->tick)
            t->tick();
        if (C_live.contains(t) && t->due == was)
            t->due = was + t->period;
        return true;
    }

private:
    void timerCallback() override
    {
        if (!ZWidgetClock::ZisManual() && tick)
            tick();
    }
    // The timers alive.
    inline static juce::Array<ZWidgetTimer*> C_live;

    std::function<void()> tick;
    juce::int64 due = -1;
    juce::int64 period = 1;

    JUCE_DECLARE_NON_COPYABLE(ZWidgetTimer)
};

// A clock stepped by hand, installed for its life (the one it replaced comes back after).
class ZManualWidgetClock
{
public:
    explicit ZManualWidgetClock(juce::int64 start = 1000000) : now(start), previous(ZWidgetClock::ZgetSource())
    {
        ZWidgetClock::ZsetSource([this] { return now; });
    }
    ~ZManualWidgetClock() { ZWidgetClock::ZsetSource(previous); }

    // Moves the clock on by ms, firing each timer that comes due on the way at its due time.
    void Zadvance(juce::int64 ms)
    {
        const juce::int64 target = now + juce::jmax<juce::int64>(0, ms);
        // A tick that keeps rescheduling itself for now would never let the clock move.
        const auto setNow = [this](juce::int64 due) { now = juce::jmax(now, due); };
        for (int fired = 0; fired < 100000 && ZWidgetTimer::ZfireFirstDue(target, setNow); ++fired)
        {
        }
        now = target;
    }
    juce::int64 ZnowMs() const { return now; }

private:
    juce::int64 now;
    ZWidgetClock::ZSource previous;

    JUCE_DECLARE_NON_COPYABLE(ZManualWidgetClock)
};

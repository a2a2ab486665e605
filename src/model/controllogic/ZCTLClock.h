#pragma once
// The clock of the timed control-logic blocks (timer, trigger queue, flicker filter, delays):
// milliseconds of a monotonic clock, so a step of the wall clock neither fires nor stalls a
// waiting block. The blocks keep 0 for "no time", so a reading is always 1 or more. Tests and
// benches install a clock of their own and move it by hand.
#include <juce_core/juce_core.h>

#include <atomic>

class ZCTLClock
{
public:
    virtual ~ZCTLClock() = default;
    virtual juce::int64 ZreadMs() const = 0;

    // The installed clock's reading, or the monotonic clock's when none is installed.
    static juce::int64 Znow();
    // Installs a clock (null: the monotonic one again); the caller keeps it alive while it is
    // installed. Returns the clock installed before.
    static const ZCTLClock* Zinstall(const ZCTLClock* clock);

private:
    static std::atomic<const ZCTLClock*> installed;
};

// A clock that moves only when told.
class ZCTLManualClock : public ZCTLClock
{
public:
    explicit ZCTLManualClock(juce::int64 startMs = 1000000) : nowMs(startMs) {}

    juce::int64 ZreadMs() const override { return nowMs.load(); }
    void ZsetMs(juce::int64 ms) { nowMs.store(ms); }
    void ZadvanceMs(juce::int64 ms) { nowMs.fetch_add(ms); }

private:
    std::atomic<juce::int64> nowMs;
};

// Installs a clock for the scope's life and puts the previous one back.
class ZCTLClockScope
{
public:
    explicit ZCTLClockScope(const ZCTLClock& clock) : previous(ZCTLClock::Zinstall(&clock)) {}
    ~ZCTLClockScope() { ZCTLClock::Zinstall(previous); }

private:
    const ZCTLClock* previous;

    JUCE_DECLARE_NON_COPYABLE(ZCTLClockScope)
};

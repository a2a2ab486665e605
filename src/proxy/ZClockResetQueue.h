#pragma once
// Sets a Varnello-protocol device's clock, then reboots it so that the clock takes effect. The
// reset is queued only once the proxy has no more commands in flight than it had before the
// clock command was queued (the clock command has ended; a command the proxy keeps running does
// not hold the reset back); a device gone, or given another proxy, meanwhile gets no reset.
// Runs on the message thread; pending resets die with the queue.
#include <juce_events/juce_events.h>

#include <vector>

class ZDeviceProxy;

class ZClockResetQueue : private juce::Timer
{
public:
    ZClockResetQueue() = default;
    ~ZClockResetQueue() override { stopTimer(); }

    // Has the Varnello device with the ID (whose proxy is the one given) set its clock; its reset
    // follows. False when the clock command was not queued (then no reset follows either).
    bool ZsetClockThenReset(juce::uint64 deviceID, ZDeviceProxy& proxy);
    bool ZisPending() const { return !pending.empty(); }

    static constexpr int C_pollMs = 50;

private:
    void timerCallback() override;

    struct Pending
    {
        juce::uint64 deviceID;
        ZDeviceProxy* proxy;
        int inFlightBefore; // commands in flight on the proxy before the clock command
    };
    std::vector<Pending> pending;

    JUCE_DECLARE_NON_COPYABLE(ZClockResetQueue)
};

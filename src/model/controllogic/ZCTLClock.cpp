/*
 * Serves the current time in milliseconds from whichever clock one shared atomic pointer names,
 * falling back to the steady clock.
 */
#include "model/controllogic/ZCTLClock.h"

#include <chrono>

std::atomic<const ZCTLClock*> ZCTLClock::installed{nullptr};

juce::int64 ZCTLClock::Znow()
{
    if (const auto* clock = installed.load(std::memory_order_acquire))
        return clock->ZreadMs();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Adding 1 turns a count of 0 into 1.
    return (juce::int64) std::chrono::duration_cast<std::chrono::milliseconds>(since).count() + 1;
}

const ZCTLClock* ZCTLClock::Zinstall(const ZCTLClock* clock)
{
    return installed.exchange(clock, std::memory_order_acq_rel);
}

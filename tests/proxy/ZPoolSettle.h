#pragma once
// Lets the proxy pool's commands finish on a clock the test moves: while a command is queued or
// running, each pause it sleeps in is passed; a bound of wall time (not a count of turns, which a
// loaded machine outlasts) ends the wait with a failure instead of a hang.
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace ztest
{
inline void settlePool(ZScopedManualProxyClock& clock, int stepMs = 200, int boundMs = 20000)
{
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) boundMs;
    // Idle as the pool counts it (no command running, queued or held back), not only at one
    // look at two of its counters between a command's steps.
    while (!pool->ZwaitUntilIdle(0) && juce::Time::getMillisecondCounter() < until)
    {
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(stepMs);
        juce::Thread::sleep(2);
    }
    EXPECT_TRUE(pool->ZwaitUntilIdle(0)) << "the pool's commands did not finish";
}
} // namespace ztest

// The device-information pool's stop path: exchanges cut short end the stop at once, however
// long the pause between the stop's cuts.
#include "network/tolmar/ZTolmarDeviceInfoPool.h"

#include "../transport/ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(ZTolmarDeviceInfoPool, StopEndsAsSoonAsTheCutExchangesHaveEnded)
{
    ZNetworkTimes times = ztest::quickTimes();
    times.replyPollMs = 30000; // the pause between two cuts of an exchange still connecting
    ztest::ScopedNetworkTimes scoped(times);
    juce::WaitableEvent cut(true);
    std::atomic<int> running{0}, ended{0}, cuts{0};
    ZTolmarDeviceInfoPool pool(
        [&](const ZTolmarDeviceInfoPool::Job&)
        {
            ++running;
            cut.wait(20000);
            ++ended;
        },
        [&](const ZTolmarDeviceInfoPool::Job&)
        {
            ++cuts;
            cut.signal();
        },
        2, 8);
    for (juce::uint64 mac = 1; mac <= 3; ++mac)
    {
        ZTolmarDeviceInfoPool::Job job;
        job.macKey = mac;
        job.ip = "127.0.0." + juce::String((int) mac + 10);
        ASSERT_TRUE(pool.Zsubmit(job));
    }
    ASSERT_TRUE(ztest::waitUntil([&] { return running.load() == 2; }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    pool.Zstop();
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
    EXPECT_EQ(ended.load(), 2);
    EXPECT_GE(cuts.load(), 2);
    EXPECT_EQ(running.load(), 2) << "the queued third never started";
    EXPECT_EQ(pool.ZgetWorkerCount(), 0);
    EXPECT_EQ(pool.ZgetPendingCount(), 0);
    EXPECT_FALSE(pool.Zsubmit({}));
}

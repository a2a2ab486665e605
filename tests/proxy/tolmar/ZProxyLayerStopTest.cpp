// The proxy layer's stop path against a real processor peer that stops answering.
#include "ZTolmarProxyFixture.h"

#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyLayer.h"

#include <chrono>

namespace
{
class ZProxyLayerStopTest : public ztest::TolmarProxyFixture
{
};
} // namespace

TEST_F(ZProxyLayerStopTest, CommandsWaitingOnAnUnansweringProcessorEndAtTheStopNotAtTheirWaitsEnd)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // The product's waits: a reply may take 55 s, a coming-online retry pauses 5 s.
    ZNetworkTime::Zset(ZNetworkTimes());
    ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs = 5000;
    // It answers the clock read it is first asked with, off the workers, then stops answering.
    peer->stopAnsweringAt("/Dev/ProjectID");
    ZProxyProcessorPool pool(4);
    ASSERT_TRUE(pool.ZrunCommand(proxy, ZTolmarDSPDeviceProxy::C_commandCameOnline, {}));
    ASSERT_TRUE(pool.ZrunCommand(proxy, ZTolmarDSPDeviceProxy::C_commandReadCurrentValues, {}));
    ASSERT_TRUE(ztest::waitFor([&] { return peer->silent.load(); }));
    juce::Thread::sleep(100);
    ASSERT_EQ(pool.ZgetNumBusyWorkers(), 1) << "the read waits for its reply";

    const auto start = std::chrono::steady_clock::now();
    ZProxy::ZstopCommands(&pool);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ZProxyClock::ZresumePauses();
    EXPECT_LT(seconds, 20.0) << "well before the 55 s reply wait";
    EXPECT_EQ(proxy->ZgetCommandsInFlight(), 0);
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 0);
    EXPECT_TRUE(log->contains("Online Full Read action abandoned: the program is shutting down."));
    EXPECT_TRUE(log->contains("ZProxyProcessorPool->Zstop: 1 queued proxy command(s) dropped"));
}

// A processor answering every request "busy": its coming-online read is tried three times, each
// failure followed by the pause (the last one too), and no worker is held during a pause.
TEST_F(ZProxyLayerStopTest, AFailingComingOnlineReadIsTriedThreeTimesWithoutHoldingAWorkerBetween)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs = 500;
    peer->busyReplies = 1000000;
    ZProxyProcessorPool pool(2);
    const juce::String failed = "Online Full Read action failed after all retry.";
    const int failedBefore = log->count(failed);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(pool.ZrunCommand(proxy, ZTolmarDSPDeviceProxy::C_commandCameOnline, {}));
    ASSERT_TRUE(ztest::waitFor([&] { return pool.ZgetNumDelayedCommands() == 1; }));
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 0) << "the pause holds no worker";
    EXPECT_EQ(proxy->ZgetCommandsInFlight(), 1);
    pool.ZwaitUntilIdle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 1.5) << "three pauses of 0.5 s";
    EXPECT_EQ(log->count(failed), failedBefore + 1);
    EXPECT_FALSE(log->contains("abandoned"));
    EXPECT_EQ(proxy->ZgetCommandsInFlight(), 0);
    peer->busyReplies = 0;
}

// The proxy layer's stop path against a Varnello processor that stops answering.
#include "ZVarnelloProxyTestSupport.h"

#include "proxy/ZProxyLayer.h"

#include <chrono>

using namespace zvarnelloproxy;

namespace
{
class VarnelloProxyStop : public VarnelloProxyFixture
{
};
} // namespace

TEST_F(VarnelloProxyStop, AReadWaitingOnASilentProcessorEndsAtTheStopNotAtItsWaitsEnd)
{
    Design design(deviceID(), {0, 1});
    holdDesign(design);
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    // The product's reply wait (55 s); the processor reads every request and answers none.
    ZVarnelloServiceTimes times;
    times.busyPauseMs = 2000;
    times.heartbeatMs = 50;
    times.replyBudgetMs = 60000;
    service->ZsetTimes(times);
    size_t before = 0;
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.script.silent = 1000;
        before = peer.commands.size();
    }
    ZProxyProcessorPool pool(4);
    ASSERT_TRUE(pool.ZrunCommand(proxy, ZVarnelloDSPDeviceProxy::C_commandOnlineRead, {}));
    ASSERT_TRUE(pool.ZrunCommand(proxy, ZVarnelloDSPDeviceProxy::C_commandReadCurrentValues, {}));
    ASSERT_TRUE(eventually(
        [&]
        {
            std::lock_guard<std::mutex> g(peer.lock);
            return peer.commands.size() > before;
        }));
    juce::Thread::sleep(100);
    ASSERT_EQ(pool.ZgetNumBusyWorkers(), 1) << "the read waits for its reply";

    const auto start = std::chrono::steady_clock::now();
    ZProxy::ZstopCommands(&pool);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ZProxyClock::ZresumePauses();
    EXPECT_LT(seconds, 20.0) << "well before the minute's reply wait";
    EXPECT_EQ(proxy->ZgetCommandsInFlight(), 0);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.script.silent = 0;
    }
}

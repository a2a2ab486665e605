#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "proxy/ZProxyProcessorPool.h"

#include <atomic>

namespace
{
// Command 1 holds its worker until released; the hooks and the commands are counted.
class HeldProxy : public ZBaseProxy
{
public:
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command != 1)
            return ZBaseProxy::ZperformRemoteCommand(command, values);
        ++running;
        release.wait(5000);
        ++performed;
        return true;
    }
    void ZpreppareProxyObjectForAsyncProcessing() override { ++prepared; }
    void ZfinishProxyObjectForAsyncProcessing() override { ++finished; }

    bool waitForRunning(int count)
    {
        for (int i = 0; i < 500 && running.load() < count; ++i)
            juce::Thread::sleep(10);
        return running.load() >= count;
    }

    std::atomic<int> running{0}, performed{0}, prepared{0}, finished{0};
    juce::WaitableEvent release{true};
};
} // namespace

TEST(ZProxyProcessorPool, WorkersComeBackOnTheTickAndAreReusedOldestFirst)
{
    ZProxyProcessorPool pool;
    HeldProxy proxy;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {}));
    // All five run at once: none waits for another.
    EXPECT_TRUE(proxy.waitForRunning(5));
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 5);
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 5);
    // A tick while they run returns none.
    pool.ZtimerCallback();
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 5);
    proxy.release.signal();
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 5);
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 0);

    // Finished workers stay busy until the tick; a command before it gets a new worker.
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {}));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(pool.ZgetNumWorkers(), 6);
    pool.ZtimerCallback();
    EXPECT_EQ(pool.ZgetNumIdleWorkers(), 6);
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 0);

    // Later commands take the idle workers instead of new ones, their threads parked between.
    const int peak = pool.ZgetPeakThreads();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {}));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 9);
    EXPECT_EQ(pool.ZgetNumWorkers(), 6);
    EXPECT_EQ(pool.ZgetPeakThreads(), peak);
    EXPECT_FALSE(pool.ZrunCommand(nullptr, 1, {}));
}

TEST(ZProxyProcessorPool, AnIdleWorkerEndsOnTheThirtiethTickAfterItsReturn)
{
    ZProxyProcessorPool pool;
    HeldProxy proxy;
    proxy.release.signal();
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {}));
    pool.ZwaitUntilIdle();
    pool.ZtimerCallback(); // returned
    for (int tick = 1; tick < 30; ++tick)
        pool.ZtimerCallback();
    EXPECT_EQ(pool.ZgetNumWorkers(), 1) << "not before the thirtieth tick";
    pool.ZtimerCallback();
    EXPECT_EQ(pool.ZgetNumWorkers(), 0);
    // A command after that gets a fresh worker.
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {}));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 2);
}

TEST(ZProxyProcessorPool, TooManyValuesAreLoggedAndSkippedButTheHooksRun)
{
    ztest::LogCapture log;
    ZProxyProcessorPool pool;
    HeldProxy proxy;
    proxy.release.signal();
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, ZProxyValues(11)));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 0);
    EXPECT_EQ(proxy.prepared.load(), 1);
    EXPECT_EQ(proxy.finished.load(), 1);
    EXPECT_TRUE(log.contains("ZProxyProcessor->run: Invalid number of argument :11 Operation Skipped"));
}

TEST(ZProxyProcessorPool, DeletingThePoolWaitsForTheCommandsInFlight)
{
    HeldProxy proxy;
    auto pool = std::make_unique<ZProxyProcessorPool>();
    ASSERT_TRUE(pool->ZrunCommand(&proxy, 1, {}));
    ASSERT_TRUE(proxy.waitForRunning(1));
    juce::Thread::launch(
        [&proxy]
        {
            juce::Thread::sleep(100);
            proxy.release.signal();
        });
    pool.reset();
    EXPECT_EQ(proxy.performed.load(), 1);
    EXPECT_EQ(proxy.finished.load(), 1);
}

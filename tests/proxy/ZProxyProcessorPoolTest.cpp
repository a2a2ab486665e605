#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Records the order its commands run in. Command 1 holds its worker until released; command 2
// pauses in a retry for five seconds; command 3 waits for the pool to be idle; command 4 gives
// the proxy's turn back, then holds its worker until released.
class RecordingProxy : public ZBaseProxy
{
public:
    explicit RecordingProxy(juce::uint64 device = 0) : device(device) {}

    juce::uint64 ZgetCommandGroup() const override { return device; }

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        const int now = ++concurrent;
        for (int peak = peakConcurrent.load(); now > peak && !peakConcurrent.compare_exchange_weak(peak, now);)
        {
        }
        ++running;
        if (command == 1)
            release.wait(10000);
        else if (command == 2)
            pauseResult = ZProxyProcessorPool::Zpause(5000);
        else if (command == 3 && pool != nullptr)
            pool->ZwaitUntilIdle();
        else if (command == 4)
        {
            ZProxyProcessorPool::ZreleaseProxyTurn(other != nullptr ? other : this);
            release.wait(10000);
        }
        {
            const std::lock_guard<std::mutex> guard(lock);
            order.push_back(values.empty() ? -1 : (int) values[0]);
        }
        --concurrent;
        ++performed;
        return true;
    }
    void ZpreppareProxyObjectForAsyncProcessing() override { ++prepared; }
    void ZfinishProxyObjectForAsyncProcessing() override { ++finished; }

    bool waitForRunning(int count)
    {
        for (int i = 0; i < 1000 && running.load() < count; ++i)
            juce::Thread::sleep(5);
        return running.load() >= count;
    }
    std::vector<int> ran()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return order;
    }

    const juce::uint64 device;
    ZProxyProcessorPool* pool = nullptr;
    RecordingProxy* other = nullptr; // command 4 first tries to give this proxy's turn back
    std::atomic<int> running{0}, performed{0}, prepared{0}, finished{0}, concurrent{0}, peakConcurrent{0};
    std::atomic<bool> pauseResult{true};
    juce::WaitableEvent release{true};
    std::mutex lock;
    std::vector<int> order;
};

int processThreads()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

TEST(ZProxyProcessorPool, OneProxysCommandsRunInOrderWhileOtherProxiesRunBeside)
{
    ZProxyProcessorPool pool(4);
    RecordingProxy held, other;
    ASSERT_TRUE(pool.ZrunCommand(&held, 1, {0}));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(pool.ZrunCommand(&held, 0, {i}));
    ASSERT_TRUE(held.waitForRunning(1));
    // The other proxy's commands pass the held one; the held proxy's wait behind its first.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pool.ZrunCommand(&other, 0, {i}));
    ASSERT_TRUE(other.waitForRunning(3));
    for (int i = 0; i < 200 && other.performed.load() < 3; ++i)
        juce::Thread::sleep(5);
    EXPECT_EQ(other.ran(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(held.running.load(), 1);
    EXPECT_EQ(held.ZgetCommandsInFlight(), 4);
    EXPECT_EQ(pool.ZgetNumQueuedCommands(), 3);

    held.release.signal();
    pool.ZwaitUntilIdle();
    EXPECT_EQ(held.ran(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(held.peakConcurrent.load(), 1) << "one proxy's commands never overlap";
    EXPECT_EQ(held.ZgetCommandsInFlight(), 0);
    EXPECT_EQ(held.prepared.load(), 4);
    EXPECT_EQ(held.finished.load(), 4);
    EXPECT_FALSE(pool.ZrunCommand(nullptr, 1, {}));
}

TEST(ZProxyProcessorPool, ACommandThatGivesItsTurnBackLetsTheProxysNextCommandRunBesideItsRest)
{
    ZProxyProcessorPool pool(4);
    RecordingProxy proxy, wrongTurn, stranger;
    wrongTurn.other = &stranger; // gives back a turn that is not its command's: nothing happens
    for (auto* p : {&proxy, &wrongTurn})
    {
        ASSERT_TRUE(pool.ZrunCommand(p, 4, {1}));
        ASSERT_TRUE(pool.ZrunCommand(p, 0, {2}));
        ASSERT_TRUE(pool.ZrunCommand(p, 0, {3}));
    }
    ASSERT_TRUE(proxy.waitForRunning(3));
    for (int i = 0; i < 200 && proxy.performed.load() < 2; ++i)
        juce::Thread::sleep(5);
    EXPECT_EQ(proxy.ran(), (std::vector<int>{2, 3})) << "the later ones still in order";
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 1);
    EXPECT_EQ(wrongTurn.running.load(), 1);
    EXPECT_EQ(wrongTurn.ZgetCommandsInFlight(), 3);
    proxy.release.signal();
    wrongTurn.release.signal();
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.ran(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(wrongTurn.ran(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 0);
}

TEST(ZProxyProcessorPool, ThreadsStayBoundedWithSixHundredDevicesAndEachDevicesOrderHolds)
{
    constexpr int devices = 600, perDevice = 5;
    const int threadsBefore = processThreads();
    ZProxyProcessorPool pool;
    std::vector<std::unique_ptr<RecordingProxy>> proxies;
    for (int d = 0; d < devices; ++d)
        proxies.push_back(std::make_unique<RecordingProxy>(1000 + (juce::uint64) d));
    // Command 0 runs at once; every device's five are queued before most have started.
    for (int i = 0; i < perDevice; ++i)
        for (auto& proxy : proxies)
            ASSERT_TRUE(pool.ZrunCommand(proxy.get(), 0, {i}));
    int peakThreads = processThreads();
    while (pool.ZgetNumQueuedCommands() > 0 || pool.ZgetNumBusyWorkers() > 0)
    {
        peakThreads = std::max(peakThreads, processThreads());
        juce::Thread::sleep(1);
    }
    pool.ZwaitUntilIdle();
    EXPECT_LE(pool.ZgetPeakThreads(), pool.ZgetMaxWorkers());
    EXPECT_LE(peakThreads - threadsBefore, pool.ZgetMaxWorkers());
    EXPECT_EQ(pool.ZgetNumCommandsTaken(), devices * perDevice);
    for (auto& proxy : proxies)
    {
        ASSERT_EQ(proxy->ran(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(proxy->ZgetCommandsInFlight(), 0);
    }
}

TEST(ZProxyProcessorPool, ASlowDeviceHoldsAtMostHalfTheWorkersAndOthersGoOn)
{
    ZProxyProcessorPool pool(4);
    ASSERT_EQ(pool.ZgetMaxWorkersPerGroup(), 2);
    // Six parameters of one unanswering device, each blocked in its command.
    std::vector<std::unique_ptr<RecordingProxy>> slow;
    for (int i = 0; i < 6; ++i)
    {
        slow.push_back(std::make_unique<RecordingProxy>(7));
        ASSERT_TRUE(pool.ZrunCommand(slow.back().get(), 1, {i}));
    }
    ASSERT_TRUE(slow[0]->waitForRunning(1) && slow[1]->waitForRunning(1));
    // Two other devices' commands run meanwhile, one after the other or side by side.
    RecordingProxy first(8), second(9);
    ASSERT_TRUE(pool.ZrunCommand(&first, 0, {1}));
    ASSERT_TRUE(pool.ZrunCommand(&second, 0, {2}));
    ASSERT_TRUE(first.waitForRunning(1) && second.waitForRunning(1));
    for (int i = 0; i < 200 && (first.performed.load() < 1 || second.performed.load() < 1); ++i)
        juce::Thread::sleep(5);
    EXPECT_EQ(first.performed.load() + second.performed.load(), 2);
    int slowRunning = 0;
    for (auto& proxy : slow)
        slowRunning += proxy->running.load();
    EXPECT_EQ(slowRunning, 2);
    EXPECT_EQ(pool.ZgetNumQueuedCommands(), 4);
    for (auto& proxy : slow)
        proxy->release.signal();
    pool.ZwaitUntilIdle();
    for (auto& proxy : slow)
        EXPECT_EQ(proxy->performed.load(), 1);
}

TEST(ZProxyProcessorPool, TooManyValuesAreLoggedAndSkippedButTheHooksRun)
{
    ztest::LogCapture log;
    ZProxyProcessorPool pool;
    RecordingProxy proxy;
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 0, ZProxyValues(11)));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 0);
    EXPECT_EQ(proxy.prepared.load(), 1);
    EXPECT_EQ(proxy.finished.load(), 1);
    EXPECT_TRUE(log.contains("ZProxyProcessor->run: Invalid number of argument :11 Operation Skipped"));
}

TEST(ZProxyProcessorPool, ACommandWaitingForThePoolToBeIdleDoesNotWaitForItself)
{
    ztest::LogCapture log;
    ZProxyProcessorPool pool(1);
    RecordingProxy proxy;
    proxy.pool = &pool;
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 3, {1}));
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 0, {2}));
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.ran(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.contains("ZProxyProcessorPool->ZwaitUntilIdle: called by a pooled command"));
}

TEST(ZProxyProcessorPool, StoppingDropsQueuedCommandsRefusesNewOnesAndWaitsForTheRunningOne)
{
    ztest::LogCapture log;
    RecordingProxy proxy;
    auto pool = std::make_unique<ZProxyProcessorPool>(2);
    ASSERT_TRUE(pool->ZrunCommand(&proxy, 1, {0}));
    ASSERT_TRUE(pool->ZrunCommand(&proxy, 0, {1}));
    ASSERT_TRUE(pool->ZrunCommand(&proxy, 0, {2}));
    ASSERT_TRUE(proxy.waitForRunning(1));
    pool->Zstop();
    EXPECT_TRUE(pool->ZisStopping());
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 1) << "the two queued ones are dropped";
    EXPECT_FALSE(pool->ZrunCommand(&proxy, 0, {3}));
    EXPECT_TRUE(log.contains("ZProxyProcessorPool->Zstop: 2 queued proxy command(s) dropped"));
    // A std::thread: JUCE's self-deleting launched thread races its own start under the sanitizer.
    std::thread releaser(
        [&proxy]
        {
            juce::Thread::sleep(100);
            proxy.release.signal();
        });
    pool->ZstopAndDrain();
    EXPECT_EQ(proxy.performed.load(), 1);
    EXPECT_EQ(proxy.finished.load(), 1);
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 0);
    pool.reset();
    releaser.join();
    EXPECT_EQ(proxy.ran(), (std::vector<int>{0}));
}

// The stop path: commands pausing in retries, on the pool's pause and on the proxy clock, end
// at once when the pauses are stopped.
TEST(ZProxyProcessorPool, PausingCommandsEndWithinTwoSecondsOfTheStop)
{
    ZProxyProcessorPool pool(4);
    RecordingProxy retrying;
    ASSERT_TRUE(pool.ZrunCommand(&retrying, 2, {0}));
    ASSERT_TRUE(pool.ZrunCommand(&retrying, 2, {1}));
    struct ClockPause : RecordingProxy
    {
        bool ZperformRemoteCommand(ZProxyCommandType, const ZProxyValues&) override
        {
            ++running;
            result = ZProxyClock::Zpause(5000);
            ++performed;
            return true;
        }
        std::atomic<bool> result{true};
    } clockPause;
    ASSERT_TRUE(pool.ZrunCommand(&clockPause, 0, {}));
    ASSERT_TRUE(retrying.waitForRunning(1) && clockPause.waitForRunning(1));
    juce::Thread::sleep(50);

    const auto start = Clock::now();
    pool.Zstop();
    ZProxyProcessorPool::ZstopPauses();
    pool.ZstopAndDrain();
    const double seconds = secondsSince(start);
    ZProxyClock::ZresumePauses();
    EXPECT_LT(seconds, 2.0);
    EXPECT_FALSE(retrying.pauseResult.load());
    EXPECT_FALSE(clockPause.result.load());
    EXPECT_EQ(retrying.performed.load(), 1) << "the queued retry was dropped";
    EXPECT_EQ(retrying.ZgetCommandsInFlight(), 0);
    // Pauses last again after the resume.
    const auto again = Clock::now();
    EXPECT_TRUE(ZProxyProcessorPool::Zpause(30));
    EXPECT_GE(secondsSince(again), 0.025);
}

#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Waits until the condition holds; the limit only bounds a hang.
template <typename Condition>
bool waitUntil(Condition&& condition)
{
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        juce::Thread::sleep(2);
    }
    return true;
}

// Records the order its commands run in. Command 1 holds its worker until released; command 2
// pauses in a retry for a minute; command 3 waits for the pool to be idle; command 4 gives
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
            pauseResult = ZProxyProcessorPool::Zpause(60000);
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
        return waitUntil([&] { return running.load() >= count; });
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
    ASSERT_TRUE(waitUntil([&] { return other.performed.load() == 3; }));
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
    // The worker takes a command off the proxy's count after it ran: wait for both to be done.
    ASSERT_TRUE(waitUntil([&] { return proxy.performed.load() == 2 && proxy.ZgetCommandsInFlight() == 1; }))
        << "in flight " << proxy.ZgetCommandsInFlight() << ", performed " << proxy.performed.load();
    EXPECT_EQ(proxy.ran(), (std::vector<int>{2, 3})) << "the later ones still in order";
    // Its first command may still be on its way to a worker: waited for, then held there.
    ASSERT_TRUE(wrongTurn.waitForRunning(1));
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
    EXPECT_TRUE(waitUntil([&] { return first.performed.load() + second.performed.load() == 2; }));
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
TEST(ZProxyProcessorPool, PausingCommandsEndAtTheStopNotAtTheirPausesEnd)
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
            result = ZProxyClock::Zpause(60000);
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
    EXPECT_LT(seconds, 30.0) << "well before the minute's pause ran out";
    EXPECT_FALSE(retrying.pauseResult.load());
    EXPECT_FALSE(clockPause.result.load());
    EXPECT_EQ(retrying.performed.load(), 1) << "the queued retry was dropped";
    EXPECT_EQ(retrying.ZgetCommandsInFlight(), 0);
    // Pauses last again after the resume.
    const auto again = Clock::now();
    EXPECT_TRUE(ZProxyProcessorPool::Zpause(30));
    EXPECT_GE(secondsSince(again), 0.025);
}

namespace
{
// Command 5 asks to run again after 5 s on the proxy clock, up to `runs` runs; each run records
// 100 + the number of times it was queued again.
class RetryingProxy : public RecordingProxy
{
public:
    explicit RetryingProxy(juce::uint64 device = 0) : RecordingProxy(device) {}

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command != 5)
            return RecordingProxy::ZperformRemoteCommand(command, values);
        const int again = ZProxyProcessorPool::ZgetRunAgainCount(this);
        {
            const std::lock_guard<std::mutex> guard(lock);
            order.push_back(100 + again);
        }
        if (again + 1 < runs)
            answer = ZProxyProcessorPool::ZrunAgainLater(this, 5000, "retry of proxy dropped");
        ++performed;
        return false;
    }
    int runs = 3;
    std::atomic<ZProxyProcessorPool::ZAgain> answer{ZProxyProcessorPool::ZAgain::ZnotPooled};
};

} // namespace

// A retry's pause holds no worker: the command waits on the pool's clock while the proxy's next
// commands and other devices run on the only worker; it comes back, as often as asked, only once
// its time has passed and behind the proxy's command already running.
// A pool's own stop, its deletion included, ends its commands' pauses on either clock at once,
// without the program's stop of every pause; another pool's commands pause on.
TEST(ZProxyProcessorPool, APoolsDeletionEndsItsCommandsPausesAndNoOtherPools)
{
    struct Pausing : RecordingProxy
    {
        explicit Pausing(bool onPool) : onPool(onPool) {}
        bool ZperformRemoteCommand(ZProxyCommandType, const ZProxyValues&) override
        {
            ++running;
            result = onPool ? ZProxyProcessorPool::Zpause(30000) : ZProxyClock::Zpause(30000);
            ++performed;
            return true;
        }
        const bool onPool;
        std::atomic<bool> result{true};
    };
    Pausing onPool(true), onClock(false), elsewhere(true);
    auto pool = std::make_unique<ZProxyProcessorPool>(4);
    ZProxyProcessorPool other(2);
    ASSERT_TRUE(pool->ZrunCommand(&onPool, 0, {}));
    ASSERT_TRUE(pool->ZrunCommand(&onClock, 0, {}));
    ASSERT_TRUE(other.ZrunCommand(&elsewhere, 0, {}));
    ASSERT_TRUE(onPool.waitForRunning(1) && onClock.waitForRunning(1) && elsewhere.waitForRunning(1));
    juce::Thread::sleep(50);

    const auto start = Clock::now();
    pool.reset();
    EXPECT_LT(secondsSince(start), 15.0) << "well before the pauses' 30 s";
    EXPECT_FALSE(onPool.result.load());
    EXPECT_FALSE(onClock.result.load());
    juce::Thread::sleep(100);
    EXPECT_EQ(elsewhere.performed.load(), 0) << "the other pool's command still pauses";

    // A paused command of a pool on a test's clock ends at that pool's stop as well.
    ZScopedManualProxyClock manual;
    Pausing manualPaused(false);
    auto third = std::make_unique<ZProxyProcessorPool>(2);
    ASSERT_TRUE(third->ZrunCommand(&manualPaused, 0, {}));
    ASSERT_TRUE(manual->ZwaitForSleepers(1));
    const auto manualStart = Clock::now();
    third.reset();
    EXPECT_LT(secondsSince(manualStart), 15.0);
    EXPECT_FALSE(manualPaused.result.load());
    other.Zstop();
    other.ZstopAndDrain();
    EXPECT_FALSE(elsewhere.result.load());
}

TEST(ZProxyProcessorPool, ACommandRunAgainLaterWaitsWithoutAWorkerAndComesBackInTheProxysOrder)
{
    ZScopedManualProxyClock clock;
    ZProxyProcessorPool pool(1);
    RetryingProxy proxy(7);
    RecordingProxy other(8);
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 5, {}));
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 0, {1}));
    ASSERT_TRUE(waitUntil([&] { return pool.ZgetNumDelayedCommands() == 1 && proxy.performed.load() == 2; }));
    EXPECT_EQ(proxy.answer.load(), ZProxyProcessorPool::ZAgain::Zqueued);
    EXPECT_EQ(proxy.ran(), (std::vector<int>{100, 1})) << "the proxy's next command ran during the pause";
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 0);
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 1) << "a waiting retry keeps its proxy";
    ASSERT_TRUE(pool.ZrunCommand(&other, 0, {1}));
    ASSERT_TRUE(waitUntil([&] { return other.performed.load() == 1; })) << "the one worker is free";

    clock->ZadvanceMs(4999);
    juce::Thread::sleep(20);
    EXPECT_EQ(pool.ZgetNumDelayedCommands(), 1) << "not before its time";
    // Queued behind a command given meanwhile.
    ASSERT_TRUE(pool.ZrunCommand(&proxy, 1, {2}));
    ASSERT_TRUE(proxy.waitForRunning(2));
    clock->ZadvanceMs(1);
    proxy.release.signal();
    ASSERT_TRUE(waitUntil([&] { return proxy.ran().size() == 4 && pool.ZgetNumDelayedCommands() == 1; }));
    EXPECT_EQ(proxy.ran(), (std::vector<int>{100, 1, 2, 101}));
    clock->ZadvanceMs(5000);
    pool.ZwaitUntilIdle();
    EXPECT_EQ(proxy.ran(), (std::vector<int>{100, 1, 2, 101, 102}));
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 0);
    EXPECT_EQ(proxy.prepared.load(), proxy.finished.load());
}

// The stop drops a waiting retry at once, with its note; a retry asked for while the pool stops
// is refused, so the command gives up itself; outside the pool the caller is told to pause.
TEST(ZProxyProcessorPool, AStopDropsWaitingRetriesAtOnceAndRefusesNewOnes)
{
    ztest::LogCapture log;
    RetryingProxy outside;
    outside.ZperformRemoteCommand(5, {});
    EXPECT_EQ(outside.answer.load(), ZProxyProcessorPool::ZAgain::ZnotPooled);

    auto pool = std::make_unique<ZProxyProcessorPool>(2);
    RetryingProxy proxy;
    ASSERT_TRUE(pool->ZrunCommand(&proxy, 5, {}));
    ASSERT_TRUE(waitUntil([&] { return pool->ZgetNumDelayedCommands() == 1; }));
    const auto start = Clock::now();
    pool->ZstopAndDrain();
    EXPECT_LT(secondsSince(start), 4.0) << "before the retry's 5 s";
    EXPECT_EQ(pool->ZgetNumDelayedCommands(), 0);
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 0);
    EXPECT_TRUE(log.contains("retry of proxy dropped"));
    pool.reset();

    // Stopping while the command runs: its request to run again is refused.
    auto stopping = std::make_unique<ZProxyProcessorPool>(2);
    struct StopFirst : RetryingProxy
    {
        bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
        {
            ++running;
            release.wait(10000);
            return RetryingProxy::ZperformRemoteCommand(command, values);
        }
    } late;
    ASSERT_TRUE(stopping->ZrunCommand(&late, 5, {}));
    ASSERT_TRUE(late.waitForRunning(1));
    stopping->Zstop();
    late.release.signal();
    stopping->ZstopAndDrain();
    EXPECT_EQ(late.answer.load(), ZProxyProcessorPool::ZAgain::Zstopping);
    EXPECT_EQ(late.ZgetCommandsInFlight(), 0);
    EXPECT_EQ(stopping->ZgetNumDelayedCommands(), 0);
}

namespace
{
// Sets its flag when deleted.
class WatchedProxy : public RecordingProxy
{
public:
    explicit WatchedProxy(std::atomic<bool>& deleted) : deleted(deleted) {}
    ~WatchedProxy() override { deleted = true; }

    std::atomic<bool>& deleted;
};
} // namespace

// An owner removing a proxy while one of its commands runs: the proxy outlives the command and
// goes on the message thread after it; a proxy with nothing in flight, or left at the pool's
// stop, goes at once.
TEST(ZProxyProcessorPool, ARemovedProxyIsDeletedOnlyOnceItsCommandsHaveEnded)
{
    // The program's pool when the layer runs already; else this test's own, stopped at its end.
    const bool ownPool = ZProxyProcessorPool::ZgetInstance() == nullptr;
    if (ownPool)
        ZProxyProcessorPool::ZcreateInstance(juce::SystemStats::getNumCpus());
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    std::atomic<bool> busyDeleted{false}, idleDeleted{false}, leftDeleted{false};
    auto busy = std::make_shared<WatchedProxy>(busyDeleted);
    auto left = std::make_shared<WatchedProxy>(leftDeleted);
    WatchedProxy* running = busy.get();
    WatchedProxy* stillRunning = left.get();
    ASSERT_TRUE(pool->ZrunCommand(running, 1, {0}));
    ASSERT_TRUE(pool->ZrunCommand(running, 0, {1}));
    ASSERT_TRUE(running->waitForRunning(1));

    ZProxyProcessorPool::ZdeleteWhenIdle(std::move(busy));
    ZProxyProcessorPool::ZdeleteWhenIdle(std::make_shared<WatchedProxy>(idleDeleted));
    EXPECT_TRUE(idleDeleted.load());
    EXPECT_FALSE(busyDeleted.load());
    EXPECT_EQ(pool->ZgetNumProxiesWaitingForDeletion(), 1);

    running->release.signal();
    waitUntil(
        [&]
        {
            ztest::pumpMessages();
            return busyDeleted.load();
        });
    EXPECT_TRUE(busyDeleted.load()) << "deleted once its queued command ran too";
    EXPECT_EQ(pool->ZgetNumProxiesWaitingForDeletion(), 0);
    if (!ownPool)
        return;

    // Left waiting at the stop: the stop drops its queued command and the pool lets it go.
    ASSERT_TRUE(pool->ZrunCommand(stillRunning, 1, {0}));
    ASSERT_TRUE(pool->ZrunCommand(stillRunning, 0, {1}));
    ASSERT_TRUE(stillRunning->waitForRunning(1));
    ZProxyProcessorPool::ZdeleteWhenIdle(std::move(left));
    std::thread releaser(
        [stillRunning]
        {
            juce::Thread::sleep(50);
            stillRunning->release.signal();
        });
    ZProxyProcessorPool::ZdeleteInstance();
    releaser.join();
    ztest::pumpMessages();
    EXPECT_TRUE(leftDeleted.load());
}

namespace
{
// A device proxy's stand-in with a host and a family. Command 1 holds its worker until released;
// command 6 is its contact command: with value 1 it waits out the short wait unanswered.
class KeyedProxy : public ZBaseProxy
{
public:
    KeyedProxy(juce::uint32 h, juce::uint64 f, std::vector<juce::uint32>* log = nullptr) : host(h), family(f), ran(log)
    {
    }
    ZCommandKey ZgetCommandKey() const override { return {host, family}; }
    juce::uint64 ZgetCommandGroup() const override { return host * 100 + family; }
    bool ZisContactCommand(ZProxyCommandType command) const override { return command == 6; }
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        ++running;
        if (command == 1)
            release.wait(10000);
        if (command == 6 && !values.empty() && (int) values[0] == 1)
        {
            const int wait = ZNetworkTime::ZreplyBudgetMs();
            juce::Thread::sleep(wait);
            ZNetworkTime::ZnoteShortWaitRanOut(wait);
        }
        if (ran != nullptr)
        {
            static std::mutex lock;
            const std::lock_guard<std::mutex> guard(lock);
            ran->push_back(host);
        }
        --running;
        ++performed;
        return true;
    }
    const juce::uint32 host;
    const juce::uint64 family;
    std::vector<juce::uint32>* ran;
    std::atomic<int> running{0}, performed{0};
    juce::WaitableEvent release{true};
};
} // namespace

TEST(ZProxyProcessorPool, OneHostOrOneFamilyNeverTakesEveryWorker)
{
    ZProxyProcessorPool pool(4); // a laptop's pool: one worker a host, two a family
    ASSERT_EQ(pool.ZgetMaxWorkersPerHost(), 1);
    ASSERT_EQ(pool.ZgetMaxWorkersPerFamily(), 2);
    struct Case
    {
        const char* what;
        std::vector<std::pair<juce::uint32, juce::uint64>> holders; // host, family
        int running;                                                // of them at once
    };
    const Case cases[] = {{"four devices behind one address", {{1, 10}, {1, 11}, {1, 12}, {1, 13}}, 1},
                          {"four hosts of one family", {{1, 10}, {2, 10}, {3, 10}, {4, 10}}, 2},
                          {"parameter proxies' commands (no host, no family)", {{0, 0}, {0, 0}, {0, 0}}, 3}};
    for (const auto& c : cases)
    {
        std::vector<std::unique_ptr<KeyedProxy>> holders;
        for (const auto& [host, family] : c.holders)
        {
            holders.push_back(std::make_unique<KeyedProxy>(host, family));
            ASSERT_TRUE(pool.ZrunCommand(holders.back().get(), 1, {}));
        }
        // Another host of another family is served meanwhile.
        KeyedProxy other(9, 99);
        ASSERT_TRUE(pool.ZrunCommand(&other, 0, {}));
        EXPECT_TRUE(waitUntil([&] { return other.performed.load() == 1; })) << c.what;
        const auto holding = [&]
        {
            int running = 0;
            for (auto& holder : holders)
                running += holder->running.load();
            return running;
        };
        EXPECT_TRUE(waitUntil([&] { return holding() >= c.running; })) << c.what;
        juce::Thread::sleep(50); // time for one too many to start
        EXPECT_EQ(holding(), c.running) << c.what;
        for (auto& holder : holders)
            holder->release.signal();
        pool.ZwaitUntilIdle();
    }
}

TEST(ZProxyProcessorPool, ACommandEndingFreesItsHostAndItsFamilyAndBothWaitingDevicesStart)
{
    ZProxyProcessorPool pool(4); // one worker a host, two a family
    // Every worker made first, so that the two waiting devices find idle workers, not new ones.
    {
        std::vector<std::unique_ptr<KeyedProxy>> warm;
        for (juce::uint32 host = 1; host <= 4; ++host)
        {
            warm.push_back(std::make_unique<KeyedProxy>(host, 100 + host));
            ASSERT_TRUE(pool.ZrunCommand(warm.back().get(), 1, {}));
        }
        ASSERT_TRUE(waitUntil([&] { return pool.ZgetNumBusyWorkers() == 4; }));
        for (auto& proxy : warm)
            proxy->release.signal();
        pool.ZwaitUntilIdle();
    }
    // Family 10 is full; one device waits for host 1, another for family 10.
    KeyedProxy first(1, 10), second(2, 10), sameHost(1, 20), sameFamily(3, 10);
    ASSERT_TRUE(pool.ZrunCommand(&first, 1, {}));
    ASSERT_TRUE(pool.ZrunCommand(&second, 1, {}));
    ASSERT_TRUE(waitUntil([&] { return first.running.load() == 1 && second.running.load() == 1; }));
    ASSERT_TRUE(pool.ZrunCommand(&sameHost, 1, {}));
    ASSERT_TRUE(pool.ZrunCommand(&sameFamily, 1, {}));
    juce::Thread::sleep(50);
    ASSERT_EQ(sameHost.running.load() + sameFamily.running.load(), 0);
    // The first one's end lets both start, while the second still holds its worker.
    first.release.signal();
    EXPECT_TRUE(waitUntil([&] { return sameHost.running.load() == 1 && sameFamily.running.load() == 1; }));
    EXPECT_EQ(second.performed.load(), 0);
    for (auto* proxy : {&second, &sameHost, &sameFamily})
        proxy->release.signal();
    pool.ZwaitUntilIdle();
}

TEST(ZProxyProcessorPool, AHostThatDidNotAnswerWaitsBehindTheOthersAndTheNewestDeviceGetsEveryOtherTurn)
{
    ZNetworkTimes times;
    times.contactWaitMs = 100;
    ZNetworkTime::Zset(times);
    std::vector<juce::uint32> ran;
    ZProxyProcessorPool pool(2); // one worker for the family
    // Host 1's contact runs out: it is silent from then on.
    KeyedProxy silent(1, 10, &ran);
    ASSERT_TRUE(pool.ZrunCommand(&silent, 6, {1}));
    pool.ZwaitUntilIdle();
    EXPECT_TRUE(pool.ZisHostSilent(1));
    ran.clear();

    // While host 2 holds the family's worker: the silent host asks again, then hosts 3, 4 and 5
    // announce, 5 last.
    KeyedProxy holder(2, 10, &ran), third(3, 10, &ran), fourth(4, 10, &ran), newest(5, 10, &ran);
    ASSERT_TRUE(pool.ZrunCommand(&holder, 1, {}));
    ASSERT_TRUE(waitUntil([&] { return holder.running.load() == 1; }));
    ASSERT_TRUE(pool.ZrunCommand(&silent, 6, {0}));
    ASSERT_TRUE(pool.ZrunCommand(&third, 6, {0}));
    ASSERT_TRUE(pool.ZrunCommand(&fourth, 6, {0}));
    ASSERT_TRUE(pool.ZrunCommand(&newest, 6, {0}));
    holder.release.signal();
    pool.ZwaitUntilIdle();
    // The family's turns alternate (the holder took the oldest's): the newest, the oldest, the
    // next; the silent host last.
    EXPECT_EQ(ran, (std::vector<juce::uint32>{2, 5, 3, 4, 1}));
    // It answered this time.
    EXPECT_FALSE(pool.ZisHostSilent(1));
    ZNetworkTime::Zrestore();
}

namespace
{
// A keyed proxy whose contact command's device is asked first at an address; it notes the wait
// its contact got on the worker and the order its commands ran in.
class ProbedProxy : public KeyedProxy
{
public:
    ProbedProxy(juce::uint32 h, juce::String at, int atPort) : KeyedProxy(h, 10), address(std::move(at)), port(atPort) {}
    bool ZgetContactProbe(ZContactProbe::ZTarget& target) const override
    {
        target.address = address;
        target.port = port;
        target.request = juce::MemoryBlock("?", 1);
        return true;
    }
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            order.push_back(command);
            if (command == 6)
                contactWaitMs = ZNetworkTime::ZreplyBudgetMs();
        }
        return KeyedProxy::ZperformRemoteCommand(command, values);
    }
    const juce::String address;
    const int port;
    std::mutex lock;
    std::vector<ZProxyCommandType> order;
    int contactWaitMs = -1;
};
} // namespace

TEST(ZProxyProcessorPool, AContactCommandsDeviceIsAskedOffTheWorkersSoHoldingHostsHoldNobodyUp)
{
    ZNetworkTimes times;
    times.contactWaitMs = 600;
    times.unansweredContactWaitMs = 30;
    times.contactProbeWaitMs = 3000;
    ZNetworkTime::Zset(times);
    // Twenty hosts that take the connection and never accept it, and one that answers.
    juce::OwnedArray<juce::StreamingSocket> holding;
    std::vector<std::unique_ptr<ProbedProxy>> holders;
    for (int i = 0; i < 20; ++i)
    {
        const juce::String address = "127.0.2." + juce::String(1 + i);
        auto* listener = holding.add(new juce::StreamingSocket());
        ASSERT_TRUE(listener->createListener(0, address));
        holders.push_back(std::make_unique<ProbedProxy>(100 + i, address, listener->getBoundPort()));
    }
    juce::StreamingSocket answering;
    ASSERT_TRUE(answering.createListener(0, "127.0.2.100"));
    std::thread answerer(
        [&]
        {
            std::unique_ptr<juce::StreamingSocket> connection(answering.waitForNextConnection());
            char asked = 0;
            if (connection != nullptr && connection->read(&asked, 1, true) == 1)
                connection->write("!", 1);
        });
    ProbedProxy genuine(200, "127.0.2.100", answering.getBoundPort());

    ZProxyProcessorPool pool(2); // one worker for the family
    for (auto& holder : holders)
    {
        ASSERT_TRUE(pool.ZrunCommand(holder.get(), 6, {1})); // its waits on the worker run out too
        ASSERT_TRUE(pool.ZrunCommand(holder.get(), 0, {})); // waits behind its contact
    }
    ASSERT_TRUE(pool.ZrunCommand(&genuine, 6, {0}));
    ASSERT_TRUE(waitUntil([&] { return genuine.performed.load() == 1; }));
    // Read with the whole contact wait while every holder was still being asked (in line, behind
    // their asking, it would run only after theirs had run out).
    const int stillAsked = pool.ZgetNumProbingCommands();
    answerer.join();
    EXPECT_EQ(stillAsked, 20);
    EXPECT_EQ(genuine.contactWaitMs, 600);
    EXPECT_EQ(pool.ZgetNumBusyWorkers(), 0);
    EXPECT_FALSE(pool.ZisHostSilent(200));

    pool.ZwaitUntilIdle();
    for (auto& holder : holders)
    {
        EXPECT_EQ(holder->order, (std::vector<ZProxyCommandType>{6, 0}));
        EXPECT_EQ(holder->contactWaitMs, 30); // unanswered: only a glance more on the worker
        EXPECT_TRUE(pool.ZisHostSilent(holder->host));
    }
    ZNetworkTime::Zrestore();
}

TEST(ZProxyProcessorPool, AStopDropsTheCommandsWhoseDevicesAreBeingAsked)
{
    ZNetworkTimes times;
    times.contactProbeWaitMs = 60000;
    ZNetworkTime::Zset(times);
    juce::StreamingSocket holding;
    ASSERT_TRUE(holding.createListener(0, "127.0.2.150"));
    ProbedProxy holder(150, "127.0.2.150", holding.getBoundPort());
    auto pool = std::make_unique<ZProxyProcessorPool>(2);
    ASSERT_TRUE(pool->ZrunCommand(&holder, 6, {0}));
    ASSERT_TRUE(pool->ZrunCommand(&holder, 0, {}));
    ASSERT_EQ(pool->ZgetNumProbingCommands(), 1);
    const auto stopping = juce::Time::getMillisecondCounter();
    pool.reset(); // does not wait out the minute's asking
    EXPECT_LT((int) (juce::Time::getMillisecondCounter() - stopping), 30000);
    EXPECT_EQ(holder.performed.load(), 0);
    EXPECT_EQ(holder.ZgetCommandsInFlight(), 0);
    ZNetworkTime::Zrestore();
}

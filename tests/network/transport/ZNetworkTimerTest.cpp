// The network tick, its watchdog and the thread clean-up.
#include "network/transport/ZNetworkTimer.h"

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Recorder : ZNetworkTimerListener
{
    Recorder(std::vector<int>& log, int id) : calls(log), number(id) {}
    void ZtimerCallback() override
    {
        calls.push_back(number);
        if (onTick)
            onTick();
    }
    std::vector<int>& calls;
    int number;
    std::function<void()> onTick;
};

void pumpFor(int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
    {
        ztest::pumpMessages();
        juce::Thread::sleep(2);
    }
}
} // namespace

TEST(ZNetworkTimerManager, CallsListenersNewestFirstAndSurvivesRemovalDuringATick)
{
    ZNetworkTimerManager manager;
    std::vector<int> calls;
    Recorder a(calls, 1), b(calls, 2), c(calls, 3);
    manager.ZaddTimerListener(&a);
    manager.ZaddTimerListener(&b);
    manager.ZaddTimerListener(&b); // once only
    manager.ZaddTimerListener(nullptr);
    manager.ZaddTimerListener(&c);
    manager.ZremoveTimerListener(nullptr);
    EXPECT_EQ(manager.ZgetListenerCount(), 3);

    manager.ZtickNow();
    EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));

    // The newest removes itself and the oldest: the middle one is still called once.
    calls.clear();
    c.onTick = [&]
    {
        manager.ZremoveTimerListener(&c);
        manager.ZremoveTimerListener(&a);
    };
    manager.ZtickNow();
    EXPECT_EQ(calls, (std::vector<int>{3, 2}));
    EXPECT_EQ(manager.ZgetListenerCount(), 1);
}

TEST(ZNetworkTimerManager, RealTimerTicksOnTheMessageThread)
{
    ZNetworkTimes times;
    times.tickMs = 20;
    ztest::ScopedNetworkTimes scoped(times);
    ZNetworkTimerManager manager;
    std::vector<int> calls;
    Recorder r(calls, 1);
    bool onMessageThread = true;
    r.onTick = [&]
    { onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread(); };
    manager.ZaddTimerListener(&r);
    manager.ZstartTimer();
    ASSERT_TRUE(manager.ZisTimerRunning());
    // Three ticks, however loaded the machine.
    for (int waited = 0; calls.size() < 3u && waited < 10000; waited += 50)
        pumpFor(50);
    manager.ZstopTimer();
    EXPECT_GE(calls.size(), 3u);
    EXPECT_TRUE(onMessageThread);
    EXPECT_EQ(manager.ZgetRestartCount(), 0);
}

TEST(ZNetworkTimerManager, WatchdogRestartsATimerThatStoppedTicking)
{
    ztest::LogCapture log;
    ZNetworkTimes times;
    times.tickMs = 20;
    times.watchdogCheckMs = 20;
    times.watchdogLimitMs = 80;
    ztest::ScopedNetworkTimes scoped(times);
    ZNetworkTimerManager manager;
    manager.ZstartTimer();
    // The message thread is held here: no tick arrives.
    ASSERT_TRUE(ztest::waitUntil([&] { return manager.ZgetRestartCount() > 0; }, 2000));
    manager.ZstopTimer();
    pumpFor(50);
    EXPECT_TRUE(log.contains("***** Detected failed timer, need to restart timer"));
}

namespace
{
struct Worker : juce::Thread
{
    Worker(std::vector<juce::String>& order, juce::CriticalSection& lock, juce::String name, int lingerMs = 0)
        : juce::Thread(name), stops(order), stopsLock(lock), linger(lingerMs)
    {
    }
    void run() override
    {
        while (!threadShouldExit())
            wait(5);
        juce::Thread::sleep(linger);
        const juce::ScopedLock sl(stopsLock);
        stops.push_back(getThreadName());
    }
    std::vector<juce::String>& stops;
    juce::CriticalSection& stopsLock;
    int linger;
};
} // namespace

TEST(ZNetworkThreadCleanupManager, StopsThreadsInHandOverOrderAndLogsSlowStops)
{
    ztest::LogCapture log;
    auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance();
    std::vector<juce::String> stops;
    juce::CriticalSection lock;
    std::vector<Worker*> workers{new Worker(stops, lock, "one", 250), new Worker(stops, lock, "two"),
                                 new Worker(stops, lock, "three")};
    for (auto* w : workers)
        w->startThread();
    cleanup->ZaddThreadToCleanup(workers[0]);
    cleanup->ZaddThreadToCleanup(static_cast<juce::Thread*>(nullptr));
    cleanup->ZaddThreadToCleanup(workers[1]);
    cleanup->ZaddThreadToCleanup(workers[2]);
    ASSERT_TRUE(cleanup->ZwaitUntilIdle(5000));
    EXPECT_EQ(stops, (std::vector<juce::String>{"one", "two", "three"}));
    EXPECT_EQ(log.count("ZNetworkThreadCleanupManager::run: **** Thread stopped using more than 200ms : "), 1);
}

TEST(ZNetworkThreadCleanupManager, NeverKillsAThreadThatOverrunsItsStopLimit)
{
    ZNetworkTimes times;
    times.handedThreadStopMs = 50;
    ztest::ScopedNetworkTimes scoped(times);
    ztest::LogCapture log;
    std::vector<juce::String> stops;
    juce::CriticalSection lock;
    auto* slow = new Worker(stops, lock, "slow", 400);
    slow->startThread();
    ZNetworkThreadCleanupManager::ZgetInstance()->ZaddThreadToCleanup(slow);
    // Past its limit it is kept, not killed: its run still finishes and records itself.
    ASSERT_TRUE(ZNetworkThreadCleanupManager::ZgetInstance()->ZwaitUntilIdle(5000));
    EXPECT_EQ(stops, (std::vector<juce::String>{"slow"}));
    EXPECT_TRUE(log.contains("did not stop; kept until it ends"));
}

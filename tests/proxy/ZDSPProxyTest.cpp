// The write-and-update cycle of a parameter proxy on a clock the test moves: coalescing, the
// write spacing, the pause after a write, device values against pending writes, reads.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPoolSettle.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <mutex>
#include <thread>
#include <vector>

namespace
{
// A parameter proxy whose family step records the value written and when it reached the wire
// (failing when told; the first exchange holding the send lock for a time of the test's clock
// when told) and whose read answers a scripted value.
class ScriptedProxy : public ZDSPProxy
{
public:
    ScriptedProxy() { ZobjectInitialize(); }
    ZDeviceID* ZgetDeviceIDCache() override { return nullptr; }
    void ZclearDeviceIDCache() override {}

    std::vector<juce::var> written()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values;
    }
    std::vector<juce::int64> wireTimes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return times;
    }
    bool waitForWrites(size_t count)
    {
        for (int i = 0; i < 500 && written().size() < count; ++i)
            juce::Thread::sleep(5);
        return written().size() >= count;
    }

    std::atomic<bool> failWrites{false};
    std::atomic<bool> failReads{false};
    std::atomic<int> firstExchangeMs{0};
    std::atomic<int> exchanged{0}; // exchanges ended well: their pause follows
    juce::var readValue{42};

protected:
    bool zDSPWrite() override
    {
        juce::var value;
        if (!zbeginWrite(value))
            return true;
        {
            const juce::ScopedLock sending(sendLock);
            {
                std::lock_guard<std::mutex> lock(mutex);
                values.push_back(value);
                times.push_back(ZProxyClock::Zget().ZnowMs());
            }
            ZProxyClock::Zget().ZsleepMs(firstExchangeMs.exchange(0));
        }
        if (failWrites.load())
            return false;
        ++exchanged;
        zfinishWrite();
        return true;
    }
    bool zDSPRead() override
    {
        if (failReads.load())
            return false;
        juce::var value = readValue;
        zcompleteRead(value);
        return true;
    }

private:
    juce::CriticalSection sendLock;
    std::mutex mutex;
    std::vector<juce::var> values;
    std::vector<juce::int64> times;
};

struct Changes : juce::ChangeListener
{
    explicit Changes(ZDSPProxy& p) : proxy(p) { proxy.addChangeListener(this); }
    ~Changes() override { proxy.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int take()
    {
        ztest::pumpMessages();
        return std::exchange(count, 0);
    }
    ZDSPProxy& proxy;
    int count = 0;
};

// The pool's commands finished (on the test's clock no pause is left running).
void settle(ZScopedManualProxyClock& clock)
{
    ztest::settlePool(clock);
}
} // namespace

TEST(ZDSPProxy, StartsAtIntegerZeroAndWritesOnlyWhatDiffersOrIsForced)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    juce::var zero(0);
    EXPECT_TRUE(proxy.ZupdateNetwork(zero, false));
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE) << "equal value: nothing to write";
    EXPECT_TRUE(proxy.ZupdateNetwork(zero, true));
    ASSERT_TRUE(clock->ZwaitForSleepers(1)); // the pause after the write
    clock->ZadvanceMs(ZDSPProxy::C_pauseAfterWriteMs);
    settle(clock);
    ASSERT_EQ(proxy.written().size(), 1u);
    EXPECT_TRUE(proxy.written()[0].isInt());

    // The variant's own type decides: a double 5.0 is not the integer 5.
    juce::var five(5), fiveDouble(5.0);
    proxy.ZupdateNetwork(five, false);
    settle(clock);
    proxy.ZupdateNetwork(fiveDouble, false);
    settle(clock);
    ASSERT_EQ(proxy.written().size(), 3u);
    EXPECT_TRUE(proxy.written()[2].isDouble());
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
}

TEST(ZDSPProxy, ABurstWritesOnlyTheLatestValueAfterTheWholeSpacing)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    Changes changes(proxy);
    juce::var first(9);
    proxy.ZupdateNetwork(first, false);
    ASSERT_TRUE(proxy.waitForWrites(1));
    ASSERT_TRUE(clock->ZwaitForSleepers(1)); // its pause after the write

    // 50 ms after that write began, three values in quick succession: one more worker, which
    // waits the whole spacing (not the 50 ms left) and then writes the last.
    clock->ZadvanceMs(50);
    for (int v : {1, 2, 3})
    {
        juce::var value(v);
        EXPECT_TRUE(proxy.ZupdateNetwork(value, false));
    }
    ASSERT_TRUE(clock->ZwaitForSleepers(2));
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_WRITE_PENDING);
    clock->ZadvanceMs(99);
    juce::Thread::sleep(20);
    EXPECT_EQ(proxy.written().size(), 1u) << "still inside the spacing";
    clock->ZadvanceMs(1);
    ASSERT_TRUE(proxy.waitForWrites(2));
    EXPECT_EQ(proxy.written()[1], juce::var(3));
    // Back to Idle with a change message once the pauses have passed.
    settle(clock);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    EXPECT_GE(changes.take(), 1);
    EXPECT_EQ(proxy.written().size(), 2u);
}

TEST(ZDSPProxy, WritesReachTheWireAtLeastTheSpacingApartBehindASlowExchange)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    proxy.firstExchangeMs = 150;
    auto step = [&](int ms)
    {
        juce::Thread::sleep(20); // the workers reach their wait
        clock->ZadvanceMs(ms);
        juce::Thread::sleep(20);
    };
    auto write = [&](int v)
    {
        juce::var value(v);
        EXPECT_TRUE(proxy.ZupdateNetwork(value, false));
    };
    // The first write's exchange takes 150 ms; values come 10 and 120 ms after it began.
    write(1);
    step(10);
    write(2);
    step(100);
    step(10);
    write(3);
    step(30); // the slow exchange ends
    for (int i = 0; i < 20; ++i)
        step(35);
    settle(clock);
    const auto times = proxy.wireTimes();
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(proxy.written().back(), juce::var(3)) << "the last value is written";
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 100) << "writes " << i - 1 << " and " << i;
}

TEST(ZDSPProxy, WriteIntervalKeepsOnlyTheAllowedRange)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    const std::pair<int, int> cases[] = {{50, -1}, {99, -1}, {100, 100}, {2000, 2000}, {2001, -1}, {2500, -1}};
    int v = 100;
    for (auto [interval, kept] : cases)
    {
        juce::var value(++v);
        proxy.ZupdateNetwork(value, false, interval);
        EXPECT_EQ(proxy.ZgetMinimumWriteInterval(), kept) << interval;
        settle(clock);
    }
    // A 2000 ms interval spaces the next write by the whole interval.
    juce::var value(1);
    proxy.ZupdateNetwork(value, false, 2000);
    ASSERT_TRUE(clock->ZwaitForSleepers(1));
    clock->ZadvanceMs(1999);
    juce::Thread::sleep(20);
    EXPECT_EQ(proxy.written().back(), juce::var(v));
    clock->ZadvanceMs(1);
    settle(clock);
    EXPECT_EQ(proxy.written().back(), juce::var(1));
}

TEST(ZDSPProxy, DeviceValuesWaitForTheUsersValue)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    Changes changes(proxy);
    juce::var seven(7);
    // Idle: the same device value twice gives one change message.
    EXPECT_TRUE(proxy.ZupdateUIObject(seven));
    EXPECT_TRUE(proxy.ZupdateUIObject(seven));
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(proxy.ZgetDSPValue(), seven);

    // Pending: the device's value is ignored.
    juce::var user(8), device(9);
    proxy.failWrites = true;
    proxy.ZupdateNetwork(user, false);
    proxy.ZupdateUIObject(device);
    EXPECT_EQ(proxy.ZgetDSPValue(), user);
    ASSERT_TRUE(proxy.waitForWrites(1));
    settle(clock);
    // After a failed write the proxy stays Sending: still ignored ...
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_SENDING);
    proxy.ZupdateUIObject(device);
    EXPECT_EQ(proxy.ZgetDSPValue(), user);
    // ... until a later write succeeds.
    proxy.failWrites = false;
    juce::var again(10);
    proxy.ZupdateNetwork(again, false);
    ASSERT_TRUE(clock->ZwaitForSleepers(1)); // the spacing after the failed write
    clock->ZadvanceMs(100);
    ASSERT_TRUE(proxy.waitForWrites(2));
    settle(clock);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    proxy.ZupdateUIObject(device);
    EXPECT_EQ(proxy.ZgetDSPValue(), device);
}

TEST(ZDSPProxy, TheLastDeviceValueReportedInThePauseAfterAWriteIsShownWhenItEnds)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    Changes changes(proxy);
    auto report = [&](int v)
    {
        juce::var value(v);
        EXPECT_TRUE(proxy.ZupdateUIObject(value));
    };
    auto inPause = [&](int count)
    {
        for (int i = 0; i < 500 && proxy.exchanged.load() < count; ++i)
            juce::Thread::sleep(2);
        return proxy.exchanged.load() >= count && clock->ZwaitForSleepers(1);
    };
    // A value during the exchange is still ignored; the last two in the pause, the last shown
    // once the pause is over (a device that reports a change once is not shown stale).
    proxy.firstExchangeMs = 50;
    juce::var user(8);
    proxy.ZupdateNetwork(user, false);
    ASSERT_TRUE(proxy.waitForWrites(1));
    ASSERT_TRUE(clock->ZwaitForSleepers(1)); // the exchange
    report(5);
    clock->ZadvanceMs(50);
    ASSERT_TRUE(inPause(1));
    report(9);
    report(11);
    EXPECT_EQ(proxy.ZgetDSPValue(), user) << "held until the pause ends";
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_SENDING);
    changes.take();
    clock->ZadvanceMs(ZDSPProxy::C_pauseAfterWriteMs);
    settle(clock);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    EXPECT_EQ(proxy.ZgetDSPValue(), juce::var(11));
    EXPECT_GE(changes.take(), 1);

    // A value reported in the pause and a newer user value after it: the user's value wins.
    juce::var second(20), third(30);
    proxy.ZupdateNetwork(second, false);
    ASSERT_TRUE(inPause(2));
    report(25);
    proxy.ZupdateNetwork(third, false);
    ASSERT_TRUE(clock->ZwaitForSleepers(2)); // the pause, and the next write's spacing
    clock->ZadvanceMs(ZDSPProxy::C_defaultWriteInterval); // the next write goes, inside the pause
    ASSERT_TRUE(proxy.waitForWrites(3));
    settle(clock);
    ASSERT_EQ(proxy.written().size(), 3u);
    EXPECT_EQ(proxy.written()[2], third);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    EXPECT_EQ(proxy.ZgetDSPValue(), third);
    // Back to Idle, a device value is shown at once again.
    report(31);
    EXPECT_EQ(proxy.ZgetDSPValue(), juce::var(31));
}

TEST(ZDSPProxy, ThePauseAfterAWriteEndsAtOnceWhenPausesStop)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    juce::var user(8);
    proxy.ZupdateNetwork(user, false);
    ASSERT_TRUE(proxy.waitForWrites(1));
    ASSERT_TRUE(clock->ZwaitForSleepers(1)); // the pause; the test's clock never moves
    ZProxyClock::ZstopPauses();
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    for (int i = 0; i < 1000 && pool->ZgetNumBusyWorkers() + pool->ZgetNumQueuedCommands() > 0; ++i)
        juce::Thread::sleep(2);
    const bool ended = pool->ZgetNumBusyWorkers() == 0;
    ZProxyClock::ZresumePauses();
    EXPECT_TRUE(ended) << "the write held the shutdown";
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
}

TEST(ZDSPProxy, DeliveriesFromManyThreadsNeverOverwriteAPendingUserValue)
{
    // No worker takes the write, so once pending the user's value must stay whatever the
    // deliveries racing it do; their holds, taken and given back side by side, cancel out.
    struct PendingProxy : ScriptedProxy
    {
        bool zstartWorker(ZProxyCommandType) override { return true; }
    };
    for (int round = 0; round < 20; ++round)
    {
        PendingProxy proxy;
        proxy.ZaddUse();
        std::atomic<bool> go{false};
        std::vector<std::thread> reporters;
        for (int t = 0; t < 3; ++t)
            reporters.emplace_back(
                [&proxy, &go, t]
                {
                    while (!go.load())
                        std::this_thread::yield();
                    for (int i = 1; i <= 2000; ++i)
                    {
                        proxy.ZaddUse();
                        proxy.ZsetValueFromNetwork(juce::var(t * 10000 + i));
                        proxy.ZreleaseUse();
                    }
                });
        go = true;
        juce::var user(-1);
        while (proxy.ZgetProxyState() != Z_DSP_PROXY_WRITE_PENDING)
            proxy.ZupdateNetwork(user, true); // dropped while a device value is being announced
        for (auto& reporter : reporters)
            reporter.join();
        EXPECT_EQ(proxy.ZgetDSPValue(), user);
        EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_WRITE_PENDING);
        EXPECT_EQ(proxy.useCount.load(), 1);
    }
}

TEST(ZDSPProxy, ReadsAndOnlineStatusAnnounceTheirChanges)
{
    ZScopedManualProxyClock clock;
    ScriptedProxy proxy;
    Changes changes(proxy);
    proxy.failReads = true;
    proxy.ZreadProxyDSPValueFromNetwork();
    settle(clock);
    EXPECT_FALSE(proxy.ZisProxyOnline());
    EXPECT_FALSE(proxy.ZisValueReceived());
    EXPECT_EQ(proxy.ZgetDSPValue(), juce::var(0)) << "a failed read changes nothing";
    EXPECT_EQ(changes.take(), 0);

    proxy.failReads = false;
    proxy.ZreadProxyDSPValueFromNetwork();
    settle(clock);
    EXPECT_TRUE(proxy.ZisProxyOnline());
    EXPECT_TRUE(proxy.ZisValueReceived());
    EXPECT_EQ(proxy.ZgetDSPValue(), juce::var(42));
    EXPECT_GE(changes.take(), 1);

    EXPECT_TRUE(proxy.ZsetProxyOnlineStatus(false));
    EXPECT_FALSE(proxy.ZisValueReceived()) << "going offline forgets the device value";
    EXPECT_EQ(changes.take(), 1);
    EXPECT_FALSE(proxy.ZsetProxyOnlineStatus(false));
    EXPECT_EQ(changes.take(), 0);

    // The registry's delivery: the first value from the network announces it once more.
    proxy.ZsetValueFromNetwork(juce::var(43));
    EXPECT_TRUE(proxy.ZisValueReceived());
    EXPECT_EQ(changes.take(), 1) << "both messages coalesce before delivery";
    proxy.ZsetValueFromNetwork(juce::var(44));
    EXPECT_EQ(changes.take(), 1);
}

TEST(ZDSPProxy, HoldersAreCountedAndTheLastOneAsksForCleanup)
{
    ScriptedProxy proxy;
    ZDSPProxy::C_needDSPProxyCleanup = false;
    proxy.ZfinishProxyObjectForAsyncProcessing();
    EXPECT_EQ(proxy.useCount.load(), 0);
    EXPECT_TRUE(ZDSPProxy::C_needDSPProxyCleanup.load());
    ZDSPProxy::C_needDSPProxyCleanup = false;
    proxy.ZaddUse();
    proxy.ZpreppareProxyObjectForAsyncProcessing();
    proxy.ZreleaseUse();
    EXPECT_EQ(proxy.useCount.load(), 1);
    EXPECT_FALSE(ZDSPProxy::C_needDSPProxyCleanup.load());
    proxy.ZreleaseUse();
    EXPECT_EQ(proxy.useCount.load(), 0);
    EXPECT_TRUE(ZDSPProxy::C_needDSPProxyCleanup.load());
    ZDSPProxy::C_needDSPProxyCleanup = false;
}

TEST(ZDSPProxy, RemoteCommandsOtherThanWriteAndReadAreRefused)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ScriptedProxy proxy;
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZDSPProxy::C_commandWrite));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 7, 1));
    EXPECT_EQ(log.count("ZDSPProxy->ZprocessRemoteCommand: DSPProxy does not support this calling method!"), 2);
    EXPECT_FALSE(proxy.ZperformRemoteCommand(7, {}));
    EXPECT_FALSE(proxy.ZperformRemoteCommand(ZDSPProxy::C_commandRead, {juce::var(1)}));
    EXPECT_EQ(log.count("ZDSPProxy->ZperformRemoteCommand: DSPProxy does not support this calling method!"), 2);
    juce::String text = "kept";
    proxy.ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(log.contains("ZDSPProxy::ZobtainDSPWriteCommandString: obtain string method not defined yet!"));
}

// The device proxy base: online life on the network tick, identity reports, the online-check
// guard and the local status of the family proxies' operations.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "core/ZSystemSetting.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDeviceProxy.h"

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

namespace
{
struct Actions : juce::ActionListener
{
    explicit Actions(ZDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~Actions() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    juce::StringArray take()
    {
        ztest::pumpMessages();
        return std::exchange(received, {});
    }
    ZDeviceProxy& proxy;
    juce::StringArray received;
};

// A proxy as its manager makes it.
std::unique_ptr<ZDeviceProxy> makeProxy(juce::uint64 id, const juce::String& name)
{
    auto proxy = std::make_unique<ZDeviceProxy>(ztest::makeTolmarIdentity(id, name));
    proxy->ZobjectInitialize();
    return proxy;
}

// The offline tolerance for the scope.
struct Tolerance
{
    explicit Tolerance(int ticks) : saved(ZSystemSetting::C_Singleton.offlineTolerance)
    {
        ZSystemSetting::C_Singleton.offlineTolerance = ticks;
    }
    ~Tolerance() { ZSystemSetting::C_Singleton.offlineTolerance = saved; }
    int saved;
};
} // namespace

TEST(ZDeviceProxy, GoesOfflineOnTheFourthSilentTickAndBackOnTheNextSignOfLife)
{
    Tolerance tolerance(3);
    ztest::LogCapture log(ZLOG_DEBUG);
    auto& timer = *ZNetworkTimerManager::ZgetInstance();
    auto proxy = makeProxy(100, "Amp");
    EXPECT_FALSE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), -1);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NOT_READY);
    EXPECT_FALSE(timer.ZhasTimerListener(proxy.get()));

    proxy->ZsetDeviceOnlineStatus(true);
    proxy->ZsetDeviceOnlineStatus(true);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), 3);
    EXPECT_TRUE(timer.ZhasTimerListener(proxy.get()));
    EXPECT_EQ(log.count("ZDeviceProxy->ZsetDeviceOnlineStatus: Device 100 Go ONLINE"), 1);

    // A sign of life on every tick keeps it online.
    for (int tick = 0; tick < 10; ++tick)
    {
        timer.ZtickNow();
        proxy->ZsetDeviceOnlineStatus(true);
    }
    EXPECT_TRUE(proxy->ZisProxyOnline());

    const int expected[] = {2, 1, 0};
    for (int countdown : expected)
    {
        timer.ZtickNow();
        EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), countdown);
        EXPECT_TRUE(proxy->ZisProxyOnline());
    }
    timer.ZtickNow();
    EXPECT_FALSE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), -1);
    EXPECT_FALSE(timer.ZhasTimerListener(proxy.get()));
    EXPECT_TRUE(log.contains("ZDeviceProxy->ZsetDeviceOnlineStatus: Device 100 Go OFFLINE"));

    // Offline twice changes nothing; a later reply brings the same proxy back.
    proxy->ZsetDeviceOnlineStatus(false);
    EXPECT_EQ(log.count("Go OFFLINE"), 1);
    proxy->ZsetDeviceOnlineStatus(true);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_TRUE(timer.ZhasTimerListener(proxy.get()));
}

namespace
{
// A proxy that, right after its online flag has flipped and before it follows the flag with its
// timer registration, hands over to the next queued call: that call runs to its end on a thread
// of its own while this one waits, so each interleaving of a race is taken on purpose.
class HandOverProxy : public ZDeviceProxy
{
public:
    HandOverProxy() : ZDeviceProxy(ztest::makeTolmarIdentity(110, "Amp")) { ZobjectInitialize(); }
    bool ZsetProxyOnlineStatus(bool online) override
    {
        const bool changed = ZDeviceProxy::ZsetProxyOnlineStatus(online);
        if (changed && !handOvers.empty())
        {
            const auto call = handOvers.front();
            handOvers.pop_front();
            std::thread(call).join();
        }
        return changed;
    }
    std::deque<std::function<void()>> handOvers;
};
} // namespace

// Heartbeats racing the ticks that take the device offline, each flip of the flag handing over
// to the other side: whichever change comes last, a device left online is watched by the timer
// with a live countdown and one left offline is not watched.
TEST(ZDeviceProxy, RacingHeartbeatsAndTicksLeaveTheTimerMatchingTheFlag)
{
    Tolerance tolerance(0);
    auto& timer = *ZNetworkTimerManager::ZgetInstance();
    const struct
    {
        const char* calls; // H: heartbeat, T: tick; the first starts, each next one at the flip before
        bool online;
    } cases[] = {{"HT", false}, {"TH", true}, {"HTH", true}, {"THT", false}, {"HTHT", false}, {"THTH", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.calls);
        HandOverProxy proxy;
        const juce::String calls(c.calls);
        if (calls.startsWith("T"))
            proxy.ZsetDeviceOnlineStatus(true);
        ASSERT_EQ(proxy.ZisProxyOnline(), calls.startsWith("T"));
        const auto call = [&proxy](juce::juce_wchar kind) -> std::function<void()>
        {
            if (kind == 'H')
                return [&proxy] { proxy.ZsetDeviceOnlineStatus(true); };
            return [&proxy] { proxy.ZtimerCallback(); };
        };
        for (int i = 1; i < calls.length(); ++i)
            proxy.handOvers.push_back(call(calls[i]));
        call(calls[0])();
        EXPECT_TRUE(proxy.handOvers.empty());

        EXPECT_EQ(proxy.ZisProxyOnline(), c.online);
        EXPECT_EQ(timer.ZhasTimerListener(&proxy), c.online);
        EXPECT_EQ(proxy.ZgetHeartbeatCountdown(), c.online ? 0 : -1);
        // An online device always goes offline again once the signs of life stop.
        for (int i = 0; i < 3 && proxy.ZisProxyOnline(); ++i)
            proxy.ZtimerCallback();
        EXPECT_FALSE(proxy.ZisProxyOnline());
        EXPECT_FALSE(timer.ZhasTimerListener(&proxy));
    }
}

TEST(ZDeviceProxy, ToleranceAndBaseCountSetTheReload)
{
    const std::pair<int, int> cases[] = {{3, 3}, {0, 0}, {7, 7}};
    for (auto [setting, reload] : cases)
    {
        Tolerance tolerance(setting);
        auto proxy = makeProxy(101, "Amp");
        proxy->ZsetDeviceOnlineStatus(true);
        EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), reload) << setting;
    }
    // A tolerance that makes the reload negative takes the device offline on the first tick.
    Tolerance negative(-2);
    auto proxy = makeProxy(102, "Amp");
    proxy->ZsetDeviceOnlineStatus(true);
    ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    EXPECT_FALSE(proxy->ZisProxyOnline());
}

TEST(ZDeviceProxy, IdentityReportsSendTheirLetters)
{
    auto proxy = makeProxy(200, "Amp");
    Actions actions(*proxy);
    auto same = ztest::makeTolmarIdentity(200, "Amp");
    EXPECT_FALSE(proxy->ZcheckAndUpdateDeviceID(same.get()));

    struct Case
    {
        juce::uint64 id;
        juce::String name;
        juce::String ip;
        juce::StringArray letters;
    };
    const Case cases[] = {
        {200, "Amp", "127.0.0.9", {}},
        {200, "Renamed", "127.0.0.9", {"d"}},
        {201, "Renamed", "127.0.0.9", {"a"}},
        {202, "Again", "127.0.0.9", {"a", "d"}},
    };
    for (const auto& c : cases)
    {
        auto report = ztest::makeTolmarIdentity(c.id, c.name);
        const unsigned char address[4] = {127, 0, 0, 9};
        report->ZsetDeviceIP(address);
        EXPECT_TRUE(proxy->ZcheckAndUpdateDeviceID(report.get())) << c.name;
        EXPECT_EQ(actions.take(), c.letters) << c.name;
    }
    EXPECT_EQ(proxy->ZgetDeviceIPAddressString(), "127.0.0.9");

    EXPECT_TRUE(proxy->ZsetDeviceIDStatusFlag(5));
    EXPECT_FALSE(proxy->ZsetDeviceIDStatusFlag(5));
    EXPECT_TRUE(proxy->ZsetReadyStatus(Z_DEVICE_READY));
    EXPECT_FALSE(proxy->ZsetReadyStatus(Z_DEVICE_READY));
    EXPECT_EQ(actions.take(), juce::StringArray({"e", "b"}));
}

// Reports and local status changes land on service and worker threads while other threads read
// the identity: a reader always sees one whole report (run under ThreadSanitizer in CI).
TEST(ZDeviceProxy, IdentityReadersSeeWholeReportsWhileThreadsWriteIt)
{
    auto proxy = makeProxy(1, "One");
    std::atomic<bool> stop{false};
    std::thread reporter(
        [&]
        {
            for (int i = 0; !stop.load() && i < 5000; ++i)
            {
                const bool one = i % 2 == 0;
                auto report = ztest::makeTolmarIdentity(one ? 2 : 1, one ? "Two" : "One");
                proxy->ZcheckAndUpdateDeviceID(report.get());
            }
        });
    std::thread worker(
        [&]
        {
            for (int i = 0; !stop.load() && i < 5000; ++i)
                proxy->ZupdateDeviceIDLocalStatusFlag(0x40, i % 2 == 0);
        });
    juce::String torn; // the first inconsistent read, if any
    for (int i = 0; i < 2000 && torn.isEmpty(); ++i)
    {
        const auto seen = proxy->ZreadDeviceIdentity(
            [](const ZDeviceID* identity) { return std::make_pair(identity->deviceID, identity->deviceName); });
        if (seen.second != (seen.first == 1 ? "One" : "Two"))
            torn = juce::String(seen.first) + " " + seen.second;
        juce::MemoryOutputStream element;
        if (!proxy->ZwriteDeviceIdentityXML(&element))
            torn = "element not written";
        const auto text = element.toString();
        if (text.contains("\"One\"") == text.contains("\"Two\""))
            torn = text;
        const auto id = proxy->ZgetDeviceID();
        if (id != 1 && id != 2)
            torn = juce::String(id);
    }
    stop = true;
    reporter.join();
    worker.join();
    EXPECT_TRUE(torn.isEmpty()) << torn;
    ztest::pumpMessages();
}

TEST(ZDeviceProxy, OverridingTheDeviceIDIsLogged)
{
    ztest::LogCapture log;
    auto proxy = makeProxy(0, "Hall");
    proxy->ZsetDeviceID(100);
    EXPECT_FALSE(log.contains("Overriding"));
    proxy->ZsetDeviceID(200);
    EXPECT_TRUE(log.contains("ZDeviceProxy->ZsetDeviceID: Overriding Deivce ID Old 100, New 200 for device \"Hall\""));
    EXPECT_EQ(proxy->ZgetDeviceID(), 200u);
}

TEST(ZDeviceProxy, OneOnlineCheckAtATime)
{
    ztest::LogCapture log;
    auto proxy = makeProxy(300, "Amp");
    EXPECT_TRUE(proxy->zstartOnlineCheckProcess());
    EXPECT_FALSE(proxy->zstartOnlineCheckProcess());
    EXPECT_TRUE(log.contains(
        "ZDeviceProxy->zstartOnlineCheckProcess: --- Online checking already in progress! Skip this one."));
    proxy->zfinishOnlineCheckProcess();
    EXPECT_TRUE(proxy->zstartOnlineCheckProcess());

    // Two threads at once: exactly one gets to run its check.
    proxy->zfinishOnlineCheckProcess();
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] { started += proxy->zstartOnlineCheckProcess() ? 1 : 0; });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(started.load(), 1);
}

TEST(ZDeviceProxy, LocalStatusAndProgressReachTheIdentity)
{
    auto proxy = makeProxy(400, "Amp");
    Actions actions(*proxy);
    auto& identity = *proxy->ZgetDeviceIdentity();
    proxy->ZupdateDeviceIDLocalStatusFlag(0x40, true);
    proxy->ZupdateDeviceIDLocalStatusFlag(0x40, true);
    EXPECT_EQ(identity.deviceLocalStatusFlag, 0x40u);
    proxy->ZupdateDeviceIDLocalStatusFlag(0x40, false);
    EXPECT_EQ(identity.deviceLocalStatusFlag, 0u);
    EXPECT_EQ(actions.take().size(), 3) << "also when the flag already had that value";

    proxy->ZsetLocalOperationSteps(4);
    proxy->ZupdateDeviceIDLocalProgress(true, false, "Loading", 0.0);
    EXPECT_EQ(identity.deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, ZDeviceProxy::C_localProgressFlag);
    proxy->ZupdateDeviceIDLocalProgress(false, true, "Loading", 0.0);
    EXPECT_DOUBLE_EQ(identity.deviceLocalProgress, 0.25);
    // A segment inside the second step counts within that step.
    proxy->ZupdateDeviceIDLocalProgress(false, false, "Segment", 0.5);
    EXPECT_DOUBLE_EQ(identity.deviceLocalProgress, 0.375);
    EXPECT_EQ(identity.deviceLocalProgressText, "Segment");
    for (int i = 0; i < 3; ++i)
        proxy->ZupdateDeviceIDLocalProgress(false, true, "Loading", 0.0);
    EXPECT_EQ(identity.deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, 0u);
    EXPECT_TRUE(identity.deviceLocalProgressText.isEmpty());
    EXPECT_DOUBLE_EQ(identity.deviceLocalProgress, 0.0);

    // Without a step count the fraction is the progress, and a step ends it.
    proxy->ZsetLocalOperationSteps(0);
    actions.take();
    proxy->ZupdateDeviceIDLocalProgress(true, false, "Reading", 0.6);
    EXPECT_DOUBLE_EQ(identity.deviceLocalProgress, 0.6);
    EXPECT_EQ(identity.deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, ZDeviceProxy::C_localProgressFlag);
    proxy->ZupdateDeviceIDLocalProgress(false, true, "Reading", 1.0);
    EXPECT_EQ(identity.deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, 0u);
    EXPECT_EQ(actions.take(), juce::StringArray({"f", "f"}));
}

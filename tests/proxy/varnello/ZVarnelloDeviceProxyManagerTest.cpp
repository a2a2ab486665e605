// The Varnello device proxy manager and the device proxy's own rules: one proxy per device,
// announcements, missed heartbeats, identity updates, passwords, firmware status and the UDP
// test's round trips.
#include "ZVarnelloProxyTestSupport.h"

#include "definitions/ZDeviceModelDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDSPProxyManager.h"

#include <thread>

using namespace zvarnelloproxy;

namespace
{
class VarnelloManager : public VarnelloProxyFixture
{
protected:
    // A device-information record of a device the peer does not stand for.
    std::unique_ptr<ZVarnelloDeviceID> record(juce::uint64 id, const juce::String& name, const juce::String& model)
    {
        auto r = std::make_unique<ZVarnelloDeviceID>();
        r->deviceID = id;
        r->deviceName = name;
        r->deviceModelName = model;
        r->deviceVersion = "2.0.0";
        r->deviceIPAddressString = "127.0.0.9"; // nothing answers there
        return r;
    }
};

// Collects the action letters a proxy sends.
struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};
} // namespace

TEST_F(VarnelloManager, ConcurrentReportsOfANewDeviceMakeOneProxyAnnouncedOnce)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                auto r = record(0x0200000000A1ull, "Lobby", "VD-440-700000");
                manager->ZDeviceInfoReceived(r->deviceID, r.get(), false);
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    ztest::pumpMessages();
    EXPECT_EQ(listener.added.size(), 1u);
    EXPECT_TRUE(listener.onMessageThread);
    EXPECT_EQ(manager->ZgetDeviceProxyByName("Lobby"), manager->ZgetDeviceProxy(0x0200000000A1ull));
}

TEST_F(VarnelloManager, UnknownModelsAndNamesFollowTheRules)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto unknown = record(0x0200000000B1ull, "Mystery", "NO-SUCH-MODEL");
    manager->ZDeviceInfoReceived(unknown->deviceID, unknown.get(), false);
    EXPECT_EQ(manager->ZgetNumProxies(), 0);
    EXPECT_TRUE(log.contains("Unknown device model proxy object NOT created! Device Name=\"Mystery\" device Model "
                             "\"NO-SUCH-MODEL\""));

    // Two devices of one name: both kept, the name goes to the second.
    auto first = record(0x0200000000B2ull, "Twin", "VD-440-700000");
    auto second = record(0x0200000000B3ull, "Twin", "VD-440-700000");
    auto nameless = record(0x0200000000B4ull, "", "VD-440-700000");
    manager->ZDeviceInfoReceived(first->deviceID, first.get(), false);
    manager->ZDeviceInfoReceived(second->deviceID, second.get(), false);
    manager->ZDeviceInfoReceived(nameless->deviceID, nameless.get(), false);
    EXPECT_EQ(manager->ZgetNumProxies(), 3);
    EXPECT_TRUE(log.contains("try to add in duplicate device Name"));
    EXPECT_EQ(manager->ZgetDeviceProxyByName("Twin"), manager->ZgetDeviceProxy(second->deviceID));
    EXPECT_EQ(manager->ZgetDeviceProxyByName(""), nullptr);
}

TEST_F(VarnelloManager, AnOfflineDeviceReportingAnotherModelGetsANewProxy)
{
    auto dsp = record(0x0200000000C1ull, "Rack", "VD-440-700000");
    manager->ZDeviceInfoReceived(dsp->deviceID, dsp.get(), false);
    ZVarnelloDeviceProxy* old = manager->ZgetDeviceProxy(dsp->deviceID);
    ASSERT_NE(dynamic_cast<ZVarnelloDSPDeviceProxy*>(old), nullptr);
    ztest::pumpMessages();

    auto other = record(dsp->deviceID, "Rack", "VD-880-700001");
    manager->ZDeviceInfoReceived(other->deviceID, other.get(), false);
    ztest::pumpMessages();
    ZVarnelloDeviceProxy* replaced = manager->ZgetDeviceProxy(dsp->deviceID);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->ZgetDeviceIdentity()->deviceModelName, "VD-880-700001");
    EXPECT_EQ(listener.removed, std::vector<ZBaseProxy*>{old});
    EXPECT_EQ(listener.added.size(), 2u);
}

// A parameter proxy builds its texts from a copy of its device's identity while the manager
// replaces and deletes the device's proxy again and again (offline reports of another model):
// the copy is read under the manager's lock, so no deleted record is read (the sanitizer runs
// see no use after free), and the text always names the device.
TEST_F(VarnelloManager, ParameterProxiesReadTheirDeviceWhileItsProxyIsReplaced)
{
    auto dsp = record(0x0200000000C7ull, "Rack", "VD-440-700000");
    const unsigned char mac[6] = {0x02, 0, 0, 0, 0, 0xC7};
    std::memcpy(dsp->deviceMacAddress, mac, 6);
    manager->ZDeviceInfoReceived(dsp->deviceID, dsp.get(), false);
    ztest::pumpMessages();
    ZDeviceProxyFinder::Zregister(ZDeviceFamilies::Zvarnello(), manager.get());

    ZDSPZorvanParameterID parameter;
    parameter.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    parameter.ZsetDSPParamID(1);
    parameter.ZsetDevicePhysicalID(dsp->deviceID);
    parameter.dspType = ZORVAN_DSP_TYPE_VARNELLO;
    parameter.ZregenerateProxyKey();
    auto* proxy =
        dynamic_cast<ZDSPZorvanProxy*>(ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(dsp->deviceID, &parameter));
    ASSERT_NE(proxy, nullptr);
    proxy->ZaddUse();
    juce::String first;
    proxy->ZobtainDSPReadCommandString(first);
    ASSERT_TRUE(first.isNotEmpty());

    std::atomic<bool> done{false};
    std::atomic<int> texts{0};
    std::thread reader(
        [&]
        {
            while (!done.load())
            {
                juce::String text;
                proxy->ZobtainDSPReadCommandString(text); // empty while a removal is half way
                if (text == first)
                    ++texts;
            }
        });
    const char* models[] = {"VD-880-700001", "VD-440-700000"};
    for (int round = 0; round < 40; ++round)
    {
        auto report = record(dsp->deviceID, "Rack", models[round % 2]);
        std::memcpy(report->deviceMacAddress, mac, 6);
        manager->ZDeviceInfoReceived(report->deviceID, report.get(), false);
        ztest::pumpMessages(); // the replaced proxy is deleted here
    }
    EXPECT_TRUE(eventually([&] { return texts.load() > 100; }));
    done = true;
    reader.join();
    ZDeviceProxyFinder::Zunregister(ZDeviceFamilies::Zvarnello(), manager.get());
    proxy->ZreleaseUse();

    EXPECT_EQ(listener.removed.size(), 40u);
}

TEST_F(VarnelloManager, HeartbeatsOfUnknownDevicesAskAgainAtPowersOfTwo)
{
    // Nothing answers the device-information requests here: an answer would make the peer's
    // proxy on a network thread while the log capture gives the data folder back.
    peer.Zstop();
    ztest::pumpMessages();
    ztest::LogCapture log(ZLOG_ERROR);
    for (int beat = 1; beat <= 256; ++beat)
        manager->ZDeviceHeartBeatReceived(0x0200000000D1ull, 0);
    EXPECT_EQ(manager->ZgetMissedHeartbeats(0x0200000000D1ull), 256);
    EXPECT_EQ(log.count("Sending missed device info request!"), 8); // 1, 2, 4, ..., 128

    // A busy device whose proxy is offline is not taken online by its heartbeats.
    auto r = record(0x0200000000D2ull, "Busy", "VD-440-700000");
    manager->ZDeviceInfoReceived(r->deviceID, r.get(), false);
    manager->ZDeviceHeartBeatReceived(r->deviceID, 1);
    EXPECT_FALSE(manager->ZgetDeviceProxy(r->deviceID)->ZisProxyOnline());
    EXPECT_EQ(manager->ZgetMissedHeartbeats(r->deviceID), 1);
    manager->ZDeviceHeartBeatReceived(r->deviceID, 0x10);
    EXPECT_TRUE(manager->ZgetDeviceProxy(r->deviceID)->ZisProxyOnline());
    EXPECT_EQ(manager->ZgetMissedHeartbeats(r->deviceID), 0);
    EXPECT_EQ(manager->ZgetDeviceProxy(r->deviceID)->ZgetDeviceIdentity()->deviceIDStatusFlag, 0x10u);
    // Going online queued the proxy's check, which logs: it ends before the log capture does.
    stopManager();
}

TEST_F(VarnelloManager, DeviceProxyGettersPasswordAndFirmwareStatus)
{
    auto r = record(0x0200000000E1ull, "Foyer", "VD-440-700000");
    r->deviceVersion = "1.9.0"; // the model's firmware is 2_0_0: a newer major version is needed
    r->deviceAnalogID = 3;
    r->deviceAnalogVersion = 12;
    r->devicePassword = "secret";
    manager->ZDeviceInfoReceived(r->deviceID, r.get(), false);
    ZVarnelloDeviceProxy* proxy = manager->ZgetDeviceProxy(r->deviceID);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDeviceFullVersionString(), "Digital(1.9.0) Analog(3:12) Panel(0:0)");
    EXPECT_EQ(proxy->ZgetDeviceIdentity()->deviceLocalStatusFlag & 0x0C, 0x08u);
    EXPECT_EQ(proxy->ZgetNetworkViewGUIObjectID(), 410002);
    EXPECT_EQ(proxy->ZgetNumIOPoints((ZorvanIOType) 4, (ZorvanIOBehavior) 0),
              (int) proxy->ZgetDeviceDefinitionCache()->numIn);

    EXPECT_FALSE(proxy->ZisDevicePasswordValid());
    EXPECT_FALSE(proxy->ZloginToDevice("wrong", false));
    EXPECT_TRUE(proxy->ZloginToDevice("wrong", true));
    EXPECT_EQ(proxy->ZgetDeviceLocalPassword(), "wrong");
    EXPECT_TRUE(proxy->ZloginToDevice("secret", false));
    EXPECT_TRUE(proxy->ZisDevicePasswordValid());

    // An identity update keeps the local password and announces the upgrade flag.
    Letters letters;
    proxy->addActionListener(&letters);
    auto update = record(r->deviceID, "Foyer 2", "VD-440-700000");
    update->deviceVersion = "2.0.0";
    update->devicePassword = "secret";
    update->deviceFirmwareUpgrading = true;
    EXPECT_TRUE(proxy->ZcheckAndUpdateDeviceID(update.get()));
    ztest::pumpMessages();
    EXPECT_EQ(letters.text, "dffj");
    EXPECT_EQ(proxy->ZgetDeviceLocalPassword(), "secret");
    EXPECT_EQ(proxy->ZgetDeviceIdentity()->deviceLocalStatusFlag & 0x0C, 0u);
    EXPECT_TRUE(proxy->ZisFirmwareUpgrading());
    proxy->removeActionListener(&letters);
}

TEST_F(VarnelloManager, UDPAnswersLandInTheirBuckets)
{
    struct Case
    {
        juce::int64 ms;
        int bucket;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 3}, Case{10, 4}, Case{11, 5}, Case{100, 8},
                          Case{1000, 10}, Case{2000, 11}, Case{2500, 12}})
        EXPECT_EQ(ZVarnelloDeviceProxy::ZgetHistogramBucketFor(c.ms), c.bucket) << c.ms;

    auto r = record(0x0200000000F1ull, "Loop", "VD-440-700000");
    manager->ZDeviceInfoReceived(r->deviceID, r.get(), false);
    ZVarnelloDeviceProxy* proxy = manager->ZgetDeviceProxy(r->deviceID);
    // No request outstanding: an answer changes nothing.
    proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandLoopTestStart, "127.0.0.1");
    EXPECT_EQ(proxy->ZgetLoopRequestsSent(), 1u);
    manager->ZDeviceUDPTestResultReceived(r->deviceID);
    EXPECT_EQ(proxy->ZgetLoopRepliesReceived(), 1u);
    manager->ZDeviceUDPTestResultReceived(r->deviceID);
    EXPECT_EQ(proxy->ZgetLoopRepliesReceived(), 1u);
    // The next round starts on the tick; unanswered, it is lost on its fifth tick.
    proxy->ZtimerCallback();
    EXPECT_EQ(proxy->ZgetLoopRequestsSent(), 2u);
    for (int tick = 0; tick < 5; ++tick)
        proxy->ZtimerCallback();
    EXPECT_EQ(proxy->ZgetLoopRequestsLost(), 1u);
    EXPECT_EQ(proxy->ZgetHistogramBucket(12), 1u);
    proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandLoopTestStop);
    EXPECT_EQ(proxy->ZgetUDPTestStatus(), ZVarnelloDeviceProxy::C_testIdle);
}

namespace
{
// Counts the commands an online change queues, instead of running them.
struct OnlineCommandCounter : ZVarnelloDeviceProxy
{
    using ZVarnelloDeviceProxy::ZVarnelloDeviceProxy;
    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        if (mode == Z_PROXY_MODE_POOLED && command == C_commandCameOnline)
            ++cameOnline;
        else if (mode == Z_PROXY_MODE_POOLED && command == C_commandWentOffline)
            ++wentOffline;
        else
            return ZVarnelloDeviceProxy::ZprocessRemoteCommandValues(mode, command, std::move(values));
        return true;
    }
    std::atomic<int> cameOnline{0}, wentOffline{0};
};
} // namespace

// Reports of one device on several threads at once (device information, heartbeats, the tick):
// each change of the online flag queues exactly one command, so a device that comes online gets
// one came-online read, however many reports say so together.
TEST_F(VarnelloManager, ReportsAtOnceQueueOneCommandForEachOnlineChange)
{
    auto identity = record(0x0200000000F7ull, "Stage", "VD-440-700000");
    OnlineCommandCounter proxy(std::move(identity));
    constexpr int C_threads = 6;
    for (int round = 1; round <= 150; ++round)
    {
        // Every thread says online at the same moment, then half of them say offline.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < C_threads; ++t)
            threads.emplace_back(
                [&, t]
                {
                    ++ready;
                    while (ready.load() < C_threads)
                        std::this_thread::yield();
                    proxy.ZsetDeviceOnlineStatus(true);
                    if (round % 2 == 0 && t % 2 == 0)
                        proxy.ZsetDeviceOnlineStatus(false);
                    proxy.ZsetDeviceOnlineStatus(round % 2 == 0 ? t % 2 != 0 : true);
                });
        for (auto& thread : threads)
            thread.join();
        const int came = proxy.cameOnline.load(), went = proxy.wentOffline.load();
        ASSERT_EQ(came - went, proxy.ZisProxyOnline() ? 1 : 0) << "round " << round << ": " << came << " came online, "
                                                               << went << " went offline";
        proxy.ZsetDeviceOnlineStatus(false);
        ASSERT_EQ(proxy.cameOnline.load(), proxy.wentOffline.load()) << "round " << round;
    }
}

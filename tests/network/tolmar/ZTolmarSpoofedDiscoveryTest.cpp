// Discovery while one host floods the discovery port with heartbeats of made-up devices whose
// control port accepts and never answers: a genuine device is still found at once, and the
// service stops promptly with those requests pending.
#include "ZMachinePace.h"
#include "ZTolmarServiceFixture.h"

#include "ZLogCapture.h"
#include "ZPeerHost.h"

using ztest::waitFor;

namespace
{
constexpr int C_spoofedHeartbeats = 20;
constexpr int C_stopLimitMs = 2000;

// A host on a loopback address of its own whose control port takes "DevInfo" and stays silent,
// played by another process, as on a site.
struct SpoofingHost
{
    SpoofingHost(ZPeerHost& playing, const juce::String& hostAddress) : peers(playing), address(hostAddress) {}

    bool start()
    {
        index = peers.Zask("spoofer " + address);
        return index >= 0;
    }

    // Heartbeats, each naming a new MAC, all pointing at this host's control port.
    bool flood(int discoveryPort, int count)
    {
        const bool sent = peers.Zsend("spoof " + juce::String(index) + " " + juce::String(discoveryPort) + " " +
                                      juce::String(count) + " " + juce::String(serial)) == "ok";
        serial += count;
        return sent;
    }

    // The requests its control port took.
    int requests() { return (int) peers.Zask("requests " + juce::String(index)); }

    ZPeerHost& peers;
    const juce::String address;
    juce::int64 index = -1;
    int serial = 1;
};

int elapsedSince(juce::uint32 start)
{
    return (int) (juce::Time::getMillisecondCounter() - start);
}
} // namespace

class ZTolmarSpoofedDiscoveryTest : public ztest::TolmarServiceFixture
{
protected:
    void SetUp() override
    {
        ztest::TolmarServiceFixture::SetUp();
        // The product's long reply wait: a request stuck on a silent peer would show.
        auto times = ZNetworkTime::Zget();
        times.replyBudgetMs = 30000;
        ZNetworkTime::Zset(times);
    }

    bool announced(juce::uint64 macKey) const
    {
        std::lock_guard<std::mutex> lock(devices.mutex);
        return devices.announced.count(macKey) > 0;
    }

    int heartbeatsSeen() const
    {
        std::lock_guard<std::mutex> lock(devices.mutex);
        return devices.heartbeats;
    }

    // Floods the port from the host and waits until every heartbeat reached the listener.
    void flood(SpoofingHost& host, int count = C_spoofedHeartbeats)
    {
        const int before = heartbeatsSeen();
        ASSERT_TRUE(host.flood(discoveryPort(), count));
        ASSERT_TRUE(waitFor([&] { return heartbeatsSeen() >= before + count; }, 3000))
            << "heartbeats handled: " << heartbeatsSeen() - before;
        ASSERT_TRUE(waitFor([&] { return host.requests() >= 1; }, 3000));
    }

    ZPeerHost peers;
};

TEST_F(ZTolmarSpoofedDiscoveryTest, GenuineDeviceIsFoundAtOnceAndTheServicesStopPromptly)
{
    SpoofingHost host(peers, "127.0.0.230");
    ASSERT_TRUE(host.start());
    flood(host);

    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    EXPECT_TRUE(waitFor([&] { return announced(peer->macKey()); }, 2000))
        << "genuine device not announced after " << elapsedSince(start) << " ms";
    // The silent host is asked for one device at a time, not for every name it sent.
    EXPECT_EQ(host.requests(), 1);
    EXPECT_EQ(devices.announcedCount(), 1);

    // The shell's order: services, then clients; the silent host's request is pending.
    const auto stopStart = juce::Time::getMillisecondCounter();
    service->ZstopService();
    service->ZstopClient();
    const auto elapsedMs = elapsedSince(stopStart);
    EXPECT_LT(elapsedMs, ztest::ZatPace(C_stopLimitMs));
}

TEST_F(ZTolmarSpoofedDiscoveryTest, HostIsAskedAgainOnceItsRequestHasEnded)
{
    auto times = ZNetworkTime::Zget();
    times.replyBudgetMs = 300;
    ZNetworkTime::Zset(times);
    SpoofingHost host(peers, "127.0.0.231");
    ASSERT_TRUE(host.start());
    ztest::LogCapture log(ZLOG_ERROR);
    flood(host, 3);
    // The unanswered request fails as before: its failure is reported to the listener.
    ASSERT_TRUE(waitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(devices.mutex);
            return devices.infoFailures == 1;
        }));
    EXPECT_TRUE(log.contains("Error getting device info from device"));
    flood(host, 1);
    EXPECT_TRUE(waitFor([&] { return host.requests() == 2; }));
}

// Forged devices' unanswered requests, from many hosts within a second, are one counted line a
// second, not two lines each.
TEST_F(ZTolmarSpoofedDiscoveryTest, UnansweredRequestsOfDevicesNothingConfirmedShareOneCountedLine)
{
    auto times = ZNetworkTime::Zget();
    times.replyBudgetMs = 300;
    ZNetworkTime::Zset(times);
    constexpr int c_hosts = 6;
    std::vector<std::unique_ptr<SpoofingHost>> hosts;
    for (int i = 0; i < c_hosts; ++i)
    {
        hosts.push_back(std::make_unique<SpoofingHost>(peers, "127.0.0." + juce::String(240 + i)));
        ASSERT_TRUE(hosts.back()->start());
    }
    ztest::LogCapture log(ZLOG_ERROR);
    // One second for the whole test, however long the requests take here.
    struct FrozenRepeatClock
    {
        FrozenRepeatClock() { ZLogger::ZsetRepeatClock([] { return (juce::int64) 1000; }); }
        ~FrozenRepeatClock() { ZLogger::ZsetRepeatClock(nullptr); }
    } frozen;
    for (int i = 0; i < c_hosts; ++i)
    {
        flood(*hosts[(size_t) i], 1);
        ASSERT_TRUE(waitFor(
            [&]
            {
                std::lock_guard<std::mutex> lock(devices.mutex);
                return devices.infoFailures == i + 1;
            }));
    }
    ZLogger::ZflushRepeatedLines();
    for (const juce::String text : {"Error getting device info from device", "Error processing heartbeat message"})
    {
        EXPECT_EQ(log.count(text), 2) << log.text(); // the first, then the count of the rest
        EXPECT_TRUE(log.contains(text + " [repeated " + juce::String(c_hosts - 1) + " times")) << log.text();
    }
}

TEST_F(ZTolmarSpoofedDiscoveryTest, LayerShutdownWithRequestsPendingEndsPromptly)
{
    SpoofingHost first(peers, "127.0.0.232");
    SpoofingHost second(peers, "127.0.0.233");
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    flood(first);
    flood(second);

    // What the family's shutdown does with the service: deleting it stops it.
    const auto start = juce::Time::getMillisecondCounter();
    ownService.reset();
    const auto elapsedMs = elapsedSince(start);
    EXPECT_LT(elapsedMs, ztest::ZatPace(C_stopLimitMs));
    service = nullptr;
}

// Several hosts, each naming a port that takes the request and never answers: the genuine device
// is still found within 2 s, and the service still stops within 2 s.
class ZTolmarSpoofingHostsTest : public ZTolmarSpoofedDiscoveryTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ZTolmarSpoofingHostsTest, GenuineDeviceIsFoundWhateverTheNumberOfSilentHosts)
{
    const int hosts = GetParam();
    std::vector<std::unique_ptr<SpoofingHost>> spoofing;
    for (int i = 0; i < hosts; ++i)
    {
        spoofing.push_back(std::make_unique<SpoofingHost>(peers, "127.0.0." + juce::String(200 + i)));
        ASSERT_TRUE(spoofing.back()->start()) << i;
        spoofing.back()->serial = 1 + 100 * i;
    }
    for (auto& host : spoofing)
        ASSERT_NO_FATAL_FAILURE(flood(*host, 5));

    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    EXPECT_TRUE(waitFor([&] { return announced(peer->macKey()); }, 2000))
        << "genuine device not announced after " << elapsedSince(start) << " ms";
    RecordProperty("announced_ms", elapsedSince(start));

    const auto stopStart = juce::Time::getMillisecondCounter();
    service->ZstopService();
    service->ZstopClient();
    const auto elapsedMs = elapsedSince(stopStart);
    EXPECT_LT(elapsedMs, ztest::ZatPace(C_stopLimitMs));
    RecordProperty("stopped_ms", elapsedSince(stopStart));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ZTolmarSpoofingHostsTest, ::testing::Values(1, 4, 8, 20));

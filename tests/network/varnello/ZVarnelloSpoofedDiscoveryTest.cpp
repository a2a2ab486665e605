// Varnello discovery while many hosts on loopback addresses of their own send heartbeats of
// made-up devices that never answer the identity request, and identities nobody asked for: the
// genuine device is still identified at once, and the service stops promptly. The hosts are
// played by the peer host, in a process of their own, as on a site.
#include "ZMachinePace.h"
#include "ZPeerHost.h"
#include "ZVarnelloTestPeer.h"
#include "ZVarnelloTestSupport.h"

#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace zvarnellospoof
{
constexpr int C_tcpPort = 42001, C_udpPort = 42002, C_udpPort3 = 42003, C_broadcastPort = 42006;
constexpr int C_foundLimitMs = 5000; // the goal is 2 s; the bound leaves room for a loaded sanitizer run
constexpr int C_stopLimitMs = 2000;
const juce::String C_genuineHost{"127.0.0.199"};

// Waits up to ms for the condition.
bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

int elapsedSince(juce::uint32 start)
{
    return (int) (juce::Time::getMillisecondCounter() - start);
}

// Stands in for the device proxy manager: a heartbeat of a device not yet identified asks for
// identities at its first, second, fourth ... heartbeat, as the manager does.
struct Manager : ZVarnelloDeviceServiceListener
{
    void ZDeviceHeartBeatReceived(juce::uint64 id, unsigned short) override
    {
        int count = 0;
        {
            std::lock_guard<std::mutex> g(lock);
            noteSpoofer(beatingHosts, id);
            if (identified.count(id) != 0)
                return;
            count = ++missed[id];
        }
        if (count <= 128 && (count & (count - 1)) == 0)
            service->ZsendDeviceInfoRequest();
    }
    explicit Manager(ZVarnelloService& s) : service(&s) {}
    ZVarnelloService* service;
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID*, bool) override
    {
        std::lock_guard<std::mutex> g(lock);
        noteSpoofer(identifyingHosts, id);
        identified.insert(id);
    }
    bool has(juce::uint64 id)
    {
        std::lock_guard<std::mutex> g(lock);
        return identified.count(id) != 0;
    }
    // How many spoofing hosts were heard sending a heartbeat, and how many an identity.
    std::pair<int, int> spoofersHeard()
    {
        std::lock_guard<std::mutex> g(lock);
        return {(int) beatingHosts.size(), (int) identifyingHosts.size()};
    }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDevicePresetRecalled(juce::uint64) override {}
    void ZDeviceNetlistRenewed(juce::uint64) override {}
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}

    std::mutex lock;
    std::map<juce::uint64, int> missed;
    std::set<juce::uint64> identified;

private:
    // A made-up device's MAC 02:5F:<host>:... names its spoofing host.
    static void noteSpoofer(std::set<int>& hosts, juce::uint64 id)
    {
        if ((id >> 32) == 0x025F)
            hosts.insert((int) ((id >> 24) & 0xFF));
    }
    std::set<int> beatingHosts, identifyingHosts; // the spoofing hosts heard, by number
};

class ZVarnelloSpoofingHostsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {C_genuineHost};
        for (int i = 0; i < GetParam(); ++i)
            environment.broadcastPeers.add("127.0.0." + juce::String(200 + i));
        environment.ports = {{ZVarnelloService::C_tcpPort, C_tcpPort},
                             {ZVarnelloService::C_udpPort, C_udpPort},
                             {ZVarnelloService::C_udpPort3, C_udpPort3},
                             {ZVarnelloService::C_udpBroadcastPort, C_broadcastPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        zvarnello::setMac(system, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x10});
        system.deviceName = "Console";
        ASSERT_NE(service, nullptr);
        service->deviceListeners.add(&manager);
        EXPECT_TRUE(service->ZstartService(&system).isEmpty());
    }
    void TearDown() override
    {
        service->deviceListeners.remove(&manager);
        service->ZstopService();
        service->ZsetTimes({});
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ZVarnelloMessage::C_systemDevice = nullptr;
    }

    ZVarnelloDeviceID system;
    ZPeerHost peers;
    // The test's own service, as the family's descriptor makes it.
    std::unique_ptr<ZVarnelloService> owned = std::make_unique<ZVarnelloService>();
    ZVarnelloService* service = owned.get();
    Manager manager{*service};
};
} // namespace zvarnellospoof

using zvarnellospoof::ZVarnelloSpoofingHostsTest;

// Product times: one identity broadcast a quarter second at most, the heartbeat once a second.
TEST_P(ZVarnelloSpoofingHostsTest, GenuineDeviceIsIdentifiedWhateverTheNumberOfSpoofingHosts)
{
    namespace z = zvarnellospoof;
    // Each host sends, ten times a second, a heartbeat of a new made-up device and the identity
    // of another one, from its own address.
    ASSERT_EQ(peers.Zsend("spoofing " + juce::String(GetParam()) + " " + juce::String(z::C_udpPort)), "ok");
    ASSERT_TRUE(z::waitFor([&] { return peers.Zask("rounds") >= 5; })) << peers.lastError;
    // The genuine device comes up meanwhile and beats once a second, as a device does.
    zvarnello::VarnelloTestPeer genuine(z::C_genuineHost, z::C_tcpPort, z::C_udpPort);
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(genuine.Zstart());
    juce::uint32 lastBeat = start - 1000;
    const auto found = [&]
    {
        if (juce::Time::getMillisecondCounter() - lastBeat >= 1000)
        {
            lastBeat = juce::Time::getMillisecondCounter();
            genuine.ZsendToComputer(genuine.ZcpuFrame(0x8000), z::C_udpPort);
        }
        return manager.has(genuine.identity.deviceID);
    };
    EXPECT_TRUE(z::waitFor(found, z::C_foundLimitMs))
        << "genuine device not identified after " << z::elapsedSince(start) << " ms";
    RecordProperty("found_ms", z::elapsedSince(start));
    // The made-up devices never answer the service's ask: none of them reached its listener.
    EXPECT_EQ(manager.spoofersHeard(), std::make_pair(0, 0));

    const auto stopStart = juce::Time::getMillisecondCounter();
    service->ZstopService();
    const auto elapsedMs = z::elapsedSince(stopStart);
    EXPECT_LT(elapsedMs, ztest::ZatPace(z::C_stopLimitMs));
    RecordProperty("stopped_ms", z::elapsedSince(stopStart));
    genuine.Zstop();
}

INSTANTIATE_TEST_SUITE_P(Hosts, ZVarnelloSpoofingHostsTest, ::testing::Values(1, 4, 8, 20));

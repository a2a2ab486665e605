// VA232 discovery while many hosts on loopback addresses of their own answer the probe with lies
// (replies naming other addresses, several a probe) or stay silent: the genuine gateway is still
// found at once, and the service stops promptly.
#include <gtest/gtest.h>

#include "ids/va232/ZVA232DeviceID.h"
#include "network/va232/ZVA232Service.h"

#include "../transport/ZTransportTestSupport.h"
#include "ZMachinePace.h"
#include "ZPeerHost.h"
#include "ZVA232TestGateway.h"

#include <mutex>
#include <set>

namespace zva232spoof
{
using ztest::C_gatewayPort;

constexpr int C_foundLimitMs = 5000; // the goal is 2 s; the bound leaves room for a loaded sanitizer run
constexpr int C_stopLimitMs = 2000;
const juce::String C_genuineHost{"127.0.0.199"};

// Stands in for the VA232 device-proxy manager.
struct Found : ZVA232DeviceServiceListener
{
    void ZVA232DeviceInfoReceived(unsigned long long mac, ZVA232DeviceID*, bool) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        macs.insert(mac);
    }
    bool has(unsigned long long mac) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return macs.count(mac) != 0;
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return macs.size();
    }
    mutable std::mutex mutex;
    std::set<unsigned long long> macs;
};

class ZVA232SpoofingHostsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        const int hosts = GetParam();
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {C_genuineHost};
        environment.ports = {{ZVA232Service::C_port, C_gatewayPort}};
        // Played by the peer host on 127.0.0.<200 + i>: even hosts lie, odd ones are bound and
        // never answer.
        for (int i = 0; i < hosts; ++i)
            environment.broadcastPeers.add("127.0.0." + juce::String(200 + i));
        ASSERT_EQ(peers.Zsend("gateways " + juce::String(hosts)), "ok");
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        owned = std::make_unique<ZVA232Service>();
        service = owned.get();
        service->va232Listeners.add(&found);
    }
    void TearDown() override
    {
        if (service != nullptr)
            service->va232Listeners.remove(&found);
        owned.reset(); // stops the service
        service = nullptr;
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    ZNetworkEnvironment::ZTestEnvironment environment;
    ZPeerHost peers;
    // The test's own service, as the family's descriptor makes it.
    std::unique_ptr<ZVA232Service> owned;
    ZVA232Service* service = nullptr;
    Found found;
};

int elapsedSince(juce::uint32 start)
{
    return (int) (juce::Time::getMillisecondCounter() - start);
}
} // namespace zva232spoof

using zva232spoof::ZVA232SpoofingHostsTest;
using zva232spoof::elapsedSince;

TEST_P(ZVA232SpoofingHostsTest, GenuineGatewayIsFoundWhateverTheNumberOfLyingOrSilentHosts)
{
    ztest::GatewayReply reply;
    reply.ip[3] = 199;
    reply.mac[5] = 0x99;
    ztest::Gateway genuine(zva232spoof::C_genuineHost, reply);
    ASSERT_TRUE(genuine.bound);

    // Product times: the first probe leaves at once, the next only ten seconds later.
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(service->ZstartService());
    EXPECT_TRUE(ztest::waitUntil([&] { return found.has(0x001EC0123499ull); }, zva232spoof::C_foundLimitMs))
        << "genuine gateway not found after " << elapsedSince(start) << " ms";
    RecordProperty("found_ms", elapsedSince(start));
    // Every lying host heard the probe, and none of its replies was taken.
    EXPECT_TRUE(ztest::waitUntil([&] { return peers.Zask("probes") >= 1; }, zva232spoof::C_foundLimitMs))
        << peers.lastError;
    EXPECT_EQ(found.count(), 1u);

    const auto stopStart = juce::Time::getMillisecondCounter();
    service->ZstopService();
    const auto elapsedMs = elapsedSince(stopStart);
    EXPECT_LT(elapsedMs, ztest::ZatPace(zva232spoof::C_stopLimitMs));
    RecordProperty("stopped_ms", elapsedSince(stopStart));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ZVA232SpoofingHostsTest, ::testing::Values(1, 4, 8, 20));

// VA232 discovery while many hosts on loopback addresses of their own answer the probe with lies
// (replies naming other addresses, several a probe) or stay silent: the genuine gateway is still
// found at once, and the service stops promptly.
#include <gtest/gtest.h>

#include "ids/ZVA232DeviceID.h"
#include "network/va232/ZVA232Service.h"

#include "../transport/ZTransportTestSupport.h"
#include "ZVA232TestGateway.h"

#include <arpa/inet.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>

namespace zva232spoof
{
using ztest::C_gatewayPort;
using ztest::Gateway;
using ztest::GatewayReply;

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

// Answers every probe with several replies of made-up gateways at another address.
class LyingGateway : private juce::Thread
{
public:
    LyingGateway(const juce::String& address, int index) : juce::Thread("lying VA232 gateway"), first(index)
    {
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(C_gatewayPort);
        ::inet_pton(AF_INET, address.toRawUTF8(), &local.sin_addr);
        ok = ::bind(fd, (sockaddr*) &local, sizeof(local)) == 0;
        startThread();
    }
    ~LyingGateway() override
    {
        signalThreadShouldExit();
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopFd, &one, sizeof(one));
        stopThread(2000);
        ::close(fd);
        ::close(stopFd);
    }
    bool ok = false;
    std::atomic<int> probes{0};

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
            if (::poll(p, 2, -1) < 1 || (p[0].revents & POLLIN) == 0)
                continue;
            unsigned char buffer[256];
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            if (::recvfrom(fd, buffer, sizeof(buffer), 0, (sockaddr*) &from, &length) != 40)
                continue;
            ++probes;
            for (int i = 0; i < 5; ++i)
            {
                GatewayReply lie;
                lie.mac[3] = 0x66;
                lie.mac[4] = (unsigned char) first;
                lie.mac[5] = (unsigned char) (serial++);
                lie.ip[3] = 9; // not the address it answers from
                const auto bytes = lie.bytes();
                ::sendto(fd, bytes.data(), bytes.size(), 0, (sockaddr*) &from, length);
            }
        }
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    const int first;
    int serial = 0;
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
        // Even hosts lie, odd ones are bound and never answer.
        for (int i = 0; i < hosts; ++i)
        {
            const juce::String host = "127.0.0." + juce::String(200 + i);
            environment.broadcastPeers.add(host);
            if (i % 2 == 0)
                lying.push_back(std::make_unique<LyingGateway>(host, i));
            else
            {
                silent.push_back(std::make_unique<Gateway>(host, GatewayReply{}));
                silent.back()->answer = false;
            }
        }
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        owned = std::make_unique<ZVA232Service>();
        service = owned.get();
        service->va232Listeners.add(&found);
        for (auto& host : lying)
            ASSERT_TRUE(host->ok);
        for (auto& host : silent)
            ASSERT_TRUE(host->bound);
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
    std::vector<std::unique_ptr<LyingGateway>> lying;
    std::vector<std::unique_ptr<Gateway>> silent;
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
    for (auto& host : lying)
        EXPECT_TRUE(ztest::waitUntil([&] { return host->probes.load() >= 1; }, zva232spoof::C_foundLimitMs));
    EXPECT_EQ(found.count(), 1u);

    const auto stopStart = juce::Time::getMillisecondCounter();
    service->ZstopService();
    EXPECT_LT(elapsedSince(stopStart), zva232spoof::C_stopLimitMs);
    RecordProperty("stopped_ms", elapsedSince(stopStart));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ZVA232SpoofingHostsTest, ::testing::Values(1, 4, 8, 20));

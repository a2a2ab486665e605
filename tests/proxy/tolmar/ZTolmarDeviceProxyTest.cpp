#include "ZTolmarProxyFixture.h"

#include "ids/ZZorvanNetworkConfig.h"

using namespace ztest;

namespace
{
// Collects the action letters a proxy sends.
struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    int count(juce::juce_wchar letter) const
    {
        int n = 0;
        for (auto c : text)
            n += c == letter ? 1 : 0;
        return n;
    }
    juce::String text;
};

class ZTolmarDeviceProxyTest : public TolmarProxyFixture
{
protected:
    void TearDown() override
    {
        if (proxy != nullptr)
            proxy->removeActionListener(&letters);
        TolmarProxyFixture::TearDown();
    }

    // The processor found, its letters recorded, and its datagrams (broadcasts included) sent to
    // the peer, which answers UDP tests on the computer's discovery port.
    ZTolmarDSPDeviceProxy* discoverWithDatagrams()
    {
        proxy = discover();
        if (proxy == nullptr)
            return nullptr;
        proxy->addActionListener(&letters);
        const int port = peer->startUDP("127.0.0.1", discoveryPort());
        if (port == 0)
            return nullptr;
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {peerAddress()};
        environment.ports[ZTolmarService::C_discoveryPort] = port;
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        return proxy;
    }

    bool run(ZProxyCommandType command, const ZProxyValues& values = {})
    {
        return proxy->ZperformRemoteCommand(command, values);
    }

    juce::String addressed(const juce::String& command) const
    {
        return command + " /Int/SrcMac:" + juce::String(C_systemMac) + "|;/Int/DestMac:" + peer->options.mac;
    }

    ZTolmarDSPDeviceProxy* proxy = nullptr;
    Letters letters;
};
} // namespace

TEST_F(ZTolmarDeviceProxyTest, NetworkTestsRoundTripThroughThePeer)
{
    ASSERT_NE(discoverWithDatagrams(), nullptr);

    // TCP test: passed, failed; "g" twice each time.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandTCPTest));
    EXPECT_EQ(proxy->ZgetTCPTestStatus(), ZVarnelloDeviceProxy::C_testPassed);
    EXPECT_EQ(peer->value("/Int/TcpTest"), "1");
    peer->failTargetOnce("/Int/TcpTest");
    EXPECT_FALSE(run(ZVarnelloDeviceProxy::C_commandTCPTest));
    EXPECT_EQ(proxy->ZgetTCPTestStatus(), ZVarnelloDeviceProxy::C_testFailed);
    pumpMessages();
    EXPECT_EQ(letters.count('g'), 4);

    // UDP test: the broadcast reaches the device, whose answer passes the test.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandUDPTest));
    EXPECT_TRUE(waitFor([&] { return proxy->ZgetUDPTestStatus() == ZVarnelloDeviceProxy::C_testPassed; }))
        << peer->datagrams().joinIntoString("\n") << log->text();
    ASSERT_EQ(peer->datagrams().size(), 1);
    EXPECT_TRUE(peer->datagrams()[0].startsWith(addressed("Run"))) << peer->datagrams()[0];
    EXPECT_TRUE(peer->datagrams()[0].endsWith(";/Int/UdpTest:1|"));
    EXPECT_EQ(proxy->ZgetUDPTestTickCounter(), -1);

    // Loop test on the interface: each answered round counts, the tick starts the next one.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandLoopTestStart, {"127.0.0.1"}));
    EXPECT_TRUE(waitFor([&] { return proxy->ZgetLoopRepliesReceived() == 1; }));
    proxy->ZtimerCallback();
    EXPECT_EQ(proxy->ZgetLoopRequestsSent(), 2u);
    EXPECT_TRUE(waitFor([&] { return proxy->ZgetLoopRepliesReceived() == 2; }));
    EXPECT_EQ(proxy->ZgetLoopRequestsLost(), 0u);
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandLoopTestStop));
    EXPECT_EQ(proxy->ZgetUDPTestStatus(), ZVarnelloDeviceProxy::C_testIdle);
    EXPECT_EQ(peer->countDatagrams(addressed("Run")), 3);
}

TEST_F(ZTolmarDeviceProxyTest, SetupCommandsReachThePeerAndFallBackToBroadcasts)
{
    ASSERT_NE(discoverWithDatagrams(), nullptr);

    // DNS server: the number's most significant byte is the first octet.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandSetDNS, {(juce::int64) 0x0A000102}));
    EXPECT_EQ(peer->value("/Sys/DNSIp"), "10.0.1.2");

    // Time zone, then the NTP flag; a refused zone sends no flag.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandSetTimeZone, {true, "Europe/Berlin"}));
    EXPECT_EQ(peer->value("/Sys/TimeZone"), "Europe/Berlin");
    EXPECT_EQ(peer->value("/Sys/NTPEnable"), "1");
    peer->failTargetOnce("/Sys/TimeZone");
    EXPECT_FALSE(run(ZVarnelloDeviceProxy::C_commandSetTimeZone, {false, "UTC"}));
    EXPECT_EQ(peer->value("/Sys/NTPEnable"), "1");

    // Network settings: the 17-byte record over TCP, then the device asked again.
    ZZorvanNetworkConfig::Ptr config = new ZZorvanNetworkConfig();
    const unsigned char ip[4] = {192, 168, 1, 20}, gateway[4] = {192, 168, 1, 1}, mask[4] = {255, 255, 255, 0},
                        dns[4] = {8, 8, 4, 4};
    std::memcpy(config->deviceIPAddress, ip, 4);
    std::memcpy(config->deviceGateway, gateway, 4);
    std::memcpy(config->deviceSubnetMask, mask, 4);
    std::memcpy(config->dnsServerAddress, dns, 4);
    config->deviceDHCP = true;
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandSetNetwork, {config.get()}));
    EXPECT_EQ(peer->image("/Sys/NetworkConfig"),
              std::vector<juce::uint8>({192, 168, 1, 20, 192, 168, 1, 1, 255, 255, 255, 0, 1, 8, 8, 4, 4}));
    EXPECT_TRUE(peer->requests()[peer->requests().size() - 1].startsWith("DevInfo"));
    EXPECT_FALSE(run(ZVarnelloDeviceProxy::C_commandSetNetwork, {"not a record"}));

    // Refused over TCP: broadcast on the interfaces and once more to the universe.
    peer->failTargetOnce("/Sys/NetworkConfig");
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandSetNetwork, {config.get()}));
    EXPECT_TRUE(waitFor([&] { return peer->countDatagrams(addressed("SetEthernet")) == 2; }))
        << peer->datagrams().joinIntoString("\n");
    EXPECT_TRUE(peer->datagrams()[0].endsWith(
        "|;/Sys/Ip:192.168.1.20|;/Sys/Gateway:192.168.1.1|;/Sys/Subnet:255.255.255.0|;/Sys/Dhcp:1|;/Sys/DNSIp:8.8.4.4|"))
        << peer->datagrams()[0];

    // Reset: acknowledged over TCP, no broadcast; refused, broadcast twice.
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandRemoteReset));
    EXPECT_EQ(peer->resets.load(), 1);
    EXPECT_EQ(peer->countDatagrams("Reset"), 0);
    peer->failRequest = peer->requestCount.load();
    EXPECT_TRUE(run(ZVarnelloDeviceProxy::C_commandRemoteReset));
    EXPECT_TRUE(waitFor([&] { return peer->countDatagrams(addressed("Reset")) == 2; }))
        << peer->datagrams().joinIntoString("\n");
    EXPECT_EQ(peer->resets.load(), 1);
}

TEST_F(ZTolmarDeviceProxyTest, FirmwareStatusComesFromTheModelsFirmwareVersion)
{
    proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // The model's newest CPU firmware is 2_1_0.
    struct Case
    {
        const char* version;
        juce::uint32 bits; // of 0x04 (newer of the same major) and 0x08 (newer major needed)
    };
    for (const Case& c : {Case{"1.2.3", 0x08}, Case{"2.0.5", 0x04}, Case{"2.1.0", 0}, Case{"3.0.0", 0}})
    {
        ZTolmarDeviceID report;
        report.ZcopyFromIDObject(proxy->ZgetTolmarDeviceID(), false);
        report.deviceVersion = c.version;
        proxy->ZcheckAndUpdateDeviceID(&report);
        EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & 0x0Cu, c.bits) << c.version;
    }
}

// VA232 gateway discovery against loopback gateways that answer the probe.
#include <gtest/gtest.h>

#include "ids/va232/ZVA232DeviceID.h"
#include "network/transport/ZUDPServer.h"
#include "network/va232/ZVA232Service.h"

#include "../transport/ZTransportTestSupport.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZRepeatedLogLines.h"
#include "ZVA232TestGateway.h"

#include <mutex>
#include <poll.h>
#include <set>

namespace
{
using ztest::C_gatewayPort;
using ztest::Gateway;
using ztest::GatewayReply;

// Stands in for the VA232 device-proxy manager.
struct Recorder : ZVA232DeviceServiceListener
{
    // Keeps a copy of its own, so a test can read the record after the call has returned, whatever
    // becomes of the caller's id.
    void ZVA232DeviceInfoReceived(unsigned long long mac, ZVA232DeviceID* id, bool online) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto copy = std::make_unique<ZVA232DeviceID>();
        copy->ZcopyFromIDObject(id, false);
        macs.push_back(mac);
        onlines.push_back(online);
        records.push_back(std::move(copy));
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }
    // Guards the three vectors, which grow together: index i in each belongs to the same report. A
    // test that looks into them while the service runs must hold it too.
    mutable std::mutex mutex;
    std::vector<unsigned long long> macs;
    std::vector<bool> onlines;
    std::vector<std::unique_ptr<ZVA232DeviceID>> records;
};

juce::String dotted(const unsigned char* a)
{
    return juce::String(a[0]) + "." + juce::String(a[1]) + "." + juce::String(a[2]) + "." + juce::String(a[3]);
}

class VA232Service : public ::testing::Test
{
protected:
    // The environment is in place before the service exists, and the recorder listens before any
    // test starts the service, so no report can be missed.
    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.5", "127.0.0.6"};
        environment.ports = {{ZVA232Service::C_port, C_gatewayPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        owned = std::make_unique<ZVA232Service>();
        service = owned.get();
        service->va232Listeners.add(&recorder);
    }
    void TearDown() override
    {
        // The recorder is taken off while the service still exists. After a SetUp that failed
        // early the pointer is still null.
        if (service != nullptr)
            service->va232Listeners.remove(&recorder);
        owned.reset(); // stops the service
        service = nullptr;
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }
    // Calls the handler directly with a chosen sender, with no socket between, so a test can count
    // the records as soon as this returns. The flag goes in as 7 and must come back as 7: the
    // handler leaves it alone.
    void deliver(const std::vector<unsigned char>& bytes, const juce::String& sender)
    {
        juce::MemoryBlock block(bytes.data(), bytes.size());
        unsigned char flag = 7;
        service->ZudpMessageFromHandler(block, (unsigned int) bytes.size(), &flag, sender, C_gatewayPort);
        EXPECT_EQ(flag, 7);
    }

    // The test's own service, as the family's descriptor makes it.
    std::unique_ptr<ZVA232Service> owned;
    ZVA232Service* service = nullptr;
    // Declared after owned, so it would be destroyed first. That is why TearDown ends the service
    // itself and does not leave it to the destructors.
    Recorder recorder;
};
} // namespace

TEST_F(VA232Service, RepliesAreDecodedFieldByField)
{
    GatewayReply r;
    r.ip[0] = 192, r.ip[1] = 168, r.ip[2] = 1, r.ip[3] = 100;
    r.mask[0] = 255, r.mask[1] = 255, r.mask[2] = 255, r.mask[3] = 0;
    r.version = 0x1A;
    auto bytes = r.bytes();
    // The wire holds the octets in reverse order; the rate is three little-endian bytes.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 13, bytes.begin() + 17),
              std::vector<unsigned char>({100, 1, 168, 192}));
    // 0x00, 0xC2, 0x01 read low byte first is 0x01C200 = 115200, the rate expected below. The 3
    // after them is the serial parameter.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 24, bytes.begin() + 28),
              std::vector<unsigned char>({0x00, 0xC2, 0x01, 0x03}));

    // All three deliveries name the address the reply carries as sender, so only the length
    // decides. 34 bytes leave no record; the full reply and the one padded to 60 bytes decode
    // alike, which makes two.
    deliver(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 34), "192.168.1.100"); // short
    auto longer = bytes;
    longer.resize(60, 0xEE);
    deliver(bytes, "192.168.1.100");
    deliver(longer, "192.168.1.100");
    ASSERT_EQ(recorder.count(), 2u);
    for (const auto& id : recorder.records)
    {
        EXPECT_EQ(id->deviceIPAddressString, "192.168.1.100");
        EXPECT_EQ(id->deviceBroadcastAddressString, "192.168.1.255");
        EXPECT_EQ(dotted(id->deviceSubnetMaskAddress), "255.255.255.0");
        EXPECT_EQ(dotted(id->deviceGatewayAddress), "127.0.0.254");
        EXPECT_EQ(id->targetIPAddressString, "10.0.0.7");
        EXPECT_EQ(id->targetPort, 4001);
        EXPECT_EQ(id->devicePort, 5001);
        EXPECT_EQ(id->va232Version, 0x1A);
        // The high four bits are the major number and the low four the minor one, in decimal: 0x1A
        // gives 1 and 10.
        EXPECT_EQ(id->va232VersionString, "1.10");
        EXPECT_EQ(id->ZgetDeviceVersion(), "1.10");
        EXPECT_EQ(id->va232Mode, 1);
        EXPECT_EQ(id->baudRate, 115200u);
        EXPECT_EQ(id->serialParameter, 3);
        EXPECT_EQ(id->va232ID, 0x1234);
        EXPECT_EQ(id->va232IDType, 2);
        EXPECT_EQ(std::memcmp(id->deviceMacAddress, r.mac, 6), 0);
        EXPECT_EQ(id->deviceModelName, ZVA232DeviceID::C_defaultModelName); // not on the wire
    }
    // The six address bytes form one number with the first byte highest.
    EXPECT_EQ(recorder.macs[0], 0x001EC0123456ull);
    EXPECT_TRUE(recorder.onlines[0]);
}

TEST_F(VA232Service, OnlyTheGatewayItselfSpeaksForItsAddress)
{
    GatewayReply r;
    const auto bytes = r.bytes(); // carries 127.0.0.5
    deliver(bytes, "127.0.0.9");
    deliver(bytes, "");
    juce::MemoryBlock block(bytes.data(), bytes.size());
    unsigned char flag = 0;
    service->ZudpMessageHandler(block, (unsigned int) bytes.size(), &flag);
    EXPECT_EQ(recorder.count(), 0u);
    deliver(bytes, "127.0.0.5");
    EXPECT_EQ(recorder.count(), 1u);
}

TEST_F(VA232Service, GatewaysAnsweringTheProbeAreReported)
{
    ZVA232ServiceTimes times;
    // The short pause keeps the loop turning well within the probe interval, so the second probe
    // comes close to 600 ms after the first.
    times.pauseMs = 20;
    times.probeIntervalMs = 600;
    service->ZsetTimes(times);
    GatewayReply first, second;
    // The second gateway differs in address and in the last MAC byte, so the two reports can be
    // told apart.
    second.ip[3] = 6;
    second.mac[5] = 0x57;
    Gateway a("127.0.0.5", first), b("127.0.0.6", second);
    ASSERT_TRUE(a.bound && b.bound);

    const double started = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(service->ZstartService());
    ASSERT_TRUE(ztest::waitUntil([&] { return recorder.count() >= 2; }, 3000));
    {
        // The service is still running and may add reports, hence the lock. The set drops the
        // repeats that a further probe would bring.
        std::lock_guard<std::mutex> lock(recorder.mutex);
        std::set<unsigned long long> macs(recorder.macs.begin(), recorder.macs.end());
        EXPECT_EQ(macs, (std::set<unsigned long long>{0x001EC0123456ull, 0x001EC0123457ull}));
    }
    // The first probe at once, the next one interval later; both from the service's own port.
    ASSERT_TRUE(ztest::waitUntil([&] { return a.probes() >= 2; }, 3000));
    const auto got = a.received();
    EXPECT_EQ(std::vector<unsigned char>(got[0].bytes), std::vector<unsigned char>(ZVA232Service::C_discoverRequest,
                                                                                  ZVA232Service::C_discoverRequest + 40));
    // Measured from before ZstartService, so the time to start counts as well.
    const auto elapsedMs = got[0].atMs - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(300.0));
    // 100 ms below the interval of 600, as slack for the timing of arrival.
    EXPECT_GE(got[1].atMs - got[0].atMs, 500.0);
    EXPECT_EQ(got[0].fromPort, C_gatewayPort);

    // A message to one gateway leaves from the same socket, so its fresh reply comes back to it.
    const unsigned char configuration[] = {'C', 'F', 'G'};
    EXPECT_TRUE(service->ZsendToGateway("127.0.0.6", configuration, sizeof(configuration)));
    // A probe has 40 bytes, so a last datagram of 3 bytes is the configuration message.
    ASSERT_TRUE(ztest::waitUntil([&] { return b.received().back().bytes.size() == 3; }, 2000));
    EXPECT_EQ(b.received().back().fromPort, C_gatewayPort);
}

TEST_F(VA232Service, StoppingEndsTheLoopWithoutWaitingOutItsPause)
{
    ZVA232ServiceTimes times;
    // With a minute's pause the loop is still in its first one when the test stops it, and a
    // second probe can come only from the second start.
    times.pauseMs = 60000;
    service->ZsetTimes(times);
    GatewayReply r;
    Gateway a("127.0.0.5", r);
    ASSERT_TRUE(service->ZstartService());
    ASSERT_TRUE(ztest::waitUntil([&] { return a.probes() == 1; }));
    const double start = juce::Time::getMillisecondCounterHiRes();
    service->ZstopService();
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 10000.0) << "well before the minute's pause";
    EXPECT_EQ(service->va232UDPServer, nullptr);
    // Started again, it probes again at once.
    ASSERT_TRUE(service->ZstartService());
    EXPECT_TRUE(ztest::waitUntil([&] { return a.probes() == 2; }));
}

TEST_F(VA232Service, AHeldPortLeavesTheServiceWithoutRepliesOrProbes)
{
    ztest::LogCapture log;
    ZVA232ServiceTimes times;
    times.pauseMs = 10;
    times.probeIntervalMs = 30;
    // A short interval, so that two aborted probes are logged soon.
    service->ZsetTimes(times);
    // A socket on every address of the port without port reuse.
    const int held = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(C_gatewayPort);
    ASSERT_EQ(::bind(held, (sockaddr*) &any, sizeof(any)), 0);

    juce::Array<int> failed;
    EXPECT_FALSE(service->ZstartService(&failed));
    EXPECT_EQ(failed, juce::Array<int>({1500}));
    // The loop runs although ZstartService returned false. Two lines show that it goes on trying
    // at its interval, and it is why the test calls ZstopService further down.
    EXPECT_TRUE(ztest::waitUntil(
        [&] { return log.count("ZVA232Service->zsendDiscoveryMessage: UDP Client not available. Send Aborted!") >= 2; }));
    unsigned char flag = 0;
    juce::MemoryBlock none;
    // Starts at 9 so that the 0 expected below must have been written by the handler.
    unsigned int replySize = 9;
    service->ZtcpMessageHandler(1, none, 0, none, &replySize, &flag);
    EXPECT_EQ(replySize, 0u);
    service->ZstopService();
    ::close(held);
    EXPECT_TRUE(log.contains("ZVA232Service->ZtcpMessageHandler: Do not expect TCP message received"));
}

// Two hosts flood the discovery port with replies that name other gateways and with bytes of
// every length: such replies are dropped without a line, so the log stays as it was.
TEST_F(VA232Service, AGarbageFloodOfRepliesWritesNoLine)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(service->ZstartService());
    // Lets the lines of the start reach the log before its length is taken as the baseline.
    juce::Thread::sleep(100);
    const auto before = log.text();
    const juce::StringArray senders{"127.0.0.7", "127.0.0.8"};
    GatewayReply r;
    const auto foreign = r.bytes(); // carries 127.0.0.5
    int sent = ztest::floodDatagrams(senders, C_gatewayPort, foreign.data(), (int) foreign.size(), 700);
    const auto noise = ztest::bytes(35, '\xA5');
    sent += ztest::floodDatagrams(senders, C_gatewayPort, noise.getData(), (int) noise.getSize(), 600);
    // Gives the service time to work through what is still queued, so late lines are counted too.
    juce::Thread::sleep(200);
    // Repeats that are held back as a count reach the log only with this flush, so it must come
    // before the text is read.
    ZLogger::ZflushRepeatedLines();
    // A machine too busy to keep up sheds the flood at the UDP server, which says so with a count
    // once a second per sender; the replies themselves write nothing.
    juce::StringArray added, shed;
    added.addLines(log.text().substring(before.length()));
    added.removeEmptyStrings();
    for (const auto& line : added)
        if (line.contains("ZUDPServer->zassignProcessor: Queue full"))
            shed.add(line);
    // Equal sizes mean that every added line is a queue-full line. Any other line makes added the
    // larger and is printed.
    EXPECT_EQ(added.size(), shed.size()) << added.joinIntoString("\n");
    // Two senders with up to four lines each.
    EXPECT_LE(shed.size(), 2 * 4) << shed.joinIntoString("\n");
    EXPECT_EQ(recorder.count(), 0u);
    std::cout << "VA232 garbage flood: " << sent << " datagrams, log " << (log.text().getNumBytesAsUTF8() - before.getNumBytesAsUTF8())
              << " bytes\n";
}

// The generic DSP service end to end against loopback devices: registration, start-up and periodic
// messages, received messages matched and reported, sends with and without replies, UDP servers on a
// system-chosen port, conflicts, clearing; and the ZP frames.
#include "ZGenericTestPeer.h"
#include "ZLogCapture.h"

#include "network/generic/ZGenericDSPService.h"
#include "network/generic/ZGenericTimes.h"
#include "texts/ZLiteral.h"
#include "../transport/ZTransportTestSupport.h"

#include <set>

using namespace zgeneric;

namespace
{
struct Report
{
    Bytes keys;
    int value;
    bool createProxy;
    juce::uint64 device;
};

// Stands in for the DSP proxy manager: records every reported value.
class Recorder : public ZGenericDSPServiceListener
{
public:
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createProxy) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(
            {Bytes(parameter->keyAttrBuffer.get(), parameter->keyAttrBuffer.get() + parameter->keyAttrLength),
             (int) value, createProxy, parameter->devicePhysicalID});
    }
    std::vector<Report> all() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reports;
    }
    int count() const { return (int) all().size(); }

private:
    mutable std::mutex mutex;
    std::vector<Report> reports;
};

// How often the bytes occur in what a peer received.
int occurrences(const Bytes& haystack, const Bytes& needle)
{
    int n = 0;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + (long) i))
            ++n;
    return n;
}

class GenericServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZGenericTimes times;
        times.servicePassMs = 20;
        times.replyWaitMs = 300;
        times.threadStopMs = 3000;
        ZGenericTime::Zset(times);
        ZGenericDSPService::ZstartService();
        service = ZGenericDSPService::ZgetInstance();
        ASSERT_NE(service, nullptr);
        service->listeners.add(&recorder);
    }
    void TearDown() override
    {
        service->listeners.remove(&recorder);
        ZGenericDSPService::ZstopService();
        ZGenericTime::Zrestore();
    }
    // A description kept by the fixture: the service's servers read theirs until it stops.
    std::shared_ptr<ZGenericProtocolDescription> protocol(const juce::String& attributes, const juce::String& children)
    {
        kept.push_back(zgeneric::protocol(attributes, children));
        return kept.back();
    }
    std::vector<std::shared_ptr<ZGenericProtocolDescription>> kept;

    // A parameter of the device at address with one key attribute.
    static std::unique_ptr<ZDSPGenericParameterID> parameter(const ZGenericProtocolDescription& d,
                                                             const juce::String& address, unsigned char key)
    {
        auto p = std::make_unique<ZDSPGenericParameterID>();
        ZGenericParameterIDInitializer::ZinitializeParameterIDData(d, p.get());
        p->keyAttrData[0][0] = key;
        p->deviceIP = address;
        return p;
    }

    ZGenericDSPService* service = nullptr;
    Recorder recorder;
};

// A TCP device: "HI\r" on connecting, "P\r" every second, reports "V<key hex><value>\r", writes
// "W<key hex><value>\r" answered by "A<key hex><value>\r".
juce::String tcpProtocol(int port)
{
    return "TRANSPORT=\"0\" REMOTE_PORT=\"" + juce::String(port) +
           "\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0D\" PROCESS_MESSAGE_ID_LIST=\"7\"";
}

juce::String tcpChildren()
{
    return "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"1\"/>"
           "<MSG ID=\"5\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"48 49 0D\"/></MSG>"
           "<MSG ID=\"6\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"50 0D\"/></MSG>"
           "<MSG ID=\"7\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"56\" VALIDATE=\"TRUE\"/>"
           "<FIELD FIELD_D_TYPE=\"33\" WIDTH=\"2\"/><FIELD FIELD_D_TYPE=\"35\" TERM_BYTE=\"0D\"/>"
           "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG>"
           "<MSG ID=\"8\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"57\"/>"
           "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"33\" WIDTH=\"2\"/>"
           "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\"/><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"0D\"/></MSG>"
           "<MSG ID=\"9\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"41\" VALIDATE=\"TRUE\"/>"
           "<FIELD FIELD_D_TYPE=\"33\" WIDTH=\"2\"/><FIELD FIELD_D_TYPE=\"35\" TERM_BYTE=\"0D\"/>"
           "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG>"
           "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"5\" MSG_SEND_GAP=\"10\"/></TCP_START_MESSAGE>"
           "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"/></TCP_PERIODIC_MESSAGE>";
}
} // namespace

TEST_F(GenericServiceTest, TCPDeviceGetsStartupAndPeriodicMessagesAndReportsValues)
{
    TCPPeer peer("127.0.0.2");
    ASSERT_TRUE(peer.ok);
    auto d = protocol(tcpProtocol(peer.port), tcpChildren());
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.2", d.get(), nullptr, error)) << error;
    ASSERT_TRUE(eventually([&] { return occurrences(peer.received(0), text("HI\r")) == 1; }));
    // The periodic message every fifth pass, and the start-up message only once on this connection.
    ASSERT_TRUE(eventually([&] { return occurrences(peer.received(0), text("P\r")) >= 3; }));
    EXPECT_EQ(peer.received(0)[0], 'H');
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.2", d.get(), nullptr, error));
    EXPECT_EQ(peer.connectionCount(), 1);
    EXPECT_EQ(occurrences(peer.received(0), text("HI\r")), 1);

    // A report, and one whose second half comes after a pause.
    ASSERT_TRUE(peer.send(text("V03-42\r")));
    ASSERT_TRUE(eventually([&] { return recorder.count() == 1; }));
    ASSERT_TRUE(peer.send(text("V0a")));
    juce::Thread::sleep(60);
    ASSERT_TRUE(peer.send(text("7\r")));
    ASSERT_TRUE(eventually([&] { return recorder.count() == 2; }));
    const auto reports = recorder.all();
    EXPECT_EQ(reports[0].keys[0], 3);
    EXPECT_EQ(reports[0].value, -42);
    EXPECT_FALSE(reports[0].createProxy);
    EXPECT_EQ(reports[0].device, 0x0F0000007F000002ull);
    EXPECT_EQ(reports[1].keys[0], 10);
    EXPECT_EQ(reports[1].value, 7);

    // A write with its reply: the reply's value is reported.
    peer.reply = [](const Bytes& got) { return got.size() > 1 && got[0] == 'W' ? text("A0112\r") : Bytes(); };
    auto p = parameter(*d, "127.0.0.2", 1);
    EXPECT_TRUE(service->ZsendDSPTCPCommand(d.get(), d->ZgetMessage(8), d->ZgetMessage(9), p.get(), nullptr, 12));
    EXPECT_EQ(occurrences(peer.received(0), text("W0112\r")), 1);
    ASSERT_TRUE(eventually([&] { return recorder.count() == 3; }));
    EXPECT_EQ(recorder.all()[2].value, 12);
    EXPECT_EQ(recorder.all()[2].keys[0], 1);
    EXPECT_EQ(service->ZgetProcessingListCount(), 3);
}

TEST_F(GenericServiceTest, SilentDeviceFailsTheReplyAndANewConnectionGetsTheStartupAgain)
{
    ztest::LogCapture log(ZLOG_ERROR);
    TCPPeer peer("127.0.0.2");
    auto d = protocol(tcpProtocol(peer.port), tcpChildren());
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.2", d.get(), nullptr, error));
    ASSERT_TRUE(eventually([&] { return peer.connectionCount() == 1; }));
    auto p = parameter(*d, "127.0.0.2", 2);
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_FALSE(service->ZsendDSPTCPCommand(d.get(), d->ZgetMessage(8), d->ZgetMessage(9), p.get(), nullptr, 5));
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, 2000u);
    EXPECT_TRUE(log.contains("ZTCPGenericClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!"));
    EXPECT_TRUE(log.contains("ZGenericDSPService->ZsendDSPTCPCommand: Error reading back message. Aborted!"));

    // The closed connection goes at a tick once its reader let go of it; the next send opens a new one and
    // sends the start-up first.
    ASSERT_TRUE(eventually(
        [&]
        {
            service->tcpClient->ZtimerCallback();
            return peer.connectionCount() == 2;
        }));
    ASSERT_TRUE(eventually([&] { return peer.connectionCount() == 2 && !peer.received(1).empty(); }));
    EXPECT_EQ(peer.received(1)[0], 'H');
    EXPECT_EQ(occurrences(peer.allReceived(), text("HI\r")), 2);
}

TEST_F(GenericServiceTest, UDPDeviceUsesASystemChosenPortInDynamicFields)
{
    UDPPeer peer("127.0.0.3"), stranger("127.0.0.4");
    ASSERT_TRUE(peer.ok && stranger.ok);
    auto d = protocol(
        "TRANSPORT=\"1\" REMOTE_PORT=\"" + juce::String(peer.port) +
            "\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" LOCAL_UDP_PORT=\"0\" FRAME_TYPE=\"4\" "
            "PROCESS_MESSAGE_ID_LIST=\"2\"",
        "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"1\"/>"
        "<MSG ID=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"55\"/>"
        "<FIELD IS_DYNAMIC_UDP_PORT=\"TRUE\" FIELD_D_TYPE=\"11\"/></MSG>"
        "<MSG ID=\"2\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"52\" VALIDATE=\"TRUE\"/>"
        "<FIELD FIELD_D_TYPE=\"10\"/><FIELD FIELD_D_TYPE=\"11\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/></MSG>"
        "<MSG ID=\"3\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"57\"/>"
        "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\"/>"
        "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"/><FIELD IS_DYNAMIC_UDP_PORT=\"TRUE\" FIELD_D_TYPE=\"11\"/></MSG>"
        "<UDP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\" PERIODIC_TIME=\"1000\"/></UDP_PERIODIC_MESSAGE>");
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.3", d.get(), nullptr, error)) << error;
    const int bound = service->ZgetUDPServerPort("127.0.0.3", 0);
    ASSERT_GT(bound, 0);
    const Bytes portBytes = bytes({bound >> 8, bound & 0xFF});

    // The periodic message leaves from the server's port and carries it.
    ASSERT_TRUE(eventually([&] { return peer.count() >= 2; }));
    for (const auto& datagram : peer.datagrams())
    {
        EXPECT_EQ(datagram.sourcePort, bound);
        EXPECT_EQ(hex(datagram.bytes), hex(bytes({0x55, portBytes[0], portBytes[1]})));
    }

    // Only the device's own datagrams are taken.
    ASSERT_TRUE(stranger.sendTo("127.0.0.1", bound, bytes({0x52, 6, 0, 1})));
    ASSERT_TRUE(peer.sendTo("127.0.0.1", bound, bytes({0x52, 5, 0, 42})));
    ASSERT_TRUE(eventually([&] { return recorder.count() >= 1; }));
    juce::Thread::sleep(50);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.all()[0].keys[0], 5);
    EXPECT_EQ(recorder.all()[0].value, 42);
    EXPECT_TRUE(recorder.all()[0].createProxy);

    // A parameter write from the same port.
    auto p = parameter(*d, "127.0.0.3", 9);
    const int before = peer.count();
    ASSERT_TRUE(service->ZsendDSPUDPCommand(d.get(), d->ZgetMessage(3), p.get(), nullptr, 300));
    ASSERT_TRUE(eventually(
        [&]
        {
            for (const auto& g : peer.datagrams())
                if (g.bytes.size() == 6 && g.bytes[0] == 0x57)
                    return true;
            return false;
        }));
    for (const auto& g : peer.datagrams())
        if (g.bytes[0] == 0x57)
        {
            EXPECT_EQ(hex(g.bytes), hex(bytes({0x57, 9, 1, 0x2C, portBytes[0], portBytes[1]})));
            EXPECT_EQ(g.sourcePort, bound);
        }
    EXPECT_GT(peer.count(), before);

    // Cleared: nothing more goes out.
    service->ZclearAllGenericProtocolProcessing();
    juce::Thread::sleep(60);
    const int after = peer.count();
    juce::Thread::sleep(250);
    EXPECT_EQ(peer.count(), after);
    service->zcheckAndCleanupProcessingList();
    EXPECT_EQ(service->ZgetProcessingListCount(), 0);
    EXPECT_EQ(service->ZgetUDPServerPort("127.0.0.3", 0), 0);
}

TEST_F(GenericServiceTest, ManyUDPDevicesAreReadByTheSharedFewThreadsAndAClearEndsThem)
{
    constexpr int devices = 24;
    std::vector<std::unique_ptr<UDPPeer>> peers;
    for (int i = 0; i < devices; ++i)
    {
        peers.push_back(std::make_unique<UDPPeer>("127.0.0." + juce::String(30 + i)));
        ASSERT_TRUE(peers.back()->ok);
    }
    auto d = protocol("TRANSPORT=\"1\" REMOTE_PORT=\"9\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" "
                      "FRAME_TYPE=\"4\" PROCESS_MESSAGE_ID_LIST=\"2\"",
                      "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"1\"/>"
                      "<MSG ID=\"2\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"52\" "
                      "VALIDATE=\"TRUE\"/><FIELD FIELD_D_TYPE=\"10\"/><FIELD FIELD_D_TYPE=\"11\"/>"
                      "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/></MSG>");
    const int before = ztest::threadCount();
    juce::String error;
    for (int i = 0; i < devices; ++i)
        ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(peers[(size_t) i]->host, d.get(), nullptr, error))
            << error;
    EXPECT_LE(ztest::threadCount() - before, ZSocketServicePool::ZdefaultThreadCount());

    // Every device's datagram is read and reported.
    for (int i = 0; i < devices; ++i)
    {
        const int bound = service->ZgetUDPServerPort(peers[(size_t) i]->host, 0);
        ASSERT_GT(bound, 0);
        ASSERT_TRUE(peers[(size_t) i]->sendTo("127.0.0.1", bound, bytes({0x52, i, 0, 100 + i})));
    }
    ASSERT_TRUE(eventually([&] { return recorder.count() == devices; }, 10000));
    std::set<int> keys;
    for (const auto& report : recorder.all())
    {
        keys.insert(report.keys[0]);
        EXPECT_EQ(report.value, 100 + report.keys[0]);
    }
    EXPECT_EQ((int) keys.size(), devices);

    // Cleared: the servers and their threads end.
    service->ZclearAllGenericProtocolProcessing();
    EXPECT_TRUE(eventually([&] { return ztest::threadCount() <= before; }, 10000));
}

TEST_F(GenericServiceTest, ConflictingRegistrationsFailWithTheirMessages)
{
    ztest::LogCapture log(ZLOG_ERROR);
    TCPPeer peer("127.0.0.2");
    auto first = protocol(tcpProtocol(peer.port), tcpChildren());
    auto second = protocol(tcpProtocol(peer.port), tcpChildren());
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.2", first.get(), nullptr, error));
    EXPECT_FALSE(service->ZregisterGenericProtocolProcessing("127.0.0.2", second.get(), nullptr, error));
    EXPECT_EQ(error, ZLiteral::ZgetLiteral(236) + "127.0.0.2");

    // Two protocols needing the same fixed UDP server port at one address.
    juce::DatagramSocket probe;
    ASSERT_TRUE(probe.bindToPort(0, "127.0.0.1"));
    const int fixed = probe.getBoundPort();
    probe.shutdown();
    const juce::String udp = "TRANSPORT=\"1\" REMOTE_PORT=\"9\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"" +
                             juce::String(fixed) + "\" FRAME_TYPE=\"4\"";
    auto a = protocol(udp, ""), b = protocol(udp, "");
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing("127.0.0.3", a.get(), nullptr, error)) << error;
    EXPECT_FALSE(service->ZregisterGenericProtocolProcessing("127.0.0.3", b.get(), nullptr, error));
    EXPECT_EQ(error, ZLiteral::ZgetLiteral(239) + "127.0.0.3:" + juce::String(fixed));
    EXPECT_TRUE(log.contains("ZGenericDSPService::zstartUDPServer: *** UDP port already used" + juce::String(fixed)));

    // A device that refuses the connection.
    auto closed = protocol(tcpProtocol(1), tcpChildren());
    EXPECT_FALSE(service->ZregisterGenericProtocolProcessing("127.0.0.5", closed.get(), nullptr, error));
    EXPECT_TRUE(error.startsWith(ZLiteral::ZgetLiteral(237) + "127.0.0.5:1"));
}

TEST_F(GenericServiceTest, ZPFramesSetKeysAndReportCommittedValues)
{
    ZDSPGenericParameterID p;
    const unsigned char key[4] = {0, 0, 0, 0};
    p.ZaddKeyAttr(key, 4);
    for (int i = 0; i < 4; ++i)
        p.ZaddKeyAttr((unsigned char) 0);
    const Bytes example = bytes({0x01, 0x30, 0x30, 0x03, 'a', 'b', 'c', 'd', 0x10, 0x45, 0x1F, 0x02, 0x1F});
    service->zprocessZorvanZPMessage(&p, example.data(), (int) example.size());
    ASSERT_EQ(recorder.count(), 1);
    const auto first = recorder.all()[0];
    EXPECT_EQ(first.value, 37);
    EXPECT_EQ(hex(Bytes(first.keys.begin(), first.keys.begin() + 4)), hex(text("abcd")));

    // Byte digits into key attributes 3, 4, 1, 2; a two-digit value; an item cut off ends the frame.
    const Bytes digits =
        bytes({0x01, 0, 0, 0x09, 0x21, 0x0A, 0x22, 0x0B, 0x23, 0x0C, 0x24, 0x11, 0x21, 0x20, 0x1F, 0x07, 1, 2});
    service->zprocessZorvanZPMessage(&p, digits.data(), (int) digits.size());
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.all()[1].value, 96);
    EXPECT_EQ(p.keyAttrData[3][0], 1);
    EXPECT_EQ(p.keyAttrData[4][0], 2);
    EXPECT_EQ(p.keyAttrData[1][0], 3);
    EXPECT_EQ(p.keyAttrData[2][0], 4);

    for (const Bytes& ignored : {bytes({0x02, 0, 0, 0x1F}), bytes({0x01, 0, 0x1F})})
        service->zprocessZorvanZPMessage(&p, ignored.data(), (int) ignored.size());
    EXPECT_EQ(recorder.count(), 2);
}

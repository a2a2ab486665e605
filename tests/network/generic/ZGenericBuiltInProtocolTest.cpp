// Every built-in generic protocol against a loopback device that speaks it: a value written through the
// generic service reaches the device as the protocol's bytes, and the device's report of it comes back to
// the service's listeners with the same key attributes and value.
#include "ZGenericTestPeer.h"

#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/generic/ZGenericTimes.h"

#include <cstring>

using namespace zgeneric;

namespace
{
// What the listener was told, copied out: the raw key bytes, the cached proxy key and the value as
// an int.
struct Report
{
    Bytes keys;
    juce::int64 proxyKey;
    int value;
};

// Collects the service's reports. The mutex lets the service deliver on one thread while the test
// polls from another.
class Reports : public ZGenericDSPServiceListener
{
public:
    // The key bytes are copied during the call instead of keeping the parameter pointer, so a
    // stored report does not depend on how long the parameter lives.
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(
            {Bytes(parameter->keyAttrBuffer.get(), parameter->keyAttrBuffer.get() + parameter->keyAttrLength),
             parameter->ZgetCachedProxyKey(), (int) value});
    }
    // Returns a copy made under the lock, so the caller can index it while new reports arrive.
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

// For 32-bit number attributes. The type is checked first because the slot is raw bytes; the int
// goes in with the machine's own byte order, and the order on the wire is up to the protocol.
void setNumber(ZDSPGenericParameterID& p, int index, int value)
{
    ASSERT_EQ(p.keyAttrType[index], (juce::uint32) ZDeviceGenericParameterID::ZATTR_INT32);
    std::memcpy(p.keyAttrData[index], &value, sizeof(value));
}

struct Device
{
    juce::uint32 id;
    const char* name;
    std::function<void(ZDSPGenericParameterID&)> keys; // the key attributes of the written parameter
    int value;
    Bytes startup; // what the device gets first on a new connection (TCP)
    Bytes written; // the write as the device receives it
    Bytes report;  // the device's report of the same key and value
};

// GoogleTest prints a parameter through this function, so a failure names the protocol instead of
// dumping the bytes of the struct.
void PrintTo(const Device& device, std::ostream* os)
{
    *os << device.name;
}

// GoogleTest builds the test name from this, so the names in the table must be unique and hold
// just letters, digits and underscores.
std::string deviceName(const ::testing::TestParamInfo<Device>& info)
{
    return info.param.name;
}

// One row for each built-in protocol. The value can be traced in the bytes: -300 in the binary row
// is 0xFED4 as a 16-bit two's complement number, sent as FE D4.
const Device devices[] = {
    {2000000, "GENERIC_TCP_TEXT", [](ZDSPGenericParameterID& p) { setNumber(p, 0, 3); }, -12, text("HELLO\r\n"),
     text("LEVEL 3 -12\r\n"), text("LEVEL=3 -12\r\n")},
    // The command byte equals the frame's end byte.
    {2000001,
     "GENERIC_UDP_BINARY",
     [](ZDSPGenericParameterID& p)
     {
         p.keyAttrData[0][0] = 5;
         // A receiver that stopped at the first 0x03 would cut this frame after its fourth byte,
         // so the row shows that the end is not found by that byte alone.
         const unsigned char command = 0x03;
         p.ZreplaceKeyAttr(1, &command, 1);
     },
     -300,
     {},
     bytes({0x02, 'S', 0x05, 0x03, 0xFE, 0xD4, 0x2C, 0x03}),
     bytes({0x02, 'R', 0x05, 0x03, 0xFE, 0xD4, 0x2C, 0x03})},
    {2000002,
     "GENERIC_TCP_PACKET",
     [](ZDSPGenericParameterID& p)
     {
         // The first attribute is a single byte and the second a 32-bit number, so 2 and 7 become
         // 02 and 00 00 00 07; the value 300 follows as 00 00 01 2C.
         p.keyAttrData[0][0] = 2;
         setNumber(p, 1, 7);
     },
     300,
     {},
     bytes({'S', 2, 0, 0, 0, 7, 0, 0, 1, 0x2C}),
     bytes({'R', 2, 0, 0, 0, 7, 0, 0, 1, 0x2C})},
    {2000003,
     "GENERIC_TCP_LINES",
     [](ZDSPGenericParameterID& p)
     {
         setNumber(p, 0, 4);
         setNumber(p, 1, 12);
     },
     75,
     {},
     text("SET 4 12 75\n"),
     text("VAL 4 12 75\n")},
    {2000004,
     "ACME_MATRIX",
     [](ZDSPGenericParameterID& p)
     {
         // The write and the report differ in layout here, "X 2 5 -6" against "XPT=2,5,-6", yet
         // both must give the same key attributes.
         setNumber(p, 0, 2);
         setNumber(p, 1, 5);
     },
     -6,
     {},
     text("X 2 5 -6\r"),
     text("XPT=2,5,-6\r")},
    {2000005,
     "NORTHFIELD_PROJECTOR",
     [](ZDSPGenericParameterID& p) { ASSERT_TRUE(p.ZreplaceKeyAttr(0, "INPT")); },
     31,
     {},
     text("%1INPT 31\r"),
     text("%1INPT=31\r")},
};

class GenericBuiltInProtocols : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Short intervals keep the tests quick. They are set before the service starts, so it runs
        // on them from the beginning.
        ZGenericTimes times;
        times.servicePassMs = 20;
        times.replyWaitMs = 300;
        times.threadStopMs = 3000;
        ZGenericTime::Zset(times);
        ZGenericDSPService::ZstartService();
        service = ZGenericDSPService::ZgetInstance();
        ASSERT_NE(service, nullptr);
        // Added before a protocol is registered, so no report can come in unheard.
        service->listeners.add(&reports);
        ASSERT_TRUE(library.ZloadLibraryXML("ZorvanGenericProtocolConf_xml"));
    }
    // Undoes SetUp in reverse: the listener leaves while the service exists, and the times are
    // restored after the service has stopped using them.
    void TearDown() override
    {
        service->listeners.remove(&reports);
        ZGenericDSPService::ZstopService();
        ZGenericTime::Zrestore();
    }

    // The built-in protocol as the library holds it, aimed at the device's port; a UDP server's port is left
    // to the system.
    ZGenericProtocolDescription& protocolFor(juce::uint32 id, int port)
    {
        auto* builtIn = dynamic_cast<ZGenericProtocolDefinition*>(library.ZgetDefinition(id));
        EXPECT_NE(builtIn, nullptr);
        // The ports are changed in a clone, so the library's definition stays as loaded. The
        // returned reference points into that one clone, and a second call in the same test would
        // overwrite the first.
        if (builtIn != nullptr)
            builtIn->ZcloneObject(&copy);
        auto& d = copy.protocolDescription;
        d.remotePort = port;
        d.udpServerPort = 0;
        d.localUDPPort = 0;
        return d;
    }

    // The parameter written: the protocol's defaults with the device's key attributes.
    static std::unique_ptr<ZDSPGenericParameterID> parameter(const ZGenericProtocolDescription& d,
                                                             const juce::String& address, const Device& device)
    {
        auto p = std::make_unique<ZDSPGenericParameterID>();
        ZGenericParameterIDInitializer::ZinitializeParameterIDData(d, p.get());
        device.keys(*p);
        p->deviceIP = address;
        // Done last, when the attributes and the address are final. expectReported compares this
        // cached key with the one in the report.
        p->ZregenerateProxyKey();
        return p;
    }

    // Gives the offset of the first match or -1, so a result of 0 means that the bytes start with
    // the needle.
    static int find(const Bytes& haystack, const Bytes& needle)
    {
        const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
        return at == haystack.end() ? -1 : (int) (at - haystack.begin());
    }

    void expectReported(const ZDSPGenericParameterID& written, int value, int index)
    {
        // Checked first, as the next line indexes the list.
        ASSERT_GT(reports.count(), index);
        const auto r = reports.all()[(size_t) index];
        // Compared as hex text, so that a failure shows readable bytes.
        EXPECT_EQ(hex(r.keys),
                  hex(Bytes(written.keyAttrBuffer.get(), written.keyAttrBuffer.get() + written.keyAttrLength)));
        EXPECT_EQ(r.proxyKey, written.ZgetCachedProxyKey());
        EXPECT_EQ(r.value, value);
    }

    ZGenericProtocolDefinitionLibrary library;
    ZGenericProtocolDefinition copy;
    ZGenericDSPService* service = nullptr;
    Reports reports;
};

// The parameter is added in a derived class, which leaves the plain fixture to the TEST_F at the
// end.
class GenericBuiltInProtocolTest : public GenericBuiltInProtocols, public ::testing::WithParamInterface<Device>
{
};
} // namespace

TEST_P(GenericBuiltInProtocolTest, WrittenValueReachesTheDeviceAndItsReportComesBack)
{
    const Device& device = GetParam();
    const juce::String address = "127.0.0.2";
    juce::String error;
    const auto* builtIn = dynamic_cast<ZGenericProtocolDefinition*>(library.ZgetDefinition(device.id));
    ASSERT_NE(builtIn, nullptr);
    // Ties the id in the table to the name in the library, so a row cannot silently test another
    // protocol.
    EXPECT_EQ(builtIn->name, device.name);
    if (builtIn->protocolDescription.transportType == ZorvanControlTransportUDP)
    {
        UDPPeer peer(address);
        ASSERT_TRUE(peer.ok);
        auto& d = protocolFor(device.id, peer.port);
        ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(address, &d, nullptr, error)) << error;
        // The server was registered with port 0, so the port the system chose has to be asked for
        // before the peer can send to it.
        const int bound = service->ZgetUDPServerPort(address, 0);
        ASSERT_GT(bound, 0);
        auto p = parameter(d, address, device);
        ASSERT_TRUE(service->ZsendDSPUDPCommand(&d, d.ZgetMessage(1), p.get(), nullptr, device.value));
        ASSERT_TRUE(eventually([&] { return peer.count() == 1; }));
        EXPECT_EQ(hex(peer.datagrams()[0].bytes), hex(device.written));
        // The write leaves from the server's own port, so a device that answers the sender reaches
        // the socket that listens for reports.
        EXPECT_EQ(peer.datagrams()[0].sourcePort, bound);
        ASSERT_TRUE(peer.sendTo("127.0.0.1", bound, device.report));
        ASSERT_TRUE(eventually([&] { return reports.count() == 1; }));
        expectReported(*p, device.value, 0);
        return;
    }

    TCPPeer peer(address);
    ASSERT_TRUE(peer.ok);
    auto& d = protocolFor(device.id, peer.port);
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(address, &d, nullptr, error)) << error;
    auto p = parameter(d, address, device);
    ASSERT_TRUE(service->ZsendDSPTCPCommand(&d, d.ZgetMessage(1), nullptr, p.get(), nullptr, device.value));
    // TCP is one stream, so the startup bytes and the write arrive joined. For GENERIC_TCP_TEXT
    // that is "HELLO" and its line end, 7 bytes, then the 13 bytes of the level line, 20 in all.
    const Bytes expected = [&]
    {
        Bytes all = device.startup;
        all.insert(all.end(), device.written.begin(), device.written.end());
        return all;
    }();
    // Waits for enough bytes, then compares the whole stream, so surplus bytes fail the test too.
    ASSERT_TRUE(eventually([&] { return peer.received(0).size() >= expected.size(); }));
    EXPECT_EQ(hex(peer.received(0)), hex(expected));
    ASSERT_TRUE(peer.send(device.report));
    ASSERT_TRUE(eventually([&] { return reports.count() == 1; }));
    expectReported(*p, device.value, 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, GenericBuiltInProtocolTest, ::testing::ValuesIn(devices), deviceName);

// Two reports in one read, each ended by CR LF: two messages, the second one's own.
TEST_F(GenericBuiltInProtocols, ReportsEndedByCarriageReturnLineFeedArriveOneByOne)
{
    const juce::String address = "127.0.0.3";
    TCPPeer peer(address);
    ASSERT_TRUE(peer.ok);
    auto& d = protocolFor(2000000, peer.port);
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(address, &d, nullptr, error)) << error;
    // The startup text shows that the connection stands before the peer sends on it, and the
    // result 0 that nothing came ahead of it.
    ASSERT_TRUE(eventually([&] { return find(peer.received(0), text("HELLO\r\n")) == 0; }));
    ASSERT_TRUE(peer.send(text("LEVEL=7 40\r\nLEVEL=8 -1\r\n")));
    ASSERT_TRUE(eventually([&] { return reports.count() == 2; }));
    for (const auto& [index, key, value] : {std::tuple{0, 7, 40}, std::tuple{1, 8, -1}})
    {
        // The capture makes a copy of key under the same name, because a structured binding cannot
        // be captured directly before C++20. This Device just supplies the key for the expected
        // parameter, so its byte fields stay empty.
        Device device{2000000, "", [key = key](ZDSPGenericParameterID& p) { setNumber(p, 0, key); }, value, {}, {}, {}};
        expectReported(*parameter(d, address, device), value, index);
    }
}

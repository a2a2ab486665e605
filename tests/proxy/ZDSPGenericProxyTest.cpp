// The generic and Lua-driver parameter proxy: binding, and writes through the registered driver host.
#include <gtest/gtest.h>

#include "ZGenericTestPeer.h"
#include "ZLogCapture.h"
#include "ZPoolSettle.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSPProxyManager.h"
#include "ZMessagePump.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDeviceDriverInterface.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <mutex>
#include <vector>

namespace
{
// Records the driver calls; runs a driver only for the device it is given.
struct RecordingHost : ZDeviceDriverHost
{
    // Holds one driver call as the three texts the host was given, so a test can compare address,
    // key and value separately.
    struct Call
    {
        juce::String ip, key, value;
    };
    // Registration lasts as long as the object, so a test makes the driver available just by
    // keeping a host in scope.
    RecordingHost() { Zregister(this); }
    ~RecordingHost() override { Zunregister(this); }
    // A foreign address is answered with false and not recorded; true means the call was stored.
    // In the first test below, true lets the proxy end idle, while false leaves it in the sending
    // state. The lock is needed because writes run on a worker while the test thread collects the
    // calls.
    bool ZcallDriverUIUpdated(const juce::String& ip, const juce::String& key, const juce::String& value) override
    {
        if (ip != driverIP)
            return false;
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({ip, key, value});
        return true;
    }
    std::vector<Call> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Moves the calls out and leaves an empty list, so a later call returns just what arrived
        // since. The loop over the cases relies on this to find exactly one call per write.
        return std::exchange(calls, {});
    }
    // The same address as the default of makeProxy: 0x7F000005 is the bytes 127, 0, 0, 5.
    juce::String driverIP = "127.0.0.5";
    std::mutex mutex;
    std::vector<Call> calls;
};

// Builds a proxy directly, outside the registry. The parameter ID is a local that ends with this
// function, while the tests go on using the proxy bound to it.
std::unique_ptr<ZDSPGenericProxy> makeProxy(juce::uint32 protocol, const juce::StringArray& keys,
                                            juce::uint32 ip = 0x7F000005)
{
    ZDSPGenericParameterID id;
    id.ZsetDevicePhysicalID(ip);
    id.protocolID = protocol;
    for (auto& key : keys)
        id.ZaddKeyAttr(key);
    // The key is regenerated after the device, protocol and key attributes are set, so that it
    // reflects all of them.
    id.ZregenerateProxyKey();
    auto proxy = std::make_unique<ZDSPGenericProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

// Runs the write on a worker and lets its pauses pass.
void write(ZDSPProxy& proxy, const juce::var& value, ZScopedManualProxyClock& clock)
{
    // The caller's value is const, so the proxy is handed a local copy.
    juce::var copy(value);
    proxy.ZupdateNetwork(copy, false);
    // The write goes on after ZupdateNetwork returns. With a manual clock its pauses pass when the
    // clock is moved, so the pool has to settle before a test looks at the calls or the proxy
    // state.
    ztest::settlePool(clock);
}
} // namespace

// Covers a negative number sent as text, a parameter without key attributes, whose key arrives as
// the empty text, and non-ASCII text that must arrive unchanged.
TEST(ZDSPGenericProxy, LuaDriverWritesCallTheDriverWithKeyAndValueText)
{
    ZScopedManualProxyClock clock;
    RecordingHost host;
    struct Case
    {
        juce::StringArray keys;
        juce::var value;
        juce::String key, text;
    };
    const Case cases[] = {
        {{"Volume"}, juce::var(-6), "Volume", "-6"},
        {{}, juce::var(1), "", "1"},
        {{"Name"},
         juce::var(juce::String::fromUTF8("Küche \xe2\x80\x93 Süd")),
         "Name",
         juce::String::fromUTF8("Küche \xe2\x80\x93 Süd")},
    };
    for (const auto& c : cases)
    {
        // A new proxy per case, so no value or state carries over from the case before.
        auto proxy = makeProxy(4200000, c.keys);
        write(*proxy, c.value, clock);
        auto calls = host.taken();
        ASSERT_EQ(calls.size(), 1u) << c.text;
        EXPECT_EQ(calls[0].ip, "127.0.0.5");
        EXPECT_EQ(calls[0].key, c.key);
        EXPECT_EQ(calls[0].value, c.text);
        // Idle shows that the driver's true answer completed the write.
        EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    }

    // No driver runs for the device: nothing is sent and the value stays unconfirmed.
    auto elsewhere = makeProxy(4200000, {"Volume"}, 0x7F000006);
    write(*elsewhere, juce::var(2), clock);
    EXPECT_TRUE(host.taken().empty());
    EXPECT_EQ(elsewhere->ZgetProxyState(), Z_DSP_PROXY_SENDING);
}

// Binding alone marks the value as received: no write and no device report comes before the first
// check.
TEST(ZDSPGenericProxy, BindingCountsAsADeviceValueAndLuaParametersAreNotRead)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeProxy(4200000, {"Volume"});
    EXPECT_TRUE(proxy->ZisValueReceived());
    EXPECT_EQ(proxy->ZgetProtocolDefinitionID(), 4200000u);
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), nullptr);
    // The result says that the command was carried out, not that a value was read, so the refusal
    // has to be found in the log.
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZDSPProxy::C_commandRead, {})) << "the command ran; the read refused";
    EXPECT_TRUE(log.contains("ZDSPGenericProxy->zDSPRead: Does not support DSP read for Lua Driver parameters"));

    // A generic-protocol parameter whose protocol is unknown: refused write, nothing read.
    auto unknown = makeProxy(2500000, {"Volume"});
    EXPECT_TRUE(unknown->ZperformRemoteCommand(ZDSPProxy::C_commandRead, {}));
    EXPECT_FALSE(log.contains("Invalid protocol")) << "no read message: nothing to read";

    // A null parameter ID is reported in the log and does not crash the proxy.
    auto wrong = std::make_unique<ZDSPGenericProxy>();
    wrong->ZobjectInitialize();
    wrong->ZinitializeDSPProxyObject(nullptr);
    EXPECT_TRUE(log.contains("ZDSPGenericProxy->ZinitializeDSPProxyObject: Invalid DSP Generic Parameter."));
}

namespace
{
// A generic protocol in the definition library for one test: message 1 writes 'W', the value
// of the "Bass" parameter, the written value, then "Mid" and "Treble"; TCP or UDP to the port.
class ScopedGenericProtocol
{
public:
    ScopedGenericProtocol(juce::uint32 definitionID, int transport, int port) : id(definitionID)
    {
        // Builds a field whose value comes from another parameter, named by a hard-coded key. The
        // frames expected below carry one byte for such a value, although the widths given here
        // are 4, 3 and 6.
        auto related = [](const char* name, int width)
        {
            return juce::String("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\"><FIELD_PROXY><HARDCODE_PARAM_ID "
                                "PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"") +
                   name + "\" VALUE_WIDTH=\"" + juce::String(width) + "\"/></FIELD_PROXY></FIELD>";
        };
        // DEFINED_V is hexadecimal: 57 is the letter 'W' that opens the expected frames. The order
        // of the fields here is the order of the bytes sent.
        const juce::String text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\"/>\n<LIBRARY>\n"
            "<DEFINITION ID=\"" +
            juce::String(definitionID) + "\" NAME=\"Proxy test " + juce::String(definitionID) +
            "\" CUSTOM=\"TRUE\" TRANSPORT=\"" + juce::String(transport) + "\" REMOTE_PORT=\"" + juce::String(port) +
            "\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"><MSG ID=\"1\" IN_OUT=\"1\">"
            "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"57\"/>" +
            related("Bass", 4) + "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>" + related("Mid", 3) +
            related("Treble", 6) + "</MSG></DEFINITION>\n</LIBRARY>\n</ZORVAN>\n";
        // The result is kept rather than checked here, so that the test can assert on it before it
        // uses the protocol.
        loaded = ZDefinitionLibraryManager::C_Singleton.genericProtocolLibrary.ZloadLibraryText(text, "proxy test");
    }
    ~ScopedGenericProtocol()
    {
        auto& library = ZDefinitionLibraryManager::C_Singleton.genericProtocolLibrary;
        // The library is shared by the whole process, so the definition is taken out again. The
        // lookup gives null when loading failed, and then there is nothing to remove.
        if (auto* definition = library.ZgetDefinition(id))
            library.zremoveDefinition(definition);
    }
    // Points into the library's own definition, so the result must not be used after this object
    // is gone. It is null when the ID is unknown or belongs to another kind of definition.
    const ZGenericProtocolDescription* description() const
    {
        auto* definition = dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id));
        return definition != nullptr ? &definition->protocolDescription : nullptr;
    }
    juce::uint32 id;
    bool loaded = false;
};

// The generic service for one test.
struct GenericServiceRunning
{
    GenericServiceRunning() { ZGenericDSPService::ZstartService(); }
    ~GenericServiceRunning() { ZGenericDSPService::ZstopService(); }
};

std::unique_ptr<ZDSPGenericProxy> makeWritingProxy(juce::uint32 protocol, juce::uint32 ip)
{
    ZDSPGenericParameterID id;
    id.ZsetDevicePhysicalID(ip);
    id.protocolID = protocol;
    // Selects the message with ID 1 from ScopedGenericProtocol. It has to be set before the proxy
    // is bound, because the related parameters are already there when binding returns.
    id.writeMsgID = 1;
    id.ZaddKeyAttr(juce::String("Level"));
    id.ZregenerateProxyKey();
    auto proxy = std::make_unique<ZDSPGenericProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

// Gives each related parameter's proxy (made by the registry) a value from the device.
void setRelatedValues(ZDSPGenericProxy& proxy, const std::vector<int>& values)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < (int) values.size(); ++i)
    {
        auto* derived = proxy.ZgetDynamicParameter(i);
        ASSERT_NE(derived, nullptr);
        // Holding counts a use, which the release at the end of the loop body gives back.
        auto* related = manager->ZholdDSPProxyObject(derived->ZgetDevicePhysicalID(), derived);
        ASSERT_NE(related, nullptr);
        // A related parameter must resolve to a proxy of its own; otherwise its value would
        // overwrite the one being written.
        ASSERT_NE(related, &proxy);
        juce::var value(values[(size_t) i]);
        related->ZupdateUIObject(value);
        related->ZreleaseUse();
    }
}
} // namespace

// The transport number in the definition picks the path: 0 is used with the TCP peer and 1 with
// the UDP peer.
TEST(ZDSPGenericProxy, WritesFillTheRelatedFieldsAndGoOutByTCPAndUDP)
{
    ZScopedManualProxyClock clock;
    ztest::LogCapture log(ZLOG_ERROR);
    GenericServiceRunning running;
    zgeneric::TCPPeer tcp("127.0.0.51");
    zgeneric::UDPPeer udp("127.0.0.52");
    ASSERT_TRUE(tcp.ok && udp.ok);
    ScopedGenericProtocol tcpProtocol(2500101, 0, tcp.port);
    ScopedGenericProtocol udpProtocol(2500102, 1, udp.port);
    ASSERT_TRUE(tcpProtocol.loaded && udpProtocol.loaded);

    auto proxy = makeWritingProxy(2500101, 0x7F000033);
    // Three, because the field for the written value is not a related parameter.
    ASSERT_EQ(proxy->ZgetNumDynamicParameters(), 3);
    const char* names[] = {"Bass", "Mid", "Treble"};
    for (int i = 0; i < 3; ++i)
    {
        juce::String key;
        ASSERT_TRUE(proxy->ZgetDynamicParameter(i)->ZreadKeyAttr(0, key));
        EXPECT_EQ(key, names[i]);
    }
    juce::String error;
    ASSERT_TRUE(ZGenericDSPService::ZgetInstance()->ZregisterGenericProtocolProcessing(
        "127.0.0.51", tcpProtocol.description(), nullptr, error))
        << error;
    // The related values must be in place before the write, since the frame is filled from them.
    setRelatedValues(*proxy, {3, 4, 5});
    write(*proxy, juce::var(9), clock);
    // TCP is a stream and may deliver the frame in pieces, so the test waits for at least five
    // bytes and compares the first five.
    ASSERT_TRUE(zgeneric::eventually([&] { return tcp.allReceived().size() >= 5; }));
    const zgeneric::Bytes sent = tcp.allReceived();
    // Bass 3 comes before the written 9, and Mid 4 and Treble 5 follow it, as in the message
    // definition.
    EXPECT_EQ(zgeneric::Bytes(sent.begin(), sent.begin() + 5), (zgeneric::Bytes{'W', 3, 9, 4, 5}));
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);

    auto udpProxy = makeWritingProxy(2500102, 0x7F000034);
    ASSERT_EQ(udpProxy->ZgetNumDynamicParameters(), 3);
    setRelatedValues(*udpProxy, {7, 8, 6});
    write(*udpProxy, juce::var(1), clock);
    ASSERT_TRUE(zgeneric::eventually([&] { return udp.count() == 1; }));
    const auto datagram = udp.datagrams()[0].bytes;
    ASSERT_GE(datagram.size(), 5u);
    EXPECT_EQ(zgeneric::Bytes(datagram.begin(), datagram.begin() + 5), (zgeneric::Bytes{'W', 7, 1, 8, 6}));
    EXPECT_FALSE(log.contains("Cannot obtain dynamic DSP Proxy"));
}

TEST(ZDSPGenericProxy, AProtocolWithoutTheWriteMessageEndsTheWriteCycle)
{
    ZScopedManualProxyClock clock;
    ScopedGenericProtocol protocol(2500103, 0, 9);
    ASSERT_TRUE(protocol.loaded);
    // Built by hand because makeWritingProxy fixes the write message to 1, which this protocol
    // does have.
    ZDSPGenericParameterID id;
    id.ZsetDevicePhysicalID(0x7F000035);
    id.protocolID = 2500103;
    id.writeMsgID = 42; // no such message
    auto proxy = std::make_unique<ZDSPGenericProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    EXPECT_EQ(proxy->ZgetNumDynamicParameters(), 0);
    write(*proxy, juce::var(4), clock);
    // Nothing sent, and device values reach the proxy again.
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    // 6 differs from the written 4, so the last check can pass only if the device value was taken.
    juce::var fromDevice(6);
    proxy->ZupdateUIObject(fromDevice);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(6));
}

// The third-party command proxy: values placed in the write template by format, with checksum
// and end bytes; writes by TCP and UDP and reads by TCP on loopback devices; the command tests.
#include <gtest/gtest.h>

#include "ZGenericTestPeer.h"
#include "ZLogCapture.h"
#include "ZPoolSettle.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSP3rdPartyProxy.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

namespace
{
using zgeneric::Bytes;

Bytes bytesOf(const juce::MemoryBlock& block)
{
    auto* data = static_cast<const unsigned char*>(block.getData());
    return Bytes(data, data + block.getSize());
}

// A literal with its zero bytes.
template <size_t N>
std::string raw(const char (&text)[N])
{
    return std::string(text, N - 1);
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A parameter whose write template is the text given; a carriage return at its end is its end byte.
ZDSP3rdPartyParameterID parameterWith(const std::string& writeTemplate, Zorvan3rdPartyValueFormat format, int start,
                                      int length, int decimals = 0)
{
    ZDSP3rdPartyParameterID id;
    id.writeBinary.replaceAll(writeTemplate.data(), writeTemplate.size());
    id.valueFormat = format;
    id.writeValueStart = start;
    id.writeValueLength = length;
    id.numOfDecimal = decimals;
    if (!writeTemplate.empty() && writeTemplate.back() == '\r')
    {
        id.endByteType = Z3RDPARTY_END_CR;
        id.endByte = ZDSP3rdPartyParameterID::C_CR;
        id.numOfEndBytes = 1;
    }
    return id;
}

// Starts the third-party service's clients for one test and stops them after it.
struct ThirdPartyService
{
    ThirdPartyService() { Z3rdPartyService::ZstartService(); }
    ~ThirdPartyService() { Z3rdPartyService::ZstopService(); }
};

// Runs one write or read command on a worker and lets its pauses pass.
void runCommand(ZDSPProxy& proxy, ZScopedManualProxyClock& clock, const juce::var* value)
{
    if (value != nullptr)
    {
        juce::var copy(*value);
        proxy.ZupdateNetwork(copy, false);
    }
    else
        proxy.ZreadProxyDSPValueFromNetwork();
    ztest::settlePool(clock);
}

std::unique_ptr<ZDSP3rdPartyProxy> makeThirdPartyProxy(ZDSP3rdPartyParameterID& id)
{
    auto proxy = std::make_unique<ZDSP3rdPartyProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

struct RecordingThirdPartyListener : Z3rdPartyDSPServiceListener
{
    void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID*, const juce::MemoryBlock& reply) override
    {
        replies.push_back(bytesOf(reply));
    }
    std::vector<Bytes> replies;
};
} // namespace

TEST(ZDSP3rdPartyProxy, ValuesArePlacedByFormatWithChecksumAndEndBytes)
{
    ztest::LogCapture log(ZLOG_ERROR);
    struct Case
    {
        const char* what;
        std::string writeTemplate;
        Zorvan3rdPartyValueFormat format;
        int start, length, decimals;
        Zorvan3rdPartyCheckSumType checksum;
        int value;
        bool built;
        Bytes expected;
    };
    const Case cases[] = {
        {"text with two decimals", "SET ######\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 5, 6, 2, Z3RDPARTY_CHECKSUM_NONE,
         1234, true, bytesOf("SET 012.34\r")},
        {"text without decimals", "V=####\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 3, 4, 0, Z3RDPARTY_CHECKSUM_NONE, 42, true,
         bytesOf("V=0042\r")},
        {"negative text keeps its sign", "V=####\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 3, 4, 0, Z3RDPARTY_CHECKSUM_NONE,
         -12, true, bytesOf("V=-012\r")},
        {"text too wide is refused", "V=###\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 3, 3, 0, Z3RDPARTY_CHECKSUM_NONE, 12345,
         false, {}},
        {"text too wide with decimals is refused", "V=####\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 3, 4, 2,
         Z3RDPARTY_CHECKSUM_NONE, 12345, false, {}},
        {"32 bits most significant first", raw("W\x01\x02\x03\x04\r"), Z3RDPARTY_VALUE_INT32, 2, 4, 0,
         Z3RDPARTY_CHECKSUM_NONE, 0x11223344, true, Bytes{'W', 0x11, 0x22, 0x33, 0x44, '\r'}},
        {"low 16 bits", raw("W\x00\x00\r"), Z3RDPARTY_VALUE_UINT16, 2, 2, 0, Z3RDPARTY_CHECKSUM_NONE, 0x12345,
         true, Bytes{'W', 0x23, 0x45, '\r'}},
        {"low 8 bits", raw("W\x00\r"), Z3RDPARTY_VALUE_INT8, 2, 1, 0, Z3RDPARTY_CHECKSUM_NONE, -1, true,
         Bytes{'W', 0xFF, '\r'}},
        {"base 96", "B##\r", Z3RDPARTY_VALUE_BASE96, 2, 2, 0, Z3RDPARTY_CHECKSUM_NONE, 100, true,
         Bytes{'B', 0x21, 0x24, '\r'}},
        {"base 96 negative is refused", "B##\r", Z3RDPARTY_VALUE_BASE96, 2, 2, 0, Z3RDPARTY_CHECKSUM_NONE, -1, false,
         {}},
        {"base 96 too wide is refused", "B##\r", Z3RDPARTY_VALUE_BASE96, 2, 2, 0, Z3RDPARTY_CHECKSUM_NONE, 96 * 96,
         false, {}},
        // "P5" + sum: 'P' + '5' = 0x50 + 0x35 = 0x85.
        {"checksum after the value", raw("P#\x00\r"), Z3RDPARTY_VALUE_DECIMAL_TEXT, 2, 1, 0, Z3RDPARTY_CHECKSUM_SUM_ALL, 5,
         true, Bytes{'P', '5', 0x85, '\r'}},
        // 16 bits of width 2 in a width of 3: the template goes as typed, checksum not recomputed.
        {"wrong width sends the template", raw("W\x00\x00\x00\x77\r"), Z3RDPARTY_VALUE_UINT16, 2, 3, 0,
         Z3RDPARTY_CHECKSUM_SUM_ALL, 7, true, Bytes{'W', 0, 0, 0, 0x77, '\r'}},
        // The field would run into the end byte: not placed, the checksum still computed ('A' + '#').
        {"field into the end byte", raw("A#\x00\r"), Z3RDPARTY_VALUE_DECIMAL_TEXT, 3, 2, 0, Z3RDPARTY_CHECKSUM_SUM_ALL, 9,
         true, Bytes{'A', '#', 0x64, '\r'}},
        {"no value format", "A#\r", Z3RDPARTY_VALUE_NONE, 2, 1, 0, Z3RDPARTY_CHECKSUM_NONE, 9, true,
         bytesOf("A#\r")},
    };
    for (const auto& c : cases)
    {
        auto id = parameterWith(c.writeTemplate, c.format, c.start, c.length, c.decimals);
        if (c.checksum != Z3RDPARTY_CHECKSUM_NONE)
        {
            id.checksumType = c.checksum;
            id.checksumStart = (int) c.writeTemplate.size() - 1;
            id.checksumLength = 1;
        }
        juce::MemoryBlock message;
        EXPECT_EQ(ZDSP3rdPartyProxy::ZbuildWriteMessage(id, c.value, message), c.built) << c.what;
        if (c.built)
        {
            EXPECT_EQ(bytesOf(message), c.expected) << c.what;
        }
    }
    EXPECT_EQ(log.count("does not fit its field. Send Aborted!"), 4);
}

TEST(ZDSP3rdPartyProxy, WritesGoOutByTCPAndUDPAndAValueThatDoesNotFitIsNotSent)
{
    ZScopedManualProxyClock clock;
    ztest::LogCapture log(ZLOG_ERROR);
    ThirdPartyService service;
    zgeneric::TCPPeer tcp("127.0.0.31");
    zgeneric::UDPPeer udp("127.0.0.31");
    ASSERT_TRUE(tcp.ok && udp.ok);

    auto id = parameterWith("SET ####\r", Z3RDPARTY_VALUE_DECIMAL_TEXT, 5, 4);
    id.deviceIP = "127.0.0.31";
    id.ipPort = (juce::uint32) tcp.port;
    auto proxy = makeThirdPartyProxy(id);
    EXPECT_TRUE(proxy->ZisValueReceived()) << "never read: known at once";
    const juce::var seven(7);
    runCommand(*proxy, clock, &seven);
    ASSERT_TRUE(zgeneric::eventually([&] { return tcp.allReceived().size() >= 9; }));
    EXPECT_EQ(tcp.allReceived(), bytesOf("SET 0007\r"));
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);

    // Too wide for four characters: nothing sent, the write fails and stays unconfirmed.
    const juce::var tooWide(123456);
    runCommand(*proxy, clock, &tooWide);
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_TRUE(log.contains("ZDSP3rdPartyProxy->zDSPWrite: Error sending DSP write command"));
    juce::Thread::sleep(50);
    EXPECT_EQ(tcp.allReceived(), bytesOf("SET 0007\r"));

    // Nor is a value that is no 32-bit integer.
    const juce::var notANumber(1.0e12);
    runCommand(*proxy, clock, &notANumber);
    EXPECT_TRUE(log.contains("ZDSP3rdPartyProxy->zDSPWrite: The value is not a 32-bit integer. Send Aborted!"));
    juce::Thread::sleep(50);
    EXPECT_EQ(tcp.allReceived(), bytesOf("SET 0007\r"));

    auto udpID = parameterWith("U#", Z3RDPARTY_VALUE_INT8, 2, 1);
    udpID.deviceIP = "127.0.0.31";
    udpID.ipPort = (juce::uint32) udp.port;
    udpID.transportType = 1;
    auto udpProxy = makeThirdPartyProxy(udpID);
    const juce::var sixtyFive(65);
    runCommand(*udpProxy, clock, &sixtyFive);
    ASSERT_TRUE(zgeneric::eventually([&] { return udp.count() == 1; }));
    EXPECT_EQ(udp.datagrams()[0].bytes, bytesOf("UA"));
    EXPECT_EQ(udpProxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);

    // An unknown transport sends nothing and says so.
    auto otherID = parameterWith("X#", Z3RDPARTY_VALUE_INT8, 2, 1);
    otherID.transportType = 7;
    auto other = makeThirdPartyProxy(otherID);
    runCommand(*other, clock, &sixtyFive);
    EXPECT_EQ(other->ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_TRUE(log.contains("Z3rdPartyService->ZsendDSPWriteCommand: Invalid transport type. Send Aborted!"));
}

TEST(ZDSP3rdPartyProxy, ReadsDecodeTheReplyAndTellTheServiceListeners)
{
    ZScopedManualProxyClock clock;
    ztest::LogCapture log(ZLOG_ERROR);
    ThirdPartyService service;
    RecordingThirdPartyListener listener;
    Z3rdPartyService::ZgetInstance()->listeners.add(&listener);
    zgeneric::TCPPeer tcp("127.0.0.32");
    ASSERT_TRUE(tcp.ok);
    Bytes answer = bytesOf("VAL 0042\r");
    tcp.reply = [&](const Bytes&) { return answer; };

    bool changed = false;
    ZDSP3rdPartyParameterID id;
    id.ZsetEndByteType(Z3RDPARTY_END_CR, changed);
    id.deviceIP = "127.0.0.32";
    id.ipPort = (juce::uint32) tcp.port;
    id.readEnable = true;
    id.valueFormat = Z3RDPARTY_VALUE_DECIMAL_TEXT;
    id.readBinary.replaceAll("GET\r", 4);
    id.readResultRawString = "VAL 0000";
    id.readResultBinary.replaceAll("VAL 0000\r", 9);
    id.readResultValueStart = 5;
    id.readResultValueLength = 4;
    auto proxy = makeThirdPartyProxy(id);
    EXPECT_FALSE(proxy->ZisValueReceived()) << "read from the device: not known before a read";

    runCommand(*proxy, clock, nullptr);
    EXPECT_EQ(tcp.allReceived(), bytesOf("GET\r"));
    EXPECT_TRUE(proxy->ZisValueReceived());
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(42));
    ASSERT_EQ(listener.replies.size(), 1u);
    EXPECT_EQ(listener.replies[0], answer);

    // A reply unlike the expected one fails the read and keeps the value.
    answer = bytesOf("ERR 0001\r");
    runCommand(*proxy, clock, nullptr);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(42));
    EXPECT_TRUE(log.contains("ZDSP3rdPartyProxy->zDSPRead: Error sending DSP read command"));
    Z3rdPartyService::ZgetInstance()->listeners.remove(&listener);

    // Reads by UDP are refused each time.
    id.transportType = 1;
    auto udpProxy = makeThirdPartyProxy(id);
    runCommand(*udpProxy, clock, nullptr);
    runCommand(*udpProxy, clock, nullptr);
    EXPECT_EQ(log.count("Does not support NON-TCP Read. Send Aborted!"), 2);
}

TEST(ZDSP3rdPartyProxy, CommandTestsRecordWhatWasSentAndReceived)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ThirdPartyService service;
    zgeneric::TCPPeer tcp("127.0.0.33");
    ASSERT_TRUE(tcp.ok);
    tcp.reply = [](const Bytes& got) { return got == bytesOf("GET\r") ? bytesOf("VAL 0042\r") : bytesOf("OK\r"); };

    bool changed = false;
    ZDSP3rdPartyParameterID id;
    id.ZsetEndByteType(Z3RDPARTY_END_CR, changed);
    id.deviceIP = "127.0.0.33";
    id.ipPort = (juce::uint32) tcp.port;
    id.readBinary.replaceAll("GET\r", 4);
    id.readResultRawString = "VAL 0000";
    id.readResultBinary.replaceAll("VAL 0000\r", 9);
    id.writeBinary.replaceAll("SET 9999\r", 9);

    auto runTest = [&](Zorvan3rdPartyTestType type)
    {
        ZDSP3rdPartyTestProcessor test(type, &id);
        test.startThread();
        EXPECT_TRUE(test.waitForThreadToExit(5000));
        juce::MemoryBlock sent, received;
        juce::int32 result = 0;
        ZDSP3rdPartyTestProcessor::ZreadResults(id, sent, received, result);
        return std::make_tuple(bytesOf(sent), bytesOf(received), result);
    };

    auto [readSent, readReceived, unused1] = runTest(Z3RDPARTY_TEST_READ);
    EXPECT_EQ(readSent, bytesOf("GET\r"));
    EXPECT_EQ(readReceived, bytesOf("VAL 0042\r"));
    // The write test sends the template as typed; with an end byte it keeps the answer.
    auto [writeSent, writeReceived, unused2] = runTest(Z3RDPARTY_TEST_WRITE);
    EXPECT_EQ(writeSent, bytesOf("SET 9999\r"));
    EXPECT_EQ(writeReceived, bytesOf("OK\r"));

    struct Case
    {
        juce::String ip;
        juce::uint32 port;
        int result;
    };
    const Case cases[] = {
        {"127.0.0.33", (juce::uint32) tcp.port, 2}, {"", (juce::uint32) tcp.port, 3},
        {"0.0.0.0", (juce::uint32) tcp.port, 3},    {"127.0.0.33", 0, 3},
        {"127.0.0.33", 70000, 3},                   {"not an address", 80, 3},
    };
    const int connectionsBefore = tcp.connectionCount();
    for (const auto& c : cases)
    {
        id.deviceIP = c.ip;
        id.ipPort = c.port;
        ZDSP3rdPartyTestProcessor::ZsetConnectionResult(id, 1);
        EXPECT_EQ(std::get<2>(runTest(Z3RDPARTY_TEST_CONNECTION)), c.result) << c.ip << ":" << (int) c.port;
    }
    EXPECT_TRUE(zgeneric::eventually([&] { return tcp.connectionCount() == connectionsBefore + 1; }))
        << "only the good address was tried";

    // A read test of a UDP parameter is refused and records nothing.
    id.transportType = 1;
    auto [udpSent, udpReceived, unused3] = runTest(Z3RDPARTY_TEST_READ);
    EXPECT_TRUE(udpSent.empty() && udpReceived.empty());
    EXPECT_TRUE(log.contains("ZsendDSPTestReadCommand: Error sending DSP Test read command. Does not support NON-TCP"));
}

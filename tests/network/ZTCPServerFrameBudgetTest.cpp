// The receive buffers of a Tolmar or Varnello TCP server: many connections each holding a large
// unfinished frame never hold more together than the server's budget; a connection that would
// pass it is dropped, and a well-behaved connection still gets its frames through.
#include "ZLogCapture.h"

#include "network/tolmar/ZTCPTolmarClient.h"
#include "network/tolmar/ZTCPTolmarProcessor.h"
#include "network/transport/ZSocketIO.h"
#include "network/transport/ZTCPServer.h"
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloLayer.h"
#include "network/varnello/ZVarnelloMessage.h"
#include "transport/ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace
{
struct RecordingListener : ZServerListener
{
    std::mutex lock;
    std::vector<unsigned int> sizes;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}
    void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int length, juce::MemoryBlock&, unsigned int* replyLength,
                            unsigned char*) override
    {
        *replyLength = 0;
        std::lock_guard<std::mutex> g(lock);
        sizes.push_back(length);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> g(lock);
        return sizes.size();
    }
};

struct Protocol
{
    const char* name;
    ZNetworkProtocol protocol;
    size_t budget; // what the layer registers
    // The start of a frame far longer than what follows it.
    std::vector<unsigned char> (*unfinished)(size_t bytes);
    std::vector<unsigned char> (*small)();
};

std::vector<unsigned char> tolmarUnfinished(size_t bytes)
{
    std::vector<unsigned char> frame(bytes, 'x');
    frame[0] = 0x1B; // no CR follows
    return frame;
}

std::vector<unsigned char> tolmarSmall()
{
    const std::string text = "\x1bGet /Dev/Name:\r";
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::vector<unsigned char> varnelloUnfinished(size_t bytes)
{
    std::vector<unsigned char> frame(bytes, 0);
    frame[0] = ZVarnelloFrame::C_startByte;
    ZVarnelloFrame::ZwriteU16(&frame[1], ZVarnelloFrame::C_extendedMarker);
    ZVarnelloFrame::ZwriteU32(&frame[ZVarnelloFrame::C_extendedLengthOffset], 64u * 1024u * 1024u);
    return frame;
}

std::vector<unsigned char> varnelloSmall()
{
    std::vector<unsigned char> frame(26, 0);
    frame[0] = ZVarnelloFrame::C_startByte;
    ZVarnelloFrame::ZwriteU16(&frame[1], 24);
    frame.back() = ZVarnelloFrame::C_endByte;
    return frame;
}

const Protocol C_protocols[] = {
    {"Tolmar", TolmarProtocol, ZTCPTolmarProcessor::C_serverFrameBudget, tolmarUnfinished, tolmarSmall},
    {"Varnello", VarnelloProtocol, ZTCPVarnelloProcessor::C_serverFrameBudget, varnelloUnfinished, varnelloSmall},
};
} // namespace

class ZTCPServerFrameBudgetTest : public ::testing::TestWithParam<Protocol>
{
};

TEST_P(ZTCPServerFrameBudgetTest, UnfinishedFramesStayWithinTheServersBudget)
{
    const auto& p = GetParam();
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log(ZLOG_ERROR);
    // As the layer's start-up registers them.
    ZTCPTolmarProcessor::ZregisterWithFactory();
    ZVarnello::ZregisterTCPProcessor();

    bool ok = false;
    ZTCPServer server(0, p.protocol, ok, "127.0.0.1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(server.c_frameBudget->ZgetLimit(), p.budget);
    // A small budget so that a few connections reach it: two grown buffers fit (a Tolmar buffer
    // grows to 438 KiB for the unfinished frame, a Varnello block to 512 KiB), a third does not.
    constexpr size_t C_limit = 1100u * 1024u;
    server.c_frameBudget = std::make_shared<ZFrameBudget>(C_limit);
    RecordingListener listener;
    server.c_serverListenerList.add(&listener);
    server.startThread();

    constexpr int C_hogs = 8;
    std::vector<std::unique_ptr<juce::StreamingSocket>> hogs;
    const auto unfinished = p.unfinished(300u * 1024u);
    for (int i = 0; i < C_hogs; ++i)
    {
        auto socket = std::make_unique<juce::StreamingSocket>();
        ASSERT_TRUE(socket->connect("127.0.0.1", server.c_port, 1000));
        // A connection the server drops is closed at once, so the write may fail part way.
        ZSocketIO::ZwriteAll(*socket, unfinished.data(), (int) unfinished.size(), 2000);
        hogs.push_back(std::move(socket));
        // One at a time: the first two are held, every later one dropped.
        const int held = juce::jmin(i + 1, 2);
        ASSERT_TRUE(ztest::waitUntil(
            [&]
            {
                return log.count("are full; connection from") == i + 1 - held &&
                       server.c_frameBudget->ZgetUsed() >= (size_t) held * 400u * 1024u;
            },
            5000))
            << "connection " << i << ": " << log.count("are full; connection from") << " dropped, "
            << server.c_frameBudget->ZgetUsed() << " bytes held";
    }
    EXPECT_LE(server.c_frameBudget->ZgetPeak(), C_limit);
    EXPECT_EQ(listener.count(), 0u);

    // A well-behaved connection is served meanwhile.
    juce::StreamingSocket good;
    ASSERT_TRUE(good.connect("127.0.0.1", server.c_port, 1000));
    const auto small = p.small();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ZSocketIO::ZwriteAll(good, small.data(), (int) small.size(), 1000));
    EXPECT_TRUE(ztest::waitUntil([&] { return listener.count() == 3; }));

    // Connections that go give their share back.
    hogs.clear();
    EXPECT_TRUE(ztest::waitUntil([&] { return server.c_frameBudget->ZgetUsed() == 0; }));

    good.close();
    server.c_serverListenerList.remove(&listener);
    server.ZstopServer();
    EXPECT_TRUE(server.ZstopThread());
}

INSTANTIATE_TEST_SUITE_P(Protocols, ZTCPServerFrameBudgetTest, ::testing::ValuesIn(C_protocols),
                         [](const ::testing::TestParamInfo<Protocol>& info) { return std::string(info.param.name); });

TEST(ZFrameBudget, ChargesUpToTheLimitAndSharesReleaseWhenTheyGo)
{
    auto budget = std::make_shared<ZFrameBudget>(1000);
    {
        ZFrameBudgetShare a, b;
        a.ZsetBudget(budget);
        b.ZsetBudget(budget);
        EXPECT_TRUE(a.Zresize(600));
        EXPECT_FALSE(b.Zresize(500)); // would pass the limit: nothing charged
        EXPECT_EQ(b.ZgetCharged(), 0u);
        EXPECT_TRUE(b.Zresize(400));
        EXPECT_EQ(budget->ZgetUsed(), 1000u);
        EXPECT_TRUE(a.Zresize(100)); // shrinking always succeeds
        EXPECT_EQ(budget->ZgetUsed(), 500u);
        EXPECT_FALSE(a.Zresize((size_t) -1));
    }
    EXPECT_EQ(budget->ZgetUsed(), 0u);
    EXPECT_EQ(budget->ZgetPeak(), 1000u);
    ZFrameBudgetShare unbounded;
    EXPECT_TRUE(unbounded.Zresize((size_t) 1 << 40));
}

TEST(ZTolmarFrameReader, FrameAtTheSizeCapIsDroppedAndTheBufferShrinks)
{
    auto budget = std::make_shared<ZFrameBudget>(ZTolmarFrameReader::C_maxSize);
    ZTolmarFrameReader reader;
    reader.ZsetBudget(budget);
    size_t room = 0;
    juce::uint8* area = nullptr;
    bool first = true;
    while (reader.ZgetCapacity() < ZTolmarFrameReader::C_maxSize || reader.ZgetHeldBytes() < reader.ZgetCapacity())
    {
        area = reader.ZgetWriteArea(room);
        ASSERT_NE(area, nullptr);
        std::memset(area, 'x', room);
        if (std::exchange(first, false))
            area[0] = 0x1B;
        reader.ZcommitWrite(room);
        juce::MemoryBlock frame;
        juce::uint32 length = 0;
        if (reader.ZtakeFrame(frame, length))
            FAIL() << "no frame expected";
    }
    EXPECT_EQ(budget->ZgetUsed(), ZTolmarFrameReader::C_maxSize - ZTolmarFrameReader::C_initialSize);
    area = reader.ZgetWriteArea(room); // at the cap: dropped
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(reader.ZgetHeldBytes(), 0u);
    EXPECT_EQ(reader.ZgetCapacity(), ZTolmarFrameReader::C_initialSize);
    EXPECT_EQ(budget->ZgetUsed(), 0u);
}

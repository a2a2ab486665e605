// The Varnello TCP processor behind a TCP server: frames cut from the stream, replies written back;
// the UDP server keeping a burst of identity replies.
#include "ZLogCapture.h"
#include "ZVarnelloTestPeer.h"
#include "ZVarnelloTestSupport.h"

#include "network/transport/ZSocketIO.h"
#include "network/transport/ZTCPServer.h"
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloLayer.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

using namespace zvarnello;

namespace
{
// Answers every frame with a header-only reply of its command with bit 15 set; command 0x99 gets none.
struct AnsweringListener : ZServerListener
{
    std::mutex lock;
    std::vector<unsigned int> sizes;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}
    void ZtcpMessageHandler(int, juce::MemoryBlock& message, unsigned int length, juce::MemoryBlock& reply,
                            unsigned int* replyLength, unsigned char*) override
    {
        {
            std::lock_guard<std::mutex> g(lock);
            sizes.push_back(length);
        }
        const juce::uint16 command = ZVarnelloCPUMessage::ZgetCPUCommand(message.getData(), length + 2);
        if (command == 0x99)
        {
            *replyLength = 0;
            return;
        }
        ZVarnelloCPUCommandMessage answer;
        answer.ZinitializeMessage();
        answer.ZloadCommand((juce::uint16)(command | 0x8000));
        answer.ZupdateMessageLengthAndCRC();
        reply.replaceAll(answer.ZgetBuffer(), 26);
        *replyLength = 26;
    }
};

std::vector<unsigned char> frameOf(juce::uint16 command, size_t dataBytes = 0)
{
    ZVarnelloCPUCommandMessage message;
    std::vector<unsigned char> buffer(26 + dataBytes);
    message.ZinitializeMessage(buffer.data(), (unsigned int) buffer.size());
    message.ZloadCommand(command);
    buffer[0] = 4;
    ZVarnelloFrame::ZwriteU16(&buffer[1], (juce::uint16)(24 + dataBytes));
    buffer.back() = 5;
    return buffer;
}

std::vector<unsigned char> readReplies(juce::StreamingSocket& socket, size_t count)
{
    std::vector<unsigned char> got;
    unsigned char chunk[256];
    const auto until = juce::Time::getMillisecondCounter() + 3000;
    while (got.size() < count * 26 && juce::Time::getMillisecondCounter() < until)
    {
        const int n = ZSocketIO::ZreadSome(socket, chunk, (int) sizeof(chunk), 20);
        if (n < 0)
            break;
        got.insert(got.end(), chunk, chunk + juce::jmax(0, n));
    }
    return got;
}
} // namespace

TEST(VarnelloTCPProcessor, CutsFramesAndWritesReplies)
{
    ztest::LogCapture log(ZLOG_DEBUG);
    ZVarnello::ZregisterTCPProcessor(); // as the layer's start-up does
    bool ok = false;
    ZTCPServer server(0, VarnelloProtocol, ok);
    ASSERT_TRUE(ok);
    AnsweringListener listener;
    server.c_serverListenerList.add(&listener);
    server.startThread();

    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", server.c_port, 2000));
    // Two frames in one write, then junk before a frame, then a frame larger than the blocks.
    auto two = frameOf(1);
    const auto second = frameOf(2);
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, two.data(), (int) two.size(), 1000));
    auto replies = readReplies(client, 2);
    ASSERT_EQ(replies.size(), 52u);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(&replies[19]), 0x8001);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(&replies[26 + 19]), 0x8002);

    auto noisy = frameOf(3);
    noisy.insert(noisy.begin(), {0xFF, 0x17, 0x00});
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, noisy.data(), (int) noisy.size(), 1000));
    EXPECT_EQ(readReplies(client, 1).size(), 26u);

    const auto silent = frameOf(0x99);
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, silent.data(), (int) silent.size(), 1000));
    const auto large = frameOf(4, 4974); // L = 4998
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, large.data(), (int) large.size(), 1000));
    replies = readReplies(client, 1);
    ASSERT_EQ(replies.size(), 26u);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(&replies[19]), 0x8004);
    {
        std::lock_guard<std::mutex> g(listener.lock);
        EXPECT_EQ(listener.sizes, (std::vector<unsigned int>{24, 24, 24, 24, 4998}));
    }
    EXPECT_TRUE(log.contains("ZTCPVarnelloProcessor->run: Still has data in buffer size 26"));
    EXPECT_TRUE(log.contains("ZTCPVarnelloProcessor->run: No reply message generated!"));

    // An extended length beyond the cap is not a frame: it is dropped and the connection carries on.
    std::vector<unsigned char> huge(25, 0);
    huge[0] = 4;
    huge[1] = huge[2] = 0xFF;
    ZVarnelloFrame::ZwriteU32(&huge[21], 0xFFFFFFF0u);
    const auto after = frameOf(5);
    huge.insert(huge.end(), after.begin(), after.end());
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, huge.data(), (int) huge.size(), 1000));
    EXPECT_EQ(readReplies(client, 1).size(), 26u);

    client.close();
    server.ZstopServer();
    server.ZstopThread();
    server.c_serverListenerList.remove(&listener);
}

TEST(VarnelloFrameAssembler, FramesFedInAnyChunksComeOutWhole)
{
    std::vector<unsigned char> stream = {0xFF, 0x04, 0x00}; // junk, and a start byte with a length too short
    std::vector<std::vector<unsigned char>> sent;
    for (int i = 0; i < 12; ++i)
    {
        auto frame = frameOf((juce::uint16)(i + 1), i == 1 ? 5000 - 26 : (size_t) i);
        sent.push_back(frame);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (size_t chunk : {(size_t) 1, (size_t) 7, (size_t) 4096})
    {
        ZVarnelloFrameAssembler assembler;
        std::vector<std::vector<unsigned char>> got;
        std::vector<size_t> blockSizes;
        for (size_t at = 0; at < stream.size(); at += chunk)
            assembler.Zfeed(stream.data() + at, juce::jmin(chunk, stream.size() - at),
                            [&](juce::MemoryBlock& frame, unsigned int length, size_t)
                            {
                                const auto* bytes = static_cast<const unsigned char*>(frame.getData());
                                got.emplace_back(bytes, bytes + length + 2);
                                blockSizes.push_back(assembler.ZgetBlockSize());
                            });
        EXPECT_EQ(got, sent) << chunk;
        EXPECT_EQ(assembler.ZgetHeld(), 0u);
        if (chunk == 1)
        {
            EXPECT_GE(blockSizes[1], 5000u);             // grown for the large frame
            EXPECT_EQ(assembler.ZgetBlockSize(), 1024u); // and small again ten frames later
        }
    }
}

// Every device answers an identity broadcast at once. While the receive thread is held (here by
// its message filter, on a busy machine by the scheduler) the replies wait in the socket: 600 of
// them must all be read from it, none dropped for want of room. They are counted as the receive
// thread reads them (the filter sees each), not as processors hand them on: on a loaded machine
// the server's bounded queue may drop some after the read, which the next broadcast makes good.
TEST(VarnelloUDPServer, KeepsABurstOfIdentityRepliesWhileItsReceiveThreadIsHeld)
{
    struct Held : ZMessageFilterListener, ZServerListener
    {
        std::mutex lock;
        std::condition_variable wake;
        bool holding = true, entered = false;
        std::set<juce::uint64> devices;

        void ZcheckMessageFilter(ZNetworkProtocol, void* data, unsigned int length, bool*) override
        {
            std::unique_lock<std::mutex> g(lock);
            entered = true;
            wake.notify_all();
            wake.wait_for(g, std::chrono::seconds(10), [&] { return !holding; });
            devices.insert(ZVarnelloMessage::ZgetDeviceID(data, length));
        }
        void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
        void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
        void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*,
                                unsigned char*) override
        {
        }
        void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}
        int count()
        {
            std::lock_guard<std::mutex> g(lock);
            return (int) devices.size();
        }
    } held;

    bool ok = false;
    ZUDPVarnelloServer server(0, ok, "127.0.0.1");
    ASSERT_TRUE(ok);
    const int allowed = juce::File("/proc/sys/net/core/rmem_max").loadFileAsString().trim().getIntValue();
    if (allowed < 2 * 1024 * 1024)
        GTEST_SKIP() << "the system allows receive buffers of " << allowed << " bytes only";
    server.serverListeners.add(&held);
    server.messageFilterListeners.add(&held);
    server.messageFilterEnabled = true;
    server.startThread();

    constexpr int C_devices = 600;
    std::vector<Bytes> replies;
    for (int n = 0; n < C_devices; ++n)
    {
        VarnelloTestPeer peer("127.0.0." + juce::String(10 + n % 200), 0, 0);
        peer.identity.deviceMacAddress[4] = (unsigned char) (n / 200);
        peer.identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(peer.identity.deviceMacAddress);
        replies.push_back(peer.ZdeviceInfoFrame());
    }
    juce::DatagramSocket sender(false);
    const int port = server.ZgetBoundPort();
    ASSERT_EQ(sender.write("127.0.0.1", port, replies[0].data(), (int) replies[0].size()), (int) replies[0].size());
    {
        std::unique_lock<std::mutex> g(held.lock);
        ASSERT_TRUE(held.wake.wait_for(g, std::chrono::seconds(5), [&] { return held.entered; }));
    }
    for (int n = 1; n < C_devices; ++n)
        ASSERT_EQ(sender.write("127.0.0.1", port, replies[(size_t) n].data(), (int) replies[(size_t) n].size()),
                  (int) replies[(size_t) n].size());
    {
        std::lock_guard<std::mutex> g(held.lock);
        held.holding = false;
    }
    held.wake.notify_all();
    // A dropped reply never arrives: wait while replies still come in (a loaded machine handles
    // them slowly), until 5 s pass with none.
    for (int seen = 0, last = -1; seen < C_devices; last = seen)
    {
        for (const auto until = juce::Time::getMillisecondCounter() + 5000;
             (seen = held.count()) == last && juce::Time::getMillisecondCounter() < until;)
            juce::Thread::sleep(5);
        if (seen == last)
            break;
    }
    EXPECT_EQ(held.count(), C_devices);
    server.messageFilterEnabled = false;
    server.ZstopServer();
    EXPECT_TRUE(server.ZstopThread());
    server.serverListeners.remove(&held);
    server.messageFilterListeners.remove(&held);
}

// Writing a whole buffer through a socket whose buffers fill: the writer waits for room, every
// byte arrives in order, and a peer that never reads ends the write at the wait's time-out.
#include "network/transport/ZSocketIO.h"

#include "ZMachinePace.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Small kernel buffers, so some tens of kilobytes fill them.
void shrinkBuffers(juce::StreamingSocket& socket)
{
    // The kernel may adjust the requested size, so the tests don't count on exactly 4096 bytes;
    // their payloads of 96 KB and 4 MB are far larger.
    const int bytes = 4096;
    ::setsockopt(socket.getRawSocketHandle(), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes));
    ::setsockopt(socket.getRawSocketHandle(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

// The i / 251 term shifts the sequence, so blocks 256 bytes apart differ: byte 0 is 0, while byte
// 256 is (33536 + 1) & 0xff = 1. A lost or swapped chunk therefore shows up in the memcmp.
std::vector<unsigned char> pattern(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (unsigned char) ((i * 131u + i / 251u) & 0xff);
    return bytes;
}
} // namespace

TEST(ZSocketIOWrite, AFullSocketStillTakesEveryByteInOrder)
{
    const auto sent = pattern(96 * 1024);
    juce::MemoryBlock received;
    // received has no lock. The peer thread sets done after its last append, and the test looks at
    // received after seeing done.
    std::atomic<bool> done{false};
    ztest::TcpPeer peer("127.0.0.1",
                        [&](juce::StreamingSocket& s)
                        {
                            shrinkBuffers(s);
                            // Late and slow, so the writer finds the socket full many times.
                            juce::Thread::sleep(100);
                            char buffer[1500];
                            while ((int) received.getSize() < (int) sent.size())
                            {
                                // Two seconds without data ends the loop, so a stalled write fails
                                // on the size check instead of hanging.
                                if (s.waitUntilReady(true, 2000) != 1)
                                    break;
                                const int n = s.read(buffer, (int) sizeof(buffer), false);
                                if (n <= 0)
                                    break;
                                received.append(buffer, (size_t) n);
                            }
                            done = true;
                        });
    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect(peer.host, peer.port, 2000));
    shrinkBuffers(client);
    // A start value of -7 shows that the call itself stored the positive result.
    int lastResult = -7;
    ASSERT_TRUE(ZSocketIO::ZwriteAll(client, sent.data(), (int) sent.size(), 2000, lastResult));
    EXPECT_GT(lastResult, 0);
    ASSERT_TRUE(ztest::waitUntil([&] { return done.load(); }, 10000));
    ASSERT_EQ(received.getSize(), sent.size());
    EXPECT_EQ(0, std::memcmp(received.getData(), sent.data(), sent.size()));
}

TEST(ZSocketIOWrite, APeerThatNeverReadsEndsTheWriteAtTheWait)
{
    std::atomic<bool> release{false};
    ztest::TcpPeer peer("127.0.0.1",
                        [&](juce::StreamingSocket& s)
                        {
                            shrinkBuffers(s);
                            // Holds the connection open without reading, since returning would end
                            // the handler early.
                            ztest::waitUntil([&] { return release.load(); }, 10000);
                        });
    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect(peer.host, peer.port, 2000));
    shrinkBuffers(client);
    const auto sent = pattern(4 * 1024 * 1024);
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_FALSE(ZSocketIO::ZwriteAll(client, sent.data(), (int) sent.size(), 150));
    const auto took = juce::Time::getMillisecondCounter() - started;
    // 10 ms of slack below the 150 ms wait allows for a coarse millisecond counter.
    EXPECT_GE(took, 140u);
    EXPECT_LT(took, ztest::ZatPace(3000u));
    // Lets the peer's handler finish now rather than after its 10 s limit.
    release = true;
}

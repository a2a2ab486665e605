// The kept-open TCP clients of control-logic blocks and Lua scripts against loopback peers.
#include "network/transport/ZTCPControllerClient.h"

#include "ZLogCapture.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

using ztest::TcpPeer;

namespace
{
// Records what the client delivers on its reader threads. lock guards the plain members, while
// total and throwOnce are atomic so tests can poll or set them without it.
struct Block : ZGenericProtocolListener
{
    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int, void* data,
                                unsigned int size) override
    {
        {
            const juce::ScopedLock sl(lock);
            sizes.push_back((int) size);
            received.append(data, size);
            peer = address;
            tcp = (int) transport == 0; // TCP
        }
        // Raised after the locked block, so a test that sees the new total finds sizes, peer and
        // tcp already filled in. It also comes before the throw: the bytes of a failing call are
        // counted.
        total += (int) size;
        // exchange(false) clears the flag as it reads it, so one setting gives exactly one
        // exception.
        if (throwOnce.exchange(false))
            throw std::runtime_error("listener failure");
    }
    juce::CriticalSection lock;
    std::vector<int> sizes;
    juce::MemoryBlock received;
    juce::String peer;
    bool tcp = false;
    std::atomic<int> total{0};
    std::atomic<bool> throwOnce{false};
};

// Sends what the test queues on every connection, reads and counts what arrives.
struct Peer
{
    // The loop alternates between sending queued data and a read wait of 10 ms, so a block passed
    // to send() leaves shortly after. With several connections open, the handler that takes the
    // lock first sends the block, and reset() keeps it from going out twice.
    explicit Peer(const juce::String& address)
        : tcp(address,
              [this](juce::StreamingSocket& s)
              {
                  while (s.isConnected() && !done.load())
                  {
                      {
                          const juce::ScopedLock sl(lock);
                          if (toSend.getSize() > 0)
                          {
                              s.write(toSend.getData(), (int) toSend.getSize());
                              toSend.reset();
                          }
                      }
                      if (s.waitUntilReady(true, 10) == 1)
                      {
                          char buf[4096];
                          const int n = s.read(buf, sizeof(buf), false);
                          if (n <= 0)
                              return;
                          got += n;
                      }
                  }
              })
    {
    }
    // Set before any member is destroyed, so handlers leave their loop at the next check, about 10
    // ms later.
    ~Peer() { done = true; }
    void send(const juce::MemoryBlock& data)
    {
        const juce::ScopedLock sl(lock);
        toSend.append(data.getData(), data.getSize());
    }
    juce::CriticalSection lock;
    juce::MemoryBlock toSend;
    std::atomic<int> got{0};
    std::atomic<bool> done{false};
    // Declared last, so it is constructed after the lock, buffer and flags its handler uses, and
    // destroyed before them.
    TcpPeer tcp;
};

// The block is added before the start so no early read is missed, and removed after the stop so it
// is still registered while readers wind down. As block is declared before client, it also
// outlives it.
struct Client
{
    Client()
    {
        client.ZaddListener(&block);
        client.ZstartClient();
    }
    ~Client()
    {
        client.ZinactivateConnections();
        client.ZstopClient();
        client.ZremoveListener(&block);
    }
    Block block;
    ZTCPControllerClient client;
};
} // namespace

TEST(ZTCPControllerClient, SendsShareOneConnectionAndEveryReadReachesTheBlock)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Peer peer("127.0.0.2");
    Client c;
    // created is an output: true when the call set out to make a connection, false when it found
    // one to reuse or was turned away.
    bool created = false;
    EXPECT_TRUE(c.client.ZsendMessage(peer.tcp.host, peer.tcp.port, true, "one", 3, created));
    EXPECT_TRUE(created);
    EXPECT_TRUE(c.client.ZsendMessage(peer.tcp.host, peer.tcp.port, true, "two", 3, created));
    EXPECT_FALSE(created);
    ASSERT_TRUE(ztest::waitUntil([&] { return peer.got.load() == 6; }));
    EXPECT_EQ(peer.tcp.accepted.load(), 1);

    peer.send(ztest::bytes(3000));
    ASSERT_TRUE(ztest::waitUntil([&] { return c.block.total.load() == 3000; }));
    // Held to the end of the test while sizes is walked. With reads of at most 1024 bytes, the
    // 3000 bytes take at least three calls. As the last local, sl is released before c stops the
    // client.
    const juce::ScopedLock sl(c.block.lock);
    for (int size : c.block.sizes)
        EXPECT_LE(size, 1024);
    EXPECT_TRUE(c.block.tcp);
    EXPECT_EQ(c.block.peer, "127.0.0.2");
}

TEST(ZTCPControllerClient, ManyPeersAreReadByTheSharedFewThreadsAndAStopClosesThemAll)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    constexpr int peers = 40;
    ztest::QuietListeners devices(peers, 20);
    // Taken after the listeners exist, so the growth measured below belongs to the client and not
    // to the test's own peers.
    const int before = ztest::threadCount();
    {
        Client c;
        std::vector<std::unique_ptr<juce::StreamingSocket>> accepted;
        for (int i = 0; i < peers; ++i)
        {
            bool created = false;
            ASSERT_TRUE(c.client.ZsendMessage(devices.addresses[(size_t) i], devices.ports[(size_t) i], false, "hi", 2,
                                              created));
            // Accepting inside the loop pairs each connection with its device and keeps it open in
            // accepted until the client's stop is checked.
            accepted.push_back(devices.accept(i));
            ASSERT_NE(accepted.back(), nullptr);
        }
        EXPECT_EQ(c.client.ZgetConnectionCount(), peers);
        // Forty connections may add no more threads than the pool's default count; a thread for
        // each connection would go over it whenever that count is below 40.
        EXPECT_LE(ztest::threadCount() - before, ZSocketServicePool::ZdefaultThreadCount());
        for (auto& connection : accepted)
            connection->write("abc", 3);
        // 3 bytes from each of 40 peers make 120, so the total is reached when no connection has
        // been left unread.
        ASSERT_TRUE(ztest::waitUntil([&] { return c.block.total.load() == 3 * peers; }));
        // Called here so the closing can be observed from the peers' side; the Client destructor
        // calls it again, so a second stop has to be harmless.
        c.client.ZstopClient();
        EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
        for (auto& connection : accepted)
            EXPECT_TRUE(ztest::QuietListeners::closedByPeer(*connection));
    }
    EXPECT_TRUE(ztest::waitUntil([&] { return ztest::threadCount() <= before; }));
}

TEST(ZTCPControllerClient, LookUpWithoutCreationOpensNothing)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Peer peer("127.0.0.2");
    Client c;
    // Starts as true so the check below proves the call wrote false.
    bool created = true;
    EXPECT_EQ(c.client.zgetConnection(peer.tcp.host, peer.tcp.port, true, false, created), nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(peer.tcp.accepted.load(), 0);
}

TEST(ZTCPControllerClient, RefusedPeerIsLeftAloneForThirtyTicks)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.3");
    const int port = probe.getBoundPort();
    probe.close();
    Client c;
    bool created = false;
    EXPECT_FALSE(c.client.ZsendMessage("127.0.0.3", port, true, "x", 1, created));
    // created is true though the send failed: it reports the attempt, not its success. That tells
    // the three sends apart: tried, skipped at tick 10, and tried again at tick 30, which gives
    // the two log lines.
    EXPECT_TRUE(created);
    ztest::tick(10);
    EXPECT_FALSE(c.client.ZsendMessage("127.0.0.3", port, true, "x", 1, created));
    EXPECT_FALSE(created);
    ztest::tick(20);
    EXPECT_FALSE(c.client.ZsendMessage("127.0.0.3", port, true, "x", 1, created));
    EXPECT_TRUE(created);
    EXPECT_EQ(log.count("ZTCPControllerClientConnection->ZTCPClientConnection: Cannot form connection to remore host"),
              2);
}

TEST(ZTCPControllerClient, ListenerExceptionIsLoggedAndTheNextReadStillArrives)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    Peer peer("127.0.0.2");
    Client c;
    bool created = false;
    ASSERT_TRUE(c.client.ZsendMessage(peer.tcp.host, peer.tcp.port, true, "x", 1, created));
    // Set after the send and before the peer answers, so the first read delivered is the one that
    // throws.
    c.block.throwOnce = true;
    peer.send(ztest::bytes(5));
    ASSERT_TRUE(ztest::waitUntil([&] { return c.block.total.load() == 5; }));
    // Gives the reader time to finish with the exception, so the 7 bytes come as a separate read.
    // The total then goes from 5 to 12.
    juce::Thread::sleep(100);
    peer.send(ztest::bytes(7));
    ASSERT_TRUE(ztest::waitUntil([&] { return c.block.total.load() == 12; }));
    EXPECT_TRUE(log.contains("ZTCPControllerClientConnection->run: Exception detected! Skipping message..."));
    // The idle close still works after the exception, so the failed delivery has not left the
    // connection marked as in use.
    ztest::tick(3);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
}

TEST(ZTCPControllerClient, PeerThatClosesIsDroppedAndStopRefusesLaterSends)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    TcpPeer leaving("127.0.0.2", [](juce::StreamingSocket& s) { TcpPeer::readSome(s, 1, 1000); });
    Client c;
    bool created = false;
    ASSERT_TRUE(c.client.ZsendMessage(leaving.host, leaving.port, false, "x", 1, created));
    // Time for the peer to read its byte, return and close. The single tick that follows is fewer
    // than the three an idle close takes in the test above, so the drop is due to the peer's
    // close.
    juce::Thread::sleep(200);
    ztest::tick(1);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
    c.client.ZstopClient();
    EXPECT_FALSE(c.client.ZsendMessage(leaving.host, leaving.port, true, "x", 1, created));
    EXPECT_TRUE(log.contains("ZTCPControllerClient->zgetConnection: TCP client service NOT running or exiting!"));
    EXPECT_TRUE(log.contains("ZTCPControllerClient->ZsendMessage: Failed to get connection! Aborted!"));
}

namespace
{
// The interface's other handlers are stubbed out, as the test checks client deliveries alone.
// client is stored before bytes grows, so once the bytes are seen the ID is there too.
struct LuaHost : ZLuaNetworkListener
{
    void ZtcpLuaConnectionCreatedHandler(int, int, ZTCPProcessor*, int) override {}
    void ZtcpLuaConnectionRemovedHandler(int, int, ZTCPProcessor*, int) override {}
    void ZtcpLuaMessageHandler(int, int, juce::MemoryBlock&, unsigned int) override {}
    void ZtcpLuaClientMessageHandler(int clientID, void*, int size) override
    {
        client = clientID;
        bytes += size;
    }
    void ZudpLuaMessageHandler(int, juce::MemoryBlock&, unsigned int) override {}
    std::atomic<int> client{0}, bytes{0};
};
} // namespace

TEST(ZTCPLuaClient, IdleValueDecidesWhenTheConnectionCloses)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Peer peer("127.0.0.2");
    struct Case
    {
        int idleValue;
        int ticksOpen; // ticks after which it is still open (-1: never closes within 20)
    };
    // An idle value of 0 keeps the connection for all 20 ticks tried, 5000 keeps it through 5
    // ticks, and -1 lets it go as soon as ticks begin. Each case gets a fresh host and client but
    // shares the one peer.
    for (const Case& c : {Case{0, -1}, Case{5000, 5}, Case{-1, 0}})
    {
        LuaHost host;
        ZTCPLuaClient client(peer.tcp.host, peer.tcp.port, c.idleValue);
        client.clientID = 4;
        client.ZaddListener(&host);
        client.ZstartClient();
        // Starting opens nothing; the first send makes the connection.
        EXPECT_FALSE(client.ZisConnected());
        ASSERT_TRUE(client.ZsendMessage("hi", 2));
        EXPECT_TRUE(client.ZisConnected());
        peer.send(ztest::bytes(3));
        ASSERT_TRUE(ztest::waitUntil([&] { return host.bytes.load() == 3; }));
        EXPECT_EQ(host.client.load(), 4);
        juce::Thread::sleep(80); // the reader pass has given its use back
        if (c.ticksOpen < 0)
        {
            ztest::tick(20);
            EXPECT_EQ(client.ZgetConnectionCount(), 1) << c.idleValue;
        }
        else
        {
            // For the idle value -1 this is tick(0), so the check shows the connection still open
            // before any tick has passed.
            ztest::tick(c.ticksOpen);
            EXPECT_EQ(client.ZgetConnectionCount(), 1) << c.idleValue;
            // A reader pass may hold the connection at one tick; a few more close it.
            EXPECT_TRUE(ztest::waitUntil(
                [&]
                {
                    // Ticking inside the condition moves the client's clock on with each poll, up
                    // to the limit of 1000 ms.
                    ztest::tick(1);
                    return client.ZgetConnectionCount() == 0;
                },
                1000))
                << c.idleValue;
        }
        // The same order as in the Client destructor above: the listener goes last, after the
        // stop, while host is still alive.
        client.ZinactivateConnections();
        client.ZstopClient();
        client.ZremoveListener(&host);
    }
}

// The TCP server with control-logic and Lua processors, against loopback clients.
#include "network/transport/ZTCPServer.h"
#include "network/varnello/ZVarnelloLayer.h"

#include "ZLogCapture.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Records what a server reports; replies with the text set in reply (or nothing).
struct Listener : ZServerListener
{
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int) override
    {
        processor->c_connectionID = nextID++;
        ++created;
    }
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override { ++removed; }
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int size,
                            juce::MemoryBlock& replyBlock, unsigned int* replySize, unsigned char*) override
    {
        {
            const juce::ScopedLock sl(lock);
            sizes.push_back((int) size);
            total += (int) size;
            lastConnection = connectionID;
        }
        if (blockMs > 0)
            unblock.wait(blockMs);
        if (replyLength > 0)
        {
            // Claims more than it wrote when the length passes the block's 1024 bytes.
            replyBlock.ensureSize((size_t) juce::jmin(1024, replyLength.load()));
            replyBlock.fillWith('r');
        }
        *replySize = (unsigned int) replyLength;
    }
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}

    juce::CriticalSection lock;
    std::vector<int> sizes;
    std::atomic<int> total{0}, created{0}, removed{0}, nextID{1}, lastConnection{-1};
    std::atomic<int> replyLength{0}, blockMs{0};
    juce::WaitableEvent unblock{true}; // ends a message's block early
};

struct Server
{
    explicit Server(ZNetworkProtocol protocol = ControllerProtocol)
    {
        bool ok = false;
        server = std::make_unique<ZTCPServer>(0, protocol, ok);
        EXPECT_TRUE(ok);
        server->c_serverListenerList.add(&listener);
        server->startThread();
    }
    ~Server()
    {
        server->c_serverListenerList.remove(&listener);
        server->ZstopServer();
        EXPECT_TRUE(server->ZstopThread());
    }
    std::unique_ptr<juce::StreamingSocket> connect(const juce::String& from = "127.0.0.2")
    {
        auto s = std::make_unique<juce::StreamingSocket>();
        s->bindToPort(0, from);
        EXPECT_TRUE(s->connect("127.0.0.1", server->c_port, 1000));
        return s;
    }
    Listener listener;
    std::unique_ptr<ZTCPServer> server;
};
} // namespace

TEST(ZTCPServer, ControllerProcessorPassesChunksAndWritesReplies)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Server s;
    auto client = s.connect();
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.created.load() == 1; }));

    // 3000 bytes in one burst arrive as messages of at most 1024 bytes.
    const auto burst = ztest::bytes(3000);
    client->write(burst.getData(), 3000);
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.total.load() == 3000; }));
    {
        const juce::ScopedLock sl(s.listener.lock);
        for (int size : s.listener.sizes)
            EXPECT_LE(size, 1024);
        EXPECT_EQ(s.listener.lastConnection.load(), 1);
    }
    s.listener.replyLength = 5;
    client->write("q", 1);
    EXPECT_EQ(ztest::TcpPeer::readSome(*client, 5, 2000).getSize(), 5u);

    // A reply longer than the reply block is not written.
    ztest::LogCapture log(ZLOG_DEBUG);
    s.listener.replyLength = 2000;
    client->write("q", 1);
    EXPECT_EQ(ztest::TcpPeer::readSome(*client, 1, 300).getSize(), 0u);
    EXPECT_TRUE(log.contains("ZTCPControllerProcessor->run: No reply message generated!"));
}

TEST(ZTCPServer, ManyConnectionsAreServedByTheSharedFewThreadsAndAStopClosesThemAll)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    constexpr int peers = 48;
    const int before = ztest::threadCount();
    {
        Server s;
        s.listener.replyLength = 3;
        std::vector<std::unique_ptr<juce::StreamingSocket>> clients;
        for (int i = 0; i < peers; ++i)
            clients.push_back(s.connect("127.0.0." + juce::String(20 + i % 40)));
        ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.created.load() == peers; }));
        // Every connection is answered; the accept thread and the shared service threads are all.
        for (auto& client : clients)
            client->write("q", 1);
        for (auto& client : clients)
            EXPECT_EQ(ztest::TcpPeer::readSome(*client, 3, 5000).getSize(), 3u);
        EXPECT_LE(ztest::threadCount() - before, ZSocketServicePool::ZdefaultThreadCount() + 1);

        s.server->ZstopServer();
        EXPECT_EQ(s.server->ZgetProcessorCount(), 0);
        for (auto& client : clients)
            EXPECT_TRUE(ztest::QuietListeners::closedByPeer(*client));
    }
    EXPECT_TRUE(ztest::waitUntil([&] { return ztest::threadCount() <= before; }));
}

TEST(ZTCPServer, IdleConnectionsCloseAtTheEleventhTickAndClosedOnesAtTheNext)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Server s;
    auto quiet = s.connect("127.0.0.2");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 1; }));
    juce::Thread::sleep(50); // its thread has started: ticks count from here
    ztest::tick(10);
    EXPECT_EQ(s.server->ZgetProcessorCount(), 1);
    ztest::tick(1);
    EXPECT_EQ(s.server->ZgetProcessorCount(), 0);
    EXPECT_EQ(s.listener.removed.load(), 1);

    // A peer that closes is noticed by its processor and removed at the next tick.
    auto leaving = s.connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 1; }));
    leaving->close();
    juce::Thread::sleep(100);
    ztest::tick(1);
    EXPECT_EQ(s.server->ZgetProcessorCount(), 0);

    // With the time-out off nothing is closed for idleness.
    s.server->c_idleTimeout = 0;
    auto kept = s.connect("127.0.0.4");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 1; }));
    ztest::tick(20);
    EXPECT_EQ(s.server->ZgetProcessorCount(), 1);
}

TEST(ZTCPServer, BusyListenerKeepsItsConnectionAndStopEndsEverything)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    auto s = std::make_unique<Server>();
    s->listener.blockMs = 60000;
    auto client = s->connect();
    ASSERT_TRUE(ztest::waitUntil([&] { return s->listener.created.load() == 1; }));
    client->write("x", 1);
    ASSERT_TRUE(ztest::waitUntil([&] { return s->listener.total.load() == 1; }));
    const auto started = juce::Time::getMillisecondCounter();
    ztest::tick(20); // the tick never waits for the busy processor
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, 30000u) << "well before the block's minute";
    EXPECT_EQ(s->server->ZgetProcessorCount(), 1);
    s->listener.unblock.signal();
    ztest::LogCapture log;
    auto* removedCount = &s->listener.removed;
    EXPECT_EQ(removedCount->load(), 0);
    s.reset(); // stops the server: processors end, the accept loop ends after the wake-up
    EXPECT_TRUE(log.contains("ZTCPServer->run: Stopped TCP Server Thread on port "));
}

TEST(ZTCPServer, SendsToOneConnectionByID)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Server s;
    auto client = s.connect();
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.created.load() == 1; }));
    EXPECT_FALSE(s.server->ZsendMessageToConnection(77, "x", 1));
    EXPECT_TRUE(s.server->ZsendMessageToConnection(1, "x", 0));
    EXPECT_TRUE(s.server->ZsendMessageToConnection(1, "late", 4));
    EXPECT_EQ(ztest::TcpPeer::readSome(*client, 4, 2000).toString(), "late");
}

TEST(ZTCPServer, WithoutTimeOutRemovesOnlyConnectionsWhosePeerLeft)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Server s;
    s.server->c_idleTimeout = 0;
    auto kept = s.connect("127.0.0.2");
    auto leaving = s.connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 2; }));
    leaving->close();
    // The processor notices the close on its next read; then one tick removes it.
    ASSERT_TRUE(ztest::waitUntil(
        [&]
        {
            ztest::tick(1);
            return s.server->ZgetProcessorCount() == 1;
        }));
    EXPECT_EQ(s.listener.removed.load(), 1);
    ztest::tick(20);
    EXPECT_EQ(s.server->ZgetProcessorCount(), 1);
}

TEST(ZTCPServer, SendsToAllConnectionsAndSkipsNone)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Server s;
    auto a = s.connect("127.0.0.2");
    auto b = s.connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 2; }));
    EXPECT_TRUE(s.server->ZsendMessageToAllConnections("both", 4));
    EXPECT_EQ(ztest::TcpPeer::readSome(*a, 4, 2000).toString(), "both");
    EXPECT_EQ(ztest::TcpPeer::readSome(*b, 4, 2000).toString(), "both");

    // A server whose listening failed has no socket to send on.
    ztest::LogCapture log;
    juce::StreamingSocket holder;
    ASSERT_TRUE(holder.createListener(0, "127.0.0.1"));
    bool ok = true;
    ZTCPServer failed(holder.getBoundPort(), ControllerProtocol, ok);
    ASSERT_FALSE(ok);
    EXPECT_FALSE(failed.ZsendMessageToAllConnections("x", 1));
    EXPECT_TRUE(log.contains("ZTCPServer->ZsendMessageToAllConnections: No socket to send on port " +
                             juce::String(holder.getBoundPort())));
}

TEST(ZTCPServer, RefusesConnectionsBeyondItsLimit)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ZNetworkLimits limits;
    limits.maxTCPConnections = 2;
    ZNetworkTime::ZsetLimits(limits);
    Server s;
    auto a = s.connect("127.0.0.2");
    auto b = s.connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetProcessorCount() == 2; }));
    auto c = s.connect("127.0.0.4");
    char buf[1];
    EXPECT_TRUE(ztest::waitUntil([&] { return c->waitUntilReady(true, 10) == 1 && c->read(buf, 1, false) <= 0; }));
    EXPECT_EQ(s.server->ZgetProcessorCount(), 2);
    ZNetworkTime::Zrestore();
}

TEST(ZTCPServer, PortInUseFailsAfterThreeAttempts)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    juce::StreamingSocket holder;
    ASSERT_TRUE(holder.createListener(0, "127.0.0.1"));
    bool ok = true;
    ZTCPServer server(holder.getBoundPort(), ControllerProtocol, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.count("ZTCPServer->ZTCPServer: ****** Listen failed on Port : "), 3);
    EXPECT_TRUE(log.contains("  retry count : 1"));
    EXPECT_TRUE(log.contains(" *** FAILED ***"));
    EXPECT_EQ(server.getThreadName(), "TCP Server Thread :" + juce::String(holder.getBoundPort()));
}

TEST(ZTCPProcessorFactory, UnnamedProtocolsFallBackToTheVarnelloProcessor)
{
    struct Marker : ZTCPProcessor
    {
        using ZTCPProcessor::ZTCPProcessor;
        void zreceive() override {}
    };
    ZTCPProcessorFactory::ZregisterProcessor(VarnelloProtocol,
                                             [](std::unique_ptr<juce::StreamingSocket> s, ZServerProcessListener* l) {
                                                 return std::unique_ptr<ZTCPProcessor>(
                                                     std::make_unique<Marker>(std::move(s), l));
                                             });
    auto fallback = ZTCPProcessorFactory::Zcreate((ZNetworkProtocol) 3, std::make_unique<juce::StreamingSocket>(), nullptr);
    EXPECT_NE(dynamic_cast<Marker*>(fallback.get()), nullptr);
    // A named protocol gets its own processor, never the fallback.
    auto named = ZTCPProcessorFactory::Zcreate(Tolmar3rdPartyControlProtocol, std::make_unique<juce::StreamingSocket>(), nullptr);
    EXPECT_NE(named, nullptr);
    EXPECT_EQ(dynamic_cast<Marker*>(named.get()), nullptr);
    // The layer's own Varnello processor again, for the tests after this one.
    ZVarnello::ZregisterTCPProcessor();
}

namespace
{
struct LuaListener : ZLuaNetworkListener
{
    void ZtcpLuaConnectionCreatedHandler(int serverID, int connectionID, ZTCPProcessor*, int) override
    {
        const juce::ScopedLock sl(lock);
        ids.push_back(connectionID);
        server = serverID;
    }
    void ZtcpLuaConnectionRemovedHandler(int, int connectionID, ZTCPProcessor*, int) override
    {
        const juce::ScopedLock sl(lock);
        removed.push_back(connectionID);
    }
    void ZtcpLuaMessageHandler(int, int, juce::MemoryBlock&, unsigned int size) override { bytes += (int) size; }
    void ZtcpLuaClientMessageHandler(int, void*, int) override {}
    void ZudpLuaMessageHandler(int, juce::MemoryBlock&, unsigned int) override {}
    juce::CriticalSection lock;
    std::vector<int> ids, removed;
    std::atomic<int> bytes{0};
    int server = 0;
};
} // namespace

TEST(ZTCPLuaServer, NumbersConnectionsAndReusesReleasedIDs)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    bool ok = false;
    ZTCPLuaServer server(0, ok);
    ASSERT_TRUE(ok);
    server.c_serverID = 7;
    LuaListener lua;
    server.c_luaListenerList.add(&lua);
    server.startThread();
    auto connect = [&](const char* from)
    {
        auto s = std::make_unique<juce::StreamingSocket>();
        s->bindToPort(0, from);
        s->connect("127.0.0.1", server.c_port, 1000);
        return s;
    };
    auto a = connect("127.0.0.2");
    auto b = connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return server.ZgetProcessorCount() == 2; }));
    a->write("abc", 3);
    ASSERT_TRUE(ztest::waitUntil([&] { return lua.bytes.load() == 3; }));
    a->close();
    // The closed peer goes at the first tick after its processor has noticed; fewer ticks than
    // the idle time-out, which would close the other connection too.
    const auto removedOne = [&]
    {
        const juce::ScopedLock sl(lua.lock);
        return lua.removed.size() == 1;
    };
    for (int tries = 0; tries < 8 && !removedOne(); ++tries)
    {
        juce::Thread::sleep(50);
        ztest::tick(1);
    }
    ASSERT_TRUE(removedOne());
    auto c = connect("127.0.0.4");
    ASSERT_TRUE(ztest::waitUntil(
        [&]
        {
            const juce::ScopedLock sl(lua.lock);
            return lua.ids.size() == 3;
        }));
    EXPECT_TRUE(ztest::waitUntil([&] { return server.ZgetProcessorCount() == 2; }));
    {
        const juce::ScopedLock sl(lua.lock);
        ASSERT_EQ(lua.ids.size(), 3u);
        EXPECT_NE(lua.ids[0], lua.ids[1]);
        EXPECT_EQ(lua.removed, std::vector<int>{lua.ids[0]});
        EXPECT_EQ(lua.ids[2], lua.ids[0]); // released, handed out again
        EXPECT_EQ(lua.server, 7);
    }
    server.c_luaListenerList.remove(&lua);
    server.ZstopServer();
    EXPECT_TRUE(server.ZstopThread());
}

TEST(ZTCPServer, AStopPastItsLimitLeavesABusyProcessorToItsLastUser)
{
    // A listener call that outlasts the stop limit: the stop returns, the connection stays open
    // under its turn, and the turn's end frees the processor; the server may go meanwhile.
    auto quick = ztest::quickTimes();
    quick.serverThreadStopMs = 100;
    ztest::ScopedNetworkTimes times(quick);
    struct Gate : Listener
    {
        void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int* replySize,
                                unsigned char*) override
        {
            *replySize = 0;
            entered.signal();
            released.wait(20000);
        }
        juce::WaitableEvent entered, released;
    } gate;
    bool ok = false;
    auto server = std::make_unique<ZTCPServer>(0, ControllerProtocol, ok);
    ASSERT_TRUE(ok);
    server->c_serverListenerList.add(&gate);
    server->startThread();
    juce::StreamingSocket client;
    client.bindToPort(0, "127.0.0.2");
    ASSERT_TRUE(client.connect("127.0.0.1", server->c_port, 1000));
    client.write("x", 1);
    ASSERT_TRUE(gate.entered.wait(10000));

    server->ZstopServer();
    EXPECT_EQ(server->ZgetProcessorCount(), 0);
    quick.serverThreadStopMs = 20000; // the accept thread's end may take longer on a loaded machine
    ZNetworkTime::Zset(quick);
    EXPECT_TRUE(server->ZstopThread());
    EXPECT_EQ(client.waitUntilReady(true, 50), 0); // still open: its turn holds it

    // Deleting the server waits for the call into it, which ends once released.
    std::thread release(
        [&]
        {
            juce::Thread::sleep(50);
            gate.released.signal();
        });
    server.reset();
    release.join();
    EXPECT_TRUE(ztest::QuietListeners::closedByPeer(client));
}

TEST(ZTCPServer, ADeleteWhileItsAcceptThreadRunsWaitsForItsEnd)
{
    // An owner whose stop ran out of time deletes the server: the accept thread, which reads the
    // server's members, ends first (the sanitizer build reports a member read of a half-gone server).
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    for (int round = 0; round < 50; ++round)
    {
        bool ok = false;
        auto server = std::make_unique<ZTCPServer>(0, ControllerProtocol, ok);
        ASSERT_TRUE(ok);
        server->startThread();
        ASSERT_TRUE(ztest::waitUntil([&] { return server->isThreadRunning(); }, 5000));
        server->ZstopServer();
        server.reset();
    }
}

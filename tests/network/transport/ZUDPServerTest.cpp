// UDP servers and their processors against loopback peers.
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZSocketIO.h"
#include "network/transport/ZUDPServer.h"
#include "network/va232/ZUDPVA232Server.h"

#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZRepeatedLogLines.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace
{
struct Listener : ZServerListener
{
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*,
                            unsigned char*) override
    {
    }
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}
    void ZudpMessageFromHandler(juce::MemoryBlock& message, unsigned int size, unsigned char*,
                                const juce::String& senderAddress, int senderPort) override
    {
        {
            const juce::ScopedLock sl(lock);
            sizes.push_back((int) size);
            senders.add(senderAddress + ":" + juce::String(senderPort));
            last = juce::MemoryBlock(message.getData(), size);
        }
        ++count;
        while (hold.load())
            juce::Thread::sleep(2);
    }
    juce::CriticalSection lock;
    std::vector<int> sizes;
    juce::StringArray senders;
    juce::MemoryBlock last;
    std::atomic<int> count{0};
    std::atomic<bool> hold{false};
};

template <typename ServerType>
struct Server
{
    Server()
    {
        bool ok = false;
        server = std::make_unique<ServerType>(0, ok);
        EXPECT_TRUE(ok);
        port = server->ZgetBoundPort();
        server->serverListeners.add(&listener);
        server->startThread();
    }
    ~Server()
    {
        listener.hold = false;
        server->ZstopServer();
        EXPECT_TRUE(server->ZstopThread());
    }
    Listener listener;
    std::unique_ptr<ServerType> server;
    int port = 0;
};
} // namespace

TEST(ZUDPServer, ControllerServerCutsLongDatagramsAndPassesTheSenderOn)
{
    Server<ZUDPControllerServer> s;
    EXPECT_EQ(s.server->getThreadName(), "UDP Server Thread :0");
    ztest::UdpPeer peer("127.0.0.2");
    peer.send("127.0.0.1", s.port, ztest::bytes(1500));
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 1; }));
    const juce::ScopedLock sl(s.listener.lock);
    EXPECT_EQ(s.listener.sizes[0], 1024);
    EXPECT_EQ(s.listener.senders[0], "127.0.0.2:" + juce::String(peer.port));
}

TEST(ZUDPServer, VA232ServerTakesOnlyThirtyFiveByteDatagrams)
{
    Server<ZUDPVA232Server> s;
    ztest::UdpPeer peer("127.0.0.2");
    for (int size : {34, 36, 35})
        peer.send("127.0.0.1", s.port, ztest::bytes(size));
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 1; }));
    juce::Thread::sleep(50);
    EXPECT_EQ(s.listener.count.load(), 1);
    EXPECT_EQ(s.listener.sizes[0], 35);
}

TEST(ZUDPServer, TwoServersShareAGivenPortAChosenPortIsHeldAloneAndAPortHeldWithoutReuseFails)
{
    ztest::LogCapture log;
    int given = 0;
    {
        const ztest::ExclusiveUdpPort free;
        given = free.port;
    }
    bool ok1 = false, ok2 = false, ok3 = true, ok4 = false, ok5 = true;
    ZUDPControllerServer first(given, ok1);
    ZUDPControllerServer second(given, ok2);
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
    // A port the system chose is the server's alone, so no other socket takes its datagrams.
    ZUDPControllerServer chosen(0, ok4);
    ASSERT_TRUE(ok4);
    ZUDPControllerServer onChosen(chosen.ZgetBoundPort(), ok5);
    EXPECT_FALSE(ok5);
    juce::DatagramSocket sharing(false);
    ASSERT_TRUE(ZSocketIO::ZsetReusePort(sharing));
    EXPECT_FALSE(sharing.bindToPort(chosen.ZgetBoundPort()));
    ztest::ExclusiveUdpPort held;
    ZUDPControllerServer third(held.port, ok3);
    EXPECT_FALSE(ok3);
    EXPECT_TRUE(log.contains("ZUDPServer->ZUDPServer: Cannot create datagram and bind to port " +
                             juce::String(held.port) + ". Abort!"));
    third.ZstopServer();
    EXPECT_TRUE(log.contains("ZUDPServer->ZstopServer: No socket to stop on port " + juce::String(held.port)));
}

TEST(ZUDPServer, ProcessorsGrowWhileBusyRetireWhenIdleAndStayCapped)
{
    ZNetworkLimits limits;
    limits.maxUDPProcessors = 3;
    limits.maxUDPQueued = 2;
    ZNetworkTime::ZsetLimits(limits);
    ztest::LogCapture log;
    {
        Server<ZUDPControllerServer> s;
        ztest::UdpPeer peer("127.0.0.2");
        s.listener.hold = true;
        for (int i = 0; i < 7; ++i)
        {
            peer.send("127.0.0.1", s.port, ztest::bytes(10 + i));
            juce::Thread::sleep(10);
        }
        ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 3; }));
        juce::Thread::sleep(50);
        EXPECT_EQ(s.server->ZgetProcessorCount(), 3);
        EXPECT_EQ(s.server->ZgetQueuedCount(), 2);
        ZLogger::ZflushRepeatedLines(); // the second drop within its second is counted
        EXPECT_EQ(log.count("datagram dropped"), 2);
        EXPECT_TRUE(log.contains(
            juce::String("; datagram dropped [repeated 1 times from ") +
            (ZSenderAdmission::ZgetInstance() != nullptr ? ZUDPServer::C_unconfirmedSenders : "127.0.0.2") + "]"))
            << log.text();
        // Busy processors are never retired.
        ztest::tick(20);
        EXPECT_EQ(s.server->ZgetProcessorCount(), 3);
        s.listener.hold = false;
        ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 5; }));
        // Ten idle ticks never retire a processor; the eleventh counted one does. A processor still
        // finishing its datagram, or a tick that finds a lock taken, does not count, so a slow
        // machine may need a few more.
        ztest::tick(10);
        EXPECT_EQ(s.server->ZgetProcessorCount(), 3);
        EXPECT_TRUE(ztest::waitUntil([&] {
            ztest::tick(1);
            return s.server->ZgetProcessorCount() == 0;
        }));
    }
    ZNetworkTime::Zrestore();
}

namespace
{
// The network layer's table of announcements, or one of the test's own while it lives.
struct Admission
{
    Admission()
    {
        if (ZSenderAdmission::ZgetInstance() == nullptr)
        {
            ZSenderAdmission::Zcreate();
            own = true;
        }
    }
    ~Admission()
    {
        for (auto identity : confirmed)
            ZSenderAdmission::ZforgetIdentity(identity);
        if (own)
            ZSenderAdmission::Zdestroy();
    }
    // A device behind the address answered.
    void confirm(const juce::String& address, juce::uint64 identity)
    {
        auto* admission = ZSenderAdmission::ZgetInstance();
        admission->Zforget(identity);
        EXPECT_EQ(admission->Zannounce(address, identity), ZSenderAdmission::Step::ask);
        admission->Zconfirm(identity);
        confirmed.push_back(identity);
    }
    bool own = false;
    std::vector<juce::uint64> confirmed;
};
} // namespace

// Two hosts whose devices were confirmed flood a server whose one processor is held busy: the
// dropped datagrams' line is kept, its first copy as it is, then counted once a second per sender.
TEST(ZUDPServer, AFloodOfDroppedDatagramsIsLoggedWithItsCountOnceASecondPerSender)
{
    ZNetworkLimits limits;
    limits.maxUDPProcessors = 1;
    limits.maxUDPQueued = 1;
    ZNetworkTime::ZsetLimits(limits);
    {
        Admission admission;
        admission.confirm("127.0.0.2", 0x4201);
        admission.confirm("127.0.0.3", 0x4202);
        ztest::LogCapture log(ZLOG_ERROR);
        Server<ZUDPControllerServer> s;
        s.listener.hold = true;
        const juce::StringArray senders{"127.0.0.2", "127.0.0.3"};
        const auto garbage = ztest::bytes(20);
        const int sent = ztest::floodDatagrams(senders, s.port, garbage.getData(), (int) garbage.getSize(), 1300);
        juce::Thread::sleep(100);
        ZLogger::ZflushRepeatedLines(); // as the shutdown does
        const juce::String line = "ZUDPServer->zassignProcessor: Queue full on port " + juce::String(s.port) +
                                  "; datagram dropped";
        const auto copies = ztest::expectCountedOncePerSecond(log.text(), line, senders, "UDP server");
        // A busy machine's kernel drops datagrams before they are read: a part of them is counted.
        EXPECT_GE(copies, sent / 50) << "the drops are counted";
        s.listener.hold = false;
    }
    ZNetworkTime::Zrestore();
}

// A flood from many addresses nothing has confirmed (forged announcements) is one counted line,
// however many they are; a sender whose device was confirmed keeps its own.
TEST(ZUDPServer, DroppedDatagramsOfSendersNothingHasConfirmedShareOneCountedLine)
{
    ZNetworkLimits limits;
    limits.maxUDPProcessors = 1;
    limits.maxUDPQueued = 1;
    ZNetworkTime::ZsetLimits(limits);
    {
        const juce::String genuineHost = "127.0.0.2";
        Admission admission;
        admission.confirm(genuineHost, 0x4203);
        ztest::LogCapture log(ZLOG_ERROR);
        // One second for the whole test, however long the sends take here.
        struct FrozenRepeatClock
        {
            FrozenRepeatClock()
            {
                ZLogger::ZsetRepeatClock([] { return (juce::int64) 1000; });
            }
            ~FrozenRepeatClock() { ZLogger::ZsetRepeatClock(nullptr); }
        } frozen;
        Server<ZUDPControllerServer> s;
        s.listener.hold = true;
        ztest::UdpPeer genuine(genuineHost);
        const auto datagram = ztest::bytes(12);
        // The one processor held busy, the queue's one place taken.
        ASSERT_TRUE(genuine.send("127.0.0.1", s.port, datagram));
        ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 1; }));
        ASSERT_TRUE(genuine.send("127.0.0.1", s.port, datagram));
        ASSERT_TRUE(ztest::waitUntil([&] { return s.server->ZgetQueuedCount() == 1; }));
        constexpr int c_forgers = 6;
        for (int i = 0; i < c_forgers; ++i)
        {
            ztest::UdpPeer forger("127.0.0." + juce::String(10 + i));
            ASSERT_TRUE(forger.send("127.0.0.1", s.port, datagram));
        }
        // Read after the forgers' (one socket, in order): its line is the second written.
        ASSERT_TRUE(genuine.send("127.0.0.1", s.port, datagram));
        ASSERT_TRUE(ztest::waitUntil([&] { return log.count("datagram dropped") == 2; })) << log.text();
        ZLogger::ZflushRepeatedLines();
        EXPECT_EQ(log.count("datagram dropped"), 3) << log.text();
        EXPECT_TRUE(log.contains("; datagram dropped [repeated " + juce::String(c_forgers - 1) + " times from " +
                                 ZUDPServer::C_unconfirmedSenders + "]"))
            << log.text();
        s.listener.hold = false;
    }
    ZNetworkTime::Zrestore();
}

namespace
{
struct DropShort : ZMessageFilterListener
{
    void ZcheckMessageFilter(ZNetworkProtocol, void*, unsigned int size, bool* ignore) override
    {
        ++asked;
        if (size < 5)
            *ignore = true;
    }
    std::atomic<int> asked{0};
};

// A server whose loop runs every datagram through the message filters.
struct FilteringServer : ZUDPServer
{
    using ZUDPServer::ZUDPServer;
    void run() override
    {
        zjoinTick();
        unsigned char buffer[1024];
        while (!threadShouldExit() && !stopped.load())
        {
            juce::String address;
            int port = 0;
            const int n = zreceive(buffer, 1024, 20, address, port);
            if (n > 0)
                zfilterAndAssign(VarnelloProtocol, "Test_UDP", buffer, (unsigned int) n, address, port);
        }
        zleaveTick();
    }
};
} // namespace

TEST(ZUDPServer, FiltersDropMessagesOnlyWhenEnabled)
{
    Server<FilteringServer> s;
    DropShort filter;
    s.server->messageFilterListeners.add(&filter);
    ztest::UdpPeer peer("127.0.0.2");
    peer.send("127.0.0.1", s.port, ztest::bytes(3));
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 1; }));
    EXPECT_EQ(filter.asked.load(), 0);
    s.server->messageFilterEnabled = true;
    peer.send("127.0.0.1", s.port, ztest::bytes(3));
    peer.send("127.0.0.1", s.port, ztest::bytes(8));
    ASSERT_TRUE(ztest::waitUntil([&] { return s.listener.count.load() == 2; }));
    juce::Thread::sleep(50);
    EXPECT_EQ(s.listener.count.load(), 2);
    EXPECT_EQ(filter.asked.load(), 2);
}

TEST(ZUDPServer, SendsFromItsOwnSocket)
{
    ztest::LogCapture log;
    Server<ZUDPControllerServer> s;
    ztest::UdpPeer peer("127.0.0.2");
    EXPECT_TRUE(s.server->ZsendMessage(peer.host, peer.port, "reply", 5));
    EXPECT_EQ(peer.receive().toString(), "reply");
    EXPECT_EQ(peer.lastSenderPort, s.port);
    EXPECT_TRUE(s.server->ZsendMessage(peer.host, peer.port, "", 0));
    const auto tooLong = ztest::bytes(2049);
    EXPECT_FALSE(s.server->ZsendMessage(peer.host, peer.port, tooLong.getData(), 2049));
    EXPECT_TRUE(log.contains("ZUDPServer->ZsendMessage: Message size \"2049\" exceed system maximum of \"2048\""));
}

namespace
{
struct LuaListener : ZLuaNetworkListener
{
    void ZtcpLuaConnectionCreatedHandler(int, int, ZTCPProcessor*, int) override {}
    void ZtcpLuaConnectionRemovedHandler(int, int, ZTCPProcessor*, int) override {}
    void ZtcpLuaMessageHandler(int, int, juce::MemoryBlock&, unsigned int) override {}
    void ZtcpLuaClientMessageHandler(int, void*, int) override {}
    void ZudpLuaMessageHandler(int serverID, juce::MemoryBlock&, unsigned int size) override
    {
        server = serverID;
        bytes += (int) size;
    }
    std::atomic<int> server{0}, bytes{0};
};
} // namespace

TEST(ZUDPLuaServer, DeliversToLuaListenersOnly)
{
    Server<ZUDPLuaServer> s;
    LuaListener lua;
    s.server->luaServerID = 9;
    s.server->luaListeners.add(&lua);
    ztest::UdpPeer peer("127.0.0.2");
    peer.send("127.0.0.1", s.port, ztest::bytes(4));
    ASSERT_TRUE(ztest::waitUntil([&] { return lua.bytes.load() == 4; }));
    EXPECT_EQ(lua.server.load(), 9);
    EXPECT_EQ(s.listener.count.load(), 0);
    s.server->luaListeners.remove(&lua);
}

namespace
{
// A server whose receive wait is a minute long: only a stop that wakes the wait ends it soon.
struct LongWaitServer : ZUDPServer
{
    using ZUDPServer::ZUDPServer;
    void run() override
    {
        zjoinTick();
        unsigned char buffer[1024];
        while (!threadShouldExit() && !stopped.load())
        {
            juce::String address;
            int port = 0;
            const int n = zreceive(buffer, 1024, 60000, address, port);
            if (n > 0)
                zfilterAndAssign(VarnelloProtocol, "Test_UDP", buffer, (unsigned int) n, address, port);
        }
        zleaveTick();
    }
};
} // namespace

// Every way of stopping a server ends its receive wait at once, whether the wait has received
// a datagram or not.
TEST(ZUDPServer, EveryStopEndsALongReceiveWaitAtOnce)
{
    for (const bool serverFirst : {true, false})
        for (const bool received : {false, true})
        {
            SCOPED_TRACE(juce::String(serverFirst ? "server, then thread" : "thread only") +
                         (received ? ", received" : ", idle"));
            bool ok = false;
            auto server = std::make_unique<LongWaitServer>(0, ok);
            ASSERT_TRUE(ok);
            Listener listener;
            server->serverListeners.add(&listener);
            server->startThread();
            if (received)
            {
                ztest::UdpPeer peer("127.0.0.2");
                peer.send("127.0.0.1", server->ZgetBoundPort(), ztest::bytes(10));
                ASSERT_TRUE(ztest::waitUntil([&] { return listener.count.load() == 1; }));
            }
            const auto start = juce::Time::getMillisecondCounterHiRes();
            if (serverFirst)
                server->ZstopServer();
            EXPECT_TRUE(server->ZstopThread());
            server.reset();
            const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
            EXPECT_LT(elapsedMs, ztest::ZatPace(2000.0));
        }
}

// A socket whose wait fails (here: its descriptor made a non-socket file) is reported on every
// pass that fails, and the loop goes on paced, not spinning.
TEST(ZUDPServer, FailingSocketWaitIsLoggedAndPaced)
{
    struct Case
    {
        const char* prefix;
        std::function<std::unique_ptr<ZUDPServer>(bool&)> make;
    };
    const Case cases[] = {
        {"ZUDPControllerServer", [](bool& ok) { return std::make_unique<ZUDPControllerServer>(0, ok); }},
        {"ZUDPLuaServer", [](bool& ok) { return std::make_unique<ZUDPLuaServer>(0, ok); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.prefix);
        const juce::String line = juce::String(c.prefix) + "->run: ***** UDP socket wait error ***** !";
        ztest::LogCapture log(ZLOG_ERROR);
        bool ok = false;
        auto server = c.make(ok);
        ASSERT_TRUE(ok);
        server->startThread();
        const int notASocket = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(notASocket, 0);
        ASSERT_GE(::dup2(notASocket, server->socket->getRawSocketHandle()), 0);
        ::close(notASocket);
        ASSERT_TRUE(ztest::waitUntil([&] { return log.contains(line); }));
        const int before = log.count(line);
        juce::Thread::sleep(300);
        // One line a 20 ms pass at most; a loop without a pause would write thousands.
        EXPECT_LE(log.count(line) - before, 30);
        server->ZstopServer();
        EXPECT_TRUE(server->ZstopThread());
    }
}

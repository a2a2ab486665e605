// The request-and-reply TCP client against loopback peers.
#include "network/transport/ZTCPClient.h"

#include "ZListenQueueHold.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

using ztest::TcpPeer;

namespace
{
// Answers every request of n bytes with the reply the test sets, after a pause.
struct EchoPeer
{
    // One read counts as one request, so this suits short messages that arrive whole, up to 1024
    // bytes. An empty block from answer sends nothing, which is how tests get a peer that stays
    // silent with its connection open.
    EchoPeer(const juce::String& address, std::function<juce::MemoryBlock(const juce::MemoryBlock&)> answer,
             int pauseMs = 0)
        : peer(address,
               [answer, pauseMs](juce::StreamingSocket& s)
               {
                   for (;;)
                   {
                       // The 50 ms wait is a polling step: on each miss the loop checks for a lost
                       // connection or a thread asked to exit, so a quiet peer can still be shut
                       // down.
                       if (s.waitUntilReady(true, 50) != 1)
                       {
                           if (!s.isConnected() || juce::Thread::currentThreadShouldExit())
                               return;
                           continue;
                       }
                       char buf[1024];
                       const int n = s.read(buf, sizeof(buf), false);
                       if (n <= 0)
                           return;
                       juce::Thread::sleep(pauseMs);
                       const auto reply = answer(juce::MemoryBlock(buf, (size_t) n));
                       if (reply.getSize() > 0)
                           s.write(reply.getData(), (int) reply.getSize());
                   }
               })
    {
    }
    TcpPeer peer;
};

// Stopping in the destructor also covers the early return of a failed ASSERT.
struct Client
{
    Client() { client.ZstartClient(); }
    ~Client() { client.ZstopClient(); }
    ZTCPClient client;
};

// The terminator value 13 is passed on each call, but terminator decides whether it may end the
// reply; by default the reply is awaited up to capacity. Returns the client's own result: the
// bytes read, or -1 when no exchange took place.
int exchange(ZTCPClient& client, const TcpPeer& peer, const juce::String& request, char* reply, unsigned capacity,
             bool terminator = false, bool flush = false)
{
    return client.ZsendMessageAndGetReply(peer.host, peer.port, true, request.toRawUTF8(),
                                          (unsigned) request.getNumBytesAsUTF8(), reply, capacity, flush, terminator,
                                          13);
}
} // namespace

// Two threads make three exchanges each. The peer's 30 ms pause makes them overlap, so six intact
// replies over one accepted connection show that a second request waits until the first has its
// reply.
TEST(ZTCPClient, ExchangesReuseOneConnectionAndSerialiseAcrossThreads)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    EchoPeer echo(
        "127.0.0.2", [](const juce::MemoryBlock& m) { return m; }, 30);
    Client c;
    std::atomic<int> good{0};
    auto worker = [&]
    {
        for (int i = 0; i < 3; ++i)
        {
            // Cleared on each pass so a reply left from the previous one can't satisfy the memcmp.
            // The capacity equals the 4-byte echo, so a full reply ends the wait without a
            // time-out.
            char reply[4] = {};
            if (exchange(c.client, echo.peer, "abcd", reply, 4) == 4 && memcmp(reply, "abcd", 4) == 0)
                ++good;
        }
    };
    std::thread t1(worker), t2(worker);
    t1.join();
    t2.join();
    EXPECT_EQ(good.load(), 6);
    EXPECT_EQ(echo.peer.accepted.load(), 1);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1);
}

TEST(ZTCPClient, UnreachablePeerIsRefusedForThirtyTicksThenTriedAgain)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    Client c;
    char reply[4];
    juce::StreamingSocket probe;
    // Binding to port 0 lets the system pick a free port; once the probe is closed, a connect to
    // that port is refused at once.
    probe.createListener(0, "127.0.0.3");
    const int port = probe.getBoundPort();
    probe.close(); // nothing listens there now
    EXPECT_EQ(c.client.ZsendMessageAndGetReply("127.0.0.3", port, true, "x", 1, reply, 4, false, false, 0), -1);
    EXPECT_TRUE(log.contains("Cannot form connection to remore host 127.0.0.3:" + juce::String(port)));
    EXPECT_TRUE(c.client.ZisRefused("127.0.0.3", port));
    EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
    // The refusal is counted in ticks: after 29 it still holds, and the one below makes 30 and
    // lifts it. Ticks are driven by hand, so the test needn't wait in real time.
    ztest::tick(29);
    EXPECT_TRUE(c.client.ZisRefused("127.0.0.3", port));
    // The result is -1 as before, so the log count is what tells a skipped attempt from a failed
    // one: it stays at 1 here and reaches 2 once the refusal has lapsed.
    EXPECT_EQ(c.client.ZsendMessageAndGetReply("127.0.0.3", port, true, "x", 1, reply, 4, false, false, 0), -1);
    EXPECT_EQ(log.count("Cannot form connection to remore host"), 1); // no second attempt
    ztest::tick(1);
    EXPECT_FALSE(c.client.ZisRefused("127.0.0.3", port));
    EXPECT_EQ(c.client.ZsendMessageAndGetReply("127.0.0.3", port, true, "x", 1, reply, 4, false, false, 0), -1);
    EXPECT_EQ(log.count("Cannot form connection to remore host"), 2);
}

// A connect whose requests are lost (a full listen queue) and that gave up at a first contact's
// short wait is no refusal: the next request tries again. Running out of its own time, it is one.
TEST(ZTCPClient, AConnectCutShortByAFirstContactsShortWaitIsNoRefusal)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    Client c;
    char reply[4];
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.3"));
    const int port = listener.getBoundPort();
    // With the listen queue held full, a connect gets neither an answer nor a refusal and has to
    // run into a time limit, which a closed port would not show.
    ztest::ListenQueueHold hold;
    ASSERT_TRUE(hold.Zhold(listener, "127.0.0.3", port));
    {
        // The short wait applies while this object lives. The braces end it before the second
        // request, which then has the ordinary connect time, and ZranOut() has to be asked inside
        // them.
        const ZNetworkTime::ZShortWait shortWait(100);
        EXPECT_EQ(c.client.ZsendMessageAndGetReply("127.0.0.3", port, true, "x", 1, reply, 4, false, false, 0), -1);
        EXPECT_TRUE(shortWait.ZranOut());
    }
    EXPECT_FALSE(c.client.ZisRefused("127.0.0.3", port));
    EXPECT_EQ(c.client.ZsendMessageAndGetReply("127.0.0.3", port, true, "x", 1, reply, 4, false, false, 0), -1);
    // Same address and same full queue as the first request; what differs is which limit ended the
    // connect. Here it was the connect's own, so the peer is now marked as refused.
    EXPECT_TRUE(c.client.ZisRefused("127.0.0.3", port));
}

TEST(ZTCPClient, ReplyEndsAtCapacityTerminatorTimeOutOrPeerClose)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    ztest::LogCapture log;
    Client c;
    char reply[16] = {};

    // A 13 in the middle of one read does not end the wait; a last byte of 13 does.
    EchoPeer terminated("127.0.0.2", [](const juce::MemoryBlock& m)
                        { return m[0] == 'a' ? juce::MemoryBlock("ab\rcd\r", 6) : juce::MemoryBlock("ab\rcd", 5); });
    // The reply "ab\rcd\r" is 6 bytes, well below the capacity of 16, so its last 13 is what ends
    // the wait.
    EXPECT_EQ(exchange(c.client, terminated.peer, "a", reply, 16, true), 6);
    // Shorter than the capacity and no terminator: the budget runs out, the partial count returns.
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ(exchange(c.client, terminated.peer, "b", reply, 16, true), 5);
    // The lower bound proves that the 13 inside "ab\rcd" did not end the wait: had it done so, the
    // 5 bytes would have come back almost at once.
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 350u);
    EXPECT_TRUE(log.contains("Timeout on waiting for remote reply. Only 5 bytes read"));

    // No reply awaited.
    EchoPeer silent("127.0.0.3", [](const juce::MemoryBlock&) { return juce::MemoryBlock(); });
    // A capacity of 0 means no reply is wanted: the call returns 0 without waiting for this silent
    // peer.
    EXPECT_EQ(exchange(c.client, silent.peer, "q", reply, 0), 0);

    // A peer that answers 2 bytes and closes: the wait ends at once, not at the budget.
    TcpPeer closing("127.0.0.4",
                    [](juce::StreamingSocket& s)
                    {
                        // Waits for the request first, so the two bytes answer it; the handler
                        // then returns, and that closes the connection.
                        TcpPeer::readSome(s, 1, 1000);
                        s.write("hi", 2);
                    });
    // Raises the reply budget to 20 s over the quick times set above. An exchange that ends below
    // the 5 s bound, scaled to the machine's pace, can then have been ended by the close and not
    // by the budget.
    ztest::ScopedNetworkTimes longBudget(
        []
        {
            auto t = ztest::quickTimes();
            t.replyBudgetMs = 20000;
            return t;
        }());
    const auto closedAt = juce::Time::getMillisecondCounter();
    EXPECT_EQ(exchange(c.client, closing, "x", reply, 16), 2);
    const auto elapsedMs = juce::Time::getMillisecondCounter() - closedAt;
    EXPECT_LT(elapsedMs, ztest::ZatPace(5000u));
    EXPECT_TRUE(log.contains("Connection closed by remote host. Only 2 bytes read"));
}

// The first exchange takes "ok" and leaves 250 's' bytes in the socket. Without the flush, the
// second would fill its 2-byte reply with "ss" and still return 2, which is why the content is
// checked as well as the count.
TEST(ZTCPClient, FlushDiscardsStaleInputBeforeTheRequest)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    std::atomic<int> requests{0};
    TcpPeer peer("127.0.0.2",
                 [&](juce::StreamingSocket& s)
                 {
                     TcpPeer::readSome(s, 1, 2000);
                     ++requests;
                     s.write("ok", 2);
                     const auto stale = ztest::bytes(250, 's');
                     s.write(stale.getData(), 250); // a late answer nobody asked for
                     TcpPeer::readSome(s, 1, 2000);
                     ++requests;
                     s.write("OK", 2);
                     // Keeps the connection open for up to another 500 ms, so the close doesn't
                     // race with the client reading "OK".
                     TcpPeer::readSome(s, 1, 500);
                 });
    Client c;
    char reply[2];
    EXPECT_EQ(exchange(c.client, peer, "1", reply, 2), 2);
    // The condition is never true, so this is a plain 100 ms pause. The stale bytes must be in the
    // socket before the flush, or they would arrive after it and be taken for the reply.
    ztest::waitUntil([] { return false; }, 100); // the stale bytes arrive
    EXPECT_EQ(exchange(c.client, peer, "2", reply, 2, false, true), 2);
    EXPECT_EQ(juce::String(reply, 2), "OK");
}

TEST(ZTCPClient, TickClosesIdleConnectionsAtTheThirdTickButKeepsOpenOnes)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    EchoPeer a("127.0.0.2", [](const juce::MemoryBlock& m) { return m; });
    EchoPeer b("127.0.0.3", [](const juce::MemoryBlock& m) { return m; });
    Client c;
    char reply[1];
    ASSERT_EQ(exchange(c.client, a.peer, "x", reply, 1), 1);
    // Called directly because exchange() fixes the third argument to true; this connection passes
    // false, so the two follow different idle rules.
    ASSERT_EQ(c.client.ZsendMessageAndGetReply(b.peer.host, b.peer.port, false, "y", 1, reply, 1, false, false, 0), 1);
    ztest::tick(2);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 2);
    ztest::tick(1);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1); // the keep-open one stays
    ztest::tick(10);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1);
    // After this the remaining connection falls under the idle rule too and is gone within three
    // ticks, though it had outlasted ten before.
    c.client.ZclearKeepOpen();
    ztest::tick(3);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
}

TEST(ZTCPClient, StopWakesAWaitingExchangeAndRefusesLaterOnes)
{
    auto t = ztest::quickTimes();
    // With a 30 s budget, a return within the 2 s bound, scaled to the machine's pace, must come
    // from the stop and not from a time-out.
    t.replyBudgetMs = 30000;
    ztest::ScopedNetworkTimes times(t);
    ztest::LogCapture log;
    EchoPeer silent("127.0.0.2", [](const juce::MemoryBlock&) { return juce::MemoryBlock(); });
    ZTCPClient client;
    client.ZstartClient();
    // 99 is no result of an exchange here, so the -1 checked later was stored by the waiter.
    std::atomic<int> result{99};
    std::thread waiter(
        [&]
        {
            char reply[4];
            result = exchange(client, silent.peer, "x", reply, 4);
        });
    // A count of 1 shows the connection exists; the 50 ms after it give the waiter time to send
    // and settle into its wait for a reply, the state the stop has to interrupt.
    ASSERT_TRUE(ztest::waitUntil([&] { return client.ZgetConnectionCount() == 1; }));
    juce::Thread::sleep(50);
    const auto started = juce::Time::getMillisecondCounter();
    client.ZstopClient();
    waiter.join();
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(2000u));
    EXPECT_EQ(result.load(), -1);
    EXPECT_EQ(client.ZgetConnectionCount(), 0);
    char reply[4];
    // The stop is lasting: a later exchange fails when it asks for a connection, with both
    // messages logged, and opens none.
    EXPECT_EQ(exchange(client, silent.peer, "x", reply, 4), -1);
    EXPECT_TRUE(log.contains("ZTCPClient->zgetConnection: TCP client service NOT running or exiting!"));
    EXPECT_TRUE(log.contains("ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!"));
}

TEST(ZTCPClient, SendWithoutReplyAndProbe)
{
    ztest::ScopedNetworkTimes times(ztest::quickTimes());
    juce::MemoryBlock got;
    // Guards got, which the peer's thread writes while the test polls its size.
    juce::CriticalSection lock;
    TcpPeer peer("127.0.0.2",
                 [&](juce::StreamingSocket& s)
                 {
                     // Collects up to the 5 bytes of "hello" before storing them, so the poll
                     // below doesn't depend on how TCP splits them.
                     auto data = TcpPeer::readSome(s, 5, 2000);
                     const juce::ScopedLock sl(lock);
                     got = data;
                 });
    Client c;
    EXPECT_TRUE(c.client.ZsendMessage(peer.host, peer.port, true, "hello", 5));
    ASSERT_TRUE(ztest::waitUntil(
        [&]
        {
            const juce::ScopedLock sl(lock);
            return got.getSize() == 5;
        }));
    EXPECT_TRUE(ZTCPClient::ZtestTCPConnection(peer.host, peer.port));
    // Outside loopback nothing is tried under the tests' environment.
    EXPECT_FALSE(ZTCPClient::ZtestTCPConnection("192.0.2.1", peer.port));
}

// The TCP client block over loopback: connections opened on demand, Connecting and Connected,
// the refusal pause after a failed connect, idle disconnects and what the peer sends on Rx.
// Run in a network namespace of its own.
#include "ZCTLNetworkTestSupport.h"

#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "network/transport/ZTCPControllerClient.h"

namespace
{
using ztest::Reports;

const juce::String C_tx = "/CTL/BTCPOUTC/4/9/255/0/0";
const juce::String C_rx = "/CTL/BTCPOUTC/4/9/255/0/1";
const juce::String C_connecting = "/CTL/BTCPOUTC/4/9/255/0/2";
const juce::String C_connected = "/CTL/BTCPOUTC/4/9/255/0/3";
const char* const C_failed = "ZTCPControllerClient->ZsendMessage: Failed to get connection! Aborted!";

class ZCTLTCPClientBlockTest : public ztest::NetworkBlockTest
{
protected:
    ZCTLBTCPOUTCComponent& makeBlock(int port, bool keepConnected)
    {
        auto* added = driver.Zadd(800004, 4);
        ztest::setSetting(*added, 4, "127.0.0.2");
        ztest::setSetting(*added, 5, (double) port);
        ztest::setSetting(*added, 6, keepConnected ? 1 : 0);
        tx = driver.ZfeedInput(*added, 0);
        rx = driver.ZtapOutput(*added, 0);
        connecting = driver.ZtapOutput(*added, 1);
        connected = driver.ZtapOutput(*added, 2);
        return dynamic_cast<ZCTLBTCPOUTCComponent&>(*added);
    }

    void send(const char* bytes) { driver.Zset<ZCTLBytesKind>(tx, ztest::block(bytes)); }

    int tx = 0, rx = 0, connecting = 0, connected = 0;
};

// Collects what the block writes to it; answers "ack" after a chunk that starts with '?'.
struct Peer
{
    Peer()
        : tcp("127.0.0.2",
              [this](juce::StreamingSocket& s)
              {
                  char buffer[256];
                  while (!juce::Thread::currentThreadShouldExit())
                  {
                      if (s.waitUntilReady(true, 10) != 1)
                          continue;
                      const int n = s.read(buffer, (int) sizeof(buffer), false);
                      if (n <= 0)
                          return;
                      {
                          const juce::ScopedLock sl(lock);
                          received.append(buffer, (size_t) n);
                      }
                      if (buffer[0] == '?')
                          s.write("ack", 3);
                  }
              })
    {
    }
    juce::String text() const
    {
        const juce::ScopedLock sl(lock);
        return received.toString();
    }
    juce::CriticalSection lock;
    juce::MemoryBlock received;
    ztest::TcpPeer tcp;
};
} // namespace

TEST_F(ZCTLTCPClientBlockTest, FirstTxConnectsAndTheAnswerComesOnRx)
{
    Peer peer;
    auto& block = makeBlock(peer.tcp.port, true);
    driver.Zinitialise();
    ASSERT_NE(block.ZgetClient(), nullptr);
    EXPECT_EQ(block.ZgetClient()->ZgetConnectionCount(), 0); // nothing opened before a Tx

    send("?hi");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "3f6869"}, {C_connecting, "1"}, {C_connected, "1"}}));
    EXPECT_TRUE(driver.Zget<ZCTLLogicKind>(connecting));
    EXPECT_TRUE(driver.Zget<ZCTLLogicKind>(connected));
    ASSERT_TRUE(ztest::waitUntil([&] { return peer.text() == "?hi"; }));

    // The answer arrives on the connection's thread and asks for a pass.
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
    EXPECT_GE(driver.ZpassRequestCount(), 1);
    // A chunk and a Tx in one pass: the Rx pair comes first; Connecting falls back to 0.
    send("more");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_rx, "61636b"}, {C_tx, "6d6f7265"}, {C_connecting, "0"}}));
    EXPECT_EQ(driver.Zget<ZCTLBytesKind>(rx).toString(), "ack");
    ASSERT_TRUE(ztest::waitUntil([&] { return peer.text() == "?himore"; }));

    // Kept connected: ticks do not close it.
    ztest::tick(5);
    driver.Zpass();
    EXPECT_TRUE(driver.lastReports.empty());
    EXPECT_TRUE(block.ZisConnected());
}

TEST_F(ZCTLTCPClientBlockTest, RefusedConnectIsNotTriedAgainForThirtyTicks)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto& block = makeBlock(ztest::freeTcpPort(), true);
    driver.Zinitialise();

    send("a");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "61"}, {C_connecting, "1"}}));
    EXPECT_EQ(log.count(C_failed), 1);
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_connecting, "0"}}));

    // Within the refusal pause: only the failure line, Connecting stays 0.
    ztest::tick(28);
    send("b");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "62"}}));
    EXPECT_EQ(log.count(C_failed), 2);

    // Once it has passed, the next Tx tries again.
    ztest::tick(2);
    send("c");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "63"}, {C_connecting, "1"}}));
    EXPECT_FALSE(block.ZisConnected());
}

TEST_F(ZCTLTCPClientBlockTest, DisconnectsWhenIdleAndAnEmptyTxOpensAgainWithoutWriting)
{
    Peer peer;
    auto& block = makeBlock(peer.tcp.port, false);
    driver.Zinitialise();
    EXPECT_FALSE(block.ZisKeptConnected());
    send("w");
    driver.Zpass();
    ASSERT_TRUE(block.ZisConnected());
    driver.Zpass(); // Connecting back to 0

    // Idle for more than 2,000 ms of ticks (a tick that finds the reader busy does not count):
    // closed and removed, Connected falls; nothing is reported before.
    int ticks = 0;
    Reports reports;
    while (reports.empty() && ticks < 100)
    {
        ztest::tick(1);
        ++ticks;
        driver.Zpass();
        reports = driver.lastReports;
    }
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(reports, (Reports{{C_connected, "0"}}));
    // Removed by the first tick that finds no service turn of it running (a starved core may still
    // be in one); until then a send finds it closed.
    for (int more = 0; block.ZgetClient()->ZgetConnectionCount() != 0 && more < 100; ++more)
    {
        ztest::tick(1);
        driver.Zpass();
    }
    EXPECT_EQ(block.ZgetClient()->ZgetConnectionCount(), 0);

    driver.Zset<ZCTLBytesKind>(tx, juce::MemoryBlock());
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, ""}, {C_connecting, "1"}, {C_connected, "1"}}));
    ASSERT_TRUE(ztest::waitUntil([&] { return peer.tcp.accepted.load() == 2; }));
    EXPECT_TRUE(ztest::waitUntil([&] { return peer.text() == "w"; }));
    juce::Thread::sleep(50); // nothing more arrives
    EXPECT_EQ(peer.text(), "w");
}

TEST_F(ZCTLTCPClientBlockTest, CleanupStopsTheClientAndEveryConnection)
{
    Peer peer;
    auto& block = makeBlock(peer.tcp.port, true);
    for (int round = 0; round < 2; ++round)
    {
        driver.Zinitialise();
        send("?");
        driver.Zpass();
        ASSERT_TRUE(block.ZisConnected());
        ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
        driver.Zcleanup();
        EXPECT_EQ(block.ZgetClient(), nullptr);
        EXPECT_EQ(block.ZgetQueuedCount(), 0);
        EXPECT_FALSE(block.ZisConnected());
        EXPECT_FALSE(block.ZisConnecting());
        EXPECT_EQ(block.ZgetRemotePort(), 1024);
        EXPECT_TRUE(block.ZisKeptConnected()); // not reset by a cleanup
    }
    EXPECT_EQ(peer.tcp.accepted.load(), 2);
}

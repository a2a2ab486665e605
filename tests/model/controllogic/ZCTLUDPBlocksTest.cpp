// The UDP input, UDP input/output and UDP output blocks over loopback: datagrams on Rx one per
// pass, Tx sent from the server's own socket or a client's, the 2,048-byte limit, and cleanups
// that close every socket. Run in a network namespace of its own.
#include "ZCTLNetworkTestSupport.h"

#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "network/transport/ZUDPClient.h"
#include "network/transport/ZUDPServer.h"

namespace
{
using ztest::Reports;

// The fixture adds one helper to the shared network base. Each test builds its blocks by library
// number, stores settings, initialises, and then drives passes by hand, so a block does its work
// only at a known point in the test.
class ZCTLUDPBlocksTest : public ztest::NetworkBlockTest
{
protected:
    // Puts the bytes into a slot obtained from ZfeedInput. Nothing leaves the block here: the
    // value is reported and sent during the next driver.Zpass.
    void send(int slot, const juce::MemoryBlock& bytes) { driver.Zset<ZCTLBytesKind>(slot, bytes); }

};
} // namespace

// The datagrams are first collected in the block's queue, then taken out by three passes. Keeping
// the two phases apart makes both the order and the number of pass requests predictable.
TEST_F(ZCTLUDPBlocksTest, InputBlockPutsEachDatagramOnRxInItsOwnPass)
{
    // The second argument becomes the block's number in the report path, here the 5 in
    // /CTL/BUDPIN_C/5/9/255/0/0.
    auto* added = driver.Zadd(800003, 5);
    auto& block = dynamic_cast<ZCTLBUDPIN_CComponent&>(*added);
    const int port = ztest::freeUdpPort();
    ztest::setSetting(block, 1, (double) port); // ports are stored as doubles
    const int rx = driver.ZtapOutput(block, 0);
    driver.Zinitialise();
    ASSERT_NE(block.ZgetServer(), nullptr);
    // A successful bind leaves the block pending. The test with a taken port shows the opposite:
    // the flag stays false there.
    EXPECT_TRUE(block.ZisProcessPending());

    ztest::UdpPeer peer("127.0.0.2");
    for (const char* datagram : {"a", "bb", "ccc"})
    {
        // No pass runs in this loop, so the queue only grows. Waiting for before + 1 after each
        // send fixes the arrival order as a, bb, ccc and proves that none was lost before the next
        // one goes out.
        const int before = block.ZgetQueuedCount();
        peer.send("127.0.0.1", port, ztest::block(datagram));
        ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == before + 1; }));
    }
    const juce::String target = "/CTL/BUDPIN_C/5/9/255/0/0";
    // Taken after setup, so the later comparison counts only the requests made by the three passes
    // below.
    const int requests = driver.ZpassRequestCount();
    for (const char* expected : {"61", "6262", "636363"})
    {
        ASSERT_TRUE(block.ZneedToProcessModule(nullptr));
        driver.Zpass();
        // Reports show bytes as hexadecimal text, two digits a byte: "bb" is 62 62. The exact list
        // also proves that one pass took one datagram, not the whole queue.
        EXPECT_EQ(driver.lastReports, (Reports{{target, expected}}));
    }
    // Every pass but the last asked for another.
    EXPECT_EQ(driver.ZpassRequestCount(), requests + 2);
    // The slot still holds the value of the last pass, since nothing has overwritten it.
    EXPECT_EQ(driver.Zget<ZCTLBytesKind>(rx).toString(), "ccc");

    // A setting from the network only sets the flag; with nothing queued the block does not run.
    driver.ZdeliverFromNetwork(block, 255, 0, 1, "9999");
    EXPECT_TRUE(block.ZisProcessPending());
    EXPECT_FALSE(block.ZneedToProcessModule(nullptr));
    // The working port is still the one bound at initialisation, not the delivered 9999.
    EXPECT_EQ(block.ZgetLocalPort(), port);
}

TEST_F(ZCTLUDPBlocksTest, InputOutputBlockSendsFromItsServerSocketAndHearsTheAnswer)
{
    // Captures errors from the start, so the check for an empty log further down covers the setup
    // and both ordinary sends as well.
    ztest::LogCapture log(ZLOG_ERROR);
    auto* added = driver.Zadd(800007, 6);
    auto& block = dynamic_cast<ZCTLBUDPIO_CComponent&>(*added);
    ztest::UdpPeer peer("127.0.0.2");
    // Parameter 4 is the local port. Setting it is what gives this block a server socket; the next
    // test leaves it out and gets none.
    const int local = ztest::freeUdpPort();
    ztest::setSetting(block, 2, "127.0.0.2");
    ztest::setSetting(block, 3, (double) peer.port);
    ztest::setSetting(block, 4, (double) local);
    const int tx = driver.ZfeedInput(block, 0);
    const int rx = driver.ZtapOutput(block, 0);
    driver.Zinitialise();
    // The two paths differ only in the last number, the parameter: 0 is Tx and 1 is Rx.
    const juce::String txTarget = "/CTL/BUDPIO_C/6/9/255/0/0", rxTarget = "/CTL/BUDPIO_C/6/9/255/0/1";

    send(tx, ztest::block("ping"));
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{txTarget, "70696e67"}}));
    EXPECT_EQ(peer.receive().toString(), "ping");
    // receive() has just recorded the sender's port. The answer below is addressed with that
    // recorded port, so this receive has to come before it.
    EXPECT_EQ(peer.lastSenderPort, local); // sent from the server's socket

    // The peer answers to the sender's port; a Tx in the same pass is reported first.
    peer.send("127.0.0.1", peer.lastSenderPort, ztest::block("pong"));
    // The answer must be queued before the pass starts. Without this wait the pass could run first
    // and report Tx alone.
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
    send(tx, ztest::block("x"));
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{txTarget, "78"}, {rxTarget, "706f6e67"}}));
    EXPECT_EQ(driver.Zget<ZCTLBytesKind>(rx).toString(), "pong");
    EXPECT_EQ(peer.receive().toString(), "x");

    // Sizes: 2,048 bytes go, 2,049 do not; an empty value is reported, not sent.
    send(tx, ztest::bytes(2048));
    driver.Zpass();
    EXPECT_EQ(peer.receive().getSize(), 2048u);
    EXPECT_EQ(log.text(), "");
    send(tx, ztest::bytes(2049));
    driver.Zpass();
    // The refused value still produces its Tx report. The refusal shows only in the log, as one
    // message about the limit and one naming the remote address and port.
    EXPECT_EQ(driver.lastReports.size(), 1u);
    EXPECT_TRUE(log.contains("exceed system maximum of \"2048\""));
    EXPECT_TRUE(log.contains("ZCTLBUDPIO_CComponent::ZprocessControlModule: Error sending UDP message to remote "
                             "127.0.0.2:" + juce::String(peer.port)));
    send(tx, juce::MemoryBlock());
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{txTarget, ""}}));
    // Nothing has been read from the peer since the 2,049-byte value, so this one empty result
    // covers both that value and the empty one.
    EXPECT_EQ(peer.receive(200).getSize(), 0u);

    // Settings from the network do not change the running block, but make it run once.
    driver.ZdeliverFromNetwork(block, 255, 0, 3, "1");
    EXPECT_TRUE(block.ZneedToProcessModule(nullptr));
    driver.Zpass();
    EXPECT_EQ(block.ZgetRemotePort(), peer.port);
}

// Parameter 4 is not stored here, so the local port stays 0 and initialisation makes no server.
// The remote side is set completely, which leaves the missing local port as the only reason that
// nothing arrives.
TEST_F(ZCTLUDPBlocksTest, InputOutputBlockWithoutLocalPortReportsButNeverSends)
{
    auto* added = driver.Zadd(800007, 6);
    auto& block = dynamic_cast<ZCTLBUDPIO_CComponent&>(*added);
    ztest::UdpPeer peer("127.0.0.2");
    ztest::setSetting(block, 2, "127.0.0.2");
    ztest::setSetting(block, 3, (double) peer.port);
    const int tx = driver.ZfeedInput(block, 0);
    driver.Zinitialise();
    EXPECT_EQ(block.ZgetServer(), nullptr);
    EXPECT_EQ(block.ZgetLocalPort(), 0);
    send(tx, ztest::block("q"));
    driver.Zpass();
    // The Tx value is reported even though it cannot be sent; "q" is 71 in hexadecimal.
    EXPECT_EQ(driver.lastReports, (Reports{{"/CTL/BUDPIO_C/6/9/255/0/0", "71"}}));
    EXPECT_EQ(peer.receive(200).getSize(), 0u);
}

TEST_F(ZCTLUDPBlocksTest, PortThatCannotBeBoundIsReportedAndTheBlockWaits)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // Holds the port for the whole test, so the block's own bind to it must fail.
    ztest::ExclusiveUdpPort taken;
    auto* added = driver.Zadd(800003, 5);
    ztest::setSetting(*added, 1, (double) taken.port);
    // The block is initialised directly, not through the driver, and for that reason is also
    // cleaned up directly at the end.
    added->ZinitializeProcessControl();
    EXPECT_TRUE(log.contains("ZCTLBUDPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : " +
                             juce::String(taken.port)));
    // With no socket there is nothing to wait for, so the failed block does not ask for a pass.
    EXPECT_FALSE(added->ZisProcessPending());
    added->ZcleanupProcessControl();
}

TEST_F(ZCTLUDPBlocksTest, CleanupClosesTheSocketAndReinitialisingBindsAgain)
{
    auto* added = driver.Zadd(800007, 6);
    auto& block = dynamic_cast<ZCTLBUDPIO_CComponent&>(*added);
    // These getters give the working values. The constructed ones are 1024 and 0; initialisation
    // replaces them with the stored settings and cleanup puts them back.
    EXPECT_EQ(block.ZgetRemotePort(), 1024);
    EXPECT_EQ(block.ZgetLocalPort(), 0);
    const int local = ztest::freeUdpPort();
    ztest::setSetting(block, 2, "127.0.0.2");
    ztest::setSetting(block, 3, 4000.0);
    ztest::setSetting(block, 4, (double) local);
    driver.ZtapOutput(block, 0);
    ztest::UdpPeer peer("127.0.0.2");
    // The settings are stored once, before the loop. That the second round binds the same port
    // again shows that cleanup resets the working values but keeps the stored settings.
    for (int round = 0; round < 2; ++round)
    {
        driver.Zinitialise();
        ASSERT_NE(block.ZgetServer(), nullptr);
        peer.send("127.0.0.1", local, ztest::block("r"));
        // Leaves one datagram unread on purpose, so that cleanup has a filled queue to empty.
        ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
        driver.Zcleanup();
        EXPECT_EQ(block.ZgetServer(), nullptr);
        EXPECT_EQ(block.ZgetQueuedCount(), 0);
        EXPECT_EQ(block.ZgetRemoteAddress(), "");
        EXPECT_EQ(block.ZgetRemotePort(), 1024);
        EXPECT_EQ(block.ZgetLocalPort(), 0);
        // The port is free again: a plain socket without port reuse binds to it.
        juce::DatagramSocket probe(false);
        EXPECT_TRUE(probe.bindToPort(local, "127.0.0.1"));
    }
}

TEST_F(ZCTLUDPBlocksTest, OutputBlockSendsEachValueAndRefusesOversizedOnes)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto* added = driver.Zadd(800005, 8);
    auto& block = dynamic_cast<ZCTLBUDPOUTCComponent&>(*added);
    EXPECT_EQ(block.ZgetRemotePort(), 1024);
    EXPECT_EQ(block.ZgetLocalPort(), 0);
    ztest::UdpPeer peer("127.0.0.2");
    const int local = ztest::freeUdpPort();
    ztest::setSetting(block, 1, "127.0.0.2");
    ztest::setSetting(block, 2, (double) peer.port);
    ztest::setSetting(block, 3, (double) local);
    const int in = driver.ZfeedInput(block, 0);
    driver.Zinitialise();
    // Unlike the input/output block, this one sends through a client of its own, and it does so
    // from the configured local port, as the sender port below confirms.
    ASSERT_NE(block.ZgetClient(), nullptr);
    const juce::String target = "/CTL/BUDPOUTC/8/9/255/0/0";

    send(in, ztest::block("out"));
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{target, "6f7574"}}));
    EXPECT_EQ(peer.receive().toString(), "out");
    EXPECT_EQ(peer.lastSenderPort, local);

    send(in, ztest::bytes(2049));
    driver.Zpass();
    EXPECT_EQ(driver.lastReports.size(), 1u);
    EXPECT_TRUE(log.contains("ZCTLBUDPOUTCComponent::ZprocessControlModule: Error sending UDP message to remote "
                             "127.0.0.2:" + juce::String(peer.port)));
    // Read directly after the refused value, so a partly sent or cut datagram would show up here
    // and not be mistaken for the next value.
    EXPECT_EQ(peer.receive(200).getSize(), 0u);

    send(in, juce::MemoryBlock());
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{target, ""}}));
    EXPECT_EQ(peer.receive(200).getSize(), 0u);

    driver.Zcleanup();
    EXPECT_EQ(block.ZgetClient(), nullptr);
    EXPECT_EQ(block.ZgetRemotePort(), 1024);
}

// Runs the UDP and the TCP output block through the same unusable settings: initialisation must
// log the port it saw and leave the block not pending, while an input value is still reported.
TEST_F(ZCTLUDPBlocksTest, SendersWithoutAddressOrPortStayIdle)
{
    struct Case
    {
        ZorvanObjectID id;
        // Parameter numbers differ between the blocks: address and port are 1 and 2 on the UDP
        // block, 4 and 5 on the TCP block.
        juce::uint8 addressParam, portParam;
        juce::var address, port;
        const char* message;
    };
    // Ports fail at 0, below 0 and beyond the integer range. A negative port is logged as given,
    // -5, while 1.0e12 is logged as 0.
    const Case cases[] = {
        {800005, 1, 2, juce::var(""), juce::var(4000.0),
         "ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 4000"},
        {800005, 1, 2, juce::var("127.0.0.2"), juce::var(0.0),
         "ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 0"},
        {800004, 4, 5, juce::var(), juce::var(4000.0),
         "ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 4000"},
        {800004, 4, 5, juce::var("127.0.0.2"), juce::var(-5.0),
         "ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : -5"},
        {800004, 4, 5, juce::var("127.0.0.2"), juce::var(1.0e12),
         "ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 0"},
    };
    for (const auto& c : cases)
    {
        // Each case has its own log and driver, so a message from an earlier case cannot satisfy a
        // later one. The log is declared first and therefore outlives the driver.
        ztest::LogCapture log(ZLOG_ERROR);
        ZCTLEvaluationDriver own;
        auto* added = own.Zadd(c.id, 3);
        // A void address means that the setting is not stored at all, so the block keeps its
        // constructed address.
        if (!c.address.isVoid())
            ztest::setSetting(*added, c.addressParam, c.address);
        ztest::setSetting(*added, c.portParam, c.port);
        const int in = own.ZfeedInput(*added, 0);
        own.Zinitialise();
        EXPECT_TRUE(log.contains(c.message)) << c.message;
        EXPECT_FALSE(added->ZisProcessPending()) << c.message;
        own.Zset<ZCTLBytesKind>(in, ztest::block("v"));
        own.Zpass();
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(own.lastReports.empty());
        EXPECT_EQ(own.lastReports.front().second, "76");
    }
}

TEST_F(ZCTLUDPBlocksTest, NewBlocksHoldTheirConstructedSettings)
{
    // The pointer form of dynamic_cast gives null for a wrong type where the reference form used
    // elsewhere would throw. The assertion below checks the four results together before any is
    // used.
    auto* udpIn = dynamic_cast<ZCTLBUDPIN_CComponent*>(driver.Zadd(800003));
    auto* udpIO = dynamic_cast<ZCTLBUDPIO_CComponent*>(driver.Zadd(800007));
    auto* udpOut = dynamic_cast<ZCTLBUDPOUTCComponent*>(driver.Zadd(800005));
    auto* tcpOut = dynamic_cast<ZCTLBTCPOUTCComponent*>(driver.Zadd(800004));
    ASSERT_TRUE(udpIn != nullptr && udpIO != nullptr && udpOut != nullptr && tcpOut != nullptr);
    EXPECT_EQ(udpIn->ZgetLocalPort(), 1024);
    EXPECT_EQ(udpIO->ZgetRemotePort(), 1024);
    EXPECT_EQ(udpIO->ZgetLocalPort(), 0);
    EXPECT_EQ(udpOut->ZgetRemotePort(), 1024);
    EXPECT_EQ(udpOut->ZgetLocalPort(), 0);
    EXPECT_EQ(tcpOut->ZgetRemotePort(), 1024);
    // Being kept connected is the constructed mode of the TCP block; it does not mean that a
    // connection exists or is being tried before initialisation.
    EXPECT_TRUE(tcpOut->ZisKeptConnected());
    EXPECT_FALSE(tcpOut->ZisConnecting());
    EXPECT_FALSE(tcpOut->ZisConnected());
    EXPECT_EQ(udpIn->ZgetServer(), nullptr);
    EXPECT_EQ(udpOut->ZgetClient(), nullptr);
    EXPECT_EQ(tcpOut->ZgetClient(), nullptr);
}

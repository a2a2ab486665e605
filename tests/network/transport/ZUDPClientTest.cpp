// The UDP client: cached sockets per destination, size limit, idle closing, broadcasts.
#include "network/transport/ZSocketIO.h"
#include "network/transport/ZUDPClient.h"

#include "ZLogCapture.h"
#include "ZTransportTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Client
{
    Client() { client.ZstartClient(); }
    ~Client() { client.ZstopClient(); }
    ZUDPClient client;
};
} // namespace

TEST(ZUDPClient, SendsUpTo2048BytesThroughOneSocketPerKey)
{
    ztest::LogCapture log;
    ztest::UdpPeer peer("127.0.0.2");
    Client c;
    const auto full = ztest::bytes(2048);
    EXPECT_TRUE(c.client.ZsendMessage(peer.host, peer.port, 0, full.getData(), 2048));
    EXPECT_EQ(peer.receive().getSize(), 2048u);
    const int firstPort = peer.lastSenderPort;
    // The port the system chose is the socket's alone: a port-sharing socket cannot take it.
    juce::DatagramSocket sharing(false);
    ASSERT_TRUE(ZSocketIO::ZsetReusePort(sharing));
    EXPECT_FALSE(sharing.bindToPort(firstPort));
    const auto tooLong = ztest::bytes(2049);
    EXPECT_FALSE(c.client.ZsendMessage(peer.host, peer.port, 0, tooLong.getData(), 2049));
    EXPECT_TRUE(
        log.contains("ZUDPClientConnection->ZsendMessage: Message size \"2049\" exceed system maximum of \"2048\""));
    EXPECT_TRUE(c.client.ZsendMessage(peer.host, peer.port, 0, "", 0));
    EXPECT_TRUE(c.client.ZsendMessage(peer.host, peer.port, 0, "again", 5));
    EXPECT_EQ(peer.receive().toString(), "again");
    EXPECT_EQ(peer.lastSenderPort, firstPort); // the same socket
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1);
    // Another interface is another socket.
    EXPECT_TRUE(c.client.ZsendMessageToInterface(peer.host, "127.0.0.1", peer.port, "i", 1));
    EXPECT_EQ(c.client.ZgetConnectionCount(), 2);
}

TEST(ZUDPClient, IdleSocketsCloseAtTheThirdTick)
{
    ztest::UdpPeer peer("127.0.0.2");
    Client c;
    ASSERT_TRUE(c.client.ZsendMessage(peer.host, peer.port, 0, "a", 1));
    ztest::tick(2);
    ASSERT_TRUE(c.client.ZsendMessage(peer.host, peer.port, 0, "b", 1)); // resets the count
    ztest::tick(2);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1);
    ztest::tick(1);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 0);
}

TEST(ZUDPClient, BroadcastsReachTheTestPeersAndNothingLeavesLoopback)
{
    ztest::LogCapture log;
    ztest::UdpPeer a("127.0.0.2"), b("127.0.0.3", a.port);
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.broadcastPeers = {"127.0.0.2", "127.0.0.3"};
    ztest::ScopedNetworkEnvironment scoped(environment);
    Client c;
    EXPECT_TRUE(c.client.ZsendMessage(ZUDPClientConnection::C_broadcastIP, a.port, 0, "hb", 2));
    EXPECT_EQ(a.receive().toString(), "hb");
    EXPECT_EQ(b.receive().toString(), "hb");
    EXPECT_FALSE(c.client.ZsendMessage("192.0.2.7", a.port, 0, "no", 2));
}

TEST(ZUDPClient, RefusesSendsBeforeStartAndAfterStop)
{
    ztest::LogCapture log;
    ztest::UdpPeer peer("127.0.0.2");
    ZUDPClient client;
    EXPECT_FALSE(client.ZsendMessage(peer.host, peer.port, 0, "x", 1));
    client.ZstartClient();
    EXPECT_TRUE(client.ZsendMessage(peer.host, peer.port, 0, "x", 1));
    client.ZstopClient();
    EXPECT_EQ(client.ZgetConnectionCount(), 0);
    EXPECT_FALSE(client.ZsendMessage(peer.host, peer.port, 0, "x", 1));
    EXPECT_EQ(log.count("ZUDPClient->zgetConnection: UDP client service NOT running or exiting!"), 2);
    EXPECT_EQ(log.count("ZUDPClient->ZsendMessage: Failed to get connection! Aborted!"), 2);
}

TEST(ZUDPClient, SharesItsLocalPortWithAServerSocket)
{
    ztest::LogCapture log;
    ztest::UdpPeer peer("127.0.0.2");
    juce::DatagramSocket server(false);
    ASSERT_TRUE(ZSocketIO::ZsetReusePort(server));
    ASSERT_TRUE(server.bindToPort(0));
    Client c;
    c.client.localPort = server.getBoundPort();
    EXPECT_TRUE(c.client.ZsendMessageToInterface(peer.host, "", peer.port, "va", 2));
    EXPECT_EQ(peer.receive().toString(), "va");
    EXPECT_EQ(peer.lastSenderPort, server.getBoundPort());
    // A port held without reuse cannot be shared: the bind failure is logged with the port.
    ztest::ExclusiveUdpPort exclusive;
    EXPECT_FALSE(c.client.ZsendMessage(peer.host, peer.port, exclusive.port, "x", 1));
    EXPECT_TRUE(log.contains("ZUDPClientConnection::ZUDPClientConnection: Error binding to local port : " +
                             juce::String(exclusive.port)));
    ztest::tick(1);
    EXPECT_EQ(c.client.ZgetConnectionCount(), 1);
}

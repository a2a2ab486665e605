// The loopback TCP device itself: its answer callback runs without the device's lock.
#include "ZGenericTestPeer.h"

using namespace zgeneric;

TEST(GenericTestPeer, AnswerMayAskThePeerWhatItHolds)
{
    TCPPeer peer("127.0.0.2");
    ASSERT_TRUE(peer.ok);
    // The answer names how many connections and bytes the device holds when it answers.
    peer.reply = [&peer](const Bytes&)
    {
        const auto line = std::to_string(peer.connectionCount()) + ":" + std::to_string(peer.allReceived().size());
        return Bytes(line.begin(), line.end());
    };

    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect("127.0.0.2", peer.port, 2000));
    const Bytes ping = text("ping");
    ASSERT_EQ(client.write(ping.data(), (int) ping.size()), (int) ping.size());
    ASSERT_EQ(client.waitUntilReady(true, 3000), 1);
    char answer[16] = {};
    const int n = client.read(answer, (int) sizeof(answer) - 1, false);
    EXPECT_EQ(std::string(answer, (size_t) juce::jmax(0, n)), "1:4");
    EXPECT_EQ(peer.received(), ping);
}

// The Tolmar device stand-in itself: it sleeps while nothing comes, a delayed file read holds
// only its own link, and a stop or a dropped link ends its connections at once.
#include "ZTolmarServiceFixture.h"

#include <chrono>

using ztest::waitFor;

namespace
{
// Waits for what must come bound only a hang: a frame or a close ends them at once.
constexpr int C_hangMs = 30000;

using Clock = std::chrono::steady_clock;

ztest::TolmarTestPeer::Options peerOptions()
{
    ztest::TolmarTestPeer::Options o;
    o.address = "127.0.0.77";
    o.controlPort = 19350;
    o.updatePort = 19352;
    return o;
}

// A client connection to the peer, reading its frames one at a time.
struct Link
{
    juce::StreamingSocket socket;
    ZTolmarFrameReader reader;

    bool send(ZTolmarMessage& m)
    {
        return socket.write(m.ZgetMessageBuffer(), (int) m.ZgetMessageLength()) == (int) m.ZgetMessageLength();
    }
    bool sendKeepAlive()
    {
        ZTolmarNumericMessage m;
        m.ZinitializeMessage(TOLMAR_CMD_KEEPALIVE);
        return send(m);
    }
    // The next whole frame's text within the time ("" when none came); "closed" when the link ended.
    std::string frame(int limitMs)
    {
        juce::MemoryBlock block(1024);
        juce::uint32 length = 0;
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (!reader.ZtakeFrame(block, length))
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || socket.waitUntilReady(true, (int) left) != 1)
                return "";
            size_t room = 0;
            auto* area = reader.ZgetWriteArea(room);
            const int n = socket.read(area, (int) room, false);
            if (n <= 0)
                return "closed";
            reader.ZcommitWrite((size_t) n);
        }
        return std::string((const char*) block.getData() + 1, length - 2);
    }
    bool answersKeepAlive() { return sendKeepAlive() && frame(C_hangMs).rfind("KeepAlive ", 0) == 0; }
};

std::unique_ptr<Link> connectTo(const ztest::TolmarTestPeer& peer, int port)
{
    auto link = std::make_unique<Link>();
    return link->socket.connect(peer.options.address, port, 1000) ? std::move(link) : nullptr;
}

// The threads of this process with the name, and their context switches so far.
std::vector<long long> switchesOfThreads(const juce::String& name)
{
    std::vector<long long> switches;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        if (task.getChildFile("comm").loadFileAsString().trim() != name)
            continue;
        juce::StringArray lines;
        task.getChildFile("status").readLines(lines);
        long long total = 0;
        for (const auto& line : lines)
            if (line.contains("ctxt_switches:"))
                total += line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
        switches.push_back(total);
    }
    return switches;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
} // namespace

// The peer listening, with one link to each of its ports taken.
class TolmarTestPeerLinked : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.start());
        control = connectTo(peer, peer.options.controlPort);
        update = connectTo(peer, peer.options.updatePort);
        ASSERT_TRUE(control != nullptr && update != nullptr);
        ASSERT_TRUE(waitFor([&] { return peer.acceptedControl() == 1 && peer.acceptedUpdate() == 1; }));
    }

    ztest::TolmarTestPeer peer{peerOptions()};
    std::unique_ptr<Link> control, update;
};

TEST_F(TolmarTestPeerLinked, OneThreadSleepsUntilSomethingComesAndStopsAtOnce)
{

    // Both ports and both links are served by one thread, which does not wake while idle.
    const auto before = switchesOfThreads("TolmarTestPeer");
    ASSERT_EQ(before.size(), 1u);
    juce::Thread::sleep(300);
    const auto after = switchesOfThreads("TolmarTestPeer");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_LE(after[0] - before[0], 2);

    // And it still answers at once.
    EXPECT_TRUE(control->answersKeepAlive());

    const auto stopping = Clock::now();
    peer.stop();
    EXPECT_LT(msSince(stopping), 10000.0);
    EXPECT_EQ(control->frame(C_hangMs), "closed");
    EXPECT_EQ(update->frame(C_hangMs), "closed");
    // A joined thread's entry can outlive the join for a moment.
    EXPECT_TRUE(waitFor([] { return switchesOfThreads("TolmarTestPeer").empty(); }, C_hangMs));
}

TEST(TolmarTestPeer, DelayedFileReadHoldsOnlyItsOwnLinkAndNoStop)
{
    ztest::TolmarTestPeer peer(peerOptions());
    ASSERT_TRUE(peer.start());
    peer.setImage("file:/root/a.bin", std::vector<juce::uint8>(100, 7));
    peer.fileReplyDelayMs = 3000;
    auto reading = connectTo(peer, peer.options.controlPort);
    auto other = connectTo(peer, peer.options.controlPort);
    ASSERT_TRUE(reading != nullptr && other != nullptr);

    ZTolmarBinaryMessage read;
    read.ZinitializeMessage(TOLMAR_CMD_DOWNLOADFILE);
    const juce::String target = "/root/a.bin[0 100 100]";
    read.ZaddSegment(TOLMAR_CMD_DOWNLOADFILE, (const juce::uint8*) target.toRawUTF8(),
                     (juce::uint32) target.getNumBytesAsUTF8(), nullptr, 0);
    const auto sent = Clock::now();
    ASSERT_TRUE(reading->send(read));
    // A keep-alive behind the read on its link waits for it; one on another link does not.
    ASSERT_TRUE(reading->sendKeepAlive());
    ASSERT_TRUE(waitFor([&] { return peer.requests().size() == 1; }));
    EXPECT_TRUE(other->answersKeepAlive());
    EXPECT_LT(msSince(sent), 2500.0);

    EXPECT_EQ(reading->frame(C_hangMs).rfind("Ok /root/a.bin[0 100 100]", 0), 0u);
    EXPECT_GE(msSince(sent), 2990.0);
    EXPECT_EQ(reading->frame(C_hangMs).rfind("KeepAlive ", 0), 0u);

    // A stop does not wait for a read still held.
    peer.fileReplyDelayMs = 60000;
    ASSERT_TRUE(reading->send(read));
    ASSERT_TRUE(waitFor([&] { return peer.requests().size() == 2; }));
    const auto stopping = Clock::now();
    peer.stop();
    EXPECT_LT(msSince(stopping), 10000.0);
    EXPECT_EQ(reading->frame(C_hangMs), "closed");
}

TEST_F(TolmarTestPeerLinked, DroppedLinksAndAClosedUpdatePortLeaveTheOthersServed)
{

    peer.dropLinks();
    EXPECT_EQ(control->frame(C_hangMs), "closed");
    EXPECT_EQ(update->frame(C_hangMs), "closed");
    auto second = connectTo(peer, peer.options.controlPort);
    ASSERT_TRUE(second != nullptr);
    EXPECT_TRUE(second->answersKeepAlive());

    // Pushed updates reach the update links there are.
    update = connectTo(peer, peer.options.updatePort);
    ASSERT_TRUE(update != nullptr);
    ASSERT_TRUE(waitFor([&] { return peer.acceptedUpdate() == 2; }));
    peer.pushUpdate({{"/a", "1"}});
    EXPECT_EQ(update->frame(C_hangMs).rfind("Update /a", 0), 0u);

    peer.closeUpdatePort();
    EXPECT_EQ(update->frame(C_hangMs), "closed");
    EXPECT_EQ(connectTo(peer, peer.options.updatePort), nullptr);
    EXPECT_TRUE(second->answersKeepAlive());
    // Listening again takes the ports anew.
    EXPECT_TRUE(peer.start());
    EXPECT_NE(connectTo(peer, peer.options.updatePort), nullptr);
}

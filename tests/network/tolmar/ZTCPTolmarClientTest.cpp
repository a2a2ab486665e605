#include "ZMachinePace.h"
#include "ZTolmarServiceFixture.h"

#include "network/tolmar/ZTCPTolmarProcessor.h"

#include "ZListenQueueHold.h"
#include "ZLogCapture.h"

#include <thread>

using ztest::waitFor;

namespace
{
juce::uint32 feed(ZTolmarFrameReader& reader, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        size_t room = 0;
        auto* area = reader.ZgetWriteArea(room);
        const size_t n = std::min(room, bytes.size() - done);
        std::memcpy(area, bytes.data() + done, n);
        reader.ZcommitWrite(n);
        done += n;
    }
    return (juce::uint32) done;
}

std::string take(ZTolmarFrameReader& reader)
{
    juce::MemoryBlock frame(16);
    juce::uint32 length = 0;
    if (!reader.ZtakeFrame(frame, length))
        return "<none>";
    return std::string((const char*) frame.getData(), length);
}

const std::string c_keepAlive = "\x1bKeepAlive \r";
} // namespace

TEST(ZTolmarFrameReader, CutsFramesKeepsSplitOnesAndShrinksBack)
{
    ZTolmarFrameReader reader;
    feed(reader, "xx\x1bOk \r\x1bSet /a:1\r\x1bGet");
    EXPECT_EQ(take(reader), "\x1bOk \r");
    EXPECT_EQ(take(reader), "\x1bSet /a:1\r");
    EXPECT_EQ(take(reader), "<none>");
    // The rest of a split frame comes later: the frame is whole.
    feed(reader, " /a:\r");
    EXPECT_EQ(take(reader), "\x1bGet /a:\r");
    feed(reader, "no start byte here\r");
    EXPECT_EQ(take(reader), "<none>");
    EXPECT_EQ(reader.ZgetHeldBytes(), 0u);

    // A frame larger than the buffer grows it; ten frames later it is back to its first size.
    const std::string big = "\x1bUpdate /a:" + std::string(5000, '7') + "\r";
    feed(reader, big);
    EXPECT_EQ(take(reader), big);
    EXPECT_GE(reader.ZgetCapacity(), 5000u);
    for (int i = 0; i < ZTolmarFrameReader::C_shrinkAfter; ++i)
    {
        feed(reader, c_keepAlive);
        EXPECT_EQ(take(reader), c_keepAlive);
    }
    EXPECT_EQ(reader.ZgetCapacity(), ZTolmarFrameReader::C_initialSize);
}

class ZTCPTolmarClientTest : public ztest::TolmarServiceFixture
{
protected:
    ZTCPTolmarClient& control() { return *service->ZgetControlClient(); }
    int request(ZTCPTolmarClient& client, const std::string& frame, juce::String address = {}, int port = 19150)
    {
        if (address.isEmpty())
            address = peerAddress();
        juce::MemoryBlock reply(64);
        juce::uint32 length = 0;
        return client.ZsendMessageAndGetReply(peer->macKey(), address, port, frame.data(), (juce::uint32) frame.size(),
                                              reply, length);
    }
    const std::string set = "\x1bSet /Dev/Mute:1\r";
};

TEST_F(ZTCPTolmarClientTest, RefusedPeerIsLeftAloneForThirtyTicks)
{
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_EQ(request(control(), set, peerAddress(), 19199), -1);
    const juce::String refused = "Cannot form connection to remore host " + peerAddress() + ":19199";
    EXPECT_EQ(log.count(refused), 1);
    EXPECT_EQ(request(control(), set, peerAddress(), 19199), -1);
    tick(29);
    EXPECT_EQ(request(control(), set, peerAddress(), 19199), -1);
    EXPECT_EQ(log.count(refused), 1);
    tick();
    EXPECT_EQ(request(control(), set, peerAddress(), 19199), -1);
    EXPECT_EQ(log.count(refused), 2);
}

// A connect whose requests are lost (a full listen queue) and that gave up at a first contact's
// short wait is no refusal: the next request tries again. Running out of its own time, it is one.
TEST_F(ZTCPTolmarClientTest, AConnectCutShortByAFirstContactsShortWaitIsNoRefusal)
{
    ztest::LogCapture log(ZLOG_ERROR);
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, peerAddress()));
    const int port = listener.getBoundPort();
    ztest::ListenQueueHold hold;
    ASSERT_TRUE(hold.Zhold(listener, peerAddress(), port));
    const juce::String lost = "Cannot form connection to remore host " + peerAddress() + ":" + juce::String(port);
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        const ZNetworkTime::ZShortWait shortWait(100);
        EXPECT_EQ(request(control(), set, peerAddress(), port), -1);
        EXPECT_TRUE(shortWait.ZranOut());
        EXPECT_EQ(log.count(lost), attempt);
    }
    EXPECT_EQ(request(control(), set, peerAddress(), port), -1); // its own time: refused
    EXPECT_EQ(request(control(), set, peerAddress(), port), -1);
    EXPECT_EQ(log.count(lost), 3);
}

TEST_F(ZTCPTolmarClientTest, ReleasedConnectionIsRemovedOnTheTickThenMadeAnew)
{
    EXPECT_GT(request(control(), set), 0);
    control().ZreleaseConnection(peer->macKey(), peerAddress(), 19150);
    EXPECT_EQ(request(control(), set), -1);
    EXPECT_TRUE(control().ZcheckTCPConnectionExists(peer->macKey(), peerAddress(), 19150));
    ASSERT_TRUE(waitFor(
        [&]
        {
            tick();
            return !control().ZcheckTCPConnectionExists(peer->macKey(), peerAddress(), 19150);
        }));
    EXPECT_GT(request(control(), set), 0);
    EXPECT_EQ(peer->acceptedControl(), 2);
}

TEST_F(ZTCPTolmarClientTest, DeadOrSilentPeerHoldsNoCallerAndNoStop)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // The peer closes the link on the request: the caller hears at once, not after the reply wait.
    peer->dropAtRequest = peer->requestCount.load();
    auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ(request(control(), set), -1);
    const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(1000u));

    // A silent peer: the request gives up after the reply wait.
    ASSERT_TRUE(waitFor(
        [&]
        {
            tick();
            return !control().ZcheckTCPConnectionExists(peer->macKey(), peerAddress(), 19150);
        }));
    peer->silent = true;
    EXPECT_EQ(request(control(), set), -1);
    EXPECT_TRUE(log.contains("ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!"));

    // A stop while a caller waits on the silent peer returns promptly and frees the caller.
    ASSERT_TRUE(waitFor(
        [&]
        {
            tick();
            return !control().ZcheckTCPConnectionExists(peer->macKey(), peerAddress(), 19150);
        }));
    ZNetworkTimes times = ZNetworkTime::Zget();
    times.replyBudgetMs = 30000;
    ZNetworkTime::Zset(times);
    std::atomic<int> result{0};
    std::thread caller(
        [&, held = service->ZgetControlClient()]
        {
            // Held as the proxies hold it: the stop frees it with its last holder.
            result = request(*held, set);
        });
    ASSERT_TRUE(waitFor([&] { return peer->requestCount.load() >= 3; }));
    start = juce::Time::getMillisecondCounter();
    service->ZstopClient();
    caller.join();
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 10000u) << "well before the 30 s reply wait";
    EXPECT_EQ(result.load(), -1);
    ZNetworkTime::Zrestore();
}

TEST_F(ZTCPTolmarClientTest, SplitWritesAndStrayBytesStillGiveWholeReplies)
{
    peer->splitWrites = true;
    peer->garbageFirst = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(request(control(), set), 5); // ESC Ok SP CR
}

TEST_F(ZTCPTolmarClientTest, ReplyOwedToAFrameSentWithoutWaitingIsDropped)
{
    const std::string get = "\x1bGet /Dev/Mute:\r";
    ASSERT_TRUE(control().ZsendMessage(peer->macKey(), peerAddress(), 19150, set.data(), (juce::uint32) set.size()));
    juce::MemoryBlock reply(64);
    juce::uint32 length = 0;
    ASSERT_GT(control().ZsendMessageAndGetReply(peer->macKey(), peerAddress(), 19150, get.data(),
                                                (juce::uint32) get.size(), reply, length),
              0);
    EXPECT_EQ(std::string((const char*) reply.getData(), length), "\x1bOk /Dev/Mute:1\r");
}

TEST_F(ZTCPTolmarClientTest, KeepAlivesGoOutBetweenRequestsWithoutTakingTheirReplies)
{
    ZNetworkTimes times = ZNetworkTime::Zget();
    times.keepAliveMs = 50;
    ZNetworkTime::Zset(times);
    const std::string get = "\x1bGet /Dev/Mute:\r";
    ASSERT_GT(request(control(), set), 0);
    const int keepAlivesBefore = peer->keepAlives.load();
    // Twenty requests at least, and on until keep-alives went out between them: a starved timer
    // thread sends its first late (30 s bounds a hang).
    const juce::uint32 until = juce::Time::getMillisecondCounter() + 30000;
    int requests = 0;
    for (; requests < 20 ||
           (peer->keepAlives.load() - keepAlivesBefore < 3 && juce::Time::getMillisecondCounter() < until);
         ++requests)
    {
        // Frames sent without waiting leave late replies for the service thread to drop.
        ASSERT_TRUE(
            control().ZsendMessage(peer->macKey(), peerAddress(), 19150, set.data(), (juce::uint32) set.size()));
        juce::MemoryBlock reply(64);
        juce::uint32 length = 0;
        ASSERT_GT(control().ZsendMessageAndGetReply(peer->macKey(), peerAddress(), 19150, get.data(),
                                                    (juce::uint32) get.size(), reply, length),
                  0);
        EXPECT_EQ(std::string((const char*) reply.getData(), length), "\x1bOk /Dev/Mute:1\r");
        juce::Thread::sleep(20);
    }
    EXPECT_GE(peer->keepAlives.load() - keepAlivesBefore, 3) << "after " << requests << " requests";
    EXPECT_TRUE(ztest::waitFor([&] { return peer->keepAlives.load() - keepAlivesBefore >= 10; }));
    EXPECT_TRUE(control().ZcheckTCPConnectionExists(peer->macKey(), peerAddress(), 19150));
    ZNetworkTime::Zrestore();
}

TEST_F(ZTCPTolmarClientTest, AsyncClientRefusesRequests)
{
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_EQ(request(*service->ZgetUpdateClient(), set, peerAddress(), 19152), -1);
    EXPECT_TRUE(log.contains("This operation is NOT supported. Abort send!"));
}

TEST(ZTCPTolmarProcessor, IsTheTolmarProtocolsProcessor)
{
    auto processor = ZTCPProcessorFactory::Zcreate(TolmarProtocol, std::make_unique<juce::StreamingSocket>(), nullptr);
    EXPECT_NE(dynamic_cast<ZTCPTolmarProcessor*>(processor.get()), nullptr);
}

TEST(ZTCPTolmarClient, BusyReplyIsOnlyErrorTen)
{
    const std::string busy = "\x1b"
                             "Error /Int/Error:10\r";
    const std::string other = "\x1b"
                              "Error /Int/Error:1\r";
    const std::string ok = "\x1bOk /Int/Error:10\r";
    EXPECT_TRUE(ZTCPTolmarClient::ZisBusyReply((const juce::uint8*) busy.data(), (juce::uint32) busy.size()));
    EXPECT_FALSE(ZTCPTolmarClient::ZisBusyReply((const juce::uint8*) other.data(), (juce::uint32) other.size()));
    EXPECT_FALSE(ZTCPTolmarClient::ZisBusyReply((const juce::uint8*) ok.data(), (juce::uint32) ok.size()));
}

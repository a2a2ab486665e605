// The generic framings, the send schedule of processing lists and the generic TCP client's connections.
#include "ZGenericTestPeer.h"
#include "ZLogCapture.h"

#include "network/generic/ZGenericMessageProcessingList.h"
#include "network/generic/ZGenericTimes.h"
#include "network/generic/ZTCPGenericClient.h"
#include "../transport/ZTransportTestSupport.h"

#include <map>
#include <mutex>

using namespace zgeneric;

namespace
{
// The messages a framing cuts from the chunks, fed one after another.
std::vector<std::string> cut(const juce::String& attributes, const std::vector<Bytes>& chunks, int* tooLong = nullptr)
{
    auto d = protocol(attributes, "");
    // One buffer serves all the chunks, so a message begun in one chunk can be finished by the
    // next, as it would be across reads of one connection.
    ZGenericFrameBuffer frames;
    std::vector<std::string> messages;
    unsigned char message[ZGenericFrameBuffer::C_size];
    for (const auto& chunk : chunks)
    {
        size_t done = 0;
        while (done < chunk.size())
        {
            // A chunk larger than the free space goes in piece by piece, with extraction after
            // each piece. The loop depends on extraction giving room back: with no free space n
            // would be 0 and done would stop advancing.
            const size_t n = std::min(chunk.size() - done, (size_t) frames.ZgetFreeSpace());
            std::copy(chunk.begin() + (long) done, chunk.begin() + (long) (done + n), frames.ZgetWritePointer());
            frames.ZcommitWritten((int) n);
            done += n;
            int length = 0;
            for (;;)
            {
                const auto result = frames.ZextractMessage(*d, message, length);
                // The count is added to and never reset here, so a caller that passes the same
                // variable twice sees the sum of both runs.
                if (result == ZGenericFrameBuffer::Z_TOO_LONG && tooLong != nullptr)
                    ++*tooLong;
                // Z_TOO_LONG ends the extraction round just as an incomplete message does; the
                // outer loop then feeds what is left of the chunk.
                if (result != ZGenericFrameBuffer::Z_MESSAGE)
                    break;
                messages.push_back(hex(Bytes(message, message + length)));
            }
        }
    }
    return messages;
}
} // namespace

TEST(GenericFraming, CutsStreamsByStartAndStopBytes)
{
    using V = std::vector<std::string>;
    const juce::String startStop = "FRAME_TYPE=\"1\" START_BYTES=\"01\" STOP_BYTES=\"02\"";
    // The stray 7F ahead of the start byte is dropped, and both messages from the one read keep
    // their start and stop bytes.
    EXPECT_EQ(cut(startStop, {bytes({0x7F, 0x01, 0x41, 0x42, 0x02, 0x01, 0x43, 0x02})}), V({"01414202", "014302"}));
    // A stop byte that comes before any start byte neither ends nor yields a message.
    EXPECT_EQ(cut(startStop, {bytes({0x02, 0x01, 0x41, 0x02})}), V({"014102"}));
    // A message split across reads is kept whole.
    EXPECT_EQ(cut(startStop, {bytes({0x01, 0x41}), bytes({0x42, 0x02})}), V({"01414202"}));
    // With a two-byte stop sequence the message handed out ends in its first byte only: 01 41 0D
    // 0A gives 01410d. The 0A must not turn up in the next message, which begins at its own 01.
    EXPECT_EQ(cut("FRAME_TYPE=\"1\" START_BYTES=\"01\" STOP_BYTES=\"0D 0A\"",
                  {bytes({0x01, 0x41, 0x0D, 0x0A, 0x01, 0x42, 0x0D, 0x0A})}),
              V({"01410d", "01420d"}));
    EXPECT_EQ(cut("FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"", {bytes({0x41, 0x42, 0x0D, 0x43, 0x0D})}),
              V({"41420d", "430d"}));
    // Stop bytes only: a longer stop sequence goes whole with its message, also when split across reads.
    const juce::String crlf = "FRAME_TYPE=\"2\" STOP_BYTES=\"0D 0A\"";
    EXPECT_EQ(cut(crlf, {bytes({0x41, 0x0D, 0x0A, 0x42, 0x43, 0x0D, 0x0A})}), V({"410d", "42430d"}));
    // The first read ends between 0D and 0A. The 0A from the second read still belongs to the
    // first message, so the second one is 420d and not 0a420d.
    EXPECT_EQ(cut(crlf, {bytes({0x41, 0x0D}), bytes({0x0A, 0x42, 0x0D, 0x0A})}), V({"410d", "420d"}));
    // A 0D without the 0A after it is ordinary data, so the message runs on to the full sequence:
    // 41 0D 42 0D 0A gives 410d420d.
    EXPECT_EQ(cut(crlf, {bytes({0x41, 0x0D, 0x42, 0x0D, 0x0A})}), V({"410d420d"}));
    // Frame type 4 makes a message of each read whatever its bytes, while type 0 below yields none
    // at all.
    EXPECT_EQ(cut("FRAME_TYPE=\"4\"", {bytes({1, 2}), bytes({3})}), V({"0102", "03"}));
    EXPECT_EQ(cut("FRAME_TYPE=\"0\"", {bytes({1, 2})}), V());
    // Without stop bytes every read is one message.
    EXPECT_EQ(cut("FRAME_TYPE=\"2\"", {bytes({1, 2})}), V({"0102"}));

    // A message longer than the buffer is dropped up to its stop byte; the next one is found.
    Bytes longMessage(1500, 0x41);
    // After the 1500 filler bytes come the stop byte that ends the oversized message and then a
    // short message, 42 0D, which has to survive.
    longMessage.push_back(0x0D);
    longMessage.push_back(0x42);
    longMessage.push_back(0x0D);
    int tooLong = 0;
    EXPECT_EQ(cut("FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"", {longMessage}, &tooLong), V({"420d"}));
    // The oversized message is reported once, although it enters the buffer in several pieces.
    EXPECT_EQ(tooLong, 1);
    // Cutting back to 1500 bytes leaves only the filler, so the same case can be repeated with the
    // two-byte stop sequence.
    longMessage.resize(1500);
    for (int b : {0x0D, 0x0A, 0x42, 0x0D, 0x0A})
        longMessage.push_back((unsigned char) b);
    EXPECT_EQ(cut(crlf, {longMessage}, &tooLong), V({"420d"}));
    // One from the run before and one from this run, as the counter is carried over.
    EXPECT_EQ(tooLong, 2);
}

TEST(GenericProcessingList, SchedulesPeriodicAndOneShotMessages)
{
    auto d = message("");
    struct Case
    {
        // Times in ms, with -1 for none. A pass stands for 200 ms: period 1000 with offset 400 is
        // first due at pass 2, then every 5 passes (7, 12). Period 500 is 2.5 passes and is
        // rounded up to 3, giving 1, 4, 7, 10. A one-shot with offset 1000 is due at pass 6 and
        // not again.
        int period, offset;
        std::vector<int> duePasses; // within the first 12 passes
    } cases[] = {
        {1000, 400, {2, 7, 12}}, {1000, -1, {1, 6, 11}}, {500, -1, {1, 4, 7, 10}}, {-1, 1000, {6}}, {-1, -1, {}},
    };
    for (const auto& c : cases)
    {
        // A new list for each case, so that the passes are counted from the start.
        ZGenericMessageProcessingList list(d.get(), "127.0.0.2", 1, 0);
        auto m = std::make_unique<ZGenericMessage>(d->ZgetMessage(1));
        ASSERT_TRUE(list.ZaddProcessingMessage(m, c.period, c.offset, -1));
        std::vector<int> due;
        // There is no sleep between passes: the schedule moves on with the calls to ZisTimeout,
        // not with the clock, so the call must be made exactly once per pass.
        for (int pass = 1; pass <= 12; ++pass)
            if (list.ZisTimeout(0))
                due.push_back(pass);
        EXPECT_EQ(due, c.duePasses) << c.period << " " << c.offset;
        // A second message of the same description stays with the caller.
        auto again = std::make_unique<ZGenericMessage>(d->ZgetMessage(1));
        // The refusal goes by the message description, as the different offset does not make it a
        // new entry.
        EXPECT_FALSE(list.ZaddProcessingMessage(again, 1000, -1, -1));
        EXPECT_NE(again, nullptr);
        EXPECT_EQ(list.ZgetNumMessages(), 1);
    }
}

TEST(GenericTCPClient, BacksOffAfterAFailedConnectAndClosesIdleConnections)
{
    // The capture has to be in place before the first send, whose warning is looked for below.
    ztest::LogCapture log(ZLOG_WARNING);
    ZTCPGenericClient client;
    auto d = protocol("FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"", "");
    const Bytes hello = text("hi\r");
    // The client has not been started, so the send fails before a connection is made. It uses
    // another address than the back-off case below, which keeps the two apart.
    EXPECT_FALSE(client.ZsendMessage("127.0.0.2", 1, d.get(), true, hello.data(), 3));
    EXPECT_TRUE(log.contains("ZTCPGenericClient->zgetConnection: TCP client service NOT running or exiting!"));
    client.ZstartClient(500);

    // A refused connect backs off for 30 ticks.
    EXPECT_FALSE(client.ZsendMessage("127.0.0.5", 1, d.get(), true, hello.data(), 3));
    EXPECT_TRUE(client.ZisBackingOff("127.0.0.5", 1));
    // Ticks are made by hand, so the pause is measured in calls: after 29 it still holds, and the
    // 30th ends it.
    for (int tick = 0; tick < 29; ++tick)
        client.ZtimerCallback();
    EXPECT_TRUE(client.ZisBackingOff("127.0.0.5", 1));
    client.ZtimerCallback();
    EXPECT_FALSE(client.ZisBackingOff("127.0.0.5", 1));

    // A connection kept by one caller stays; one to close when idle goes at the first tick that finds it
    // unused. Another protocol on the same address and port is refused.
    TCPPeer kept("127.0.0.2"), idle("127.0.0.3");
    // The flag after the protocol tells whether the connection may be closed when idle: false
    // keeps this one, true on the next line gives the other up.
    EXPECT_TRUE(client.ZsendMessage("127.0.0.2", kept.port, d.get(), false, hello.data(), 3));
    EXPECT_TRUE(client.ZsendMessage("127.0.0.3", idle.port, d.get(), true, hello.data(), 3));
    auto other = protocol("FRAME_TYPE=\"4\"", "");
    EXPECT_FALSE(client.ZsendMessage("127.0.0.2", kept.port, other.get(), false, hello.data(), 3));
    EXPECT_TRUE(
        log.contains("ZTCPGenericClient->zgetConnection: Detected a different protocol for connection. Abort!"));
    // The refused send neither opened a connection nor replaced the one already there.
    EXPECT_EQ(client.ZgetConnectionCount(), 2);
    // (A tick skips a connection while its reader holds it.)
    ASSERT_TRUE(eventually(
        [&]
        {
            client.ZtimerCallback();
            return client.ZgetConnectionCount() == 1;
        }));
    // A further tick after a quiet spell shows that the kept connection is not merely slower to
    // go.
    juce::Thread::sleep(50);
    client.ZtimerCallback();
    EXPECT_EQ(client.ZgetConnectionCount(), 1);
    ASSERT_TRUE(eventually([&] { return kept.received() == hello && idle.received() == hello; }));

    // Start-up messages go out only on a connection the call opens.
    const Bytes one = text("1\r"), two = text("2\r");
    // The array holds bare pointers into one and two, so both must live until the sends below are
    // done. The lists passed with it give each message's length and the pause after it in ms.
    juce::Array<const unsigned char*> messages{one.data(), two.data()};
    // The connection to kept is already open, so the call succeeds without sending; the check on
    // kept.received() further down confirms it.
    EXPECT_TRUE(client.ZsendStartupMessage("127.0.0.2", kept.port, d.get(), false, messages, {2, 2}, {50, 0}));
    TCPPeer fresh("127.0.0.4");
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(client.ZsendStartupMessage("127.0.0.4", fresh.port, d.get(), false, messages, {2, 2}, {50, 0}));
    // The 50 ms pause between the two messages is spent inside the call. The bound is 45 to allow
    // for the coarseness of the millisecond counter.
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 45u);
    ASSERT_TRUE(eventually([&] { return fresh.received() == text("1\r2\r"); }));
    EXPECT_EQ(kept.received(), hello);

    client.ZstopClient();
    EXPECT_EQ(client.ZgetConnectionCount(), 0);
}

TEST(GenericTCPClient, ReadsFramedMessagesAndReportsClosedLinks)
{
    struct Listener : ZGenericProtocolListener
    {
        // Messages arrive on a thread of the client while the test polls count(), so both sides
        // take this lock.
        std::mutex mutex;
        std::vector<std::string> got;
        void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                    unsigned int size) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_EQ(transport, ZorvanControlTransportTCP);
            EXPECT_EQ(address, "127.0.0.2");
            // The port is stored with the data, so that one comparison checks both.
            got.push_back(std::string(static_cast<const char*>(data), size) + "@" + std::to_string(port));
        }
        size_t count()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return got.size();
        }
    } listener;
    ZTCPGenericClient client;
    client.ZstartClient(500);
    client.listeners.add(&listener);
    TCPPeer peer("127.0.0.2");
    auto d = protocol("FRAME_TYPE=\"1\" START_BYTES=\"01\" STOP_BYTES=\"02\"", "");
    const Bytes ping = text("\x01ping\x02");
    ASSERT_TRUE(client.ZsendMessage("127.0.0.2", peer.port, d.get(), false, ping.data(), (unsigned int) ping.size()));
    // The connect can succeed before the peer has accepted it, and TCPPeer::send returns false
    // while it holds no connection.
    ASSERT_TRUE(eventually([&] { return peer.connectionCount() == 1; }));
    // The literals are split because a and b are hex digits and would otherwise be taken into the
    // \x01 escape. The bytes hold junk to be dropped, one whole message and the start of a second.
    ASSERT_TRUE(peer.send(text("junk\x01"
                               "a\x02\x01"
                               "b")));
    // The pause lets the unfinished message be read by itself, so that the c and stop byte sent
    // next must be joined to bytes already buffered.
    juce::Thread::sleep(40);
    ASSERT_TRUE(peer.send(text("c\x02")));
    ASSERT_TRUE(eventually([&] { return listener.count() == 2; }));
    EXPECT_EQ(listener.got[0], "\x01"
                               "a\x02@" +
                                   std::to_string(peer.port));
    EXPECT_EQ(listener.got[1], "\x01"
                               "bc\x02@" +
                                   std::to_string(peer.port));

    // The device closes: the connection goes inactive and the next tick removes it.
    peer.dropConnections();
    ASSERT_TRUE(eventually(
        [&]
        {
            client.ZtimerCallback();
            return client.ZgetConnectionCount() == 0;
        }));
    client.listeners.remove(&listener);
    client.ZstopClient();
}

TEST(GenericTCPClient, ManyDevicesAreReadByTheClientsFewThreadsAndAStopClosesThemAll)
{
    struct Listener : ZGenericProtocolListener
    {
        std::mutex mutex;
        std::map<std::string, std::string> got; // by address
        void ZgenericMessageHandler(ZorvanControlTransportType, juce::String& address, int, void* data,
                                    unsigned int size) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Appending rather than assigning makes a message delivered twice show up in the
            // comparison.
            got[address.toStdString()] += std::string(static_cast<const char*>(data), size);
        }
        size_t count()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return got.size();
        }
    } listener;
    constexpr int devices = 40;
    ztest::QuietListeners peers(devices, 20);
    // Taken once the peers exist and before the client does, so the difference is what the client
    // adds.
    const int before = ztest::threadCount();
    {
        ZTCPGenericClient client;
        client.ZstartClient(500);
        client.listeners.add(&listener);
        auto d = protocol("FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"", "");
        const Bytes hello = text("hi\r");
        // Holds the far ends open; letting one go would close its link during the test.
        std::vector<std::unique_ptr<juce::StreamingSocket>> accepted;
        for (int i = 0; i < devices; ++i)
        {
            ASSERT_TRUE(client.ZsendMessage(peers.addresses[(size_t) i], peers.ports[(size_t) i], d.get(), false,
                                            hello.data(), 3));
            accepted.push_back(peers.accept(i));
            ASSERT_NE(accepted.back(), nullptr);
        }
        EXPECT_EQ(client.ZgetConnectionCount(), devices);
        // The bound is the pool's own thread count, not the 40 devices: a thread per connection
        // would break it.
        EXPECT_LE(ztest::threadCount() - before, ZSocketServicePool::ZdefaultThreadCount());

        // Every device's message, sent in two parts, reaches the listener.
        for (int i = 0; i < devices; ++i)
            accepted[(size_t) i]->write("v", 1);
        // The second parts start only after all the first parts are written, so many connections
        // have an unfinished message at once. Device 7 gets v and then 7 with the stop byte, and a
        // buffer shared between connections would mix the texts.
        for (int i = 0; i < devices; ++i)
        {
            const auto rest = juce::String(i) + "\r";
            accepted[(size_t) i]->write(rest.toRawUTF8(), (int) rest.getNumBytesAsUTF8());
        }
        ASSERT_TRUE(eventually([&] { return listener.count() == (size_t) devices; }, 10000));
        {
            std::lock_guard<std::mutex> lock(listener.mutex);
            for (int i = 0; i < devices; ++i)
                EXPECT_EQ(listener.got[peers.addresses[(size_t) i].toStdString()], "v" + std::to_string(i) + "\r");
        }

        // The stop closes every connection and ends the client's threads.
        client.ZstopClient();
        EXPECT_EQ(client.ZgetConnectionCount(), 0);
        for (auto& connection : accepted)
            EXPECT_TRUE(ztest::QuietListeners::closedByPeer(*connection));
        client.listeners.remove(&listener);
    }
    // Checked after the client is destroyed, and polled because threads may take a moment to
    // disappear from the count.
    EXPECT_TRUE(eventually([&] { return ztest::threadCount() <= before; }, 10000));
}

TEST(GenericTCPClient, AStopPastItsLimitLeavesABusyConnectionToItsLastUser)
{
    // A listener call that outlasts the stop limit: the stop returns, the connection stays open
    // under its turn, and the turn's end frees it and its service thread.
    auto times = ztest::quickTimes();
    // Far shorter than the 20 s the gate can hold, so the stop is sure to run out of time first.
    times.serverThreadStopMs = 100;
    ztest::ScopedNetworkTimes scoped(times);
    struct Gate : ZGenericProtocolListener
    {
        void ZgenericMessageHandler(ZorvanControlTransportType, juce::String&, int, void*, unsigned int) override
        {
            // Signalled before blocking, so the test knows that the call is under way. The wait
            // has a limit so that a failed assertion cannot hang the run for good.
            entered.signal();
            released.wait(20000);
        }
        juce::WaitableEvent entered, released;
    } gate;
    ztest::QuietListeners peers(1, 70);
    const int before = ztest::threadCount();
    {
        ZTCPGenericClient client;
        client.ZstartClient(500);
        client.listeners.add(&gate);
        auto d = protocol("FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"", "");
        ASSERT_TRUE(client.ZsendMessage(peers.addresses[0], peers.ports[0], d.get(), false, "hi\r", 3));
        auto accepted = peers.accept(0);
        ASSERT_NE(accepted, nullptr);
        // The greeting is read off first; otherwise the later check that nothing is readable would
        // find these 3 bytes.
        ASSERT_EQ(ztest::TcpPeer::readSome(*accepted, 3, 2000).getSize(), 3u);
        accepted->write("v\r", 2);
        // The stop must not begin until the listener call is running, or it would find the
        // connection idle and could close it at once.
        ASSERT_TRUE(gate.entered.wait(10000));

        client.ZstopClient();
        // The client no longer counts the connection even though its socket is still open.
        EXPECT_EQ(client.ZgetConnectionCount(), 0);
        // A closed link would also report as readable, so 0 means that neither data nor a close
        // has arrived.
        EXPECT_EQ(accepted->waitUntilReady(true, 50), 0); // still open: its turn holds it

        gate.released.signal();
        EXPECT_TRUE(ztest::QuietListeners::closedByPeer(*accepted));
        client.listeners.remove(&gate);
    }
    EXPECT_TRUE(eventually([&] { return ztest::threadCount() <= before; }, 10000));
}

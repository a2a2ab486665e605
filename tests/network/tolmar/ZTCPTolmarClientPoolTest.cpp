/*
 * Drives the pooled client over loopback sockets, with the test holding the peer end of each
 * connection. A send opens the connection, the test accepts it, and frames written back reach a
 * listener on the client's service threads. The first test checks thread use, frame order and a
 * prompt stop with many devices, reading thread numbers from /proc. The second blocks the listener
 * to see what a stop does when its time limit runs out. The listeners are declared before the
 * client, so they outlive it.
 */
#include "network/tolmar/ZTCPTolmarClient.h"

#include "ZMachinePace.h"
#include "ZTolmarServiceFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

namespace
{
int threadCount()
{
    // Linux keeps one folder here for each thread of the process, whoever started it.
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

int serviceThreadCount()
{
    int count = 0;
    // A thread may end between the listing and the read of its name; the text is then empty and
    // the thread is not counted. Matching a prefix also copes with the kernel cutting names to 15
    // characters.
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        if (task.getChildFile("comm").loadFileAsString().startsWith("TCP_Tolmar"))
            ++count;
    return count;
}

// Calls may come from several service threads at once, so the map and the total are touched only
// under the mutex. Frames are copied, in order of arrival, into a list for each device.
struct FrameLog : ZTolmarProtocolListener
{
    void ZtolmarMessageHandler(juce::uint64 deviceID, juce::String&, int, juce::MemoryBlock& frame,
                               juce::uint32 length) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        frames[deviceID].emplace_back((const char*) frame.getData(), length);
        ++total;
    }
    size_t count()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return total;
    }
    std::mutex mutex;
    std::map<juce::uint64, std::vector<std::string>> frames;
    size_t total = 0;
};

std::string frameText(int device, int index)
{
    // Device 3 with index 1 gives ESC, "Update /Dev/3:1" and a carriage return. The word after
    // \x1b must not start with a hex digit, or the compiler would take that letter into the
    // escape.
    return "\x1bUpdate /Dev/" + std::to_string(device) + ":" + std::to_string(index) + "\r";
}
} // namespace

// Many devices pushing frames at once: a fixed few threads serve them all, each device's frames
// arrive whole and in order, and the stop is prompt.
TEST(ZTCPTolmarClientPool, ManyConnectionsShareFewThreadsAndKeepOrder)
{
    constexpr int devices = 200;
    constexpr int framesEach = 20;
    juce::StreamingSocket listener;
    int port = 0;
    // Takes the first free port of 19400 to 19499; a port other than 0 ends the loop.
    for (int candidate = 19400; candidate < 19500 && port == 0; ++candidate)
        if (listener.createListener(candidate, "127.0.0.1"))
            port = candidate;
    ASSERT_NE(port, 0);

    FrameLog log;
    auto client = std::make_unique<ZTCPTolmarClient>();
    client->Zconfigure(true, 2000, nullptr, 0);
    client->ZaddTolmarMessageListener(&log);
    const int poolThreads = client->ZgetServiceThreadCount();
    EXPECT_GE(poolThreads, 1);
    EXPECT_LE(poolThreads, 8);
    // Counted after the pool has started, so its own threads are not mistaken for threads added by
    // connections.
    const int threadsBefore = threadCount();

    // Each connection announces its device, so the peer side knows which socket is whose.
    std::map<int, std::unique_ptr<juce::StreamingSocket>> peers;
    for (int device = 0; device < devices; ++device)
    {
        const std::string hello = "\x1bHello " + std::to_string(device) + "\r";
        // Device numbers start at 0 and IDs at 1; the comparison below subtracts the 1 again.
        ASSERT_TRUE(client->ZsendMessage((juce::uint64) device + 1, "127.0.0.1", port, hello.data(),
                                         (juce::uint32) hello.size()));
        std::unique_ptr<juce::StreamingSocket> accepted(listener.waitForNextConnection());
        ASSERT_NE(accepted, nullptr);
        char buffer[64] = {};
        int got = 0;
        // TCP may deliver the greeting in pieces, so reading goes on until its full length is in.
        while (got < (int) hello.size())
        {
            ASSERT_EQ(accepted->waitUntilReady(true, 5000), 1);
            const int n = accepted->read(buffer + got, (int) hello.size() - got, false);
            ASSERT_GT(n, 0);
            got += n;
        }
        ASSERT_EQ(std::string(buffer, (size_t) got), hello);
        peers[device] = std::move(accepted);
    }
    EXPECT_EQ(client->ZgetConnectionCount(), devices);
    // The difference may be negative, since an unrelated thread can end meanwhile; only growth is
    // a failure.
    EXPECT_LE(threadCount() - threadsBefore, 0) << "a connection made threads of its own";
    EXPECT_EQ(serviceThreadCount(), poolThreads);

    // Round after round over all devices, a frame split in two writes, another whole.
    for (int index = 0; index < framesEach; index += 2)
    {
        for (auto& peer : peers)
        {
            const std::string first = frameText(peer.first, index);
            const std::string second = frameText(peer.first, index + 1);
            // The first write ends inside the word, after ESC and "Upda". The second brings the
            // rest and a whole further frame, so the client must both join and split. Two frames
            // go out per step, so framesEach must be even.
            ASSERT_EQ(peer.second->write(first.data(), 5), 5);
            const std::string rest = first.substr(5) + second;
            ASSERT_EQ(peer.second->write(rest.data(), (int) rest.size()), (int) rest.size());
        }
    }
    ASSERT_TRUE(ztest::waitFor([&] { return log.count() >= (size_t) (devices * framesEach); }, 20000));
    {
        // The client is still running here, so the log is read under its lock.
        const std::lock_guard<std::mutex> lock(log.mutex);
        ASSERT_EQ(log.frames.size(), (size_t) devices);
        for (const auto& device : log.frames)
        {
            std::vector<std::string> expected;
            for (int index = 0; index < framesEach; ++index)
                expected.push_back(frameText((int) device.first - 1, index));
            EXPECT_EQ(device.second, expected) << "device " << device.first;
        }
    }

    const auto start = juce::Time::getMillisecondCounter();
    client->ZstopClient();
    const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(2000u));
    EXPECT_EQ(client->ZgetServiceThreadCount(), 0);
    // An ended thread leaves the system's thread list a moment after its work returns.
    EXPECT_TRUE(ztest::waitFor([&] { return serviceThreadCount() == 0; }, 2000)) << serviceThreadCount();
    client->ZremoveTolmarMessageListener(&log);
}

// A listener call that outlasts the stop limit: the stop returns, the connection stays open under
// its turn, and the turn's end frees it and ends its service thread.
TEST(ZTCPTolmarClientPool, AStopPastItsLimitLeavesABusyConnectionToItsLastUser)
{
    ZNetworkTimes times;
    // The limit is shared by the whole process; Restore puts it back even when an assertion leaves
    // the test early.
    times.serverThreadStopMs = 100;
    ZNetworkTime::Zset(times);
    struct Restore
    {
        ~Restore() { ZNetworkTime::Zrestore(); }
    } restore;
    // Holds a service thread inside the listener call until the test lets it go. The 20-second
    // limit keeps a failed test from hanging for good.
    struct Gate : ZTolmarProtocolListener
    {
        void ZtolmarMessageHandler(juce::uint64, juce::String&, int, juce::MemoryBlock&, juce::uint32) override
        {
            entered.signal();
            released.wait(20000);
        }
        juce::WaitableEvent entered, released;
    } gate;
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    auto client = std::make_unique<ZTCPTolmarClient>();
    client->Zconfigure(true, 2000, nullptr, 0);
    client->ZaddTolmarMessageListener(&gate);
    const std::string hello = "\x1bHello\r";
    ASSERT_TRUE(client->ZsendMessage(1, "127.0.0.1", listener.getBoundPort(), hello.data(), (juce::uint32) hello.size()));
    std::unique_ptr<juce::StreamingSocket> peer(listener.waitForNextConnection());
    ASSERT_NE(peer, nullptr);
    char buffer[16];
    // The greeting is drained completely, though its content does not matter: leftover bytes would
    // make the later readiness checks see data.
    for (int got = 0; got < (int) hello.size();)
    {
        ASSERT_EQ(peer->waitUntilReady(true, 5000), 1);
        const int n = peer->read(buffer, (int) hello.size() - got, false);
        ASSERT_GT(n, 0);
        got += n;
    }
    const std::string frame = frameText(1, 0);
    ASSERT_EQ(peer->write(frame.data(), (int) frame.size()), (int) frame.size());
    // The stop may begin only once the handler is known to be running, otherwise there might be no
    // busy connection to test.
    ASSERT_TRUE(gate.entered.wait(10000));

    client->ZstopClient();
    EXPECT_EQ(client->ZgetConnectionCount(), 0);
    // A closed connection would count as ready to read, so 0 means open and silent.
    EXPECT_EQ(peer->waitUntilReady(true, 50), 0); // still open: its turn holds it

    gate.released.signal();
    // Ready with nothing to read is how the peer sees the connection close.
    EXPECT_TRUE(ztest::waitFor([&] { return peer->waitUntilReady(true, 0) == 1 && peer->read(buffer, 1, false) <= 0; },
                               5000));
    EXPECT_TRUE(ztest::waitFor([&] { return serviceThreadCount() == 0; }, 5000)) << serviceThreadCount();
    // The gate is unregistered only after the service threads have been waited for.
    client->ZremoveTolmarMessageListener(&gate);
}

// Asking many devices at once, on one thread, whether they answer: loopback peers that answer,
// hold the connection, never accept it, or refuse it.
#include "network/transport/ZContactProbe.h"

#include "ZScopedFileLimit.h"
#include "ZTransportTestSupport.h"

#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include <sys/resource.h>

using ztest::TcpPeer;
using Outcome = ZContactProbe::ZOutcome;

namespace
{
// The outcomes of the probes started, by id, and when each came.
struct Results
{
    std::mutex lock;
    std::condition_variable changed;
    std::map<juce::uint64, std::pair<Outcome, juce::uint32>> ended;

    ZContactProbe::ZDone done()
    {
        return [this](juce::uint64 id, Outcome outcome)
        {
            const std::lock_guard<std::mutex> guard(lock);
            ended[id] = {outcome, juce::Time::getMillisecondCounter()};
            changed.notify_all();
        };
    }
    bool waitFor(size_t count, int ms)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(ms), [&] { return ended.size() >= count; });
    }
};

ZContactProbe::ZTarget target(const juce::String& address, int port)
{
    ZContactProbe::ZTarget t;
    t.address = address;
    t.port = port;
    t.request = juce::MemoryBlock("ping", 4);
    return t;
}

// Reads what it is sent; answers it only when told to.
TcpPeer::Script peerThat(bool answers)
{
    return [answers](juce::StreamingSocket& s)
    {
        const auto got = TcpPeer::readSome(s, 4, 2000);
        if (answers && got.getSize() == 4)
            s.write("pong", 4);
        while (!juce::Thread::currentThreadShouldExit() && s.isConnected())
            juce::Thread::sleep(20);
    };
}
} // namespace

TEST(ContactProbe, TellsAnsweringHostsFromHoldingRefusingAndNeverAcceptingOnes)
{
    TcpPeer answering("127.0.0.31", peerThat(true)), holding("127.0.0.32", peerThat(false));
    juce::StreamingSocket neverAccepting; // listens, never accepts: the connect completes all the same
    ASSERT_TRUE(neverAccepting.createListener(0, "127.0.0.33"));
    int closedPort = 0;
    {
        juce::StreamingSocket closed;
        ASSERT_TRUE(closed.createListener(0, "127.0.0.34"));
        closedPort = closed.getBoundPort();
    }
    struct Case
    {
        const char* name;
        ZContactProbe::ZTarget to;
        Outcome outcome;
        bool waitsFully;
    };
    const std::vector<Case> cases{
        {"answering", target(answering.host, answering.port), Outcome::Zanswered, false},
        {"holding", target(holding.host, holding.port), Outcome::ZranOut, true},
        {"never accepting", target("127.0.0.33", neverAccepting.getBoundPort()), Outcome::ZranOut, true},
        {"refusing", target("127.0.0.34", closedPort), Outcome::Zrefused, false},
        {"no address", target("not an address", 1), Outcome::Zrefused, false},
    };
    constexpr int waitMs = 3000;
    ZContactProbe probe;
    Results results;
    std::vector<juce::uint64> ids;
    const auto started = juce::Time::getMillisecondCounter();
    for (const auto& c : cases)
        ids.push_back(probe.Zstart(c.to, waitMs, results.done()));
    ASSERT_TRUE(results.waitFor(cases.size(), 60000));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const auto [outcome, at] = results.ended[ids[i]];
        EXPECT_EQ(outcome, cases[i].outcome);
        const int took = (int) (at - started);
        if (cases[i].waitsFully)
            EXPECT_GE(took, waitMs - 20);
        else
            EXPECT_LT(took, waitMs / 2);
        EXPECT_LT(took, 2 * waitMs);
    }
    EXPECT_EQ(probe.ZgetNumInFlight(), 0);
}

TEST(ContactProbe, WaitsForManyHoldingHostsAtOnceAndForgetsCancelledProbes)
{
    juce::OwnedArray<juce::StreamingSocket> listeners;
    for (int i = 0; i < 100; ++i)
    {
        auto* listener = listeners.add(new juce::StreamingSocket());
        ASSERT_TRUE(listener->createListener(0, "127.0.1." + juce::String(1 + i)));
    }
    ZContactProbe probe;
    Results results;
    std::vector<juce::uint64> ids;
    const auto started = juce::Time::getMillisecondCounter();
    for (int i = 0; i < listeners.size(); ++i)
        ids.push_back(probe.Zstart(target("127.0.1." + juce::String(1 + i), listeners[i]->getBoundPort()), 400,
                                   results.done()));
    for (int i = 0; i < 10; ++i)
        probe.Zcancel(ids[(size_t) i]);
    // All wait side by side: the last ends with the first, not a hundred waits later.
    ASSERT_TRUE(results.waitFor(90, 60000));
    EXPECT_LT((int) (juce::Time::getMillisecondCounter() - started), 10000) << "a quarter of the waits in turn";
    juce::Thread::sleep(200);
    const std::lock_guard<std::mutex> guard(results.lock);
    EXPECT_EQ(results.ended.size(), 90u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(results.ended.count(ids[(size_t) i]), 0u);
    for (const auto& [id, ended] : results.ended)
        EXPECT_EQ(ended.first, Outcome::ZranOut);
}

// Under a desktop's small open-file table, a flood of probes that were refused at once (the
// sockets of a swarm's forged addresses) leaves the table as it found it: the next device is
// asked, not refused for the reserve as if the flood's sockets were still open.
TEST(ContactProbe, AFloodOfShortProbesUnderASmallFileTableLeavesRoomForTheNext)
{
    int closedPort = 0;
    {
        juce::StreamingSocket closed;
        ASSERT_TRUE(closed.createListener(0, "127.0.0.36"));
        closedPort = closed.getBoundPort();
    }
    TcpPeer answering("127.0.0.35", peerThat(true));
    ZContactProbe probe;
    Results results;
    ZOpenFiles::ZresetGrants();
    ZLogger::Zlog(ZLOG_ERROR, "the log is open before the count");
    ztest::ScopedSoftFileLimit limit;
    const int open = ZOpenFiles::ZcountOpen();
    // Room for 40 probe sockets above the quarter of the reserve a probe leaves free.
    ASSERT_TRUE(limit.setSoft((rlim_t) (open + ZOpenFiles::ZgetReserve(open + 64) / 4 + 40)));
    constexpr size_t c_flood = 400;
    for (size_t i = 0; i < c_flood; ++i)
        probe.Zstart(target("127.0.0.36", closedPort), 2000, results.done());
    const bool flooded = results.waitFor(c_flood, 30000);
    const auto id = probe.Zstart(target(answering.host, answering.port), 10000, results.done());
    const bool asked = results.waitFor(c_flood + 1, 30000);
    limit.restore();
    ZOpenFiles::ZresetGrants();
    ASSERT_TRUE(flooded);
    ASSERT_TRUE(asked);
    const std::lock_guard<std::mutex> guard(results.lock);
    EXPECT_EQ(results.ended[id].first, Outcome::Zanswered);
    for (const auto& [ended, outcome] : results.ended)
        if (ended != id)
            EXPECT_EQ(outcome.first, Outcome::Zrefused);
}

// The device-information exchanges against loopback peers: silent peers never hold up a peer
// that answers, one exchange per host, a refused port is left alone for the refused-peer pause,
// and a stop ends every exchange at once without reporting any.
#include "ZMachinePace.h"
#include "ZScopedFileLimit.h"
#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "network/tolmar/ZTolmarDeviceInfoPool.h"

#include "../transport/ZTransportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include <sys/resource.h>

namespace
{
const char C_request[] = "\x1b" "DevInfo /Int/SrcMac:00-11|\r";
const char C_reply[] = "\x1b" "DevInfo /Dev/Name:Genuine|\r";

ZTolmarDeviceInfoPool::Job job(juce::uint64 mac, const juce::String& ip, int port)
{
    ZTolmarDeviceInfoPool::Job j;
    j.macKey = mac;
    j.ip = ip;
    j.controlPort = port;
    return j;
}

struct Outcomes
{
    std::mutex lock;
    std::map<juce::uint64, juce::String> replies;
    std::set<juce::uint64> failures;
    std::atomic<int> calls{0};

    ZTolmarDeviceInfoPool make(int limit = 256)
    {
        return ZTolmarDeviceInfoPool(
            [this](const ZTolmarDeviceInfoPool::Job& j, const juce::uint8* frame, juce::uint32 length)
            {
                std::lock_guard<std::mutex> g(lock);
                replies[j.macKey] = juce::String::fromUTF8((const char*) frame, (int) length);
                ++calls;
            },
            [this](const ZTolmarDeviceInfoPool::Job& j)
            {
                std::lock_guard<std::mutex> g(lock);
                failures.insert(j.macKey);
                ++calls;
            },
            limit);
    }
    bool replied(juce::uint64 mac)
    {
        std::lock_guard<std::mutex> g(lock);
        return replies.count(mac) > 0;
    }
    bool failed(juce::uint64 mac)
    {
        std::lock_guard<std::mutex> g(lock);
        return failures.count(mac) > 0;
    }
};

// A port that answers every connection's request with the reply.
std::unique_ptr<ztest::TcpPeer> answeringPeer(const juce::String& host)
{
    return std::make_unique<ztest::TcpPeer>(host,
                                            [](juce::StreamingSocket& s)
                                            {
                                                ztest::TcpPeer::readSome(s, sizeof(C_request) - 1, 2000);
                                                s.write(C_reply, (int) sizeof(C_reply) - 1);
                                                ztest::TcpPeer::readSome(s, 1, 500);
                                            });
}

// A port that takes connections and reads, and never answers.
std::unique_ptr<ztest::TcpPeer> silentPeer(const juce::String& host)
{
    return std::make_unique<ztest::TcpPeer>(host,
                                            [](juce::StreamingSocket& s)
                                            {
                                                while (!juce::Thread::currentThreadShouldExit())
                                                    ztest::TcpPeer::readSome(s, 1, 20);
                                            });
}
} // namespace

TEST(ZTolmarDeviceInfoPool, SilentPeersNeverHoldUpAnAnsweringDeviceAndAStopEndsThemAtOnce)
{
    ZNetworkTimes times = ztest::quickTimes();
    times.replyBudgetMs = 55000; // the product's reply wait: a silent peer holds its exchange that long
    ztest::ScopedNetworkTimes scoped(times);
    Outcomes outcomes;
    auto pool = outcomes.make();

    std::vector<std::unique_ptr<ztest::TcpPeer>> silent;
    for (int i = 0; i < 20; ++i)
    {
        silent.push_back(silentPeer("127.0.0." + juce::String(60 + i)));
        ASSERT_TRUE(pool.Zsubmit(job(0x100 + (juce::uint64) i, silent.back()->host, silent.back()->port), C_request,
                                 sizeof(C_request) - 1));
    }
    ASSERT_TRUE(ztest::waitUntil(
        [&]
        {
            for (auto& peer : silent)
                if (peer->accepted.load() == 0)
                    return false;
            return true;
        },
        3000));
    // Each host is asked for one device at a time.
    EXPECT_FALSE(pool.Zsubmit(job(0x200, silent[0]->host, silent[0]->port), C_request, sizeof(C_request) - 1));

    std::atomic<int> requestBytes{0};
    ztest::TcpPeer genuine("127.0.0.59",
                           [&](juce::StreamingSocket& s)
                           {
                               requestBytes = (int) ztest::TcpPeer::readSome(s, sizeof(C_request) - 1, 2000).getSize();
                               s.write(C_reply, (int) sizeof(C_reply) - 1);
                               ztest::TcpPeer::readSome(s, 1, 500);
                           });
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(pool.Zsubmit(job(0x1, genuine.host, genuine.port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(ztest::waitUntil([&] { return outcomes.replied(0x1); }, 2000))
        << "no reply after " << juce::Time::getMillisecondCounterHiRes() - start << " ms";
    EXPECT_EQ(requestBytes.load(), (int) sizeof(C_request) - 1);
    {
        std::lock_guard<std::mutex> g(outcomes.lock);
        EXPECT_EQ(outcomes.replies[0x1], juce::String(C_reply));
    }
    EXPECT_EQ(pool.ZgetThreadCount(), 1);
    EXPECT_TRUE(ztest::waitUntil([&] { return pool.ZgetPendingCount() == 20; }, 1000)) << "the answered one is free";

    const auto stopStart = juce::Time::getMillisecondCounterHiRes();
    pool.Zstop();
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - stopStart;
    EXPECT_LT(elapsedMs, ztest::ZatPace(500.0));
    EXPECT_EQ(outcomes.calls.load(), 1) << "an exchange ended by the stop is not reported";
    EXPECT_EQ(pool.ZgetThreadCount(), 0);
    EXPECT_EQ(pool.ZgetPendingCount(), 0);
    EXPECT_FALSE(pool.Zsubmit(job(0x2, genuine.host, genuine.port), C_request, sizeof(C_request) - 1));
}

TEST(ZTolmarDeviceInfoPool, FailuresAreReportedAndARefusedPortIsLeftAloneForItsPause)
{
    ZNetworkTimes times = ztest::quickTimes();
    times.replyBudgetMs = 200;
    times.tickMs = 100;
    times.failedConnectTicks = 5; // half a second
    ztest::ScopedNetworkTimes scoped(times);
    Outcomes outcomes;
    auto pool = outcomes.make();

    // Silent past its reply limit; closed without a frame; refused.
    auto silent = silentPeer("127.0.0.91");
    ztest::TcpPeer closing("127.0.0.92", [](juce::StreamingSocket& s) { ztest::TcpPeer::readSome(s, 4, 500); });
    int refusedPort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE(probe.createListener(0, "127.0.0.93"));
        refusedPort = probe.getBoundPort();
    }
    ASSERT_TRUE(pool.Zsubmit(job(0x11, silent->host, silent->port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(pool.Zsubmit(job(0x12, closing.host, closing.port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(pool.Zsubmit(job(0x13, "127.0.0.93", refusedPort), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(ztest::waitUntil([&] { return outcomes.calls.load() == 3; }, 3000));
    for (juce::uint64 mac : {0x11ull, 0x12ull, 0x13ull})
        EXPECT_TRUE(outcomes.failed(mac)) << mac;

    // The refused port waits out its pause; the others are asked again at once.
    EXPECT_FALSE(pool.Zsubmit(job(0x13, "127.0.0.93", refusedPort), C_request, sizeof(C_request) - 1));
    EXPECT_TRUE(pool.Zsubmit(job(0x11, silent->host, silent->port), C_request, sizeof(C_request) - 1));
    juce::Thread::sleep(600);
    EXPECT_TRUE(pool.Zsubmit(job(0x13, "127.0.0.93", refusedPort), C_request, sizeof(C_request) - 1));

    // Many hosts refusing once (forged heartbeats) leave no pause behind once it ended, with
    // nothing asked any more.
    ASSERT_TRUE(ztest::waitUntil([&] { return outcomes.calls.load() >= 5; }, 3000));
    const int before = outcomes.calls.load();
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(pool.Zsubmit(job(0x100 + (juce::uint64) i, "127.0.4." + juce::String(1 + i), refusedPort),
                                 C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(ztest::waitUntil([&] { return outcomes.calls.load() == before + 40; }, 5000));
    EXPECT_TRUE(ztest::waitUntil([&] { return pool.ZgetPausedHostCount() == 0; }, 5000))
        << pool.ZgetPausedHostCount() << " pauses kept";
}

// Under a desktop's small open-file table, a flood of exchanges refused at once (forged
// heartbeats naming closed ports) leaves the table as it found it: the next device is asked, not
// refused for the reserve as if the flood's sockets were still open.
TEST(ZTolmarDeviceInfoPool, AFloodOfRefusedExchangesUnderASmallFileTableLeavesRoomForTheNext)
{
    ztest::ScopedNetworkTimes scoped(ztest::quickTimes());
    Outcomes outcomes;
    auto pool = outcomes.make();
    int refusedPort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE(probe.createListener(0, "127.0.0.94"));
        refusedPort = probe.getBoundPort();
    }
    auto genuine = answeringPeer("127.0.0.95");
    ZOpenFiles::ZresetGrants();
    ZLogger::Zlog(ZLOG_ERROR, "the log is open before the count");
    ztest::ScopedSoftFileLimit limit;
    const int open = ZOpenFiles::ZcountOpen();
    // Room for 40 sockets above the whole reserve (what a family of several files a device
    // leaves free), and so for some 90 above the quarter an exchange leaves free.
    ASSERT_TRUE(limit.setSoft((rlim_t) (open + ZOpenFiles::ZgetReserve(open + 104) + 40)));
    constexpr int c_flood = 200; // all at once: fewer than the pool's exchanges
    bool flooded = true;
    for (int i = 0; i < c_flood && flooded; ++i) // one exchange per host
        flooded = pool.Zsubmit(job(0x1000 + (juce::uint64) i,
                                   "127.0." + juce::String(5 + i / 200) + "." + juce::String(1 + i % 200), refusedPort),
                               C_request, sizeof(C_request) - 1);
    const bool failed = flooded && ztest::waitUntil([&] { return outcomes.calls.load() == c_flood; }, 30000);
    // The flood's sockets are closed: a device of another family may open its connections.
    const bool roomAfter =
        ZOpenFiles::ZmayOpenAtOnce(2, "another family", ZOpenFiles::ZKeep::Zall, ZOpenFiles::ZcountOpen());
    const bool submitted = pool.Zsubmit(job(0x1, genuine->host, genuine->port), C_request, sizeof(C_request) - 1);
    const bool answered = submitted && ztest::waitUntil([&] { return outcomes.calls.load() == c_flood + 1; }, 30000);
    limit.restore();
    ZOpenFiles::ZresetGrants();
    ASSERT_TRUE(failed) << outcomes.calls.load();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(roomAfter) << "the closed sockets of the flood are still counted";
    EXPECT_TRUE(outcomes.replied(0x1)) << "the next device was refused for the reserve";
}

// All exchanges taken: a device asked for meanwhile waits for the first free one instead of its next
// heartbeat, up to a heartbeat period (then dropped unreported); four wait for each one running.
TEST(ZTolmarDeviceInfoPool, AskedWhileAllAreTakenWaitsForAFreeOneUpToAHeartbeatPeriod)
{
    ZNetworkTimes times = ztest::quickTimes();
    times.replyBudgetMs = 300;
    times.tickMs = 5000;
    ztest::ScopedNetworkTimes scoped(times);
    Outcomes outcomes;
    auto pool = outcomes.make(1);
    ztest::TcpPeer genuine("127.0.0.73",
                           [&](juce::StreamingSocket& s)
                           {
                               ztest::TcpPeer::readSome(s, sizeof(C_request) - 1, 2000);
                               s.write(C_reply, (int) sizeof(C_reply) - 1);
                               ztest::TcpPeer::readSome(s, 1, 500);
                           });
    std::vector<std::unique_ptr<ztest::TcpPeer>> silent;
    for (int i = 0; i < 5; ++i)
        silent.push_back(silentPeer("127.0.0." + juce::String(74 + i)));
    const auto submit = [&](juce::uint64 mac, ztest::TcpPeer& peer)
    { return pool.Zsubmit(job(mac, peer.host, peer.port), C_request, sizeof(C_request) - 1); };
    ASSERT_TRUE(submit(0x10, *silent[0]));
    ASSERT_TRUE(submit(0x1, genuine)); // waits, first
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(submit(0x10 + (juce::uint64) i, *silent[(size_t) i])); // wait after it
    EXPECT_FALSE(submit(0x14, *silent[4])) << "four wait for each one running";
    EXPECT_FALSE(submit(0x1, genuine)) << "one device waits once";
    EXPECT_EQ(pool.ZgetPendingCount(), 5);
    // The silent one ends at its reply budget; the oldest waiting takes its place.
    ASSERT_TRUE(ztest::waitUntil([&] { return outcomes.replied(0x1); }, 3000));
    EXPECT_TRUE(outcomes.failed(0x10));
    EXPECT_EQ(genuine.accepted.load(), 1);
    pool.Zstop();

    // Nothing frees within the heartbeat period: the waiting one is dropped, and asked again later.
    times.replyBudgetMs = 55000;
    times.tickMs = 300;
    ztest::ScopedNetworkTimes longer(times);
    Outcomes held;
    auto busy = held.make(1);
    ASSERT_TRUE(busy.Zsubmit(job(0x10, silent[0]->host, silent[0]->port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(busy.Zsubmit(job(0x1, genuine.host, genuine.port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(ztest::waitUntil([&] { return busy.ZgetPendingCount() == 1; }, 3000));
    EXPECT_EQ(held.calls.load(), 0) << "a dropped wait is not reported";
    EXPECT_EQ(genuine.accepted.load(), 1);
    EXPECT_TRUE(busy.Zsubmit(job(0x1, genuine.host, genuine.port), C_request, sizeof(C_request) - 1));
    busy.Zstop();
}

// A handler that takes its time (as one opening its device's update connection does) holds up no
// other exchange, and its device is not asked again until it returned.
TEST(ZTolmarDeviceInfoPool, ASlowHandlerHoldsUpNoOtherExchangeAndKeepsItsDevicePending)
{
    ztest::ScopedNetworkTimes scoped(ztest::quickTimes());
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    std::atomic<bool> slowEntered{false};
    std::set<juce::uint64> replied;
    ZTolmarDeviceInfoPool pool(
        [&](const ZTolmarDeviceInfoPool::Job& j, const juce::uint8*, juce::uint32)
        {
            std::unique_lock<std::mutex> l(lock);
            if (j.macKey == 0x1)
            {
                slowEntered = true;
                released.wait_for(l, std::chrono::seconds(5), [&] { return release; });
            }
            replied.insert(j.macKey);
        },
        [](const ZTolmarDeviceInfoPool::Job&) {}, 256);
    const auto hasReplied = [&](juce::uint64 mac)
    {
        std::lock_guard<std::mutex> g(lock);
        return replied.count(mac) > 0;
    };
    auto slow = answeringPeer("127.0.0.81");
    auto other = answeringPeer("127.0.0.82");
    ASSERT_TRUE(pool.Zsubmit(job(0x1, slow->host, slow->port), C_request, sizeof(C_request) - 1));
    ASSERT_TRUE(ztest::waitUntil([&] { return slowEntered.load(); }, 2000));

    ASSERT_TRUE(pool.Zsubmit(job(0x2, other->host, other->port), C_request, sizeof(C_request) - 1));
    EXPECT_TRUE(ztest::waitUntil([&] { return hasReplied(0x2); }, 2000));
    EXPECT_FALSE(pool.Zsubmit(job(0x1, slow->host, slow->port), C_request, sizeof(C_request) - 1))
        << "the device is pending while its reply is handled";
    EXPECT_TRUE(ztest::waitUntil([&] { return pool.ZgetPendingCount() == 1; }, 1000));

    {
        std::lock_guard<std::mutex> g(lock);
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(ztest::waitUntil([&] { return pool.ZgetPendingCount() == 0; }, 2000));
    EXPECT_TRUE(hasReplied(0x1));
    EXPECT_TRUE(pool.Zsubmit(job(0x1, slow->host, slow->port), C_request, sizeof(C_request) - 1));
    pool.Zstop();
}

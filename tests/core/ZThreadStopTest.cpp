// Stops that end waits at once: the stop wake against a socket pair, and threads told to exit
// while they wait a minute on a socket or a pause.
#include "ZMachinePace.h"
#include "core/ZThreadStop.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <vector>

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

struct SocketPair
{
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    ~SocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

// Waits a minute at a time on its socket or in a pause until told to exit.
struct Waiter : ZWakeableThread
{
    Waiter(int socketToWatch, bool pause) : ZWakeableThread("waiter"), socket(socketToWatch), pauses(pause) {}
    ~Waiter() override { stopThread(-1); }
    void run() override
    {
        while (!threadShouldExit())
        {
            ++rounds;
            if (pauses)
                stopWake.Zpause(60000);
            else
                stopWake.ZwaitForSocket(socket, true, 60000);
        }
    }
    const int socket;
    const bool pauses;
    std::atomic<int> rounds{0};
};
} // namespace

TEST(ZThreadStop, TheWakeTellsDataTimeOutRaiseAndFailureApart)
{
    SocketPair pair;
    ZStopWake wake;
    EXPECT_EQ(wake.ZwaitForSocket(pair.fds[0], true, 0), 0) << "nothing yet";
    EXPECT_EQ(wake.ZwaitForSocket(pair.fds[0], false, 0), 1) << "room to write";
    ASSERT_EQ(::write(pair.fds[1], "x", 1), 1);
    EXPECT_EQ(wake.ZwaitForSocket(pair.fds[0], true, 60000), 1);
    EXPECT_EQ(wake.ZwaitForSocket(-1, true, 0), -1);
    EXPECT_TRUE(wake.Zpause(1));

    char byte = 0;
    ASSERT_EQ(::read(pair.fds[0], &byte, 1), 1);
    wake.Zraise();
    EXPECT_TRUE(wake.ZisRaised());
    const double start = nowMs();
    EXPECT_EQ(wake.ZwaitForSocket(pair.fds[0], true, 60000), 0);
    EXPECT_FALSE(wake.Zpause(60000));
    const auto elapsedMs = nowMs() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(2000.0));
    wake.Zclear();
    EXPECT_FALSE(wake.ZisRaised());
    EXPECT_EQ(wake.ZwaitForSocket(pair.fds[0], true, 0), 0);
}

// Threads waiting a minute on a socket or in a pause end at once when told, by the framework's
// stop or by ZstopAll, side by side.
TEST(ZThreadStop, ThreadsWaitingAMinuteEndAtOnceWhenTold)
{
    SocketPair pair;
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (bool pause : {false, true, false, true})
        waiters.push_back(std::make_unique<Waiter>(pair.fds[0], pause));
    for (auto& waiter : waiters)
        waiter->startThread();
    for (auto& waiter : waiters)
        while (waiter->rounds.load() == 0)
            juce::Thread::sleep(1);

    const double start = nowMs();
    EXPECT_TRUE(waiters[0]->stopThread(10000));
    EXPECT_TRUE(ZThreadStop::ZstopAll({waiters[1].get(), waiters[2].get(), nullptr, waiters[3].get()}, 10000));
    const auto elapsedMs = nowMs() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(2000.0));
    for (auto& waiter : waiters)
    {
        EXPECT_FALSE(waiter->isThreadRunning());
        EXPECT_EQ(waiter->rounds.load(), 1);
    }
    EXPECT_TRUE(ZThreadStop::Zstop(*waiters[0], 0)) << "a stopped thread stops at once";
}

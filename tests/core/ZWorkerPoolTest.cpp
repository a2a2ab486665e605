// The worker pool: never more threads than its bound however many jobs wait, every job run,
// a stop that runs what was handed over and refuses the rest until started again, workers of a
// burst that end once idle.
#include "core/ZWorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace
{
struct Gate
{
    void open()
    {
        std::lock_guard<std::mutex> g(lock);
        opened = true;
        cv.notify_all();
    }
    void pass()
    {
        std::unique_lock<std::mutex> l(lock);
        cv.wait(l, [&] { return opened; });
    }
    std::mutex lock;
    std::condition_variable cv;
    bool opened = false;
};
} // namespace

TEST(ZWorkerPool, HeldJobsNeverTakeMoreThreadsThanTheBoundAndAllRun)
{
    ZWorkerPool pool("test", 4);
    Gate gate;
    std::atomic<int> running{0}, most{0}, done{0};
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(pool.Zsubmit(
            [&]
            {
                const int now = ++running;
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);)
                {
                }
                gate.pass();
                --running;
                ++done;
            }));
    EXPECT_EQ(pool.ZgetThreadCount(), 4);
    gate.open();
    pool.Zstop(); // runs the waiting jobs before the workers end
    EXPECT_EQ(done.load(), 40);
    EXPECT_LE(most.load(), 4);
    EXPECT_EQ(pool.ZgetThreadCount(), 0);
}

TEST(ZWorkerPool, AStoppedPoolRefusesJobsUntilStartedAgain)
{
    ZWorkerPool pool("test", 2);
    std::atomic<int> done{0};
    pool.Zstop();
    EXPECT_FALSE(pool.Zsubmit([&] { ++done; }));
    pool.Zstart();
    EXPECT_TRUE(pool.Zsubmit([&] { ++done; }));
    pool.Zstop();
    EXPECT_EQ(done.load(), 1);
    EXPECT_EQ(pool.ZgetThreadCount(), 0);
}

TEST(ZWorkerPool, WorkersOfABurstEndOnceIdleAndLaterJobsStillRun)
{
    ZWorkerPool pool("test", 4, 50);
    Gate gate;
    std::atomic<int> done{0};
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(pool.Zsubmit(
            [&]
            {
                gate.pass();
                ++done;
            }));
    EXPECT_EQ(pool.ZgetThreadCount(), 4);
    gate.open();
    const auto idle = [&]
    {
        for (int i = 0; i < 2000 && pool.ZgetThreadCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return pool.ZgetThreadCount() == 0;
    };
    EXPECT_TRUE(idle()) << pool.ZgetThreadCount() << " workers left";
    EXPECT_EQ(done.load(), 8);
    // A worker is started again for the next job, which runs.
    std::promise<void> ran;
    ASSERT_TRUE(pool.Zsubmit([&] { ran.set_value(); }));
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    pool.Zstop();
    EXPECT_EQ(pool.ZgetThreadCount(), 0);
}

// The listener list that threads change while others walk it.
#include "core/ZListenerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
struct Listener
{
    int id = 0;
};
} // namespace

TEST(ZListenerList, WalksNewestFirstWhileListenersRemoveThemselvesAndOthers)
{
    ZListenerList<Listener> list;
    Listener a{1}, b{2}, c{3};
    EXPECT_TRUE(list.add(&a));
    EXPECT_TRUE(list.add(&b));
    EXPECT_FALSE(list.add(&b));
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_TRUE(list.add(&c));
    std::vector<int> called;
    list.callNewestFirst(
        [&](Listener& l)
        {
            called.push_back(l.id);
            if (l.id == 3)
            {
                list.remove(&c); // itself: no wait
                list.remove(&a);
            }
        });
    EXPECT_EQ(called, (std::vector<int>{3, 2}));
    EXPECT_EQ(list.size(), 1);
}

TEST(ZListenerList, RemovalWaitsForACallInProgressOnAnotherThread)
{
    ZListenerList<Listener> list;
    Listener slow{1};
    list.add(&slow);
    std::atomic<bool> inCall{false}, callEnded{false};
    std::thread walker(
        [&]
        {
            list.callNewestFirst(
                [&](Listener&)
                {
                    inCall = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    callEnded = true;
                });
        });
    while (!inCall.load())
        std::this_thread::yield();
    list.remove(&slow);
    EXPECT_TRUE(callEnded.load()); // the owner may delete it now
    walker.join();
}

TEST(ZListenerList, AnExceptionEndsTheWalkAndLeavesTheListUsable)
{
    ZListenerList<Listener> list;
    Listener a{1}, b{2};
    list.add(&a);
    list.add(&b);
    EXPECT_THROW(list.callNewestFirst([](Listener&) { throw std::runtime_error("x"); }), std::runtime_error);
    list.remove(&b);
    int calls = 0;
    list.callNewestFirst([&](Listener&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

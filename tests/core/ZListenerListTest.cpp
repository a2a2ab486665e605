// The listener list that threads change while others walk it, and the unlocked walk of a
// listener array of one thread.
#include "core/ZCallLastFirst.h"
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
    // A second add of the same pointer and a null are both refused, so three listeners are in the
    // list when the walk starts.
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
                // The walk has not reached a yet, so this removal must also keep it from being
                // called: the order is 3, then 2, and only b stays.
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
    // The first flag shows that the call has begun, the second that it is about to return.
    std::atomic<bool> inCall{false}, callEnded{false};
    std::thread walker(
        [&]
        {
            list.callNewestFirst(
                [&](Listener&)
                {
                    inCall = true;
                    // Keeps the call open long enough that a remove which did not wait would
                    // return while callEnded is still false.
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    callEnded = true;
                });
        });
    // Without this wait the removal could come before the walk, and there would be no call to wait
    // for.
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
    // This removal and the second walk work only if the walk that threw has let go of what it
    // held. With b gone, a gets the single call.
    list.remove(&b);
    int calls = 0;
    list.callNewestFirst([&](Listener&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(ZCallLastFirst, WalksNewestFirstWhileListenersChangeTheArray)
{
    Listener a{1}, b{2}, c{3}, d{4}, added{5};
    struct Case
    {
        const char* name;
        int actor;         // the listener whose call changes the array
        bool removeItself; // it removes itself
        Listener* removed; // and this one too (may be null)
        bool add;          // it adds a listener at the end
        bool clear;        // it empties the array
        std::vector<int> called;
    };
    // In the first case 3 leaves index 2 and d slides down into its place; the walk must go on at
    // index 1 and not call d again. In the last case the array is empty after the first call, so
    // no old index may be used.
    const Case cases[] = {
        {"itself", 3, true, nullptr, false, false, {4, 3, 2, 1}},
        {"a later one already called", 2, false, &d, false, false, {4, 3, 2, 1}},
        {"an added one is not called", 3, false, nullptr, true, false, {4, 3, 2, 1}},
        {"every one", 4, false, nullptr, false, true, {4}},
    };
    for (const auto& test : cases)
    {
        // Built anew for each case, since the callback changes the very array that is being
        // walked.
        juce::Array<Listener*> listeners{&a, &b, &c, &d};
        std::vector<int> called;
        ZcallLastFirst(listeners,
                       [&](Listener& l)
                       {
                           called.push_back(l.id);
                           if (l.id != test.actor)
                               return;
                           if (test.removeItself)
                               listeners.removeAllInstancesOf(&l);
                           if (test.removed != nullptr)
                               listeners.removeAllInstancesOf(test.removed);
                           if (test.add)
                               listeners.add(&added);
                           if (test.clear)
                               listeners.clear();
                       });
        EXPECT_EQ(called, test.called) << test.name;
    }
}

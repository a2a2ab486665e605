#include "core/ZThreadRules.h"

#include "ZMessagePump.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Runs the call on a thread of its own and waits for it.
template <typename F>
void onWorker(F&& call)
{
    std::thread worker(std::forward<F>(call));
    worker.join();
}

void assertFromWorker()
{
    onWorker([] { ZASSERT_MODEL_THREAD(); });
}
} // namespace

TEST(ZThreadRulesDeathTest, ABreachNamesItsPlaceAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(onWorker([] { ZThreadRules::ZcheckModelThread("ZWhere.cpp", 42, "Zmutate"); }),
                 "thread rule broken: the model was touched off the message thread in Zmutate at ZWhere.cpp:42");
    // On the message thread the check passes.
    ZThreadRules::ZcheckModelThread(__FILE__, __LINE__, "test");
}

TEST(ZThreadRulesDeathTest, TheModelThreadAssertionAbortsWhereTheRulesAreChecked)
{
#if defined(Z_CHECK_THREAD_RULES)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(assertFromWorker(), "thread rule broken: .*ZThreadRulesTest.cpp");
    ZASSERT_MODEL_THREAD();
#else
    // Elsewhere once turned on at run time, as the window test programs do.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ZThreadRules::ZcheckAtRunTime(true);
            assertFromWorker();
        },
        "thread rule broken: .*ZThreadRulesTest.cpp");
    EXPECT_FALSE(ZThreadRules::zrunTimeChecks().load()) << "the switch was set in the dying child only";
#endif
}

TEST(ZThreadRules, AHandoffRunsCallsOnTheMessageThreadInOrderWhileItsOwnerLives)
{
    std::vector<int> seen;
    bool allOnMessageThread = true;
    auto record = [&](int n)
    {
        allOnMessageThread = allOnMessageThread && ZThreadRules::ZisModelThread();
        seen.push_back(n);
    };
    {
        ZThreadRules::ZMessageThreadHandoff handoff;
        onWorker(
            [&]
            {
                for (int n = 0; n < 5; ++n)
                    handoff.Zrun([&record, n] { record(n); });
            });
        EXPECT_TRUE(seen.empty()); // posted, not run on the worker
        ztest::pumpMessages();
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));

        // On the message thread: run now by Zrun, later by Zpost.
        handoff.Zrun([&] { record(5); });
        handoff.Zpost([&] { record(6); });
        EXPECT_EQ(seen.size(), 6u);
        ztest::pumpMessages();
        EXPECT_EQ(seen.size(), 7u);

        // Calls still queued when the owner goes are dropped.
        onWorker([&] { handoff.Zpost([&] { record(99); }); });
    }
    ztest::pumpMessages();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(allOnMessageThread);
}

TEST(ZThreadRules, AStreamOfValuesIsDeliveredOnceWithTheNewest)
{
    std::vector<int> delivered;
    {
        ZThreadRules::ZCoalescedHandoff<int> latest([&](const int& value) { delivered.push_back(value); });
        onWorker(
            [&]
            {
                for (int n = 1; n <= 1000; ++n)
                    latest.Zpublish(n);
            });
        ztest::pumpMessages();
        EXPECT_EQ(delivered, (std::vector<int>{1000}));

        // A later value is delivered again.
        onWorker([&] { latest.Zpublish(7); });
        ztest::pumpMessages();
        EXPECT_EQ(delivered, (std::vector<int>{1000, 7}));

        // A value waiting when the owner goes is dropped.
        onWorker([&] { latest.Zpublish(8); });
    }
    ztest::pumpMessages();
    EXPECT_EQ(delivered, (std::vector<int>{1000, 7}));

    int signals = 0;
    bool waitingInCall = true;
    {
        ZThreadRules::ZCoalescedSignal* self = nullptr;
        ZThreadRules::ZCoalescedSignal changed(
            [&]
            {
                // Lowered before the call: a change made during it is signalled again.
                waitingInCall = self->ZisWaiting();
                if (++signals == 1)
                    self->Zsignal();
            });
        self = &changed;
        onWorker(
            [&]
            {
                for (int n = 0; n < 100; ++n)
                    changed.Zsignal();
            });
        EXPECT_TRUE(changed.ZisWaiting());
        ztest::pumpMessages();
        EXPECT_EQ(signals, 2);
        EXPECT_FALSE(waitingInCall);
        EXPECT_FALSE(changed.ZisWaiting());
        changed.Zsignal();
    }
    ztest::pumpMessages();
    EXPECT_EQ(signals, 2);
}

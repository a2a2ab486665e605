// Threads past their stop limit are held until they end, then deleted; none is deleted while it
// still runs.
#include "core/ZLateThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace zlatethreads
{
// A thread held in a call that ignores the stop until it is let go.
class Stuck : public juce::Thread
{
public:
    Stuck(std::atomic<bool>& go, std::atomic<int>& deleted) : juce::Thread("stuck"), letGo(go), gone(deleted) {}
    ~Stuck() override
    {
        EXPECT_FALSE(isThreadRunning());
        ++gone;
    }
    void run() override
    {
        while (!letGo.load())
            juce::Thread::sleep(5);
    }

private:
    std::atomic<bool>& letGo;
    std::atomic<int>& gone;
};

bool within(int ms, const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}
} // namespace zlatethreads

TEST(ZLateThreads, AThreadPastItsStopIsDeletedOnceItHasEndedAndNotBefore)
{
    using zlatethreads::Stuck;
    std::atomic<bool> letGo{false};
    std::atomic<int> deleted{0};
    const int before = ZLateThreads::Zsweep();
    auto stuck = std::make_unique<Stuck>(letGo, deleted);
    stuck->startThread();
    stuck->signalThreadShouldExit();
    ZLateThreads::Zkeep(std::move(stuck));
    ZLateThreads::Zkeep(nullptr);
    EXPECT_EQ(ZLateThreads::Zsweep(), before + 1);
    EXPECT_EQ(deleted.load(), 0);

    letGo = true;
    EXPECT_TRUE(zlatethreads::within(10000, [&] { return ZLateThreads::Zsweep() == before; }));
    EXPECT_EQ(deleted.load(), 1);

    // One that has already ended goes at once.
    auto ended = std::make_unique<Stuck>(letGo, deleted);
    ended->startThread();
    ASSERT_TRUE(ended->waitForThreadToExit(10000));
    ZLateThreads::Zkeep(std::move(ended));
    EXPECT_EQ(deleted.load(), 2);
}

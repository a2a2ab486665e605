#pragma once
// A proxy clock for the serial procedures' tests: every pause lasts at most 1 ms of real time
// (stops still end it at once), each asked length is recorded, and a hook sees each pause
// before it starts (a test requests an abort at a chosen point).
#include "proxy/ZProxyClock.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ztest
{
class ZShortPauseClock : public ZProxyClock
{
public:
    ZShortPauseClock() { ZProxyClock::Zinstall(this); }
    ~ZShortPauseClock() override { ZProxyClock::Zinstall(nullptr); }

    juce::int64 ZnowMs() override { return juce::Time::currentTimeMillis(); }
    void ZsleepMs(int ms) override
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            pauses.push_back(ms);
        }
        if (beforePause)
            beforePause(ms);
        ZProxyClock::ZwaitUnlessStopped(ms > 0 ? 1 : 0);
    }

    // Pauses other than the 20 ms cycle, in order.
    std::vector<int> longPauses()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<int> result;
        for (int ms : pauses)
            if (ms != 20)
                result.push_back(ms);
        return result;
    }
    int cycles()
    {
        std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (int ms : pauses)
            n += ms == 20 ? 1 : 0;
        return n;
    }

    // Set before the run starts; called on the procedure's thread.
    std::function<void(int)> beforePause;

private:
    std::mutex lock;
    std::vector<int> pauses;
};
} // namespace ztest

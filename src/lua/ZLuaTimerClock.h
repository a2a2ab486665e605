#pragma once
// The time the drivers' script timers run on. The application uses the steady clock and a
// message-thread timer; tests set a manual clock and service the timers by hand.
#include <atomic>
#include <chrono>
#include <cstdint>

class ZLuaTimerClock
{
public:
    virtual ~ZLuaTimerClock() = default;
    virtual int64_t ZnowMs() const = 0;
    // Whether the manager's message-thread timer services the script timers.
    virtual bool ZisDrivenByTimer() const { return true; }
};

class ZLuaSteadyClock : public ZLuaTimerClock
{
public:
    int64_t ZnowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class ZLuaManualClock : public ZLuaTimerClock
{
public:
    int64_t ZnowMs() const override { return now.load(); }
    bool ZisDrivenByTimer() const override { return false; }
    void ZadvanceMs(int64_t ms) { now += ms; }

private:
    std::atomic<int64_t> now{0};
};

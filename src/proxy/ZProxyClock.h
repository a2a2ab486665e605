#pragma once
// The clock behind every spacing, pause and retry of the proxies. The program runs on the
// system clock; a test installs a clock it moves by hand, so a worker's pause ends exactly
// when the test says (heartbeats and the pool's expiry count network ticks instead).
#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

class ZProxyClock
{
public:
    virtual ~ZProxyClock() = default;

    // Wall-clock milliseconds since 1970.
    virtual juce::int64 ZnowMs() = 0;
    // Pauses the calling thread for the given milliseconds of this clock; ends early when
    // pauses are stopped.
    virtual void ZsleepMs(int ms) = 0;
    // True once the clock lets every pause end at once (a test's clock released).
    virtual bool ZisReleased() { return false; }

    // The clock in use: the installed one, else the system clock.
    static ZProxyClock& Zget();
    // Installs a clock (null: the system clock again); the caller keeps it alive while installed
    // and releases its sleepers before it goes.
    static void Zinstall(ZProxyClock* clock);

    // A pause of a proxy command on the clock in use: false, at once, once pauses are stopped
    // (the program is shutting down), so the command gives up instead of holding the shutdown.
    static bool Zpause(int ms);
    // A pause in real time that ends early, returning false, when pauses are stopped.
    static bool ZwaitUnlessStopped(int ms);
    // Ends every pause (the system clock's sleeps included); later ones return at once.
    static void ZstopPauses();
    // Pauses last their time again (the proxy layer's start-up).
    static void ZresumePauses();
    // A stop of the calling thread's own (a pool's worker: its pool stopping): its pauses also
    // end, returning false, once the flag is true. Null: none. The flag outlives the thread.
    static void ZsetThreadStop(const std::atomic<bool>* flag);
    // Wakes every pause to look at its thread's stop again (after such a flag was set).
    static void ZwakePauses();
    // Whether the calling thread's pauses end at once (pauses stopped, or its own stop).
    static bool ZarePausesStopped();

    // Told when the clock in use is replaced, or a test's clock moves or is released: work timed
    // on the clock may be due.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void ZproxyClockMoved() = 0;
    };
    static void ZaddListener(Listener* listener);
    static void ZremoveListener(Listener* listener);

protected:
    // Calls every listener (without the clock's own lock held).
    static void znotifyMoved();
    // Wakes the clock's sleepers once pauses are stopped.
    virtual void zwakeForStop() {}
};

// The system's wall clock and sleep; a sleep ends early when pauses are stopped.
class ZSystemProxyClock : public ZProxyClock
{
public:
    juce::int64 ZnowMs() override;
    void ZsleepMs(int ms) override;
};

// A clock that moves only when told. Sleepers wait until the clock has moved past their end
// (or the clock is released); tests wait for a number of sleepers before moving it.
class ZManualProxyClock : public ZProxyClock
{
public:
    explicit ZManualProxyClock(juce::int64 startMs = 1000000);
    ~ZManualProxyClock() override;

    juce::int64 ZnowMs() override;
    void ZsleepMs(int ms) override;

    // Moves the clock and wakes the sleepers whose pause has ended.
    void ZadvanceMs(juce::int64 ms);
    // Threads sleeping now.
    int ZgetSleeperCount();
    // Waits (real time, bounded) until at least count threads sleep; true when they do.
    bool ZwaitForSleepers(int count, int timeoutMs = 5000);
    // Ends every sleep now and lets later sleeps return at once.
    void ZreleaseAll();
    bool ZisReleased() override;

protected:
    void zwakeForStop() override;

private:
    std::mutex mutex;
    // Each sleeper waits on its own condition, filed by the end of its pause: moving the clock
    // wakes only the sleepers whose pause has ended, so hundreds of paused workers stay cheap.
    std::multimap<juce::int64, std::condition_variable*> pauses;
    std::condition_variable counted; // the number of sleepers changed: ZwaitForSleepers checks
    juce::int64 now;
    int sleepers = 0;
    bool released = false;
};

// Installs a manual clock for a scope and puts the previous one back.
class ZScopedManualProxyClock
{
public:
    ZScopedManualProxyClock() { ZProxyClock::Zinstall(&clock); }
    ~ZScopedManualProxyClock()
    {
        clock.ZreleaseAll();
        ZProxyClock::Zinstall(nullptr);
    }
    ZManualProxyClock* operator->() { return &clock; }
    ZManualProxyClock clock;
};

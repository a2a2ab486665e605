#pragma once
// The one-second network tick with its watchdog, and the thread clean-up.
#include "core/ZListenerList.h"
#include "core/ZOwned.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <memory>

// Called once per network tick on the message thread. A callback never blocks: it try-locks,
// skips whatever is busy and never connects, writes or waits on a socket.
class ZNetworkTimerListener
{
public:
    virtual ~ZNetworkTimerListener() = default;
    virtual void ZtimerCallback() = 0;
};

// Calls every registered listener once per tick (newest first), on the message thread. A
// watchdog thread restarts the timer when a tick has not come for the watchdog limit.
class ZNetworkTimerManager : private juce::Timer, private juce::Thread
{
public:
    // The layer's manager; null before the layer starts and after it has shut down.
    static ZNetworkTimerManager* ZgetInstance();

    // A manager that ticks only by hand (ZtickNow) until ZstartTimer.
    ZNetworkTimerManager();
    ~ZNetworkTimerManager() override;

    // Starts the timer and its watchdog (the application does; tests tick by hand).
    void ZstartTimer();
    // Stops the watchdog (bounded) and the timer.
    void ZstopTimer();
    bool ZisTimerRunning() const { return timerStarted.load(); }

    void ZaddTimerListener(ZNetworkTimerListener* listener);
    // Removes the listener; returns once no call of it is in progress on another thread.
    void ZremoveTimerListener(ZNetworkTimerListener* listener);
    bool ZhasTimerListener(ZNetworkTimerListener* listener) const;
    int ZgetListenerCount() const { return timerListeners.size(); }

    // One tick, as the timer gives it (on the message thread).
    void ZtickNow();
    // How often the watchdog has restarted the timer.
    int ZgetRestartCount() const { return restarts.load(); }

    // Created and deleted by the network layer's start-up and shutdown.
    static void Zcreate();
    static void Zdestroy();

private:
    void timerCallback() override;
    void run() override;

    ZListenerList<ZNetworkTimerListener> timerListeners;
    std::atomic<bool> threadExitFlag{true};
    std::atomic<int> timerCountdown{0};
    std::atomic<bool> timerStarted{false};
    std::atomic<int> restarts{0};

    static ZSharedInstance<ZNetworkTimerManager> C_Singleton;
};

// Stops and deletes worker threads handed to it, on its own thread, in hand-over order. A
// thread that does not end within the stop limit is never killed: it is kept, asked again and
// deleted once it has ended.
class ZNetworkThreadCleanupManager : private juce::Thread
{
public:
    // The layer's manager; null before the layer starts and after it has shut down.
    static ZNetworkThreadCleanupManager* ZgetInstance();

    ZNetworkThreadCleanupManager();
    ~ZNetworkThreadCleanupManager() override;

    // Takes the thread (null is accepted and skipped); the caller must not touch it afterwards.
    void ZaddThreadToCleanup(std::unique_ptr<juce::Thread> thread);
    void ZaddThreadToCleanup(juce::Thread* thread) { ZaddThreadToCleanup(std::unique_ptr<juce::Thread>(thread)); }
    // Threads handed over and not yet deleted.
    int ZgetPendingCount() const;
    // Waits until every thread handed over has been deleted, or the time is up; true when done.
    bool ZwaitUntilIdle(int timeoutMs) const;

    void ZstartCleanup();
    // Stops the clean-up thread, then stops and deletes what is left (bounded; threads that do
    // not end are left running and never deleted).
    void ZshutdownCleanup();

    static void Zcreate();
    static void Zdestroy();

private:
    void run() override;
    // Stops one thread within the limit; deletes it when it has ended, else keeps it.
    bool zstopAndDelete(std::unique_ptr<juce::Thread>& thread);

    mutable juce::CriticalSection cleanupListLock;
    std::deque<std::unique_ptr<juce::Thread>> cleanupList;
    std::deque<std::unique_ptr<juce::Thread>> stragglers; // asked to stop, still running
    std::atomic<int> inProgress{0};

    static ZSharedInstance<ZNetworkThreadCleanupManager> C_Singleton;
};

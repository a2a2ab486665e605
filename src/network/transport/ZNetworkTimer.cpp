/*
 * Runs the periodic network tick with a watchdog beside it, and stops and deletes threads handed
 * over by other code. The timer callback refills a countdown that the watchdog thread lowers at
 * its checks; when it runs out, the watchdog restarts the timer. The clean-up manager owns the
 * threads it is given: its own thread takes them one at a time, waits for them to end and sets
 * aside those that take too long. Both managers are reached through a shared instance made by
 * Zcreate and dropped by Zdestroy.
 */
#include "network/transport/ZNetworkTimer.h"
#include "core/ZLateThreads.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"

#include <iostream>

ZSharedInstance<ZNetworkTimerManager> ZNetworkTimerManager::C_Singleton;
ZSharedInstance<ZNetworkThreadCleanupManager> ZNetworkThreadCleanupManager::C_Singleton;

ZNetworkTimerManager* ZNetworkTimerManager::ZgetInstance()
{
    return C_Singleton.load();
}

ZNetworkTimerManager::ZNetworkTimerManager() : juce::Thread("ZNetworkTimerThrad") {}

ZNetworkTimerManager::~ZNetworkTimerManager()
{
    ZstopTimer();
}

void ZNetworkTimerManager::Zcreate()
{
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZNetworkTimerManager>());
}

void ZNetworkTimerManager::Zdestroy()
{
    C_Singleton.take();
}

// Further calls do nothing until ZstopTimer has run. The countdown is filled before the watchdog
// starts, which could otherwise see a stale value and restart the timer needlessly.
void ZNetworkTimerManager::ZstartTimer()
{
    if (timerStarted.exchange(true))
        return;
    startTimer(ZNetworkTime::Zget().tickMs);
    timerCountdown = ZNetworkTime::Zget().watchdogLimitMs;
    startThread();
}

// The flag silences further ticks even before the timer stops. The timer is stopped after the wait
// for the watchdog, since a watchdog still running could start it again.
void ZNetworkTimerManager::ZstopTimer()
{
    threadExitFlag = true;
    signalThreadShouldExit();
    notify();
    if (isThreadRunning() && !ZThreadStop::ZwaitForExit(*this, 2000))
        ZLogger::Zlog(ZLOG_ERROR, "ZNetworkTimerManager->ZstopTimer: watchdog did not end");
    stopTimer();
    timerStarted = false;
}

void ZNetworkTimerManager::ZaddTimerListener(ZNetworkTimerListener* listener)
{
    timerListeners.add(listener);
}

void ZNetworkTimerManager::ZremoveTimerListener(ZNetworkTimerListener* listener)
{
    timerListeners.remove(listener);
}

bool ZNetworkTimerManager::ZhasTimerListener(ZNetworkTimerListener* listener) const
{
    return timerListeners.contains(listener);
}

// Calls the listeners on the calling thread. An exception from one is logged here so that the
// others still get the tick.
void ZNetworkTimerManager::ZtickNow()
{
    timerListeners.callNewestFirst(
        [](ZNetworkTimerListener& listener)
        {
            try
            {
                listener.ZtimerCallback();
            }
            catch (...)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZNetworkTimerManager->timerCallback: Exception detected! Skipping...");
            }
        });
}

void ZNetworkTimerManager::timerCallback()
{
    timerCountdown = ZNetworkTime::Zget().watchdogLimitMs;
    if (!threadExitFlag.load())
        ZtickNow();
}

void ZNetworkTimerManager::run()
{
    threadExitFlag = false;
    while (!threadShouldExit())
    {
        const auto& times = ZNetworkTime::Zget();
        wait(times.watchdogCheckMs);
        if (threadShouldExit())
            break;
        // fetch_sub returns the value before the subtraction: from 4000 with checks of 1000 it
        // gives 4000, 3000, 2000, 1000, then 0, so the fifth check without a tick restarts the
        // timer.
        const int left = timerCountdown.fetch_sub(times.watchdogCheckMs);
        if (left < times.watchdogCheckMs && !threadExitFlag.load())
        {
            const char* text = "***** Detected failed timer, need to restart timer";
            ZLogger::Zlog(ZLOG_ERROR, text);
            std::cout << "\n" << text << "\n" << std::flush;
            stopTimer();
            startTimer(times.tickMs);
            // The restarted timer gets the full limit again before it is judged.
            timerCountdown = times.watchdogLimitMs;
            ++restarts;
        }
        if (threadExitFlag.load())
            break;
    }
    stopTimer();
    std::cout << "\n****  ZNetworkTimerManager exited\n" << std::flush;
    threadExitFlag = true;
}

ZNetworkThreadCleanupManager* ZNetworkThreadCleanupManager::ZgetInstance()
{
    return C_Singleton.load();
}

ZNetworkThreadCleanupManager::ZNetworkThreadCleanupManager() : juce::Thread("ZNetworkCleanupThrad") {}

ZNetworkThreadCleanupManager::~ZNetworkThreadCleanupManager()
{
    ZshutdownCleanup();
}

void ZNetworkThreadCleanupManager::Zcreate()
{
    if (C_Singleton.load() != nullptr)
        return;
    // The thread is started before the manager is published, so whoever gets the instance finds
    // its clean-up already started.
    auto manager = std::make_unique<ZNetworkThreadCleanupManager>();
    manager->ZstartCleanup();
    C_Singleton.set(std::move(manager));
}

void ZNetworkThreadCleanupManager::Zdestroy()
{
    C_Singleton.take();
}

void ZNetworkThreadCleanupManager::ZstartCleanup()
{
    startThread();
}

// Takes ownership of the thread. The notify wakes the clean-up thread, which otherwise looks at
// the list once a second when idle.
void ZNetworkThreadCleanupManager::ZaddThreadToCleanup(std::unique_ptr<juce::Thread> thread)
{
    const juce::ScopedLock sl(cleanupListLock);
    cleanupList.push_back(std::move(thread));
    notify();
}

// Counts threads queued, being stopped and set aside, so ZwaitUntilIdle also waits for those that
// failed to end in time.
int ZNetworkThreadCleanupManager::ZgetPendingCount() const
{
    const juce::ScopedLock sl(cleanupListLock);
    return (int) (cleanupList.size() + stragglers.size()) + inProgress.load();
}

bool ZNetworkThreadCleanupManager::ZwaitUntilIdle(int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (ZgetPendingCount() > 0)
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

// Asks the thread to end and waits up to handedThreadStopMs. On false the caller still owns the
// thread, because a juce::Thread must not be deleted while it runs.
bool ZNetworkThreadCleanupManager::zstopAndDelete(std::unique_ptr<juce::Thread>& thread)
{
    const auto started = juce::Time::getMillisecondCounter();
    thread->signalThreadShouldExit();
    thread->notify();
    const bool ended = ZThreadStop::ZwaitForExit(*thread, ZNetworkTime::Zget().handedThreadStopMs);
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - started);
    if (elapsed > 200)
        ZLogger::Zlog(ZLOG_ERROR, "ZNetworkThreadCleanupManager::run: **** Thread stopped using more than 200ms : " +
                                      juce::String(elapsed));
    if (!ended)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZNetworkThreadCleanupManager::run: Thread " + thread->getThreadName() +
                                      " did not stop; kept until it ends");
        return false;
    }
    thread.reset();
    return true;
}

void ZNetworkThreadCleanupManager::run()
{
    while (!threadShouldExit())
    {
        std::unique_ptr<juce::Thread> next;
        bool took = false;
        {
            const juce::ScopedLock sl(cleanupListLock);
            if (!cleanupList.empty())
            {
                next = std::move(cleanupList.front());
                cleanupList.pop_front();
                took = next != nullptr; // null entries are skipped
                // Raised under the lock that removed the entry, so ZgetPendingCount does not drop
                // to 0 while the thread is still being stopped.
                inProgress += took ? 1 : 0;
                if (!took)
                    continue;
            }
            else
            {
                // Threads that would not end in time: delete those that have ended since.
                for (auto it = stragglers.begin(); it != stragglers.end();)
                    if (!(*it)->isThreadRunning())
                        it = stragglers.erase(it);
                    else
                        ++it;
            }
        }
        if (!took)
        {
            wait(1000);
            continue;
        }
        if (!zstopAndDelete(next))
        {
            const juce::ScopedLock sl(cleanupListLock);
            stragglers.push_back(std::move(next));
        }
        // Lowered after a straggler is stored; for a moment that thread counts twice rather than
        // not at all.
        --inProgress;
    }
}

void ZNetworkThreadCleanupManager::ZshutdownCleanup()
{
    signalThreadShouldExit();
    notify();
    if (!ZThreadStop::ZwaitForExit(*this, ZNetworkTime::Zget().handedThreadStopMs))
        ZLogger::Zlog(ZLOG_ERROR, "ZNetworkThreadCleanupManager->ZshutdownCleanup: clean-up thread did not end");
    // The threads move to a local list so that the lock is free during the waits. These run one
    // after another: three threads that do not end take about 30 s at the default limit of 10000
    // ms.
    std::deque<std::unique_ptr<juce::Thread>> left;
    {
        const juce::ScopedLock sl(cleanupListLock);
        for (auto& thread : cleanupList)
            left.push_back(std::move(thread));
        for (auto& thread : stragglers)
            left.push_back(std::move(thread));
        cleanupList.clear();
        stragglers.clear();
    }
    for (auto& thread : left)
        if (thread != nullptr && !zstopAndDelete(thread))
            ZLateThreads::Zkeep(std::move(thread)); // still running: deleted once it has ended
}

#include "proxy/ZProxyClock.h"

#include <algorithm>
#include <chrono>

namespace
{
ZSystemProxyClock zsystemClock;
std::atomic<ZProxyClock*> zinstalledClock{nullptr};

std::mutex zstopLock;
std::condition_variable zstopped;
std::atomic<bool> zpausesStopped{false};
thread_local const std::atomic<bool>* t_threadStop = nullptr;

// Removal waits for a call under way: a listener is never called after it was removed.
std::mutex zlistenerLock;
std::vector<ZProxyClock::Listener*> zlisteners;
} // namespace

ZProxyClock& ZProxyClock::Zget()
{
    auto* clock = zinstalledClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : zsystemClock;
}

void ZProxyClock::Zinstall(ZProxyClock* clock)
{
    zinstalledClock.store(clock, std::memory_order_release);
    znotifyMoved();
}

void ZProxyClock::ZaddListener(Listener* listener)
{
    std::lock_guard<std::mutex> lock(zlistenerLock);
    zlisteners.push_back(listener);
}

void ZProxyClock::ZremoveListener(Listener* listener)
{
    std::lock_guard<std::mutex> lock(zlistenerLock);
    zlisteners.erase(std::remove(zlisteners.begin(), zlisteners.end(), listener), zlisteners.end());
}

void ZProxyClock::znotifyMoved()
{
    std::lock_guard<std::mutex> lock(zlistenerLock);
    for (auto* listener : zlisteners)
        listener->ZproxyClockMoved();
}

bool ZProxyClock::ZarePausesStopped()
{
    return zpausesStopped.load() || (t_threadStop != nullptr && t_threadStop->load());
}

void ZProxyClock::ZsetThreadStop(const std::atomic<bool>* flag)
{
    t_threadStop = flag;
}

void ZProxyClock::ZwakePauses()
{
    {
        // Taken so that a pause between its check and its wait hears the wake.
        std::lock_guard<std::mutex> lock(zstopLock);
    }
    zstopped.notify_all();
    Zget().zwakeForStop();
}

bool ZProxyClock::Zpause(int ms)
{
    if (ZarePausesStopped())
        return false;
    Zget().ZsleepMs(ms);
    return !ZarePausesStopped();
}

bool ZProxyClock::ZwaitUnlessStopped(int ms)
{
    if (ms > 0)
    {
        std::unique_lock<std::mutex> lock(zstopLock);
        zstopped.wait_for(lock, std::chrono::milliseconds(ms), [] { return ZarePausesStopped(); });
    }
    return !ZarePausesStopped();
}

void ZProxyClock::ZstopPauses()
{
    {
        std::lock_guard<std::mutex> lock(zstopLock);
        zpausesStopped = true;
    }
    zstopped.notify_all();
    Zget().zwakeForStop();
}

void ZProxyClock::ZresumePauses()
{
    std::lock_guard<std::mutex> lock(zstopLock);
    zpausesStopped = false;
}

juce::int64 ZSystemProxyClock::ZnowMs()
{
    return juce::Time::currentTimeMillis();
}

void ZSystemProxyClock::ZsleepMs(int ms)
{
    ZwaitUnlessStopped(ms);
}

ZManualProxyClock::ZManualProxyClock(juce::int64 startMs) : now(startMs) {}

ZManualProxyClock::~ZManualProxyClock()
{
    ZreleaseAll();
}

juce::int64 ZManualProxyClock::ZnowMs()
{
    std::lock_guard<std::mutex> lock(mutex);
    return now;
}

void ZManualProxyClock::ZsleepMs(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (ms <= 0 || released || ZarePausesStopped())
        return;
    const juce::int64 end = now + ms;
    std::condition_variable ended;
    const auto pause = pauses.emplace(end, &ended);
    ++sleepers;
    counted.notify_all();
    ended.wait(lock, [&] { return released || now >= end || ZarePausesStopped(); });
    pauses.erase(pause);
    --sleepers;
    counted.notify_all();
}

void ZManualProxyClock::ZadvanceMs(juce::int64 ms)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        now += ms;
        for (auto pause = pauses.begin(); pause != pauses.end() && pause->first <= now; ++pause)
            pause->second->notify_one();
    }
    znotifyMoved();
}

int ZManualProxyClock::ZgetSleeperCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return sleepers;
}

bool ZManualProxyClock::ZwaitForSleepers(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return counted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return sleepers >= count; });
}

void ZManualProxyClock::zwakeForStop()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& pause : pauses)
        pause.second->notify_one();
}

bool ZManualProxyClock::ZisReleased()
{
    std::lock_guard<std::mutex> lock(mutex);
    return released;
}

void ZManualProxyClock::ZreleaseAll()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        for (auto& pause : pauses)
            pause.second->notify_one();
        counted.notify_all();
    }
    znotifyMoved();
}

#include "proxy/ZProxyClock.h"

namespace
{
ZSystemProxyClock zsystemClock;
std::atomic<ZProxyClock*> zinstalledClock{nullptr};
} // namespace

ZProxyClock& ZProxyClock::Zget()
{
    auto* clock = zinstalledClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : zsystemClock;
}

void ZProxyClock::Zinstall(ZProxyClock* clock)
{
    zinstalledClock.store(clock, std::memory_order_release);
}

juce::int64 ZSystemProxyClock::ZnowMs()
{
    return juce::Time::currentTimeMillis();
}

void ZSystemProxyClock::ZsleepMs(int ms)
{
    if (ms > 0)
        juce::Thread::sleep(ms);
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
    if (ms <= 0 || released)
        return;
    const juce::int64 end = now + ms;
    ++sleepers;
    changed.notify_all();
    changed.wait(lock, [&] { return released || now >= end; });
    --sleepers;
    changed.notify_all();
}

void ZManualProxyClock::ZadvanceMs(juce::int64 ms)
{
    std::lock_guard<std::mutex> lock(mutex);
    now += ms;
    changed.notify_all();
}

int ZManualProxyClock::ZgetSleeperCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return sleepers;
}

bool ZManualProxyClock::ZwaitForSleepers(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return sleepers >= count; });
}

void ZManualProxyClock::ZreleaseAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
}

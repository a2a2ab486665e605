/*
 * Keeps a mutex-guarded map from proxy address to step text; the address is only a key and is
 * never dereferenced.
 */
#include "proxy/ZLoadSteps.h"

#include <map>
#include <mutex>

namespace
{
std::mutex lock;
std::map<const ZDeviceProxy*, juce::String>& steps()
{
    static std::map<const ZDeviceProxy*, juce::String> all;
    return all;
}
} // namespace

void ZLoadSteps::Zset(const ZDeviceProxy& proxy, const juce::String& step)
{
    const std::lock_guard<std::mutex> guard(lock);
    steps()[&proxy] = step;
}

juce::String ZLoadSteps::Zget(const ZDeviceProxy* proxy)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Unlike operator[], find adds no entry for an unknown proxy.
    const auto found = steps().find(proxy);
    return found != steps().end() ? found->second : juce::String();
}

void ZLoadSteps::Zforget(const ZDeviceProxy* proxy)
{
    const std::lock_guard<std::mutex> guard(lock);
    steps().erase(proxy);
}

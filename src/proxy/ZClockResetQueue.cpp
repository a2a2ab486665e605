#include "proxy/ZClockResetQueue.h"

#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"

bool ZClockResetQueue::ZsetClockThenReset(juce::uint64 deviceID, ZDeviceProxy& proxy)
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    auto* device = manager != nullptr ? manager->ZgetDevice(deviceID) : nullptr;
    if (device == nullptr || device->ZgetDeviceProxy() != &proxy)
        return false;
    const int before = proxy.ZgetCommandsInFlight();
    if (!device->ZsynchroniseDeviceClock())
        return false;
    pending.push_back({deviceID, &proxy, before});
    startTimer(C_pollMs);
    return true;
}

void ZClockResetQueue::timerCallback()
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    for (auto it = pending.begin(); it != pending.end();)
    {
        auto* device = manager != nullptr ? manager->ZgetDevice(it->deviceID) : nullptr;
        auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        if (proxy != it->proxy)
            it = pending.erase(it);
        else if (proxy->ZgetCommandsInFlight() <= it->inFlightBefore)
        {
            device->ZqueueClockReset();
            it = pending.erase(it);
        }
        else
            ++it;
    }
    if (pending.empty())
        stopTimer();
}

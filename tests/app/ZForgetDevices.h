#pragma once
// The devices earlier tests found leave the process-wide registry, offline first as a person
// removes a device that is gone, so the next test starts as a new process does, with none whose
// proxy still retries in the pool.
#include "proxy/ZPhysicalDeviceManager.h"

#include "gui/harness/ZGuiHarness.h"
#include "proxy/ZDeviceProxy.h"

namespace ztest
{
inline void ZforgetDevices()
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    juce::Array<juce::uint64> ids;
    registry->ZforEachDevice([&](juce::uint64 id, ZPhysicalDevice&) { ids.add(id); });
    for (const auto id : ids)
        if (auto* physical = registry->ZgetDevice(id))
        {
            if (auto* proxy = physical->ZgetDeviceProxy())
                proxy->ZsetDeviceOnlineStatus(false);
            registry->ZremoveOfflinePhysicalDevice(id);
        }
    if (!ids.isEmpty())
        ztest::ZpumpUntil([&] { return registry->ZgetNumDevices() == 0; }, 3000);
}
} // namespace ztest

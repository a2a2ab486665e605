#pragma once
// The devices earlier tests found leave the process-wide registry, offline first as a person
// removes a device that is gone, so the next test starts as a new process does, with none whose
// proxy still retries in the pool.
#include "proxy/ZPhysicalDeviceManager.h"

#include "gui/harness/ZGuiHarness.h"
#include "proxy/ZDeviceProxy.h"

#include <vector>

namespace ztest
{
// The given devices leave the registry (those it does not hold are passed over). What was
// handed to the message thread before is handled first: a device whose proxy's announcement was
// still on its way (its service stopped a moment ago) would reach the registry, and the next
// test's views, after this.
inline void ZforgetDevices(const std::vector<juce::uint64>& ids)
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    EXPECT_TRUE(ztest::ZhandlePosted()) << "a posted message did not come back";
    bool removed = false;
    for (const auto id : ids)
        if (auto* physical = registry->ZgetDevice(id))
        {
            if (auto* proxy = physical->ZgetDeviceProxy())
                proxy->ZsetDeviceOnlineStatus(false);
            removed = registry->ZremoveOfflinePhysicalDevice(id) || removed;
        }
    // A hang bound: the removals are posted to the message thread.
    if (removed)
    {
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                for (const auto id : ids)
                    if (registry->ZgetDevice(id) != nullptr)
                        return false;
                return true;
            },
            30000))
            << "a forgotten device is still in the registry";
    }
}

// Every device the registry holds leaves it.
inline void ZforgetDevices()
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    EXPECT_TRUE(ztest::ZhandlePosted()) << "a posted message did not come back";
    std::vector<juce::uint64> ids;
    registry->ZforEachDevice([&](juce::uint64 id, ZPhysicalDevice&) { ids.push_back(id); });
    ZforgetDevices(ids);
}
} // namespace ztest

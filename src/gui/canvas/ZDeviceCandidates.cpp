/*
 * Takes a snapshot of registry devices as plain values, so that a menu can be built without
 * holding the registry's lock. Without a registry the result is empty; otherwise it has one entry
 * per ID, even for devices that are gone.
 */
#include "gui/canvas/ZDeviceCandidates.h"

#include "core/ZUtility.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"

juce::Array<ZDeviceCandidate> ZDeviceCandidates::Zcopy(const juce::Array<juce::int64>& ids,
                                                       const std::function<bool(ZPhysicalDevice&)>& cardsFit,
                                                       bool withDescription)
{
    juce::Array<ZDeviceCandidate> copies;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return copies;
    // Held for the whole loop, since the device and proxy pointers are used right after the
    // lookup. The cardsFit callback therefore runs under this lock too and should be brief.
    const juce::ScopedLock scoped(registry->ZgetDeviceLock());
    for (auto id : ids)
    {
        ZDeviceCandidate copy;
        copy.id = id;
        if (auto* physical = registry->ZgetDevice((juce::uint64) id))
        {
            copy.registered = true;
            auto* proxy = physical->ZgetDeviceProxy();
            if (proxy != nullptr)
            {
                if (auto* identity = proxy->ZgetDeviceIdentity())
                    copy.name = identity->deviceName;
                copy.mac = ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress());
                if (withDescription)
                    copy.description = proxy->ZgetDeviceModelDescription();
            }
            // The proxy's state takes precedence; the device's own state counts only when it has
            // no proxy.
            copy.online = proxy != nullptr ? proxy->ZisProxyOnline() : physical->ZisDeviceOnline();
            copy.cardsFit = !cardsFit || cardsFit(*physical);
        }
        copies.add(copy);
    }
    return copies;
}

juce::String ZDeviceCandidates::ZnameAndMac(const ZDeviceCandidate& candidate)
{
    return candidate.name + " <" + candidate.mac + ">";
}

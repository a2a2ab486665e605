/*
 * Gives the set-up tabs one way to reach a device's proxy, its identity and its work queue. The
 * identity functions answer false for a null device, a missing proxy or an identity of another
 * class, so callers need no checks of their own.
 */
#include "app/tolmar/ZZWPIOSetupSupport.h"

#include "proxy/ZProxyTask.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

namespace zsetup
{
ZTolmarZWPIODeviceProxy* ZzwpProxyOf(ZPhysicalDevice* device)
{
    // A device without a proxy also ends in null, since dynamic_cast of a null pointer gives null.
    return device != nullptr ? dynamic_cast<ZTolmarZWPIODeviceProxy*>(device->ZgetDeviceProxy()) : nullptr;
}

bool ZreadTolmarIdentity(ZPhysicalDevice* device, const std::function<void(const ZTolmarDeviceID&)>& read)
{
    ZDeviceProxy* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return false;
    return proxy->ZreadDeviceIdentity(
        [&read](const ZDeviceID* identity)
        {
            const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(identity);
            if (tolmar == nullptr)
                return false;
            read(*tolmar);
            return true;
        });
}

bool ZwriteTolmarIdentity(ZPhysicalDevice* device, const std::function<void(ZTolmarDeviceID&)>& write)
{
    ZDeviceProxy* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return false;
    // Taken before the identity is fetched and held until write returns, so the pointer and its
    // fields are used under one lock. The mutex is recursive, so write may lock it again on this
    // thread.
    const std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
    auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    if (tolmar == nullptr)
        return false;
    write(*tolmar);
    return true;
}

void ZsendSetting(ZTolmarZWPIODeviceProxy& proxy, const juce::String& target, const juce::String& value, bool text)
{
    ZTolmarZWPIODeviceProxy* p = &proxy;
    // The proxy stays while its queued step runs; a failed send is logged by the service.
    ZProxyTask::ZqueueTask(proxy,
                           [p, target, value, text] { p->ZsendSetting(target, value, text); });
}

void ZqueueRead(ZTolmarZWPIODeviceProxy& proxy, int command)
{
    proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, command);
}
} // namespace zsetup

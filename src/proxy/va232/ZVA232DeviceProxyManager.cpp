#include "proxy/va232/ZVA232DeviceProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"

#include "core/ZLogger.h"
#include "objects/ZBaseObject.h"

#include <algorithm>

ZSharedInstance<ZVA232DeviceProxyManager> ZVA232DeviceProxyManager::C_Singleton;

ZVA232DeviceProxyManager::ZVA232DeviceProxyManager() = default;

ZVA232DeviceProxyManager::~ZVA232DeviceProxyManager()
{
    toMessageThread.Zrevoke();
    std::map<juce::int64, std::unique_ptr<ZVA232DeviceProxy>> held;
    {
        std::lock_guard<std::recursive_mutex> guard(managerLock);
        held.swap(proxiesByID);
        proxyAddedListeners.clear();
        proxyRemovedListeners.clear();
    }
    held.clear();
}

ZVA232DeviceProxyManager* ZVA232DeviceProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZVA232DeviceProxyManager::ZcreateInstance()
{
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZVA232DeviceProxyManager>());
}

void ZVA232DeviceProxyManager::ZdeleteInstance()
{
    C_Singleton.take();
}

ZVA232DeviceProxy* ZVA232DeviceProxyManager::ZgetDeviceProxy(juce::uint64 deviceID) const
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    const auto found = proxiesByID.find((juce::int64) deviceID);
    return found != proxiesByID.end() ? found->second.get() : nullptr;
}

int ZVA232DeviceProxyManager::ZgetNumProxies() const
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    return (int) proxiesByID.size();
}

bool ZVA232DeviceProxyManager::ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online)
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    const auto found = proxiesByID.find((juce::int64) deviceID);
    if (found == proxiesByID.end() || found->second == nullptr)
        return false;
    identity = found->second->ZgetDeviceIdentity();
    online = found->second->ZisProxyOnline();
    return true;
}

void ZVA232DeviceProxyManager::ZaddProxyAddedListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    if (listener != nullptr &&
        std::find(proxyAddedListeners.begin(), proxyAddedListeners.end(), listener) == proxyAddedListeners.end())
        proxyAddedListeners.push_back(listener);
}

void ZVA232DeviceProxyManager::ZaddProxyRemovedListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    if (listener != nullptr &&
        std::find(proxyRemovedListeners.begin(), proxyRemovedListeners.end(), listener) == proxyRemovedListeners.end())
        proxyRemovedListeners.push_back(listener);
}

void ZVA232DeviceProxyManager::ZremoveProxyListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    proxyAddedListeners.erase(std::remove(proxyAddedListeners.begin(), proxyAddedListeners.end(), listener),
                              proxyAddedListeners.end());
    proxyRemovedListeners.erase(std::remove(proxyRemovedListeners.begin(), proxyRemovedListeners.end(), listener),
                                proxyRemovedListeners.end());
}

std::vector<ZProxyListener*> ZVA232DeviceProxyManager::zlisteners(const std::vector<ZProxyListener*>& list) const
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    return std::vector<ZProxyListener*>(list.rbegin(), list.rend());
}

void ZVA232DeviceProxyManager::ZVA232DeviceInfoReceived(unsigned long long deviceID, ZVA232DeviceID* identity,
                                                        bool online)
{
    if (identity == nullptr)
        return;
    // The gateway is known by the ID the service derived from its MAC address.
    if (identity->deviceID != deviceID)
    {
        ZVA232DeviceID keyed;
        {
            std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
            keyed.ZcopyFromIDObject(identity, false);
        }
        keyed.deviceID = deviceID;
        ZVA232DeviceInfoReceived(deviceID, &keyed, online);
        return;
    }
    ZVA232DeviceProxy* proxy = ZgetDeviceProxy(deviceID);
    if (proxy != nullptr)
    {
        proxy->ZcheckAndUpdateDeviceID(identity);
    }
    else
    {
        auto copy = std::make_unique<ZVA232DeviceID>();
        {
            std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
            copy->ZcopyFromIDObject(identity, false);
        }
        // The factory builds the proxy around the copy, which it then owns.
        std::unique_ptr<ZBaseObject> object(
            ZBaseObject::ZcreateObject(ZVA232DeviceProxy::C_objectID, nullptr, copy.get(), Z_OBJECT_KIND_PROXY));
        if (object != nullptr)
            copy.release();
        auto made = ZownedAs<ZVA232DeviceProxy>(std::move(object));
        if (made == nullptr)
            return;
        ZVA232DeviceProxy* added = made.get();
        {
            std::lock_guard<std::recursive_mutex> guard(managerLock);
            auto& slot = proxiesByID[(juce::int64) deviceID];
            if (slot != nullptr)
            {
                // Another answer made the gateway's proxy meanwhile: that one stays, this one goes.
                ZLogger::Zlog(ZLOG_WARNING,
                              "ZVA232DeviceProxyManager::zaddDeviceProxy: try to add in duplicate device ID \"" +
                                  juce::String(deviceID));
                added = nullptr;
            }
            else
            {
                slot = std::move(made);
            }
        }
        if (added == nullptr)
        {
            made.reset();
            ZVA232DeviceInfoReceived(deviceID, identity, online);
            return;
        }
        // Announced once, on the message thread, while the proxy is still the gateway's.
        toMessageThread.Zrun(
            [this, deviceID, added]
            {
                if (ZgetDeviceProxy(deviceID) != added)
                    return;
                for (ZProxyListener* listener : zlisteners(proxyAddedListeners))
                    listener->ZproxyAddedHandler(added);
            });
        proxy = added;
    }
    proxy->ZsetDeviceOnlineStatus(online);
    proxy->ZsetReadyStatus(online ? Z_DEVICE_READY : Z_DEVICE_NOT_READY);
}

bool ZVA232DeviceProxyManager::zremoveDeviceProxy(juce::uint64 deviceID)
{
    std::unique_ptr<ZVA232DeviceProxy> removed;
    {
        std::lock_guard<std::recursive_mutex> guard(managerLock);
        const auto found = proxiesByID.find((juce::int64) deviceID);
        if (found == proxiesByID.end() || found->second == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZVA232DeviceProxyManager::zremoveDeviceProxy: Cannot find VA232 Device Proxy to "
                                      "delete");
            return true;
        }
        removed = std::move(found->second);
        proxiesByID.erase(found);
    }
    // After any announcement still queued (which then finds it gone and stays silent).
    toMessageThread.Zrun(
        [this, proxy = std::shared_ptr<ZVA232DeviceProxy>(std::move(removed))]() mutable
        {
            for (ZProxyListener* listener : zlisteners(proxyRemovedListeners))
                listener->ZproxyRemovedHandler(proxy.get());
            ZProxyProcessorPool::ZdeleteWhenIdle(std::move(proxy));
        });
    return true;
}

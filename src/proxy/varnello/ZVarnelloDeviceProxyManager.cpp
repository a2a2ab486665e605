#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "core/ZOwned.h"

#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include <juce_events/juce_events.h>

ZSharedInstance<ZVarnelloDeviceProxyManager> ZVarnelloDeviceProxyManager::C_Singleton;

ZVarnelloDeviceProxyManager::ZVarnelloDeviceProxyManager() = default;

ZVarnelloDeviceProxyManager::~ZVarnelloDeviceProxyManager()
{
    toMessageThread.Zrevoke();
    std::map<juce::int64, std::unique_ptr<ZVarnelloDeviceProxy>> held;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        held.swap(proxies);
        namedProxies.clear();
        missedHeartbeats.clear();
        addedListeners.clear();
        removalListeners.clear();
    }
    held.clear();
}

ZVarnelloDeviceProxyManager* ZVarnelloDeviceProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZVarnelloDeviceProxyManager::ZcreateInstance()
{
    jassert(C_Singleton.load() == nullptr);
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZVarnelloDeviceProxyManager>());
}

void ZVarnelloDeviceProxyManager::ZdeleteInstance()
{
    C_Singleton.take();
}

juce::uint32 ZVarnelloDeviceProxyManager::ZhashName(const juce::String& name)
{
    juce::uint32 h = 0;
    for (auto t = name.getCharPointer(); !t.isEmpty();)
        h = 31u * h + (juce::uint32) t.getAndAdvance();
    return h;
}

ZVarnelloDeviceProxy* ZVarnelloDeviceProxyManager::ZgetDeviceProxy(juce::uint64 deviceID) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = proxies.find((juce::int64) deviceID);
    return found != proxies.end() ? found->second.get() : nullptr;
}

ZVarnelloDeviceProxy* ZVarnelloDeviceProxyManager::ZgetDeviceProxyByName(const juce::String& name) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = namedProxies.find(ZhashName(name));
    return found != namedProxies.end() ? found->second : nullptr;
}

bool ZVarnelloDeviceProxyManager::ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = proxies.find((juce::int64) deviceID);
    if (found == proxies.end() || found->second == nullptr)
        return false;
    identity = found->second->ZgetDeviceIdentity();
    online = found->second->ZisProxyOnline();
    return true;
}

std::unique_ptr<ZDeviceID> ZVarnelloDeviceProxyManager::ZcopyDeviceProxyIdentity(juce::uint64 deviceID)
{
    // Under the manager's lock: a proxy in the map is not handed on for deletion yet.
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = proxies.find((juce::int64) deviceID);
    if (found == proxies.end() || found->second == nullptr)
        return nullptr;
    return found->second->ZcopyDeviceIdentity();
}

int ZVarnelloDeviceProxyManager::ZgetNumProxies() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return (int) proxies.size();
}

int ZVarnelloDeviceProxyManager::ZgetMissedHeartbeats(juce::uint64 deviceID) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = missedHeartbeats.find((juce::int64) deviceID);
    return found != missedHeartbeats.end() ? found->second : 0;
}

void ZVarnelloDeviceProxyManager::ZaddProxyAddedListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (std::find(addedListeners.begin(), addedListeners.end(), listener) == addedListeners.end())
        addedListeners.push_back(listener);
}

void ZVarnelloDeviceProxyManager::ZaddProxyRemovedListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (std::find(removalListeners.begin(), removalListeners.end(), listener) == removalListeners.end())
        removalListeners.push_back(listener);
}

void ZVarnelloDeviceProxyManager::ZremoveProxyListener(ZProxyListener* listener)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    addedListeners.erase(std::remove(addedListeners.begin(), addedListeners.end(), listener), addedListeners.end());
    removalListeners.erase(std::remove(removalListeners.begin(), removalListeners.end(), listener),
                           removalListeners.end());
}

std::vector<ZProxyListener*> ZVarnelloDeviceProxyManager::zlisteners(const std::vector<ZProxyListener*>& list) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return std::vector<ZProxyListener*>(list.rbegin(), list.rend());
}

void ZVarnelloDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceID, ZDeviceID* record, bool online)
{
    if (record == nullptr)
        return;
    if (ZVarnelloDeviceProxy* known = ZgetDeviceProxy(deviceID))
    {
        juce::String heldModel;
        {
            std::lock_guard<std::recursive_mutex> guard(known->identityLock);
            if (known->ZgetDeviceIdentity() != nullptr)
                heldModel = known->ZgetDeviceIdentity()->deviceModelName;
        }
        if (known->ZisProxyOnline() || heldModel == record->deviceModelName)
        {
            known->ZcheckAndUpdateDeviceID(record);
            known->ZsetDeviceOnlineStatus(online);
            return;
        }
        // An offline device that now reports another model gets a proxy of that model.
        zremoveDeviceProxy(deviceID);
    }

    const juce::String name = record->deviceName;
    const juce::String model = record->deviceModelName;
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(model));
    if (definition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDeviceProxyManager::ZDeviceInfoReceived: Unknown device model proxy object "
                                  "NOT created! Device Name=\"" +
                                      name + "\" device Model \"" + model + "\"");
        return;
    }
    if ((juce::int64) deviceID < 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDeviceProxyManager::zaddDeviceProxy: invalid device ID \"" +
                                      juce::String((juce::int64) deviceID) + "\" device Name \"" + name + "\"");
        return;
    }

    auto identity = std::make_unique<ZVarnelloDeviceID>();
    identity->ZcopyFromIDObject(record, false);
    identity->deviceID = deviceID;
    const int objectID = definition->deviceModelDefinition != nullptr ? definition->deviceModelDefinition->proxyID : 0;
    std::unique_ptr<ZVarnelloDeviceProxy> proxy;
    if (objectID != 0)
    {
        std::unique_ptr<ZBaseObject> made(
            ZBaseObject::ZcreateObject((ZorvanObjectID) objectID, nullptr, identity.get(), Z_OBJECT_KIND_PROXY));
        if (made != nullptr)
            identity.release(); // a proxy the factory builds owns the identity it is given
        proxy = ZownedAs<ZVarnelloDeviceProxy>(std::move(made));
    }
    if (proxy == nullptr)
        return;
    proxy->ZsetDeviceDefinitionCache(definition);

    ZVarnelloDeviceProxy* added = proxy.get();
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        if (proxies.count((juce::int64) deviceID) != 0)
        {
            // Another report made the device's proxy meanwhile: that one stays, this one goes.
            ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDeviceProxyManager::zaddDeviceProxy: try to add in duplicate device "
                                      "ID \"" +
                                          juce::String(deviceID) + "\" device Name \"" + name + "\"");
            added = nullptr;
        }
        else
        {
            proxies[(juce::int64) deviceID] = std::move(proxy);
            if (name.isNotEmpty())
            {
                const juce::uint32 hash = ZhashName(name);
                auto named = namedProxies.find(hash);
                if (named != namedProxies.end() && named->second != added)
                    ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDeviceProxyManager::zaddDeviceProxy: try to add in duplicate "
                                              "device Name \"" +
                                                  juce::String(deviceID) + "\" device Name \"" + name + "\"");
                namedProxies[hash] = added;
            }
        }
    }
    if (added == nullptr)
    {
        proxy.reset();
        if (ZVarnelloDeviceProxy* existing = ZgetDeviceProxy(deviceID))
        {
            existing->ZcheckAndUpdateDeviceID(record);
            existing->ZsetDeviceOnlineStatus(online);
        }
        return;
    }

    // Announced once, on the message thread, and only while the proxy is still registered.
    toMessageThread.Zrun(
        [this, deviceID, added]
        {
            if (ZgetDeviceProxy(deviceID) != added)
                return;
            for (ZProxyListener* listener : zlisteners(addedListeners))
                listener->ZproxyAddedHandler(added);
        });
    added->ZsetDeviceOnlineStatus(online);
}

bool ZVarnelloDeviceProxyManager::zremoveDeviceProxy(juce::uint64 deviceID)
{
    std::unique_ptr<ZVarnelloDeviceProxy> removed;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto found = proxies.find((juce::int64) deviceID);
        if (found == proxies.end() || found->second == nullptr)
        {
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZVarnelloDeviceProxyManager::zremoveDeviceProxy: Cannot find Varnello Device Proxy to delete");
            return false;
        }
        removed = std::move(found->second);
        proxies.erase(found);
        for (auto named = namedProxies.begin(); named != namedProxies.end();)
            named = named->second == removed.get() ? namedProxies.erase(named) : std::next(named);
        missedHeartbeats.erase((juce::int64) deviceID);
    }
    // Listeners are told and the proxy deleted on the message thread, after any announcement
    // of it that is still queued there (which then finds it gone and stays silent). Dropped
    // with the manager, the call still deletes the proxy it holds.
    toMessageThread.Zrun(
        [this, deviceID, proxy = std::shared_ptr<ZVarnelloDeviceProxy>(std::move(removed))]() mutable
        {
            for (ZProxyListener* listener : zlisteners(removalListeners))
                listener->ZproxyRemovedHandler(proxy.get());
            if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
                dspProxies->ZclearAllProxyObjectDeviceIDCache(deviceID);
            ZProxyProcessorPool::ZdeleteWhenIdle(std::move(proxy));
        });
    return true;
}

void ZVarnelloDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 deviceID, unsigned short status)
{
    ZVarnelloDeviceProxy* proxy = ZgetDeviceProxy(deviceID);
    if (proxy != nullptr && ((status & 1) == 0 || proxy->ZisProxyOnline()))
    {
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            missedHeartbeats.erase((juce::int64) deviceID);
        }
        proxy->ZsetDeviceIDStatusFlag(status);
        proxy->ZsetDeviceOnlineStatus(true);
        return;
    }
    int count = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        count = ++missedHeartbeats[(juce::int64) deviceID];
    }
    const bool powerOfTwo = count <= 128 && (count & (count - 1)) == 0;
    if (powerOfTwo)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDeviceProxyManager::ZDeviceHeartBeatReceived: *** Sending missed device info "
                      "request!");
    if (powerOfTwo || (count > 128 && count % 128 == 0))
        ZVarnelloService::ZsendDeviceInfoRequest();
}

void ZVarnelloDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 deviceID, bool first, bool last,
                                                             const juce::String& text, double progress)
{
    ZVarnelloDeviceProxy* proxy = ZgetDeviceProxy(deviceID);
    if (proxy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy object");
        return;
    }
    proxy->ZupdateDeviceIDLocalProgress(first, last, text, progress);
}

void ZVarnelloDeviceProxyManager::ZDevicePresetRecalled(juce::uint64 deviceID)
{
    // The values are read on a worker, so the service thread never waits for a running load.
    if (auto* dsp = dynamic_cast<ZVarnelloDSPDeviceProxy*>(ZgetDeviceProxy(deviceID)))
        dsp->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDSPDeviceProxy::C_commandReadCurrentValues);
}

void ZVarnelloDeviceProxyManager::ZDeviceNetlistRenewed(juce::uint64 deviceID)
{
    if (auto* dsp = dynamic_cast<ZVarnelloDSPDeviceProxy*>(ZgetDeviceProxy(deviceID)))
        dsp->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDSPDeviceProxy::C_commandOnlineRead);
}

void ZVarnelloDeviceProxyManager::ZDeviceUDPTestResultReceived(juce::uint64 deviceID)
{
    if (ZVarnelloDeviceProxy* proxy = ZgetDeviceProxy(deviceID))
        proxy->ZhandleUDPTestAnswer();
}

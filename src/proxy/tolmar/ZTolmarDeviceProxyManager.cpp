#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "core/ZOwned.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "objects/ZBaseObject.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

ZSharedInstance<ZTolmarDeviceProxyManager> ZTolmarDeviceProxyManager::C_Singleton;

namespace
{
juce::int64 znow()
{
    return juce::Time::currentTimeMillis();
}
} // namespace

ZTolmarDeviceProxyManager* ZTolmarDeviceProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZTolmarDeviceProxyManager::ZcreateInstance()
{
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZTolmarDeviceProxyManager>());
}

void ZTolmarDeviceProxyManager::ZdeleteInstance()
{
    C_Singleton.take();
}

ZTolmarDeviceProxyManager::ZTolmarDeviceProxyManager()
{
    ZDeviceProxyFinder::Zregister(Z_FAMILY_TOLMAR, this);
}

ZTolmarDeviceProxyManager::~ZTolmarDeviceProxyManager()
{
    toMessageThread.Zrevoke();
    ZDeviceProxyFinder::Zunregister(Z_FAMILY_TOLMAR, this);
    std::map<juce::uint64, std::unique_ptr<ZTolmarDeviceProxy>> proxies;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        proxies.swap(proxyMap);
        nameMap.clear();
        heartbeatTimeMap.clear();
    }
    addedListeners.clear();
    removalListeners.clear();
}

void ZTolmarDeviceProxyManager::ZaddProxyListener(ZProxyListener* listener)
{
    addedListeners.add(listener);
}

void ZTolmarDeviceProxyManager::ZremoveProxyListener(ZProxyListener* listener)
{
    addedListeners.remove(listener);
}

void ZTolmarDeviceProxyManager::ZaddRemovalListener(ZProxyListener* listener)
{
    removalListeners.add(listener);
}

void ZTolmarDeviceProxyManager::ZremoveRemovalListener(ZProxyListener* listener)
{
    removalListeners.remove(listener);
}

juce::uint32 ZTolmarDeviceProxyManager::ZnameHash(const juce::String& name)
{
    juce::uint32 h = 0;
    for (auto c = name.getCharPointer(); !c.isEmpty(); ++c)
        h = 31u * h + (juce::uint32) *c;
    return h;
}

int ZTolmarDeviceProxyManager::ZroundTripBucket(juce::int64 ms)
{
    return ZVarnelloDeviceProxy::ZgetHistogramBucketFor(ms);
}

ZTolmarDeviceProxy* ZTolmarDeviceProxyManager::zfind(juce::uint64 id) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = proxyMap.find(id);
    return found != proxyMap.end() ? found->second.get() : nullptr;
}

ZTolmarDeviceProxy* ZTolmarDeviceProxyManager::ZgetDeviceProxy(juce::uint64 id) const
{
    return zfind(id);
}

int ZTolmarDeviceProxyManager::ZgetNumProxies() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return (int) proxyMap.size();
}

bool ZTolmarDeviceProxyManager::ZfindDeviceProxyState(juce::uint64 id, ZDeviceID*& identity, bool& online)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto* proxy = zfind(id);
    if (proxy == nullptr)
        return false;
    identity = proxy->ZgetDeviceIdentity();
    online = proxy->ZisProxyOnline();
    return true;
}

// ---- heartbeats ----

void ZTolmarDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 id, bool& repeat, bool& unknownDevice,
                                                         bool& refreshDue)
{
    const juce::int64 now = znow();
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto time = heartbeatTimeMap.find(id);
    if (time != heartbeatTimeMap.end() && now - time->second >= -4999 && now - time->second <= 99)
    {
        repeat = true;
        unknownDevice = false;
        refreshDue = false;
        return;
    }
    repeat = false;
    heartbeatTimeMap[id] = now;
    auto* proxy = zfind(id);
    if (proxy == nullptr)
    {
        unknownDevice = true;
        refreshDue = true;
        return;
    }
    unknownDevice = false;
    refreshDue = now - proxy->ZgetLastRefreshTime() >= C_refreshIntervalMs;
    if (refreshDue)
        proxy->ZsetLastRefreshTime(now);
}

void ZTolmarDeviceProxyManager::ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model,
                                                            const juce::String& ip, const juce::String& gateway,
                                                            const juce::String& subnet, bool dhcp)
{
    if (model.isEmpty())
        return;
    ZTolmarDeviceID identity;
    identity.deviceID = id;
    for (int i = 0; i < 6; ++i)
        identity.deviceMacAddress[i] = (unsigned char) (id >> (8 * (5 - i)));
    identity.deviceModelName = model;
    unsigned char bytes[4];
    if (ZUtility::ZconvertStringToIPAddress(subnet, bytes))
        std::memcpy(identity.deviceSubnetMaskAddress, bytes, 4);
    if (ZUtility::ZconvertStringToIPAddress(gateway, bytes))
        std::memcpy(identity.deviceGatewayAddress, bytes, 4);
    if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
        identity.ZsetDeviceIP(bytes);
    identity.deviceDHCPEnableFlag = dhcp ? 1 : 0;
    ZDeviceInfoReceived(id, &identity, false, false);
}

void ZTolmarDeviceProxyManager::ZUpdateDeviceIPConfigAfterFailed(juce::uint64 id, const juce::String& ip,
                                                                 const juce::String& gateway,
                                                                 const juce::String& subnet, bool dhcp)
{
    auto* proxy = zfind(id);
    if (proxy == nullptr)
        return;
    bool changed = false;
    if (auto* identity = proxy->ZgetTolmarDeviceID())
    {
        std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        const juce::String oldGateway = ZUtility::ZconvertIpAddressToString(identity->deviceGatewayAddress);
        const juce::String oldSubnet = ZUtility::ZconvertIpAddressToString(identity->deviceSubnetMaskAddress);
        if (identity->deviceIPAddressString != ip || oldGateway != gateway || oldSubnet != subnet ||
            (identity->deviceDHCPEnableFlag != 0) != dhcp)
        {
            unsigned char bytes[4];
            if (ZUtility::ZconvertStringToIPAddress(gateway, bytes))
                std::memcpy(identity->deviceGatewayAddress, bytes, 4);
            if (ZUtility::ZconvertStringToIPAddress(subnet, bytes))
                std::memcpy(identity->deviceSubnetMaskAddress, bytes, 4);
            if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
                identity->ZsetDeviceIP(bytes);
            identity->deviceDHCPEnableFlag = dhcp ? 1 : 0;
            changed = true;
        }
    }
    if (changed)
        proxy->ZsendActionMessage(Z_ACTION_DEVICE_ID_CHANGED);
    proxy->ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
}

void ZTolmarDeviceProxyManager::ZupdateDeviceOnlineCount(juce::uint64 id, unsigned int flags)
{
    if (auto* proxy = zfind(id))
    {
        proxy->ZsetDeviceOnlineStatus(true);
        proxy->ZsetDeviceIDStatusFlag(flags);
    }
}

void ZTolmarDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 id, bool first, bool nextStep,
                                                           const juce::String& text, double fraction)
{
    if (auto* proxy = zfind(id))
        proxy->ZupdateDeviceIDLocalProgress(first, nextStep, text, fraction);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy "
                                  "object");
}

void ZTolmarDeviceProxyManager::ZDeviceUDPTestResultReceived(juce::uint64 id)
{
    if (auto* proxy = zfind(id))
        proxy->ZhandleUDPTestAnswer();
}

void ZTolmarDeviceProxyManager::ZDeviceCheckDSPAllowUpdate(juce::uint64 id)
{
    if (auto* dsp = dynamic_cast<ZTolmarDSPDeviceProxy*>(zfind(id)))
        dsp->ZwaitForCurrentValueRead();
}

// ---- device information ----

void ZTolmarDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 id, ZDeviceID* identity, bool online, bool wan)
{
    if (identity == nullptr)
        return;
    ZTolmarDeviceProxy* proxy = zfind(id);
    if (proxy != nullptr && !proxy->ZisProxyOnline() &&
        proxy->ZreadDeviceIdentity([identity](const ZDeviceID* held)
                                   { return held != nullptr && held->deviceModelName != identity->deviceModelName; }))
    {
        zremoveDeviceProxy((juce::int64) id);
        proxy = nullptr;
    }
    if (auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(identity))
        tolmar->deviceWanBased = wan;

    bool added = false;
    if (proxy == nullptr)
    {
        auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(
            ZDefinitionLibraryManager::ZgetDefinition(identity->deviceModelName));
        const ZDeviceModelDefinition* model = definition != nullptr ? definition->deviceModelDefinition : nullptr;
        if (definition == nullptr || model == nullptr || model->proxyID <= 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxyManager::ZDeviceInfoReceived: Unknown device model proxy "
                                      "object NOT created! Device Name=\"" +
                                          identity->deviceName + "\" device Model \"" + identity->deviceModelName +
                                          "\"");
            return;
        }
        auto copy = std::make_unique<ZTolmarDeviceID>();
        copy->ZcopyFromIDObject(identity, false);
        ZTolmarDeviceProxy::ZmapCardValues(*copy, model);
        // The factory's context is the identity, which the new object owns.
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject((ZorvanObjectID) model->proxyID, nullptr, copy.get()));
        if (made != nullptr)
            copy.release();
        // A model whose proxy is not a Tolmar one (a Varnello-protocol panel) is not made here.
        auto created = ZownedAs<ZTolmarDeviceProxy>(made);
        if (created == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxyManager::ZDeviceInfoReceived: Unknown device model proxy "
                                      "object NOT created! Device Name=\"" +
                                          identity->deviceName + "\" device Model \"" + identity->deviceModelName +
                                          "\"");
            return;
        }
        created->ZsetDeviceDefinitionCache(definition);

        // One proxy per device: a proxy another thread added meanwhile wins, and this one,
        // never announced, is dropped.
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto& slot = proxyMap[id];
        if (slot != nullptr)
        {
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceProxyManager::zaddDeviceProxy: try to add in duplicate device "
                                        "ID \"" +
                                            juce::String(id) + "\" device Name \"" + identity->deviceName + "\"");
            proxy = slot.get();
            zdeleteOnMessageThread(std::move(created));
        }
        else
        {
            slot = std::move(created);
            proxy = slot.get();
            added = true;
            const juce::String name = proxy->ZgetDeviceIdentity()->deviceName;
            if (name.isNotEmpty())
            {
                auto& named = nameMap[ZnameHash(name)];
                if (named != nullptr && named != proxy)
                    ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceProxyManager::zaddDeviceProxy: try to add in duplicate "
                                                "device Name for ID \"" +
                                                    juce::String((juce::int64) id) + "\" device Name \"" + name + "\"");
                named = proxy;
            }
        }
    }

    if (wan)
    {
        proxy->ZsetHeartbeatBase(C_wanHeartbeatBase);
    }
    if (!added)
        proxy->ZcheckAndUpdateDeviceID(identity);
    zannounce(id, proxy, added);
    if (online && proxy->ZisProxyOnline() && proxy->ZgetReadyStatus() == Z_DEVICE_READY_CHECK_FAILED)
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDeviceProxy::C_commandCameOnline);
    proxy->ZsetDeviceOnlineStatus(online);
}

void ZTolmarDeviceProxyManager::zannounce(juce::uint64 id, ZTolmarDeviceProxy* proxy, bool added)
{
    toMessageThread.Zrun(
        [this, id, proxy, added]
        {
            // Still the device's proxy: not removed while the announcement waited.
            if (zfind(id) != proxy)
                return;
            addedListeners.callNewestFirst(
                [&](ZProxyListener& listener)
                { added ? listener.ZproxyAddedHandler(proxy) : listener.ZproxyUpdatedHandler(proxy); });
        });
}

void ZTolmarDeviceProxyManager::zdeleteOnMessageThread(std::unique_ptr<ZTolmarDeviceProxy> proxy)
{
    if (!ZThreadRules::ZisModelThread())
        ZThreadRules::ZdeleteLater(std::move(proxy));
}

void ZTolmarDeviceProxyManager::zremoveDeviceProxy(juce::int64 id)
{
    std::unique_ptr<ZTolmarDeviceProxy> proxy;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = proxyMap.find((juce::uint64) id);
        if (found == proxyMap.end() || found->second == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxyManager::zremoveDeviceProxy: no device proxy found for ID " +
                                          juce::String(id));
            return;
        }
        proxy = std::move(found->second);
        proxyMap.erase(found);
        for (auto it = nameMap.begin(); it != nameMap.end();)
            it = it->second == proxy.get() ? nameMap.erase(it) : std::next(it);
    }
    // Listeners are told and the proxy deleted on the message thread; dropped with the manager,
    // the call still deletes the proxy it holds.
    toMessageThread.Zrun(
        [this, removed = std::shared_ptr<ZTolmarDeviceProxy>(std::move(proxy))]() mutable
        {
            removalListeners.callNewestFirst([&](ZProxyListener& listener)
                                             { listener.ZproxyRemovedHandler(removed.get()); });
            ZProxyProcessorPool::ZdeleteWhenIdle(std::move(removed));
        });
}

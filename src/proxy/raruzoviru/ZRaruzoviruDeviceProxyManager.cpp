#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "objects/ZBaseObject.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"

#include <cstring>

ZSharedInstance<ZRaruzoviruDeviceProxyManager> ZRaruzoviruDeviceProxyManager::C_Singleton;

ZRaruzoviruDeviceProxyManager* ZRaruzoviruDeviceProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZRaruzoviruDeviceProxyManager::ZcreateInstance()
{
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZRaruzoviruDeviceProxyManager>());
}

void ZRaruzoviruDeviceProxyManager::ZdeleteInstance()
{
    C_Singleton.take();
}

ZRaruzoviruDeviceProxyManager::ZRaruzoviruDeviceProxyManager()
{
    ZDeviceProxyFinder::Zregister(Z_FAMILY_RARUZOVIRU, this);
}

ZRaruzoviruDeviceProxyManager::~ZRaruzoviruDeviceProxyManager()
{
    toMessageThread.Zrevoke();
    ZDeviceProxyFinder::Zunregister(Z_FAMILY_RARUZOVIRU, this);
    std::map<juce::uint64, std::unique_ptr<ZRaruzoviruDSPDeviceProxy>> proxies;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        proxies.swap(proxyMap);
        nameMap.clear();
    }
    addedListeners.clear();
    removalListeners.clear();
}

void ZRaruzoviruDeviceProxyManager::ZaddProxyListener(ZProxyListener* listener)
{
    addedListeners.add(listener);
}

void ZRaruzoviruDeviceProxyManager::ZremoveProxyListener(ZProxyListener* listener)
{
    addedListeners.remove(listener);
}

void ZRaruzoviruDeviceProxyManager::ZaddRemovalListener(ZProxyListener* listener)
{
    removalListeners.add(listener);
}

void ZRaruzoviruDeviceProxyManager::ZremoveRemovalListener(ZProxyListener* listener)
{
    removalListeners.remove(listener);
}

ZRaruzoviruDSPDeviceProxy* ZRaruzoviruDeviceProxyManager::zfind(juce::uint64 id) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = proxyMap.find(id);
    return found != proxyMap.end() ? found->second.get() : nullptr;
}

ZRaruzoviruDSPDeviceProxy* ZRaruzoviruDeviceProxyManager::ZgetDeviceProxy(juce::uint64 id) const
{
    return zfind(id);
}

int ZRaruzoviruDeviceProxyManager::ZgetNumProxies() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return (int) proxyMap.size();
}

bool ZRaruzoviruDeviceProxyManager::ZfindDeviceProxyState(juce::uint64 id, ZDeviceID*& identity, bool& online)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto* proxy = zfind(id);
    if (proxy == nullptr)
        return false;
    identity = proxy->ZgetDeviceIdentity();
    online = proxy->ZisProxyOnline();
    return true;
}

void ZRaruzoviruDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 id, bool& unknownDevice)
{
    unknownDevice = zfind(id) == nullptr;
}

void ZRaruzoviruDeviceProxyManager::ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model,
                                                                const juce::String& ip, const juce::String& gateway,
                                                                const juce::String& subnet, bool dhcp)
{
    if (model.isEmpty())
        return;
    ZRaruzoviruDeviceID identity;
    identity.deviceID = id;
    identity.deviceModelName = model;
    for (int i = 0; i < 6; ++i)
        identity.deviceMacAddress[i] = (unsigned char) (id >> (8 * (5 - i)));
    unsigned char bytes[4];
    if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
        identity.ZsetDeviceIP(bytes);
    if (ZUtility::ZconvertStringToIPAddress(gateway, bytes))
        std::memcpy(identity.deviceGatewayAddress, bytes, 4);
    if (ZUtility::ZconvertStringToIPAddress(subnet, bytes))
        std::memcpy(identity.deviceSubnetMaskAddress, bytes, 4);
    identity.deviceDHCPEnableFlag = dhcp ? 1 : 0;
    ZDeviceInfoReceived(id, &identity, false);
}

void ZRaruzoviruDeviceProxyManager::ZupdateDeviceOnlineCount(juce::uint64 id)
{
    if (auto* proxy = zfind(id))
        proxy->ZsetDeviceOnlineStatus(true);
}

void ZRaruzoviruDeviceProxyManager::ZupdateDeviceStatus(juce::uint64 id, unsigned flags)
{
    if (auto* proxy = zfind(id))
        proxy->ZsetDeviceIDStatusFlag(flags);
}

void ZRaruzoviruDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 id, ZRaruzoviruDeviceID* identity, bool online)
{
    if (identity == nullptr)
        return;
    ZRaruzoviruDSPDeviceProxy* proxy = zfind(id);
    if (proxy != nullptr && !proxy->ZisProxyOnline() &&
        proxy->ZreadDeviceIdentity([identity](const ZDeviceID* held)
                                   { return held != nullptr && held->deviceModelName != identity->deviceModelName; }))
    {
        zremoveDeviceProxy((juce::int64) id);
        proxy = nullptr;
    }

    bool added = false;
    if (proxy == nullptr)
    {
        auto notCreated = [identity]
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDeviceProxyManager::ZDeviceInfoReceived: Unknown device model proxy "
                                      "object NOT created! Device Name=\"" +
                                          identity->deviceName + "\" device Model \"" + identity->deviceModelName +
                                          "\"");
        };
        auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(
            ZDefinitionLibraryManager::ZgetDefinition(identity->deviceModelName));
        const ZDeviceModelDefinition* model = definition != nullptr ? definition->deviceModelDefinition : nullptr;
        if (definition == nullptr || model == nullptr || model->proxyID <= 0)
            return notCreated();
        auto copy = std::make_unique<ZRaruzoviruDeviceID>();
        copy->ZcopyFromIDObject(identity, false);
        // The factory's context is the identity, which the new object owns.
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject((ZorvanObjectID) model->proxyID, nullptr, copy.get()));
        if (made != nullptr)
            copy.release();
        // A model whose proxy is not a Raruzoviru processor's makes none here.
        auto created = ZownedAs<ZRaruzoviruDSPDeviceProxy>(made);
        if (created == nullptr)
            return notCreated();
        created->ZsetDeviceDefinitionCache(definition);

        std::lock_guard<std::recursive_mutex> guard(lock);
        auto& slot = proxyMap[id];
        if (slot != nullptr)
        {
            // Another report made the device's proxy meanwhile: that one stays.
            ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDeviceProxyManager::zaddDeviceProxy: try to add in duplicate device "
                                      "ID \"" +
                                          juce::String(id) + "\" device Name \"" + identity->deviceName + "\"");
            proxy = slot.get();
            if (!ZThreadRules::ZisModelThread())
                ZThreadRules::ZdeleteLater(std::move(created));
        }
        else
        {
            slot = std::move(created);
            proxy = slot.get();
            added = true;
            const juce::String name = identity->deviceName;
            if (name.isNotEmpty())
            {
                auto& named = nameMap[ZTolmarDeviceProxyManager::ZnameHash(name)];
                if (named != nullptr && named != proxy)
                    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDeviceProxyManager::zaddDeviceProxy: try to add in duplicate "
                                              "device Name \"" +
                                                  juce::String((juce::int64) id) + "\" device Name \"" + name + "\"");
                named = proxy;
            }
        }
    }
    if (!added)
        proxy->ZcheckAndUpdateDeviceID(identity);
    zannounce(id, proxy, added);
    proxy->ZsetDeviceOnlineStatus(online);
}

void ZRaruzoviruDeviceProxyManager::zannounce(juce::uint64 id, ZRaruzoviruDSPDeviceProxy* proxy, bool added)
{
    toMessageThread.Zrun(
        [this, id, proxy, added]
        {
            if (zfind(id) != proxy)
                return;
            addedListeners.callNewestFirst(
                [&](ZProxyListener& listener)
                { added ? listener.ZproxyAddedHandler(proxy) : listener.ZproxyUpdatedHandler(proxy); });
        });
}

void ZRaruzoviruDeviceProxyManager::zremoveDeviceProxy(juce::int64 id)
{
    std::unique_ptr<ZRaruzoviruDSPDeviceProxy> proxy;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = proxyMap.find((juce::uint64) id);
        if (found == proxyMap.end() || found->second == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDeviceProxyManager::zremoveDeviceProxy: no device proxy found for "
                                      "ID " +
                                          juce::String(id));
            return;
        }
        proxy = std::move(found->second);
        proxyMap.erase(found);
        for (auto it = nameMap.begin(); it != nameMap.end();)
            it = it->second == proxy.get() ? nameMap.erase(it) : std::next(it);
    }
    toMessageThread.Zrun(
        [this, id, removed = std::shared_ptr<ZRaruzoviruDSPDeviceProxy>(std::move(proxy))]() mutable
        {
            removalListeners.callNewestFirst([&](ZProxyListener& listener)
                                             { listener.ZproxyRemovedHandler(removed.get()); });
            if (auto* dsp = ZDSPProxyManager::ZgetInstance())
                dsp->ZclearAllProxyObjectDeviceIDCache((juce::uint64) id);
            ZProxyProcessorPool::ZdeleteWhenIdle(std::move(removed));
        });
}

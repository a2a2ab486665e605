#include "proxy/ZDSPProxyManager.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceManager.h"

ZDSPProxyManager* ZDSPProxyManager::C_Singleton = nullptr;

ZDSPProxyManager::ZDSPProxyManager() = default;

ZDSPProxyManager::~ZDSPProxyManager() = default;

ZDSPProxyManager* ZDSPProxyManager::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton;
}

void ZDSPProxyManager::ZcreateInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new ZDSPProxyManager();
}

void ZDSPProxyManager::ZdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

ZDSPProxy* ZDSPProxyManager::ZgetDSPProxyObject(juce::uint64 physicalDeviceID, ZDSPParameterID* parameter)
{
    ZASSERT_MODEL_THREAD();
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }
    const Key key{physicalDeviceID, parameter->ZgenerateProxyKey()};
    auto found = proxies.find(key);
    if (found != proxies.end())
        return found->second.get();

    const bool maker = dynamic_cast<ZDSPZorvanParameterID*>(parameter) != nullptr;
    const bool other = dynamic_cast<ZDSP3rdPartyParameterID*>(parameter) != nullptr ||
                       dynamic_cast<ZDSPGenericParameterID*>(parameter) != nullptr;
    if (!maker && !other)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }
    std::unique_ptr<ZDSPProxy> proxy;
    if (proxyMaker != nullptr)
        proxy = proxyMaker(physicalDeviceID, *parameter);
    else if (maker)
        proxy = std::make_unique<ZDSPZorvanProxy>(physicalDeviceID, *parameter);
    else
        proxy = std::make_unique<ZDSPProxy>(physicalDeviceID, *parameter);
    if (proxy == nullptr)
        return nullptr;
    proxy->ZobjectInitialize();
    if (auto* zorvan = dynamic_cast<ZDSPZorvanProxy*>(proxy.get()))
    {
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        auto* device = registry != nullptr ? registry->ZgetDevice(physicalDeviceID) : nullptr;
        auto* deviceProxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        zorvan->ZBaseProxy::ZsetProxyOnlineStatus(deviceProxy != nullptr && deviceProxy->ZisProxyOnline());
        zorvan->subscriptionListeners.addIfNotAlreadyThere(this);
    }
    else if (!maker)
        proxy->ZBaseProxy::ZsetProxyOnlineStatus(true);
    auto* result = proxy.get();
    proxies.emplace(key, std::move(proxy));
    return result;
}

int ZDSPProxyManager::ZremoveUnusedProxies()
{
    ZASSERT_MODEL_THREAD();
    if (!ZDSPProxy::C_needDSPProxyCleanup.exchange(false))
        return 0;
    int removed = 0;
    for (auto it = proxies.begin(); it != proxies.end();)
    {
        if (it->second->userCount <= 0)
        {
            it = proxies.erase(it);
            ++removed;
        }
        else
            ++it;
    }
    return removed;
}

void ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler(juce::uint64 physicalDeviceID, juce::String& controlString,
                                                           bool subscribed)
{
    if (subscribed)
        subscriptions.emplace(physicalDeviceID, controlString);
    else
        subscriptions.erase({physicalDeviceID, controlString});
}

bool ZDSPProxyManager::ZisSubscribed(juce::uint64 physicalDeviceID, const juce::String& controlString) const
{
    return subscriptions.count({physicalDeviceID, controlString}) != 0;
}

ZDSPProxyManager::ZProxyMaker ZDSPProxyManager::ZsetProxyMaker(ZProxyMaker newMaker)
{
    std::swap(proxyMaker, newMaker);
    return newMaker;
}

#include "proxy/ZProxyLayer.h"

#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZTCPClient.h"
#include "network/varnello/ZVarnelloService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPFamily.h"
#include "proxy/ZDSPGenericProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDantePhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/ZOtherPhysicalDevices.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"
#include "proxy/dante/ZDanteProxies.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPFamily.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZDSPRaruzoviruProxy.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPFamily.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarWanDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/va232/ZVA232Proxies.h"
#include "proxy/varnello/ZVarnelloProxies.h"

namespace
{
// Physical devices are built around their proxy, the factory's context.
template <class Device>
ZBaseObject* zcreatePhysicalDevice(const void* context)
{
    return new Device(static_cast<ZDeviceProxy*>(const_cast<void*>(context)));
}

// Device proxies are built around a new identity, the factory's context, which they own.
template <class Proxy>
ZBaseObject* zcreateDeviceProxy(const void* context)
{
    return new Proxy(std::unique_ptr<ZDeviceID>(static_cast<ZDeviceID*>(const_cast<void*>(context))));
}

template <class Parameter>
bool zaccepts(ZDSPParameterID& parameter)
{
    return dynamic_cast<Parameter*>(&parameter) != nullptr;
}

template <class Proxy>
std::unique_ptr<ZDSPProxy> zmakeParameterProxy()
{
    return std::make_unique<Proxy>();
}

// A maker parameter's proxy starts online when its device's proxy is known and online.
bool zmakerDeviceOnline(juce::uint64 deviceKey)
{
    ZDeviceID* identity = nullptr;
    bool online = false;
    ZDeviceProxyFinder::ZfindMakerDevice(deviceKey, identity, online);
    return online;
}

// A Raruzoviru parameter's proxy starts online when its device's proxy is known and online.
bool zraruzoviruDeviceOnline(juce::uint64 deviceKey)
{
    ZDeviceID* identity = nullptr;
    bool online = false;
    ZDeviceProxyFinder::Zfind(ZDeviceProxyFinder::Z_FAMILY_RARUZOVIRU, deviceKey, identity, online);
    return online;
}

// The parameter classes the registry builds proxies for, asked in this order (a local
// Raruzoviru parameter before the plain ones it derives from).
const ZDSPProxyKind c_proxyKinds[] = {
    {ZDSPZorvanProxy::C_objectID, &zaccepts<ZDSPZorvanParameterID>, &zmakeParameterProxy<ZDSPZorvanProxy>,
     &zmakerDeviceOnline},
    {ZDSP3rdPartyProxy::C_objectID, &zaccepts<ZDSP3rdPartyParameterID>, &zmakeParameterProxy<ZDSP3rdPartyProxy>,
     nullptr},
    {ZDSPGenericProxy::C_objectID, &zaccepts<ZDSPGenericParameterID>, &zmakeParameterProxy<ZDSPGenericProxy>,
     nullptr},
    {ZDSPRaruzoviruLocalProxy::C_objectID, &zaccepts<ZDSPRaruzoviruLocalParameterID>,
     &zmakeParameterProxy<ZDSPRaruzoviruLocalProxy>, nullptr},
    {ZDSPRaruzoviruProxy::C_objectID, &zaccepts<ZDSPRaruzoviruParameterID>,
     &zmakeParameterProxy<ZDSPRaruzoviruProxy>, &zraruzoviruDeviceOnline},
};

bool zregisterProxyObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZPhysicalDevice", &zcreatePhysicalDevice<ZPhysicalDevice>},
        {"ZDantePhysicalDevice", &zcreatePhysicalDevice<ZDantePhysicalDevice>},
        {"ZVarnelloPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloPhysicalDevice>},
        {"ZVarnelloDSPPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloDSPPhysicalDevice>},
        {"ZVarnelloMiniPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloMiniPhysicalDevice>},
        {"ZVarnelloTouchPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloTouchPhysicalDevice>},
        {"ZVarnelloPCPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloPCPhysicalDevice>},
        {"ZVarnelloSMPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloSMPhysicalDevice>},
        {"ZTolmarDSPPhysicalDevice", &zcreatePhysicalDevice<ZTolmarDSPPhysicalDevice>},
        {"ZTolmarControlPhysicalDevice", &zcreatePhysicalDevice<ZTolmarControlPhysicalDevice>},
        {"ZVA232PhysicalDevice", &zcreatePhysicalDevice<ZVA232PhysicalDevice>},
        {"ZZtouchPhysicalDevice", &zcreatePhysicalDevice<ZZtouchPhysicalDevice>},
        {"ZZwallPhysicalDevice", &zcreatePhysicalDevice<ZZwallPhysicalDevice>},
        {"ZTolmarZWPIOPhysicalDevice", &zcreatePhysicalDevice<ZTolmarZWPIOPhysicalDevice>},
        {"ZZWPVessaPhysicalDevice", &zcreatePhysicalDevice<ZZWPVessaPhysicalDevice>},
        {"ZRaruzoviruDSPPhysicalDevice", &zcreatePhysicalDevice<ZRaruzoviruDSPPhysicalDevice>},
        {"ZTolmarDSPDeviceProxy", &zcreateDeviceProxy<ZTolmarDSPDeviceProxy>},
        {"ZTolmarZWPIODeviceProxy", &zcreateDeviceProxy<ZTolmarZWPIODeviceProxy>},
        {"ZTolmarWanDeviceProxy", &zcreateDeviceProxy<ZTolmarWanDeviceProxy>},
        {"ZTolmarControlDeviceProxy", &zcreateDeviceProxy<ZTolmarControlDeviceProxy>},
        {"ZZtouchDeviceProxy", &zcreateDeviceProxy<ZZtouchDeviceProxy>},
        {"ZZwallDeviceProxy", &zcreateDeviceProxy<ZZwallDeviceProxy>},
        {"ZZWPVessaDeviceProxy", &zcreateDeviceProxy<ZZWPVessaDeviceProxy>},
        {"ZRaruzoviruDSPDeviceProxy", &zcreateDeviceProxy<ZRaruzoviruDSPDeviceProxy>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
} // namespace

namespace ZProxy
{
void Zinitialise()
{
    const bool registered = zregisterProxyObjects();
    jassertquiet(registered);
    ZProxyProcessorPool::ZcreateInstance();
    ZPhysicalDeviceManager::ZcreateInstance();
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZTolmarZWPIODeviceProxy>("ZTolmarZWPIODeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZTolmarDSPDeviceProxy>("ZTolmarDSPDeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZTolmarControlDeviceProxy>(
        "ZTolmarControlDeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZZtouchDeviceProxy>("ZZtouchDeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZZWPVessaDeviceProxy>("ZZWPVessaDeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZZwallDeviceProxy>("ZZwallDeviceProxy");
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZRaruzoviruDSPDeviceProxy>(
        "ZRaruzoviruDSPDeviceProxy");
    for (const auto& kind : c_proxyKinds)
        ZDSPProxyManager::ZregisterProxyKind(kind);
    ZDSPProxyManager::ZcreateInstance();
    ZDSPProxyManager::ZgetInstance()->ZconstructParamDataTypeCache();
    // The Tolmar device proxies: the manager hears the Tolmar service and tells the registry.
    ZTolmarDeviceProxyManager::ZcreateInstance();
    auto* tolmar = ZTolmarDeviceProxyManager::ZgetInstance();
    tolmar->ZaddProxyListener(ZPhysicalDeviceManager::ZgetInstance());
    tolmar->ZaddRemovalListener(ZPhysicalDeviceManager::ZgetInstance());
    ZPhysicalDeviceManager::ZgetInstance()->ZsetOfflineProxyRemoval(
        ZPhysicalDeviceManager::Z_MANAGER_TOLMAR,
        ZPhysicalDeviceManager::ZofflineRemoval("ZTolmarDeviceProxyManager", *tolmar,
                                                [tolmar](juce::uint64 id)
                                                { tolmar->zremoveDeviceProxy((juce::int64) id); }));
    if (auto* service = ZTolmarService::ZgetInstance())
    {
        service->ZaddDeviceServiceListener(tolmar);
        ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 1;
    }
    // The Raruzoviru device proxies: the manager hears the Raruzoviru service (whose own thread
    // reports) and tells the registry.
    ZRaruzoviruDeviceProxyManager::ZcreateInstance();
    auto* raruzoviru = ZRaruzoviruDeviceProxyManager::ZgetInstance();
    raruzoviru->ZaddProxyListener(ZPhysicalDeviceManager::ZgetInstance());
    raruzoviru->ZaddRemovalListener(ZPhysicalDeviceManager::ZgetInstance());
    ZPhysicalDeviceManager::ZgetInstance()->ZsetOfflineProxyRemoval(
        ZPhysicalDeviceManager::Z_MANAGER_RARUZOVIRU,
        ZPhysicalDeviceManager::ZofflineRemoval("ZRaruzoviruDeviceProxyManager", *raruzoviru,
                                                [raruzoviru](juce::uint64 id)
                                                { raruzoviru->zremoveDeviceProxy((juce::int64) id); }));
    if (auto* service = ZRaruzoviruService::ZgetInstance())
        service->deviceListeners.add(raruzoviru);
    // The processor families of the maker's DSP parameter proxies, one row a DSP type.
    ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
    ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
    ZVarnelloProxies::Zinitialise();
    ZVA232Proxies::Zinitialise();
    ZDanteProxies::Zinitialise();
}

namespace
{
// The device services stop before the proxies go: no report reaches a manager being deleted,
// and every exchange a pooled command still waits on ends within one poll.
void zstopDeviceServices()
{
    ZTolmarService::ZstopService();
    ZTolmarService::ZstopClient();
    if (ZVarnelloService::ZgetInstance() != nullptr)
    {
        ZVarnelloService::ZstopService();
        if (auto client = ZVarnelloService::ZgetInstance()->ZgetTCPClient())
            client->ZstopClient();
    }
}
} // namespace

void ZstopCommands(ZProxyProcessorPool* pool)
{
    // No command starts from here on; those retrying give up now rather than after their
    // pauses, and those running end before any proxy or manager they use is deleted.
    if (pool != nullptr)
        pool->Zstop();
    ZProxyProcessorPool::ZstopPauses();
    zstopDeviceServices();
    if (pool != nullptr)
        pool->ZstopAndDrain();
}

void Zshutdown()
{
    ZstopCommands(ZProxyProcessorPool::ZgetInstance());
    ZVA232Proxies::Zshutdown();
    ZVarnelloProxies::Zshutdown();
    ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
    ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
    if (auto* service = ZTolmarService::ZgetInstance())
        service->ZremoveDeviceServiceListener(ZTolmarDeviceProxyManager::ZgetInstance());
    ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 0;
    if (auto* service = ZRaruzoviruService::ZgetInstance())
        service->deviceListeners.remove(ZRaruzoviruDeviceProxyManager::ZgetInstance());
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZsetOfflineProxyRemoval(ZPhysicalDeviceManager::Z_MANAGER_RARUZOVIRU, nullptr);
    ZPhysicalDeviceManager::ZdeleteInstance();
    // The registry's devices leave their Dante proxies before the proxies go.
    ZDanteProxies::Zshutdown();
    ZTolmarDeviceProxyManager::ZdeleteInstance();
    ZRaruzoviruDeviceProxyManager::ZdeleteInstance();
    ZDSPProxyManager::ZdeleteInstance();
    ZProxyProcessorPool::ZdeleteInstance();
    for (const auto& kind : c_proxyKinds)
        ZDSPProxyManager::ZunregisterProxyKind(kind);
}
} // namespace ZProxy

#include "proxy/ZProxyLayer.h"

#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSP3rdPartyProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"

namespace
{
// A maker parameter's proxy starts online when its device's proxy is known and online.
bool zmakerDeviceOnline(juce::uint64 deviceKey)
{
    ZDeviceID* identity = nullptr;
    bool online = false;
    ZDeviceProxyFinder::ZfindMakerDevice(deviceKey, identity, online);
    return online;
}

// The parameter classes the registry builds proxies for, asked in this order; the families
// add theirs after these.
const ZDSPProxyKind c_proxyKinds[] = {
    {ZDSPZorvanProxy::C_objectID, &ZacceptsParameter<ZDSPZorvanParameterID>, &ZmakeParameterProxy<ZDSPZorvanProxy>,
     &zmakerDeviceOnline},
    {ZDSP3rdPartyProxy::C_objectID, &ZacceptsParameter<ZDSP3rdPartyParameterID>,
     &ZmakeParameterProxy<ZDSP3rdPartyProxy>, nullptr},
};

bool zregisterProxyObjects()
{
    // The families' physical devices join with their proxies (ZDeviceFamily::ZinitialiseProxies).
    static const ZObjectClassCreator classes[] = {
        {"ZPhysicalDevice", &ZDeviceFamily::ZmakePhysicalDevice<ZPhysicalDevice>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}

// The device proxy finder asks the family's manager, or no longer does.
void zregisterFinder(const ZDeviceFamily& family, bool add)
{
    auto* finder = family.Zfinder();
    if (finder == nullptr)
        return;
    if (add)
        ZDeviceProxyFinder::Zregister(family, finder);
    else
        ZDeviceProxyFinder::Zunregister(family, finder);
}
} // namespace

namespace ZProxy
{
void Zinitialise(int cpus)
{
    ZDeviceFamily::Zinitialise();
    const bool registered = zregisterProxyObjects();
    jassertquiet(registered);
    ZProxyProcessorPool::ZcreateInstance(cpus);
    ZPhysicalDeviceManager::ZcreateInstance();
    for (const auto& kind : c_proxyKinds)
        ZDSPProxyManager::ZregisterProxyKind(kind);
    ZDSPProxyManager::ZcreateInstance();
    ZDSPProxyManager::ZgetInstance()->ZconstructParamDataTypeCache();
    // Each family's proxies: its manager hears its service and tells the registry.
    for (const auto* family : ZDeviceFamily::Zall())
    {
        family->ZinitialiseProxies();
        zregisterFinder(*family, true);
    }
}

namespace
{
// The device services stop before the proxies go: no report reaches a manager being deleted,
// and every exchange a pooled command still waits on ends within one poll.
void zstopDeviceServices()
{
    for (const auto* family : ZDeviceFamily::Zall())
        family->ZendExchanges();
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
    const auto families = ZDeviceFamily::Zall();
    for (int i = families.size() - 1; i >= 0; --i)
    {
        zregisterFinder(*families[i], false);
        families[i]->ZdetachProxies();
    }
    ZPhysicalDeviceManager::ZdeleteInstance();
    // The registry's devices leave their proxies before the proxies go.
    for (int i = families.size() - 1; i >= 0; --i)
        families[i]->ZdeleteProxies();
    ZDSPProxyManager::ZdeleteInstance();
    ZProxyProcessorPool::ZdeleteInstance();
    for (const auto& kind : c_proxyKinds)
        ZDSPProxyManager::ZunregisterProxyKind(kind);
    ZDeviceFamily::Zshutdown();
}
} // namespace ZProxy

#include "proxy/varnello/ZVarnelloProxies.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDSPFamily.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

namespace
{
// The proxy is built around the identity it is given (the factory's context) and owns it.
template <class Proxy>
ZBaseObject* zcreateVarnelloProxy(const void* context)
{
    return new Proxy(std::unique_ptr<ZDeviceID>(static_cast<ZDeviceID*>(const_cast<void*>(context))));
}
} // namespace

namespace ZVarnelloProxies
{
void Zinitialise()
{
    static const ZObjectClassCreator classes[] = {
        {"ZVarnelloDeviceProxy", &zcreateVarnelloProxy<ZVarnelloDeviceProxy>},
        {"ZVarnelloDSPDeviceProxy", &zcreateVarnelloProxy<ZVarnelloDSPDeviceProxy>},
        {"ZVarnelloSMDeviceProxy", &zcreateVarnelloProxy<ZVarnelloSMDeviceProxy>},
        {"ZVarnelloMiniDeviceProxy", &zcreateVarnelloProxy<ZVarnelloMiniDeviceProxy>},
        {"ZVarnelloTouchDeviceProxy", &zcreateVarnelloProxy<ZVarnelloTouchDeviceProxy>},
        {"ZVarnelloPCDeviceProxy", &zcreateVarnelloProxy<ZVarnelloPCDeviceProxy>},
    };
    const bool registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
    jassertquiet(registered);
    ZVarnelloDeviceProxyManager::ZcreateInstance();
    auto* manager = ZVarnelloDeviceProxyManager::ZgetInstance();
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZregisterProxyClass<ZVarnelloDSPDeviceProxy>("ZVarnelloDSPDeviceProxy");
        registry->ZregisterProxyClass<ZVarnelloSMDeviceProxy>("ZVarnelloSMDeviceProxy");
        registry->ZregisterProxyClass<ZVarnelloMiniDeviceProxy>("ZVarnelloMiniDeviceProxy");
        registry->ZregisterProxyClass<ZVarnelloTouchDeviceProxy>("ZVarnelloTouchDeviceProxy");
        registry->ZregisterProxyClass<ZVarnelloPCDeviceProxy>("ZVarnelloPCDeviceProxy");
        manager->ZaddProxyAddedListener(registry);
        manager->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(
            ZPhysicalDeviceManager::Z_MANAGER_VARNELLO,
            ZPhysicalDeviceManager::ZofflineRemoval("ZVarnelloDeviceProxyManager", *manager,
                                                    [manager](juce::uint64 id) { manager->zremoveDeviceProxy(id); }));
    }
    if (auto* service = ZVarnelloService::ZgetInstance())
        service->deviceListeners.add(manager);
    ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_VARNELLO, ZVarnelloDSPFamily::C_row);
}

void Zshutdown()
{
    ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_VARNELLO, ZVarnelloDSPFamily::C_row);
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZsetOfflineProxyRemoval(ZPhysicalDeviceManager::Z_MANAGER_VARNELLO, nullptr);
    if (auto* service = ZVarnelloService::ZgetInstance())
        service->deviceListeners.remove(ZVarnelloDeviceProxyManager::ZgetInstance());
    // Commands queued on the proxies end before the proxies go.
    if (auto* pool = ZProxyProcessorPool::ZgetInstance())
        pool->ZwaitUntilIdle();
    ZVarnelloDeviceProxyManager::ZdeleteInstance();
}
} // namespace ZVarnelloProxies

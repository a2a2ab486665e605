#include "proxy/va232/ZVA232Proxies.h"

#include "objects/ZObjectFactory.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"

namespace
{
// The proxy is built around the identity it is given (the factory's context) and owns it.
ZBaseObject* zcreateVA232Proxy(const void* context)
{
    return new ZVA232DeviceProxy(std::unique_ptr<ZDeviceID>(static_cast<ZDeviceID*>(const_cast<void*>(context))));
}
} // namespace

namespace ZVA232Proxies
{
void Zinitialise()
{
    static const ZObjectClassCreator classes[] = {{"ZVA232DeviceProxy", &zcreateVA232Proxy}};
    const bool registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
    jassertquiet(registered);
    ZVA232DeviceProxyManager::ZcreateInstance();
    auto* manager = ZVA232DeviceProxyManager::ZgetInstance();
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZregisterProxyClass<ZVA232DeviceProxy>("ZVA232DeviceProxy");
        manager->ZaddProxyAddedListener(registry);
        manager->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(
            ZPhysicalDeviceManager::Z_MANAGER_VA232,
            ZPhysicalDeviceManager::ZofflineRemoval("ZVA232DeviceProxyManager", *manager,
                                                    [manager](juce::uint64 id) { manager->zremoveDeviceProxy(id); }));
    }
    if (auto* service = ZVA232Service::ZgetInstance())
        service->va232Listeners.add(manager);
}

void Zshutdown()
{
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZsetOfflineProxyRemoval(ZPhysicalDeviceManager::Z_MANAGER_VA232, nullptr);
    if (auto* service = ZVA232Service::ZgetInstance())
        service->va232Listeners.remove(ZVA232DeviceProxyManager::ZgetInstance());
    // A configuration still being sent ends before its proxy goes.
    if (auto* pool = ZProxyProcessorPool::ZgetInstance())
        pool->ZwaitUntilIdle();
    ZVA232DeviceProxyManager::ZdeleteInstance();
}
} // namespace ZVA232Proxies

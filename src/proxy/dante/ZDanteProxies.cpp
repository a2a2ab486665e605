/*
 * Wires the Dante proxies into the program and takes them out again. Zinitialise registers the two
 * classes before it creates the manager, then makes the physical device registry listen to the
 * manager and the manager listen to the hub. Zshutdown undoes the hub link first and deletes the
 * manager last.
 */
#include "proxy/dante/ZDanteProxies.h"

#include "network/dante/ZDanteBase.h"
#include "objects/ZObjectFactory.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

namespace
{
// The proxy is built around the identity it is given (the factory's context) and owns it.
ZBaseObject* zcreateDanteProxy(const void* context)
{
    return new ZDanteDeviceProxy(std::unique_ptr<ZDeviceID>(static_cast<ZDeviceID*>(const_cast<void*>(context))));
}
} // namespace

namespace ZDanteProxies
{
void Zinitialise()
{
    static const ZObjectClassCreator classes[] = {{"ZDanteDeviceProxy", &zcreateDanteProxy},
                                                  {"ZDantePhysicalDevice",
                                                   &ZDeviceFamily::ZmakePhysicalDevice<ZDantePhysicalDevice>}};
    // The count comes from the array itself, so a class added to the table is registered without
    // another edit.
    const bool registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
    jassertquiet(registered);
    ZDanteDeviceProxyManager::ZcreateInstance();
    auto* manager = ZDanteDeviceProxyManager::ZgetInstance();
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        manager->ZaddProxyAddedListener(registry);
        manager->ZaddProxyRemovedListener(registry);
        // The callback holds the bare manager pointer, so it may be called only while the manager
        // exists.
        registry->ZsetOfflineProxyRemoval(ZDeviceFamilies::Zdante(),
                                          [manager](juce::int64 id) { return manager->ZremoveOfflineProxy(id); });
    }
    // Without a hub yet, this step is left to a later Zconnect call.
    if (auto* hub = ZDanteBase::ZgetInstance())
        Zconnect(*hub);
}

void Zshutdown()
{
    // Must come before the deletion, or the hub would keep a pointer to a deleted listener.
    if (auto* hub = ZDanteBase::ZgetInstance())
        Zdisconnect(*hub);
    ZDanteDeviceProxyManager::ZdeleteInstance();
}

void Zconnect(ZDanteBase& hub)
{
    hub.ZaddDanteNetworkListener(ZDanteDeviceProxyManager::ZgetInstance());
}

void Zdisconnect(ZDanteBase& hub)
{
    // Waits for a report being handed over on the hub's thread.
    if (auto* manager = ZDanteDeviceProxyManager::ZgetInstance())
        hub.ZremoveDanteNetworkListener(manager);
}
} // namespace ZDanteProxies

// The VA232 family: the proxy class joins the object factory, the service and the manager are
// created, the manager hears the service and tells the physical device registry.
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/va232/ZVA232Service.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"
#include "proxy/va232/ZVA232Family.h"

namespace
{
class ZVA232FamilyDescriptor : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "VA232"; }

    ZVA232Service* Zservice() const { return service.load(); }

    void ZinitialiseProxies() const override
    {
        if (service.load() == nullptr)
            service.set(std::make_unique<ZVA232Service>());
        static const ZObjectClassCreator classes[] = {{"ZVA232DeviceProxy", &ZmakeProxy<ZVA232DeviceProxy>},
                                                      {"ZVA232PhysicalDevice",
                                                       &ZmakePhysicalDevice<ZVA232PhysicalDevice>}};
        const bool registered =
            ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
        jassertquiet(registered);
        ZVA232DeviceProxyManager::ZcreateInstance();
        auto* manager = ZVA232DeviceProxyManager::ZgetInstance();
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        {
            registry->ZregisterProxyClass<ZVA232DeviceProxy>(
                {"ZVA232DeviceProxy", 320010, false, ZPhysicalDeviceManager::Z_PARK_NONE, nullptr});
            manager->ZaddProxyAddedListener(registry);
            manager->ZaddProxyRemovedListener(registry);
            registry->ZsetOfflineProxyRemoval(
                *this, ZPhysicalDeviceManager::ZofflineRemoval("ZVA232DeviceProxyManager", *manager,
                                                               [manager](juce::uint64 id)
                                                               { manager->zremoveDeviceProxy(id); }));
        }
        service.load()->va232Listeners.add(manager);
    }

    void ZdetachProxies() const override
    {
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
            registry->ZsetOfflineProxyRemoval(*this, nullptr);
        if (auto* va232 = service.load())
            va232->va232Listeners.remove(ZVA232DeviceProxyManager::ZgetInstance());
        // A configuration still being sent ends before its proxy goes.
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
    }

    // The registry's gateways leave their proxies first; the service goes after them, stopped.
    void ZdeleteProxies() const override
    {
        ZVA232DeviceProxyManager::ZdeleteInstance();
        if (auto* va232 = service.load())
            va232->ZstopService();
        service.take();
    }

    bool ZhasService() const override { return true; }
    // Its port is not reported to the user: without it the gateways are not found (logged).
    void ZstartService(juce::Array<int>&) const override
    {
        auto* va232 = service.load();
        if (va232 == nullptr || !va232->ZstartService())
            ZLogger::Zlog(ZLOG_ERROR, "ZDeviceServices: VA232 gateways cannot be found: port " +
                                          juce::String(ZNetworkEnvironment::Zport(ZVA232Service::C_port)) +
                                          " cannot be opened");
    }
    void ZstopService() const override
    {
        if (auto* va232 = service.load())
            va232->ZstopService();
    }
    bool ZisServiceRunning() const override
    {
        auto* va232 = service.load();
        return va232 != nullptr && va232->isThreadRunning() && std::atomic_load(&va232->va232UDPServer) != nullptr;
    }

    const char* ZcacheElement() const override { return "DEVICE_VA232"; }
    std::unique_ptr<ZDeviceID> ZmakeCachedIdentity() const override { return std::make_unique<ZVA232DeviceID>(); }
    bool ZrestoreCachedDevice(ZDeviceID& identity) const override
    {
        auto* va232 = dynamic_cast<ZVA232DeviceID*>(&identity);
        auto* manager = ZVA232DeviceProxyManager::ZgetInstance();
        if (va232 == nullptr || manager == nullptr)
            return false;
        manager->ZVA232DeviceInfoReceived(identity.deviceID, va232, false);
        return true;
    }

private:
    // Readers on other threads load it; the start-up sets it, the shutdown takes it back.
    mutable ZSharedInstance<ZVA232Service> service;
};

const ZVA232FamilyDescriptor c_family;
} // namespace

ZVA232Service* ZVA232Family::Zservice()
{
    return c_family.Zservice();
}

const ZDeviceFamily& ZDeviceFamilies::Zva232()
{
    return c_family;
}

// The Varnello family: the proxy classes join the object factory, the service and the manager
// are created, the manager hears the service and tells the physical device registry.
#include "core/ZOwned.h"
#include "core/ZSystemSetting.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/transport/ZTCPClient.h"
#include "network/varnello/ZVarnelloService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDSPFamily.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloFamily.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

namespace
{
// The parameter proxy registry's ear on the service.
class ZVarnelloDSPValues : public ZVarnelloDSPServiceListener
{
public:
    explicit ZVarnelloDSPValues(ZDSPProxyManager& registry) : proxies(registry) {}
    void ZDSPVarnelloDataUpdated(juce::uint64 deviceID, ZDSPZorvanParameterID* parameter, int value) override
    {
        proxies.ZDSPVarnelloDataUpdated(deviceID, parameter, value);
    }
    void ZDSPQueryInterestedInDevice(juce::uint64 deviceID, bool& interested) override
    {
        proxies.ZDSPQueryInterestedInDevice(deviceID, interested);
    }

private:
    ZDSPProxyManager& proxies;
};

class ZVarnelloFamilyDescriptor : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Varnello"; }
    // The computer is a Varnello device among the others.
    std::unique_ptr<ZDeviceID> ZmakeSystemDeviceIdentity() const override { return std::make_unique<ZVarnelloDeviceID>(); }

    ZVarnelloService* Zservice() const { return service.load(); }

    void ZinitialiseProxies() const override
    {
        if (service.load() == nullptr)
            service.set(std::make_unique<ZVarnelloService>());
        static const ZObjectClassCreator classes[] = {
            {"ZVarnelloDeviceProxy", &ZmakeProxy<ZVarnelloDeviceProxy>},
            {"ZVarnelloDSPDeviceProxy", &ZmakeProxy<ZVarnelloDSPDeviceProxy>},
            {"ZVarnelloSMDeviceProxy", &ZmakeProxy<ZVarnelloSMDeviceProxy>},
            {"ZVarnelloMiniDeviceProxy", &ZmakeProxy<ZVarnelloMiniDeviceProxy>},
            {"ZVarnelloTouchDeviceProxy", &ZmakeProxy<ZVarnelloTouchDeviceProxy>},
            {"ZVarnelloPCDeviceProxy", &ZmakeProxy<ZVarnelloPCDeviceProxy>},
            {"ZVarnelloPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloPhysicalDevice>},
            {"ZVarnelloDSPPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloDSPPhysicalDevice>},
            {"ZVarnelloMiniPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloMiniPhysicalDevice>},
            {"ZVarnelloTouchPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloTouchPhysicalDevice>},
            {"ZVarnelloPCPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloPCPhysicalDevice>},
            {"ZVarnelloSMPhysicalDevice", &ZmakePhysicalDevice<ZVarnelloSMPhysicalDevice>},
        };
        const bool registered =
            ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
        jassertquiet(registered);
        ZVarnelloDeviceProxyManager::ZcreateInstance();
        auto* manager = ZVarnelloDeviceProxyManager::ZgetInstance();
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        {
            registry->ZregisterProxyClass<ZVarnelloDSPDeviceProxy>(
                {"ZVarnelloDSPDeviceProxy", 320002, true, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Varnello DSP"});
            registry->ZregisterProxyClass<ZVarnelloSMDeviceProxy>(
                {"ZVarnelloSMDeviceProxy", 320006, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Varnello SM"});
            registry->ZregisterProxyClass<ZVarnelloMiniDeviceProxy>({"ZVarnelloMiniDeviceProxy", 320003, false,
                                                                     ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME,
                                                                     "Varnello Mini"});
            registry->ZregisterProxyClass<ZVarnelloTouchDeviceProxy>({"ZVarnelloTouchDeviceProxy", 320004, false,
                                                                      ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME,
                                                                      "Varnello Touch"});
            registry->ZregisterProxyClass<ZVarnelloPCDeviceProxy>(
                {"ZVarnelloPCDeviceProxy", 320005, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Varnello PC"});
            manager->ZaddProxyAddedListener(registry);
            manager->ZaddProxyRemovedListener(registry);
            registry->ZsetOfflineProxyRemoval(
                *this, ZPhysicalDeviceManager::ZofflineRemoval("ZVarnelloDeviceProxyManager", *manager,
                                                               [manager](juce::uint64 id)
                                                               { manager->zremoveDeviceProxy(id); }));
        }
        service.load()->deviceListeners.add(manager);
        ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_VARNELLO, ZVarnelloDSPFamily::C_row);
    }

    void ZdetachProxies() const override
    {
        ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_VARNELLO, ZVarnelloDSPFamily::C_row);
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
            registry->ZsetOfflineProxyRemoval(*this, nullptr);
        if (auto* varnello = service.load())
            varnello->deviceListeners.remove(ZVarnelloDeviceProxyManager::ZgetInstance());
        // Commands queued on the proxies end before the proxies go.
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
    }

    // The registry's devices leave their proxies first; the service goes after the proxies that
    // use it, its servers stopped once it can no longer be reached.
    void ZdeleteProxies() const override
    {
        ZVarnelloDeviceProxyManager::ZdeleteInstance();
        if (const auto varnello = service.take())
            varnello->ZstopService();
    }

    void ZendExchanges() const override
    {
        if (auto* varnello = service.load())
        {
            varnello->ZstopService();
            if (auto client = varnello->ZgetTCPClient())
                client->ZstopClient();
        }
    }

    bool ZhasService() const override { return true; }
    void ZstartService(juce::Array<int>& reportedPorts) const override
    {
        if (auto* varnello = service.load())
            reportedPorts.addArray(varnello->ZstartService(ZSystemSetting::C_Singleton.systemDeviceID.get()));
    }
    void ZstopService() const override
    {
        if (auto* varnello = service.load())
            varnello->ZstopService();
    }
    bool ZisServiceRunning() const override
    {
        auto* varnello = service.load();
        return varnello != nullptr && varnello->isThreadRunning();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        auto* varnello = service.load();
        if (varnello != nullptr && add)
            varnello->dspListeners.add(dspValues.Zmake(proxies));
        else if (varnello != nullptr)
            if (auto listener = dspValues.Ztake(proxies))
                varnello->dspListeners.remove(listener.get());
    }
    void ZaskForDevices() const override
    {
        if (auto* varnello = service.load())
            varnello->ZsendDeviceInfoRequest();
    }

    ZDeviceProxyFinder* Zfinder() const override { return ZVarnelloDeviceProxyManager::ZgetInstance(); }
    bool ZholdsMakerDevices() const override { return true; }

    const char* ZcacheElement() const override { return "DEVICE_VARNELLO"; }
    std::unique_ptr<ZDeviceID> ZmakeCachedIdentity() const override { return std::make_unique<ZVarnelloDeviceID>(); }
    // A Varnello record of a Tolmar control device is not a Varnello device.
    bool ZisCachedDevice(const ZDeviceID& identity) const override
    {
        return identity.deviceModelName != "TOLMAR_CONTROL";
    }
    bool ZrestoreCachedDevice(ZDeviceID& identity) const override
    {
        auto* manager = ZVarnelloDeviceProxyManager::ZgetInstance();
        if (manager == nullptr || identity.deviceModelName == "TOLMAR_CONTROL")
            return false;
        manager->ZDeviceInfoReceived(identity.deviceID, &identity, false);
        return true;
    }

private:
    // Readers on other threads load it; the start-up sets it, the shutdown takes it back.
    mutable ZSharedInstance<ZVarnelloService> service;
    mutable ZDSPValueListeners<ZVarnelloDSPValues> dspValues;
};

const ZVarnelloFamilyDescriptor c_family;
} // namespace

ZVarnelloService* ZVarnelloFamily::Zservice()
{
    return c_family.Zservice();
}

const ZDeviceFamily& ZDeviceFamilies::Zvarnello()
{
    return c_family;
}

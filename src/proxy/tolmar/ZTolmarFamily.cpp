// The Tolmar family: the manager hears the Tolmar service and tells the physical device
// registry; the Tolmar DSP row serves DSP type 1.
#include "core/ZOwned.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"
#include "proxy/tolmar/ZTolmarDSPFamily.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarWanDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

namespace
{
// The parameter proxy registry's ear on the service.
class ZTolmarDSPValues : public ZTolmarDSPServiceListener
{
public:
    explicit ZTolmarDSPValues(ZDSPProxyManager& registry) : proxies(registry) {}
    void ZDSPTolmarDataUpdated(long long macKey, long long targetHash, juce::String& value) override
    {
        proxies.ZDSPTolmarDataUpdated(macKey, targetHash, value);
    }
    void ZObtainStartupSubscriptionList(long long macKey, juce::Array<juce::String*>& targets) override
    {
        proxies.ZObtainStartupSubscriptionList(macKey, targets);
    }

private:
    ZDSPProxyManager& proxies;
};

class ZTolmarFamilyDescriptor : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Tolmar"; }

    ZTolmarService* Zservice() const { return service.load(); }

    void ZinitialiseProxies() const override
    {
        if (service.load() == nullptr)
            service.set(std::make_unique<ZTolmarService>());
        static const ZObjectClassCreator classes[] = {
            {"ZTolmarDSPDeviceProxy", &ZmakeProxy<ZTolmarDSPDeviceProxy>},
            {"ZTolmarZWPIODeviceProxy", &ZmakeProxy<ZTolmarZWPIODeviceProxy>},
            {"ZTolmarWanDeviceProxy", &ZmakeProxy<ZTolmarWanDeviceProxy>},
            {"ZTolmarControlDeviceProxy", &ZmakeProxy<ZTolmarControlDeviceProxy>},
            {"ZZtouchDeviceProxy", &ZmakeProxy<ZZtouchDeviceProxy>},
            {"ZZwallDeviceProxy", &ZmakeProxy<ZZwallDeviceProxy>},
            {"ZZWPVessaDeviceProxy", &ZmakeProxy<ZZWPVessaDeviceProxy>},
            {"ZTolmarDSPPhysicalDevice", &ZmakePhysicalDevice<ZTolmarDSPPhysicalDevice>},
            {"ZTolmarControlPhysicalDevice", &ZmakePhysicalDevice<ZTolmarControlPhysicalDevice>},
            {"ZZtouchPhysicalDevice", &ZmakePhysicalDevice<ZZtouchPhysicalDevice>},
            {"ZZwallPhysicalDevice", &ZmakePhysicalDevice<ZZwallPhysicalDevice>},
            {"ZTolmarZWPIOPhysicalDevice", &ZmakePhysicalDevice<ZTolmarZWPIOPhysicalDevice>},
            {"ZZWPVessaPhysicalDevice", &ZmakePhysicalDevice<ZZWPVessaPhysicalDevice>},
        };
        const bool registered =
            ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
        jassertquiet(registered);
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        registry->ZregisterProxyClass<ZTolmarZWPIODeviceProxy>(
            {"ZTolmarZWPIODeviceProxy", 320013, true, ZPhysicalDeviceManager::Z_PARK_BY_DANTE_MAC, "Tolmar ZWP_IO"});
        registry->ZregisterProxyClass<ZTolmarDSPDeviceProxy>(
            {"ZTolmarDSPDeviceProxy", 320008, true, ZPhysicalDeviceManager::Z_PARK_BY_DANTE_MAC, "Tolmar DSP"});
        registry->ZregisterProxyClass<ZTolmarControlDeviceProxy>(
            {"ZTolmarControlDeviceProxy", 320009, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Tolmar Control"});
        registry->ZregisterProxyClass<ZZtouchDeviceProxy>(
            {"ZZtouchDeviceProxy", 320011, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Ztouch"});
        registry->ZregisterProxyClass<ZZWPVessaDeviceProxy>(
            {"ZZWPVessaDeviceProxy", 320014, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "ZWP Vessa"});
        registry->ZregisterProxyClass<ZZwallDeviceProxy>(
            {"ZZwallDeviceProxy", 320012, false, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Zwall"});
        ZTolmarDeviceProxyManager::ZcreateInstance();
        auto* tolmar = ZTolmarDeviceProxyManager::ZgetInstance();
        tolmar->ZaddProxyAddedListener(registry);
        tolmar->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(
            *this, ZPhysicalDeviceManager::ZofflineRemoval("ZTolmarDeviceProxyManager", *tolmar,
                                                           [tolmar](juce::uint64 id)
                                                           { tolmar->zremoveDeviceProxy((juce::int64) id); }));
        service.load()->ZaddDeviceServiceListener(tolmar);
        ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 1;
        ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
    }

    void ZdetachProxies() const override
    {
        ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
        if (auto* tolmar = service.load())
            tolmar->ZremoveDeviceServiceListener(ZTolmarDeviceProxyManager::ZgetInstance());
        ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 0;
    }

    // The service goes after the proxies that use it; its destructor stops it.
    void ZdeleteProxies() const override
    {
        ZTolmarDeviceProxyManager::ZdeleteInstance();
        service.take();
    }

    void ZendExchanges() const override
    {
        if (auto* tolmar = service.load())
        {
            tolmar->ZstopService();
            tolmar->ZstopClient();
        }
    }

    bool ZhasService() const override { return true; }
    void ZstartService(juce::Array<int>& reportedPorts) const override
    {
        if (auto* tolmar = service.load())
            tolmar->ZstartService(&reportedPorts);
    }
    void ZstopService() const override { ZendExchanges(); }
    bool ZisServiceRunning() const override
    {
        auto* tolmar = service.load();
        return tolmar != nullptr && tolmar->isThreadRunning();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        auto* tolmar = service.load();
        if (tolmar != nullptr && add)
            tolmar->ZaddDSPServiceListener(dspValues.Zmake(proxies));
        else if (tolmar != nullptr)
            if (auto listener = dspValues.Ztake(proxies))
                tolmar->ZremoveDSPServiceListener(listener.get());
    }

    ZDeviceProxyFinder* Zfinder() const override { return ZTolmarDeviceProxyManager::ZgetInstance(); }
    bool ZholdsMakerDevices() const override { return true; }

    const char* ZcacheElement() const override { return "DEVICE_TOLMAR"; }
    std::unique_ptr<ZDeviceID> ZmakeCachedIdentity() const override { return std::make_unique<ZTolmarDeviceID>(); }
    bool ZrestoreCachedDevice(ZDeviceID& identity) const override
    {
        auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(&identity);
        if (auto* manager = ZTolmarDeviceProxyManager::ZgetInstance())
            manager->ZDeviceInfoReceived(identity.deviceID, &identity, false,
                                         tolmar != nullptr && tolmar->deviceWanBased);
        return true;
    }

    std::unique_ptr<ZDeviceProxy> ZmakeWanProxy(juce::uint64 deviceID, const unsigned char* ip) const override
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = deviceID;
        identity->ZsetDeviceIP(ip);
        return ZcreateObjectOwning<ZDeviceProxy>(ZTolmarWanDeviceProxy::C_objectID, std::move(identity));
    }

private:
    // Readers on other threads load it; the start-up sets it, the shutdown takes it back.
    mutable ZSharedInstance<ZTolmarService> service;
    mutable ZDSPValueListeners<ZTolmarDSPValues> dspValues;
};

const ZTolmarFamilyDescriptor c_family;
} // namespace

ZTolmarService* ZTolmarFamily::Zservice()
{
    return c_family.Zservice();
}

const ZDeviceFamily& ZDeviceFamilies::Ztolmar()
{
    return c_family;
}

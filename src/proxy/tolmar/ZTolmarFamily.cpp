// The Tolmar family: the manager hears the Tolmar service and tells the physical device
// registry; the Tolmar DSP row serves DSP type 1.
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDSPFamily.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarWanDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

namespace
{
class ZTolmarFamily : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Tolmar"; }

    void ZinitialiseProxies() const override
    {
        static const ZObjectClassCreator classes[] = {
            {"ZTolmarDSPDeviceProxy", &ZmakeProxy<ZTolmarDSPDeviceProxy>},
            {"ZTolmarZWPIODeviceProxy", &ZmakeProxy<ZTolmarZWPIODeviceProxy>},
            {"ZTolmarWanDeviceProxy", &ZmakeProxy<ZTolmarWanDeviceProxy>},
            {"ZTolmarControlDeviceProxy", &ZmakeProxy<ZTolmarControlDeviceProxy>},
            {"ZZtouchDeviceProxy", &ZmakeProxy<ZZtouchDeviceProxy>},
            {"ZZwallDeviceProxy", &ZmakeProxy<ZZwallDeviceProxy>},
            {"ZZWPVessaDeviceProxy", &ZmakeProxy<ZZWPVessaDeviceProxy>},
        };
        const bool registered =
            ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
        jassertquiet(registered);
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        registry->ZregisterProxyClass<ZTolmarZWPIODeviceProxy>("ZTolmarZWPIODeviceProxy");
        registry->ZregisterProxyClass<ZTolmarDSPDeviceProxy>("ZTolmarDSPDeviceProxy");
        registry->ZregisterProxyClass<ZTolmarControlDeviceProxy>("ZTolmarControlDeviceProxy");
        registry->ZregisterProxyClass<ZZtouchDeviceProxy>("ZZtouchDeviceProxy");
        registry->ZregisterProxyClass<ZZWPVessaDeviceProxy>("ZZWPVessaDeviceProxy");
        registry->ZregisterProxyClass<ZZwallDeviceProxy>("ZZwallDeviceProxy");
        ZTolmarDeviceProxyManager::ZcreateInstance();
        auto* tolmar = ZTolmarDeviceProxyManager::ZgetInstance();
        tolmar->ZaddProxyAddedListener(registry);
        tolmar->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(ZPhysicalDeviceManager::Z_MANAGER_TOLMAR,
                                          ZPhysicalDeviceManager::ZofflineRemoval("ZTolmarDeviceProxyManager", *tolmar,
                                                                                  [tolmar](juce::uint64 id) {
                                                                                      tolmar->zremoveDeviceProxy(
                                                                                          (juce::int64) id);
                                                                                  }));
        if (auto* service = ZTolmarService::ZgetInstance())
        {
            service->ZaddDeviceServiceListener(tolmar);
            ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 1;
        }
        ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
    }

    void ZdetachProxies() const override
    {
        ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_TOLMAR, ZTolmarDSPFamily::C_row);
        if (auto* service = ZTolmarService::ZgetInstance())
            service->ZremoveDeviceServiceListener(ZTolmarDeviceProxyManager::ZgetInstance());
        ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = 0;
    }

    void ZdeleteProxies() const override { ZTolmarDeviceProxyManager::ZdeleteInstance(); }

    void ZendExchanges() const override
    {
        ZTolmarService::ZstopService();
        ZTolmarService::ZstopClient();
    }

    bool ZhasService() const override { return true; }
    void ZstartService(juce::Array<int>& reportedPorts) const override
    {
        ZTolmarService::ZstartService(&reportedPorts);
    }
    void ZstopService() const override { ZendExchanges(); }
    bool ZisServiceRunning() const override
    {
        auto* service = ZTolmarService::ZgetInstance();
        return service != nullptr && service->isThreadRunning();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        auto* service = ZTolmarService::ZgetInstance();
        if (service != nullptr && add)
            service->ZaddDSPServiceListener(&proxies);
        else if (service != nullptr)
            service->ZremoveDSPServiceListener(&proxies);
    }

    ZDeviceProxyFinder* Zfinder() const override { return ZTolmarDeviceProxyManager::ZgetInstance(); }
    int ZfinderFamily() const override { return ZDeviceProxyFinder::Z_FAMILY_TOLMAR; }

    int ZcacheSlot() const override { return ZPhysicalDeviceManager::Z_MANAGER_TOLMAR; }
    bool ZrestoreCachedDevice(ZDeviceID& identity) const override
    {
        auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(&identity);
        if (auto* manager = ZTolmarDeviceProxyManager::ZgetInstance())
            manager->ZDeviceInfoReceived(identity.deviceID, &identity, false,
                                         tolmar != nullptr && tolmar->deviceWanBased);
        return true;
    }
};

const ZTolmarFamily c_family;
} // namespace

const ZDeviceFamily& ZDeviceFamilies::Ztolmar()
{
    return c_family;
}

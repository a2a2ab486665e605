// The Raruzoviru family: the manager hears the Raruzoviru service (whose own thread reports)
// and tells the physical device registry; the Raruzoviru DSP row serves DSP type 2. Its
// devices are written to the device cache but not given back from it.
#include "ids/ZDSPZorvanParameterID.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPFamily.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"

namespace
{
class ZRaruzoviruFamily : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Raruzoviru"; }

    void ZinitialiseProxies() const override
    {
        static const ZObjectClassCreator classes[] = {
            {"ZRaruzoviruDSPDeviceProxy", &ZmakeProxy<ZRaruzoviruDSPDeviceProxy>}};
        const bool registered = ZObjectFactory::ZregisterTableClasses(classes, 1);
        jassertquiet(registered);
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        registry->ZregisterProxyClass<ZRaruzoviruDSPDeviceProxy>("ZRaruzoviruDSPDeviceProxy");
        ZRaruzoviruDeviceProxyManager::ZcreateInstance();
        auto* raruzoviru = ZRaruzoviruDeviceProxyManager::ZgetInstance();
        raruzoviru->ZaddProxyAddedListener(registry);
        raruzoviru->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(
            ZPhysicalDeviceManager::Z_MANAGER_RARUZOVIRU,
            ZPhysicalDeviceManager::ZofflineRemoval("ZRaruzoviruDeviceProxyManager", *raruzoviru,
                                                    [raruzoviru](juce::uint64 id)
                                                    { raruzoviru->zremoveDeviceProxy((juce::int64) id); }));
        if (auto* service = ZRaruzoviruService::ZgetInstance())
            service->deviceListeners.add(raruzoviru);
        ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
    }

    void ZdetachProxies() const override
    {
        ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
        if (auto* service = ZRaruzoviruService::ZgetInstance())
            service->deviceListeners.remove(ZRaruzoviruDeviceProxyManager::ZgetInstance());
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
            registry->ZsetOfflineProxyRemoval(ZPhysicalDeviceManager::Z_MANAGER_RARUZOVIRU, nullptr);
    }

    void ZdeleteProxies() const override { ZRaruzoviruDeviceProxyManager::ZdeleteInstance(); }
    ZDeviceProxyFinder* Zfinder() const override { return ZRaruzoviruDeviceProxyManager::ZgetInstance(); }
    int ZfinderFamily() const override { return ZDeviceProxyFinder::Z_FAMILY_RARUZOVIRU; }

    bool ZhasService() const override { return true; }
    // With the settings and log-on of this run. A discovery port that cannot be opened is logged by the
    // service.
    void ZstartService(juce::Array<int>&) const override
    {
        if (auto* service = ZRaruzoviruService::ZgetInstance())
        {
            service->ZsetSettings(ZRaruzoviruSettings::ZfromSystemSettings());
            // The log-on kept in this run's data folder (none on a first start).
            service->ZloadLogon();
            service->ZstartService();
        }
    }
    void ZstopService() const override
    {
        if (auto* service = ZRaruzoviruService::ZgetInstance())
            service->ZstopService();
    }
    bool ZisServiceRunning() const override
    {
        auto* service = ZRaruzoviruService::ZgetInstance();
        return service != nullptr && service->ZisServiceRunning();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        if (auto* service = ZRaruzoviruService::ZgetInstance())
            Zlink(service->dspListeners, &proxies, add);
    }
};

const ZRaruzoviruFamily c_family;
} // namespace

const ZDeviceFamily& ZDeviceFamilies::Zraruzoviru()
{
    return c_family;
}

// The Raruzoviru family: the manager hears the Raruzoviru service (whose own thread reports)
// and tells the physical device registry; the Raruzoviru DSP row serves DSP type 2. Its
// devices are written to the device cache but not given back from it.
#include "core/ZOwned.h"
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/raruzoviru/ZDSPRaruzoviruProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPFamily.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

namespace
{
// A Raruzoviru parameter's proxy starts online when its device's proxy is known and online.
bool zdeviceOnline(juce::uint64 deviceKey)
{
    ZDeviceID* identity = nullptr;
    bool online = false;
    ZDeviceProxyFinder::Zfind(ZDeviceFamilies::Zraruzoviru(), deviceKey, identity, online);
    return online;
}

// The parameter proxies of the family.
const ZDSPProxyKind c_proxyKinds[] = {
    {ZDSPRaruzoviruLocalProxy::C_objectID, &ZacceptsParameter<ZDSPRaruzoviruLocalParameterID>,
     &ZmakeParameterProxy<ZDSPRaruzoviruLocalProxy>, nullptr},
    {ZDSPRaruzoviruProxy::C_objectID, &ZacceptsParameter<ZDSPRaruzoviruParameterID>,
     &ZmakeParameterProxy<ZDSPRaruzoviruProxy>, &zdeviceOnline},
};

// The parameter proxy registry's ear on the service.
class ZRaruzoviruDSPValues : public ZRaruzoviruDSPServiceListener
{
public:
    explicit ZRaruzoviruDSPValues(ZDSPProxyManager& registry) : proxies(registry) {}
    void ZDSPRaruzoviruDataUpdated(juce::int64 deviceKey, juce::String& name, juce::String& value) override
    {
        proxies.ZDSPRaruzoviruDataUpdated(deviceKey, name, value);
    }

private:
    ZDSPProxyManager& proxies;
};

class ZRaruzoviruFamilyDescriptor : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Raruzoviru"; }

    ZRaruzoviruService* Zservice() const { return service.load(); }

    void ZinitialiseProxies() const override
    {
        if (service.load() == nullptr)
            service.set(std::make_unique<ZRaruzoviruService>());
        static const ZObjectClassCreator classes[] = {{"ZRaruzoviruDSPDeviceProxy",
                                                       &ZmakeProxy<ZRaruzoviruDSPDeviceProxy>},
                                                      {"ZRaruzoviruDSPPhysicalDevice",
                                                       &ZmakePhysicalDevice<ZRaruzoviruDSPPhysicalDevice>}};
        const bool registered =
            ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
        jassertquiet(registered);
        // After the registry's own kinds: a local parameter before the plain ones it derives from.
        for (const auto& kind : c_proxyKinds)
            ZDSPProxyManager::ZregisterProxyKind(kind);
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        registry->ZregisterProxyClass<ZRaruzoviruDSPDeviceProxy>(
            {"ZRaruzoviruDSPDeviceProxy", 320015, true, ZPhysicalDeviceManager::Z_PARK_BY_DANTE_MAC, "Raruzoviru DSP"});
        ZRaruzoviruDeviceProxyManager::ZcreateInstance();
        auto* raruzoviru = ZRaruzoviruDeviceProxyManager::ZgetInstance();
        raruzoviru->ZaddProxyAddedListener(registry);
        raruzoviru->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(
            *this, ZPhysicalDeviceManager::ZofflineRemoval("ZRaruzoviruDeviceProxyManager", *raruzoviru,
                                                           [raruzoviru](juce::uint64 id)
                                                           { raruzoviru->zremoveDeviceProxy((juce::int64) id); }));
        service.load()->deviceListeners.add(raruzoviru);
        ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
    }

    void ZdetachProxies() const override
    {
        ZDSPFamily::Zunregister(ZORVAN_DSP_TYPE_RARUZOVIRU, ZRaruzoviruDSPFamily::C_row);
        if (auto* raruzoviru = service.load())
            raruzoviru->deviceListeners.remove(ZRaruzoviruDeviceProxyManager::ZgetInstance());
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
            registry->ZsetOfflineProxyRemoval(*this, nullptr);
    }

    // The service goes after the proxies that use it; its destructor stops it.
    void ZdeleteProxies() const override
    {
        ZRaruzoviruDeviceProxyManager::ZdeleteInstance();
        service.take();
        for (const auto& kind : c_proxyKinds)
            ZDSPProxyManager::ZunregisterProxyKind(kind);
    }
    ZDeviceProxyFinder* Zfinder() const override { return ZRaruzoviruDeviceProxyManager::ZgetInstance(); }

    bool ZhasService() const override { return true; }
    // With the settings and log-on of this run. A discovery port that cannot be opened is logged by the
    // service.
    void ZstartService(juce::Array<int>&) const override
    {
        if (auto* raruzoviru = service.load())
        {
            raruzoviru->ZsetSettings(ZRaruzoviruSettings::ZfromSystemSettings());
            // The log-on kept in this run's data folder (none on a first start).
            raruzoviru->ZloadLogon();
            raruzoviru->ZstartService();
        }
    }
    void ZstopService() const override
    {
        if (auto* raruzoviru = service.load())
            raruzoviru->ZstopService();
    }
    bool ZisServiceRunning() const override
    {
        auto* raruzoviru = service.load();
        return raruzoviru != nullptr && raruzoviru->ZisServiceRunning();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        auto* raruzoviru = service.load();
        if (raruzoviru != nullptr && add)
            raruzoviru->dspListeners.add(dspValues.Zmake(proxies));
        else if (raruzoviru != nullptr)
            if (auto listener = dspValues.Ztake(proxies))
                raruzoviru->dspListeners.remove(listener.get());
    }

private:
    // Readers on other threads load it; the start-up sets it, the shutdown takes it back.
    mutable ZSharedInstance<ZRaruzoviruService> service;
    mutable ZDSPValueListeners<ZRaruzoviruDSPValues> dspValues;
};

const ZRaruzoviruFamilyDescriptor c_family;
} // namespace

ZRaruzoviruService* ZRaruzoviruFamily::Zservice()
{
    return c_family.Zservice();
}

const ZDeviceFamily& ZDeviceFamilies::Zraruzoviru()
{
    return c_family;
}

// The Dante family: proxies made from the Dante hub's reports (the hub is started with the
// application's network, after the other services); the device cache gives its devices back offline.
#include "ids/dante/ZDanteDeviceID.h"
#include "network/dante/ZDanteBase.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/dante/ZDanteProxies.h"

namespace
{
class ZDanteFamily : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "Dante"; }

    void ZinitialiseProxies() const override { ZDanteProxies::Zinitialise(); }
    // The registry's devices leave their Dante proxies before the proxies go.
    void ZdeleteProxies() const override { ZDanteProxies::Zshutdown(); }

    // The hub: made, heard by the application, reporting to the proxies, then processing.
    void ZstartHub(const std::function<void()>& made) const override
    {
        ZDanteBase::ZcreateInstance();
        auto* hub = ZDanteBase::ZgetInstance();
        made();
        ZDanteProxies::Zconnect(*hub);
        hub->ZstartDanteProcessing();
    }
    void ZstopHub(const std::function<void()>& stopped) const override
    {
        if (auto* hub = ZDanteBase::ZgetInstance())
        {
            hub->ZstopDanteProcessing();
            stopped();
            ZDanteProxies::Zdisconnect(*hub);
            ZDanteBase::ZdeleteInstance();
        }
    }

    const char* ZcacheElement() const override { return "DEVICE_DANTE"; }
    std::unique_ptr<ZDeviceID> ZmakeCachedIdentity() const override { return std::make_unique<ZDanteDeviceID>(); }
    bool ZrestoreCachedDevice(ZDeviceID& identity) const override
    {
        auto* dante = dynamic_cast<ZDanteDeviceID*>(&identity);
        auto* manager = ZDanteDeviceProxyManager::ZgetInstance();
        if (dante == nullptr || manager == nullptr)
            return false;
        manager->ZrestoreCachedDevice(*dante);
        return true;
    }
};

const ZDanteFamily c_family;
} // namespace

const ZDeviceFamily& ZDeviceFamilies::Zdante()
{
    return c_family;
}

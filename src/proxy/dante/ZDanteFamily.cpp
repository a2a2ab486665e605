// The Dante family: proxies made from the Dante hub's reports (the hub is started and linked by
// the application); the device cache gives its devices back offline.
#include "ids/ZDanteDeviceID.h"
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

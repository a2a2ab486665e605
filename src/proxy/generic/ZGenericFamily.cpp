// The generic-protocol family (with the third-party service): a service and its parameter
// values; its parameter proxies are a kind of the parameter proxy registry.
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"

namespace
{
class ZGenericFamily : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "generic protocol"; }

    bool ZhasService() const override { return true; }
    void ZstartService(juce::Array<int>&) const override { ZGenericDSPService::ZstartService(); }
    void ZstopService() const override { ZGenericDSPService::ZstopService(); }
    bool ZisServiceRunning() const override
    {
        auto* service = ZGenericDSPService::ZgetInstance();
        return service != nullptr && service->isThreadRunning();
    }
    void ZclearDeviceProcessing() const override
    {
        if (auto* service = ZGenericDSPService::ZgetInstance())
            service->ZclearAllGenericProtocolProcessing();
    }
    void ZlinkDSPProxyManager(ZDSPProxyManager& proxies, bool add) const override
    {
        if (auto* service = ZGenericDSPService::ZgetInstance())
            Zlink(service->listeners, &proxies, add);
    }
};

const ZGenericFamily c_family;
} // namespace

const ZDeviceFamily& ZDeviceFamilies::Zgeneric()
{
    return c_family;
}

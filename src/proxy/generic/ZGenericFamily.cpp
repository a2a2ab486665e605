// The generic-protocol family (with the third-party service): a service and its parameter
// values; its parameter proxies are a kind of the parameter proxy registry.
#include "ids/generic/ZDSPGenericParameterID.h"
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDeviceFamily.h"

namespace
{
// The family's parameter proxies: after the registry's own kinds.
const ZDSPProxyKind c_proxyKind = {ZDSPGenericProxy::C_objectID, &ZacceptsParameter<ZDSPGenericParameterID>,
                                   &ZmakeParameterProxy<ZDSPGenericProxy>, nullptr};

class ZGenericFamily : public ZDeviceFamily
{
public:
    const char* Zname() const override { return "generic protocol"; }

    void ZinitialiseProxies() const override { ZDSPProxyManager::ZregisterProxyKind(c_proxyKind); }
    void ZdeleteProxies() const override { ZDSPProxyManager::ZunregisterProxyKind(c_proxyKind); }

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

// The generic-protocol family (with the third-party service): a service and its parameter
// values; its parameter proxies are a kind of the parameter proxy registry.
#include "ids/generic/ZDSPGenericParameterID.h"
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDeviceFamily.h"

namespace
{
// The parameter proxy registry's ear on the service.
class ZGenericDSPValues : public ZGenericDSPServiceListener
{
public:
    explicit ZGenericDSPValues(ZDSPProxyManager& registry) : proxies(registry) {}
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createProxy) override
    {
        proxies.ZDSPGenericDataUpdated(parameter, value, createProxy);
    }

private:
    ZDSPProxyManager& proxies;
};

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
        auto* service = ZGenericDSPService::ZgetInstance();
        if (add && service != nullptr)
            service->listeners.add(dspValues.Zmake(proxies));
        else if (!add)
            if (auto listener = dspValues.Ztake(proxies); listener != nullptr && service != nullptr)
                service->listeners.remove(listener.get());
    }

private:
    mutable ZDSPValueListeners<ZGenericDSPValues> dspValues;
};

const ZGenericFamily c_family;
} // namespace

const ZDeviceFamily& ZDeviceFamilies::Zgeneric()
{
    return c_family;
}

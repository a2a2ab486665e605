#include "app/ZDeviceServices.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/va232/ZVA232Service.h"
#include "network/varnello/ZVarnelloService.h"
#include "ids/ZDanteDeviceID.h"
#include "ids/ZTolmarDeviceID.h"
#include "ids/ZVA232DeviceID.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"

#include <set>

namespace
{
bool g_started = false;
// The IDs handed over while the device cache is read (message thread only).
std::set<juce::uint64>* g_cachedIDs = nullptr;

void zrecordCached(const ZDeviceID& identity)
{
    if (g_cachedIDs != nullptr)
        g_cachedIDs->insert(identity.deviceID);
}

std::set<juce::uint64> zregisteredIDs(ZPhysicalDeviceManager& registry)
{
    std::set<juce::uint64> ids;
    registry.ZforEachDevice([&ids](juce::uint64 id, ZPhysicalDevice&) { ids.insert(id); });
    return ids;
}
} // namespace

namespace ZDeviceServices
{
const std::vector<ZService>& ZgetServices()
{
    static const std::vector<ZService> services{
        {"Varnello",
         [](juce::Array<int>& reported)
         { reported.addArray(ZVarnelloService::ZstartService(ZSystemSetting::C_Singleton.systemDeviceID.get())); },
         [] { ZVarnelloService::ZstopService(); },
         []
         {
             auto* service = ZVarnelloService::ZgetInstance();
             return service != nullptr && service->isThreadRunning();
         }},
        {"Tolmar", [](juce::Array<int>& reported) { ZTolmarService::ZstartService(&reported); },
         []
         {
             ZTolmarService::ZstopService();
             ZTolmarService::ZstopClient();
         },
         []
         {
             auto* service = ZTolmarService::ZgetInstance();
             return service != nullptr && service->isThreadRunning();
         }},
        // Its port is not reported to the user: without it the gateways are not found (logged).
        {"VA232",
         [](juce::Array<int>&)
         {
             if (!ZVA232Service::ZstartService())
                 ZLogger::Zlog(ZLOG_ERROR, "ZDeviceServices: VA232 gateways cannot be found: port " +
                                               juce::String(ZNetworkEnvironment::Zport(ZVA232Service::C_port)) +
                                               " cannot be opened");
         },
         [] { ZVA232Service::ZstopService(); },
         []
         {
             auto* service = ZVA232Service::ZgetInstance();
             return service != nullptr && service->isThreadRunning() &&
                    std::atomic_load(&service->va232UDPServer) != nullptr;
         }},
        {"generic protocol", [](juce::Array<int>&) { ZGenericDSPService::ZstartService(); },
         [] { ZGenericDSPService::ZstopService(); },
         []
         {
             auto* service = ZGenericDSPService::ZgetInstance();
             return service != nullptr && service->isThreadRunning();
         }},
        // With the settings of this run; the device-proxy manager hears it since the proxy layer
        // started. A discovery port that cannot be opened is logged by the service.
        {"Raruzoviru",
         [](juce::Array<int>&)
         {
             if (auto* service = ZRaruzoviruService::ZgetInstance())
             {
                 service->ZsetSettings(ZRaruzoviruSettings::ZfromSystemSettings());
                 service->ZstartService();
             }
         },
         []
         {
             if (auto* service = ZRaruzoviruService::ZgetInstance())
                 service->ZstopService();
         },
         []
         {
             auto* service = ZRaruzoviruService::ZgetInstance();
             return service != nullptr && service->ZisServiceRunning();
         }},
    };
    return services;
}

juce::Array<int> ZstartServices()
{
    juce::Array<int> reportedPorts;
    if (g_started)
        return reportedPorts;
    g_started = true;
    for (const auto& service : ZgetServices())
        service.start(reportedPorts);
    return reportedPorts;
}

void ZreadDeviceCache()
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    // Cached identities go to their family's proxy manager, offline; a Varnello record of a
    // Tolmar control device is not a Varnello device.
    registry->ZsetDeviceListReceiver(ZPhysicalDeviceManager::Z_MANAGER_TOLMAR,
                                     [](ZDeviceID& identity)
                                     {
                                         zrecordCached(identity);
                                         auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(&identity);
                                         if (auto* manager = ZTolmarDeviceProxyManager::ZgetInstance())
                                             manager->ZDeviceInfoReceived(identity.deviceID, &identity, false,
                                                                          tolmar != nullptr && tolmar->deviceWanBased);
                                     });
    registry->ZsetDeviceListReceiver(ZPhysicalDeviceManager::Z_MANAGER_VARNELLO,
                                     [](ZDeviceID& identity)
                                     {
                                         auto* manager = ZVarnelloDeviceProxyManager::ZgetInstance();
                                         if (manager != nullptr && identity.deviceModelName != "TOLMAR_CONTROL")
                                         {
                                             zrecordCached(identity);
                                             manager->ZDeviceInfoReceived(identity.deviceID, &identity, false);
                                         }
                                     });
    registry->ZsetDeviceListReceiver(ZPhysicalDeviceManager::Z_MANAGER_DANTE,
                                     [](ZDeviceID& identity)
                                     {
                                         auto* dante = dynamic_cast<ZDanteDeviceID*>(&identity);
                                         auto* manager = ZDanteDeviceProxyManager::ZgetInstance();
                                         if (dante != nullptr && manager != nullptr)
                                         {
                                             zrecordCached(identity);
                                             manager->ZrestoreCachedDevice(*dante);
                                         }
                                     });
    registry->ZsetDeviceListReceiver(ZPhysicalDeviceManager::Z_MANAGER_VA232,
                                     [](ZDeviceID& identity)
                                     {
                                         auto* va232 = dynamic_cast<ZVA232DeviceID*>(&identity);
                                         auto* manager = ZVA232DeviceProxyManager::ZgetInstance();
                                         if (va232 != nullptr && manager != nullptr)
                                         {
                                             zrecordCached(identity);
                                             manager->ZVA232DeviceInfoReceived(identity.deviceID, va232, false);
                                         }
                                     });
    // Read outside the device lock, so no proxy manager runs under it; devices found on the
    // network meanwhile are added as usual, while saving is still off.
    const std::set<juce::uint64> before = zregisteredIDs(*registry);
    std::set<juce::uint64> cached;
    g_cachedIDs = &cached;
    registry->ZreadDeviceListFile();
    g_cachedIDs = nullptr;
    registry->ZsetDeviceListSaving(true);
    // What the file holds is not written back; a device that arrived during the reading is.
    for (auto id : zregisteredIDs(*registry))
        if (before.count(id) == 0 && cached.count(id) == 0)
        {
            registry->ZrequestDeviceListWrite();
            break;
        }
}

namespace
{
// Adds the parameter proxy registry to the four services' listeners, or removes it (which
// waits for a delivery in progress, so none reaches the registry after this).
void zlinkDSPProxyManager(bool add)
{
    auto* proxies = ZDSPProxyManager::ZgetInstance();
    if (proxies == nullptr)
        return;
    auto* tolmar = ZTolmarService::ZgetInstance();
    auto* varnello = ZVarnelloService::ZgetInstance();
    auto* generic = ZGenericDSPService::ZgetInstance();
    auto* raruzoviru = ZRaruzoviruService::ZgetInstance();
    if (add)
    {
        if (tolmar != nullptr)
            tolmar->ZaddDSPServiceListener(proxies);
        if (varnello != nullptr)
            varnello->dspListeners.add(proxies);
        if (generic != nullptr)
            generic->listeners.add(proxies);
        if (raruzoviru != nullptr)
            raruzoviru->dspListeners.add(proxies);
        return;
    }
    if (tolmar != nullptr)
        tolmar->ZremoveDSPServiceListener(proxies);
    if (varnello != nullptr)
        varnello->dspListeners.remove(proxies);
    if (generic != nullptr)
        generic->listeners.remove(proxies);
    if (raruzoviru != nullptr)
        raruzoviru->dspListeners.remove(proxies);
}
} // namespace

void ZconnectDSPProxyManager()
{
    if (g_started)
        zlinkDSPProxyManager(true);
}

void ZsendFirstDeviceInfoRequest()
{
    ZVarnelloService::ZsendDeviceInfoRequest();
}

void ZstopServices()
{
    if (!g_started)
        return;
    g_started = false;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry != nullptr)
        registry->ZclearNewDeviceQueue();
    zlinkDSPProxyManager(false);
    for (const auto& service : ZgetServices())
        service.stop();
    if (registry != nullptr)
        registry->ZsetDeviceListSaving(false);
}

bool ZisStarted()
{
    return g_started;
}
} // namespace ZDeviceServices

#include "app/ZDeviceServices.h"

#include "core/ZSystemSetting.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZPhysicalDeviceManager.h"

namespace
{
bool g_started = false;
} // namespace

namespace ZDeviceServices
{
juce::Array<int> ZstartServices()
{
    juce::Array<int> failedPorts;
    if (g_started)
        return failedPorts;
    g_started = true;
    ZDeviceID* system = ZSystemSetting::C_Singleton.systemDeviceID;
    failedPorts.addArray(ZVarnelloService::ZstartService(system));
    ZTolmarService::ZstartService(&failedPorts);
    ZGenericDSPService::ZstartService();
    return failedPorts;
}

void ZreadDeviceCache()
{
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZsetDeviceListSaving(true);
        registry->ZreadDeviceListFile();
    }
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
    ZVarnelloService::ZstopService();
    ZTolmarService::ZstopService();
    ZTolmarService::ZstopClient();
    ZGenericDSPService::ZstopService();
    if (registry != nullptr)
        registry->ZsetDeviceListSaving(false);
}

bool ZisStarted()
{
    return g_started;
}
} // namespace ZDeviceServices

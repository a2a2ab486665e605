#include "app/ZDeviceServices.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZPhysicalDeviceManager.h"

namespace
{
bool g_started = false;
bool g_online = false;

void zlogFailedPorts(const juce::Array<int>& failedPorts)
{
    if (failedPorts.isEmpty())
        return;
    juce::String text("Error on setting server on the following Network Ports\n\n");
    for (int port : failedPorts)
        text << "    " << port << "\n";
    ZLogger::Zlog(ZLOG_WARNING, text);
}
} // namespace

namespace ZDeviceServices
{
bool Zstart()
{
    if (g_started)
        return g_online;
    g_started = true;
    g_online = !ZNetworkEnvironment::ZgetInterfaceAddresses().isEmpty();
    if (!g_online)
        ZLogger::Zlog(ZLOG_WARNING, "Console->timerCallback:  No network interface detected.");

    juce::Array<int> failedPorts;
    if (g_online)
    {
        ZDeviceID* system = ZSystemSetting::C_Singleton.systemDeviceID;
        failedPorts.addArray(ZVarnelloService::ZstartService(system));
        ZTolmarService::ZstartService(&failedPorts);
        ZGenericDSPService::ZstartService();
        zlogFailedPorts(failedPorts);
    }

    // The registry keeps the device cache file from now on; devices known from the last run
    // come back offline.
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZsetDeviceListSaving(true);
        if (g_online)
            registry->ZreadDeviceListFile();
    }

    if (g_online)
        ZVarnelloService::ZsendDeviceInfoRequest();
    return g_online;
}

void Zstop()
{
    if (!g_started)
        return;
    g_started = false;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry != nullptr)
        registry->ZclearNewDeviceQueue();
    if (g_online)
    {
        ZVarnelloService::ZstopService();
        ZTolmarService::ZstopService();
        ZTolmarService::ZstopClient();
        ZGenericDSPService::ZstopService();
    }
    if (registry != nullptr)
        registry->ZsetDeviceListSaving(false);
    g_online = false;
}

bool ZisStarted()
{
    return g_started;
}
} // namespace ZDeviceServices

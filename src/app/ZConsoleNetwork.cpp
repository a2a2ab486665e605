#include "app/ZConsoleNetwork.h"

#include "objects/ZMessageBox.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "texts/ZLiteral.h"

juce::String ZConsoleNetwork::ZfailedPortsMessage(const juce::Array<int>& failedPorts)
{
    juce::String text = ZLiteral::ZgetLiteral(116);
    for (int port : failedPorts)
        text << "    " << port << "\n";
    return text + ZLiteral::ZgetLiteral(117);
}

std::function<void()> ZConsoleNetwork::ztellParts(void (ZConsoleFamilyPart::*step)()) const
{
    return [this, step]
    {
        for (auto& part : parts)
            (part.get()->*step)();
    };
}

void ZConsoleNetwork::Zstart(ZDeviceCacheReadAhead& deviceCache)
{
    zstartServices();
    zstartManagersAndHubs(deviceCache);
}

void ZConsoleNetwork::zstartServices()
{
    started = true;
    ztellParts(&ZConsoleFamilyPart::ZservicesStarting)();
    const juce::Array<int> failedPorts = ZDeviceServices::ZstartServices();
    if (!failedPorts.isEmpty())
        ZMessageBox::ZshowWarningMessage(ZfailedPortsMessage(failedPorts));
    zstep("services");
}

void ZConsoleNetwork::zstartManagersAndHubs(ZDeviceCacheReadAhead& deviceCache)
{
    // The proxy managers hear their services since the proxy layer's start-up; the registry
    // keeps the device cache from now on and gets the devices of the last run back, offline.
    ZDeviceServices::ZreadDeviceCache(&deviceCache);
    zstep("device cache");

    if (auto* proxies = ZDSPProxyManager::ZgetInstance())
    {
        proxies->ZsetPeriodicReadActive(false);
        proxies->ZconstructParamDataTypeCache();
    }
    ZDeviceServices::ZconnectDSPProxyManager();
    zstep("dsp proxy manager");

    for (const auto* family : ZDeviceFamily::Zall())
        family->ZstartHub(ztellParts(&ZConsoleFamilyPart::ZhubsMade));
    zstep("dante");

    ZDeviceServices::ZaskForDevices();
    zstep("device info request");
}

void ZConsoleNetwork::Zstop()
{
    if (!started)
        return;
    ZDeviceServices::ZstopServices();
    ztellParts(&ZConsoleFamilyPart::ZservicesStopped)();
    zstep("services stopped");
    for (const auto* family : ZDeviceFamily::Zall())
        family->ZstopHub(ztellParts(&ZConsoleFamilyPart::ZhubsStopped));
    zstep("dante stopped");
    started = false;
}

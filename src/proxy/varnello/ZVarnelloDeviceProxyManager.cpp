#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"

#include "proxy/ZDSPProxyManager.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <juce_events/juce_events.h>

// A device whose information came by datagram is confirmed once its coming online made it ready.
ZVarnelloDeviceProxyManager::ZVarnelloDeviceProxyManager() : ZFamilyProxyManager("ZVarnelloDeviceProxyManager", true) {}

int ZVarnelloDeviceProxyManager::ZgetMissedHeartbeats(juce::uint64 deviceID) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = missedHeartbeats.find((juce::int64) deviceID);
    return found != missedHeartbeats.end() ? found->second : 0;
}

void ZVarnelloDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceID, ZDeviceID* record, bool online)
{
    if (record == nullptr)
        return;
    // An offline device that now reports another model gets a proxy of that model.
    auto proxy = zfindForReport(deviceID, *record);
    bool added = false;
    if (!proxy)
    {
        if ((juce::int64) deviceID < 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDeviceProxyManager::zaddDeviceProxy: invalid device ID \"" +
                                          juce::String((juce::int64) deviceID) + "\" device Name \"" +
                                          record->deviceName + "\"");
            return;
        }
        auto created = zmakeProxy(*record, [deviceID](ZVarnelloDeviceID& identity, const ZDeviceModelDefinition*)
                                  { identity.deviceID = deviceID; });
        if (created == nullptr)
            return;
        proxy = zenter(deviceID, std::move(created), record->deviceName, ZLOG_ERROR, added);
        // Told by a datagram (not the device cache): it has yet to answer its online read.
        if (added && online)
            zawaitFirstAnswer(deviceID);
    }
    if (added)
        zannounce(deviceID, proxy.get());
    else
        proxy->ZcheckAndUpdateDeviceID(record);
    proxy->ZsetDeviceOnlineStatus(online);
}

void ZVarnelloDeviceProxyManager::zproxyRemoved(juce::uint64 deviceID)
{
    if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
        dspProxies->ZclearAllProxyObjectDeviceIDCache(deviceID);
}

void ZVarnelloDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 deviceID, unsigned short status)
{
    const auto proxy = zhold(deviceID);
    if (proxy && ((status & 1) == 0 || proxy->ZisProxyOnline()))
    {
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            missedHeartbeats.erase((juce::int64) deviceID);
        }
        proxy->ZsetDeviceIDStatusFlag(status);
        proxy->ZsetDeviceOnlineStatus(true);
        return;
    }
    int count = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        count = ++missedHeartbeats[(juce::int64) deviceID];
    }
    const bool powerOfTwo = count <= 128 && (count & (count - 1)) == 0;
    if (powerOfTwo)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDeviceProxyManager::ZDeviceHeartBeatReceived: *** Sending missed device info "
                      "request!");
    if (powerOfTwo || (count > 128 && count % 128 == 0))
        ZVarnelloFamily::Zservice()->ZsendDeviceInfoRequest();
}

void ZVarnelloDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 deviceID, bool first, bool last,
                                                             const juce::String& text, double progress)
{
    const auto proxy = zhold(deviceID);
    if (!proxy)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy object");
        return;
    }
    proxy->ZupdateDeviceIDLocalProgress(first, last, text, progress);
}

void ZVarnelloDeviceProxyManager::ZDevicePresetRecalled(juce::uint64 deviceID)
{
    // The values are read on a worker, so the service thread never waits for a running load.
    const auto proxy = zhold(deviceID);
    if (auto* dsp = dynamic_cast<ZVarnelloDSPDeviceProxy*>(proxy.get()))
        dsp->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDSPDeviceProxy::C_commandReadCurrentValues);
}

void ZVarnelloDeviceProxyManager::ZDeviceNetlistRenewed(juce::uint64 deviceID)
{
    const auto proxy = zhold(deviceID);
    if (auto* dsp = dynamic_cast<ZVarnelloDSPDeviceProxy*>(proxy.get()))
        dsp->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDSPDeviceProxy::C_commandOnlineRead);
}

void ZVarnelloDeviceProxyManager::ZDeviceUDPTestResultReceived(juce::uint64 deviceID)
{
    if (const auto proxy = zhold(deviceID))
        proxy->ZhandleUDPTestAnswer();
}

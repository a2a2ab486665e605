#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "core/ZOwned.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "objects/ZBaseObject.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
juce::int64 znow()
{
    return juce::Time::currentTimeMillis();
}

// Whether the device's control port is known: a device heard only by its heartbeat has none
// until its information answer comes, and nothing can be read from it before.
bool zcontrolPortKnown(ZTolmarDeviceProxy& proxy)
{
    std::lock_guard<std::recursive_mutex> guard(proxy.identityLock);
    const auto* identity = proxy.ZgetTolmarDeviceID();
    return identity != nullptr && identity->deviceControlPort != 0;
}
} // namespace

ZTolmarDeviceProxyManager::ZTolmarDeviceProxyManager() : ZFamilyProxyManager("ZTolmarDeviceProxyManager") {}

int ZTolmarDeviceProxyManager::ZroundTripBucket(juce::int64 ms)
{
    return ZVarnelloDeviceProxy::ZgetHistogramBucketFor(ms);
}

// ---- heartbeats ----

void ZTolmarDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 id, bool& repeat, bool& unknownDevice,
                                                         bool& refreshDue)
{
    const juce::int64 now = znow();
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto time = heartbeatTimeMap.find(id);
    if (time != heartbeatTimeMap.end() && now - time->second >= -4999 && now - time->second <= 99)
    {
        repeat = true;
        unknownDevice = false;
        refreshDue = false;
        return;
    }
    repeat = false;
    heartbeatTimeMap[id] = now;
    zforgetStaleHeartbeats(now);
    auto* proxy = zfind(id);
    if (proxy == nullptr)
    {
        unknownDevice = true;
        refreshDue = true;
        return;
    }
    unknownDevice = false;
    // Without its control port the device is asked at every heartbeat until it answers.
    refreshDue = now - proxy->ZgetLastRefreshTime() >= C_refreshIntervalMs || !zcontrolPortKnown(*proxy);
    if (refreshDue)
        proxy->ZsetLastRefreshTime(now);
}

// A new device's heartbeat makes no proxy: the service asks the device for its information and
// its answer makes one (ZDeviceInfoReceived), so an announcement that nothing confirmed costs none.
void ZTolmarDeviceProxyManager::ZNewDeviceHeartBeatReceived(juce::uint64, const juce::String&, const juce::String&,
                                                            const juce::String&, const juce::String&, bool)
{
}

void ZTolmarDeviceProxyManager::ZUpdateDeviceIPConfigAfterFailed(juce::uint64 id, const juce::String& ip,
                                                                 const juce::String& gateway,
                                                                 const juce::String& subnet, bool dhcp)
{
    auto proxy = zhold(id);
    if (!proxy)
        return;
    bool changed = false;
    if (auto* identity = proxy->ZgetTolmarDeviceID())
    {
        std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        const juce::String oldGateway = ZUtility::ZconvertIpAddressToString(identity->deviceGatewayAddress);
        const juce::String oldSubnet = ZUtility::ZconvertIpAddressToString(identity->deviceSubnetMaskAddress);
        if (identity->deviceIPAddressString != ip || oldGateway != gateway || oldSubnet != subnet ||
            (identity->deviceDHCPEnableFlag != 0) != dhcp)
        {
            unsigned char bytes[4];
            if (ZUtility::ZconvertStringToIPAddress(gateway, bytes))
                std::memcpy(identity->deviceGatewayAddress, bytes, 4);
            if (ZUtility::ZconvertStringToIPAddress(subnet, bytes))
                std::memcpy(identity->deviceSubnetMaskAddress, bytes, 4);
            if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
                identity->ZsetDeviceIP(bytes);
            identity->deviceDHCPEnableFlag = dhcp ? 1 : 0;
            changed = true;
        }
    }
    if (changed)
        proxy->ZsendActionMessage(Z_ACTION_DEVICE_ID_CHANGED);
    proxy->ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
}

void ZTolmarDeviceProxyManager::ZupdateDeviceOnlineCount(juce::uint64 id, unsigned int flags)
{
    if (auto proxy = zhold(id))
    {
        // Online (and so read) only once its information answer gave its control port.
        if (zcontrolPortKnown(*proxy))
            proxy->ZsetDeviceOnlineStatus(true);
        proxy->ZsetDeviceIDStatusFlag(flags);
    }
}

void ZTolmarDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 id, bool first, bool nextStep,
                                                           const juce::String& text, double fraction)
{
    if (auto proxy = zhold(id))
        proxy->ZupdateDeviceIDLocalProgress(first, nextStep, text, fraction);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy "
                                  "object");
}

void ZTolmarDeviceProxyManager::ZDeviceUDPTestResultReceived(juce::uint64 id)
{
    if (auto proxy = zhold(id))
        proxy->ZhandleUDPTestAnswer();
}

void ZTolmarDeviceProxyManager::ZDeviceCheckDSPAllowUpdate(juce::uint64 id)
{
    const auto proxy = zhold(id);
    if (auto* dsp = dynamic_cast<ZTolmarDSPDeviceProxy*>(proxy.get()))
        dsp->ZwaitForCurrentValueRead();
}

// ---- device information ----

void ZTolmarDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 id, ZDeviceID* identity, bool online, bool wan)
{
    if (identity == nullptr)
        return;
    auto proxy = zfindForReport(id, *identity);
    if (auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(identity))
        tolmar->deviceWanBased = wan;

    bool added = false;
    if (!proxy)
    {
        // A model whose proxy is not a Tolmar one (a Varnello-protocol panel) is not made here.
        auto created = zmakeProxy(*identity, [](ZTolmarDeviceID& copy, const ZDeviceModelDefinition* model)
                                  { ZTolmarDeviceProxy::ZmapCardValues(copy, model); });
        if (created == nullptr)
            return;
        const juce::String name = created->ZgetDeviceIdentity()->deviceName;
        proxy = zenter(id, std::move(created), name, ZLOG_WARNING, added);
    }

    if (wan)
    {
        proxy->ZsetHeartbeatBase(C_wanHeartbeatBase);
    }
    if (!added)
        proxy->ZcheckAndUpdateDeviceID(identity);
    zannounce(id, proxy.get());
    if (online && proxy->ZisProxyOnline() && proxy->ZgetReadyStatus() == Z_DEVICE_READY_CHECK_FAILED)
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDeviceProxy::C_commandCameOnline);
    proxy->ZsetDeviceOnlineStatus(online);
    // An answer of the device itself (its information over TCP) confirms it.
    if (online)
        ZconfirmDevice(id);
}

void ZTolmarDeviceProxyManager::zforget(juce::uint64 id)
{
    if (auto* service = ZTolmarFamily::Zservice())
        service->ZforgetAnswered(id);
}

void ZTolmarDeviceProxyManager::zforgetStaleHeartbeats(juce::int64 now)
{
    // Heartbeats of devices that never got a proxy (a flood refused) are not kept for ever: they
    // go once the map has grown, and once a refresh interval with any device's heartbeat, so
    // those of a swarm that ended go too.
    if (heartbeatTimeMap.size() < heartbeatPruneAt && now < nextHeartbeatPruneMs)
        return;
    nextHeartbeatPruneMs = now + C_refreshIntervalMs;
    for (auto it = heartbeatTimeMap.begin(); it != heartbeatTimeMap.end();)
        it = now - it->second > C_refreshIntervalMs && zfind(it->first) == nullptr ? heartbeatTimeMap.erase(it)
                                                                                   : std::next(it);
    heartbeatPruneAt = juce::jmax(C_heartbeatPruneFloor, 2 * heartbeatTimeMap.size());
}

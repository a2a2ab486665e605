#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"

#include "proxy/ZDSPProxyManager.h"

ZRaruzoviruDeviceProxyManager::ZRaruzoviruDeviceProxyManager() : ZFamilyProxyManager("ZRaruzoviruDeviceProxyManager") {}

void ZRaruzoviruDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 id, bool& unknownDevice)
{
    unknownDevice = zfind(id) == nullptr;
}

void ZRaruzoviruDeviceProxyManager::ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model,
                                                                const juce::String& ip, const juce::String& gateway,
                                                                const juce::String& subnet, bool dhcp)
{
    if (model.isEmpty())
        return;
    ZRaruzoviruDeviceID identity;
    zfillFromHeartbeat(identity, id, model, ip, gateway, subnet, dhcp);
    ZDeviceInfoReceived(id, &identity, false);
}

void ZRaruzoviruDeviceProxyManager::ZupdateDeviceOnlineCount(juce::uint64 id)
{
    if (auto proxy = zhold(id))
        proxy->ZsetDeviceOnlineStatus(true);
}

void ZRaruzoviruDeviceProxyManager::ZdeviceIdentityChanged(juce::uint64 id, bool changed)
{
    if (auto proxy = zhold(id))
        proxy->ZsetIdentityChanged(changed);
}

void ZRaruzoviruDeviceProxyManager::ZupdateDeviceStatus(juce::uint64 id, unsigned flags)
{
    if (auto proxy = zhold(id))
        proxy->ZsetDeviceIDStatusFlag(flags);
}

void ZRaruzoviruDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 id, ZRaruzoviruDeviceID* identity, bool online)
{
    if (identity == nullptr)
        return;
    auto proxy = zfindForReport(id, *identity);
    bool added = false;
    if (!proxy)
    {
        // A model whose proxy is not a Raruzoviru processor's makes none here.
        auto created = zmakeProxy(*identity, [](ZRaruzoviruDeviceID&, const ZDeviceModelDefinition*) {});
        if (created == nullptr)
            return;
        proxy = zenter(id, std::move(created), identity->deviceName, ZLOG_ERROR, added);
    }
    if (!added)
        proxy->ZcheckAndUpdateDeviceID(identity);
    zannounce(id, proxy.get());
    proxy->ZsetDeviceOnlineStatus(online);
}

void ZRaruzoviruDeviceProxyManager::zproxyRemoved(juce::uint64 id)
{
    if (auto* dsp = ZDSPProxyManager::ZgetInstance())
        dsp->ZclearAllProxyObjectDeviceIDCache(id);
}

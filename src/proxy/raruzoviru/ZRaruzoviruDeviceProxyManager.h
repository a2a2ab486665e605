#pragma once
// Creates, keeps and removes the proxies of Raruzoviru devices (ZFamilyProxyManager), made when
// the Raruzoviru service reports the device.
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZFamilyProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

class ZRaruzoviruDeviceProxyManager
    : public ZRaruzoviruDeviceServiceListener,
      public ZFamilyProxyManager<ZRaruzoviruDeviceProxyManager, ZRaruzoviruDSPDeviceProxy, ZRaruzoviruDeviceID>
{
public:
    ZRaruzoviruDeviceProxyManager();

    // ---- what the Raruzoviru service calls ----
    void ZDeviceHeartBeatReceived(juce::uint64 id, bool& unknownDevice) override;
    void ZheartbeatFrom(juce::uint64 id, const juce::String& address) override { znoteHeartbeat(id, address); }
    void ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model, const juce::String& ip,
                                     const juce::String& gateway, const juce::String& subnet, bool dhcp) override;
    void ZupdateDeviceOnlineCount(juce::uint64 id) override;
    void ZupdateDeviceStatus(juce::uint64 id, unsigned flags) override;
    void ZDeviceInfoReceived(juce::uint64 id, ZRaruzoviruDeviceID* identity, bool online) override;
    void ZDeviceParameterUpdated(juce::uint64, juce::String&, juce::String&) override {}
    void ZdeviceIdentityChanged(juce::uint64 id, bool changed) override;

protected:
    // The parameter proxies forget the removed device's identity.
    void zproxyRemoved(juce::uint64 id) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDeviceProxyManager)
};

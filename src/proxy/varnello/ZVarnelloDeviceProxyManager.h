#pragma once
// Owner of every proxy of a Varnello-protocol device (ZFamilyProxyManager): creates the proxy
// class the device's model names when the device answers, keeps its online state with the
// heartbeats and asks unknown devices for their information.
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZFamilyProxyManager.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <unordered_map>

class ZVarnelloDeviceProxyManager
    : public ZVarnelloDeviceServiceListener,
      public ZFamilyProxyManager<ZVarnelloDeviceProxyManager, ZVarnelloDeviceProxy, ZVarnelloDeviceID>
{
public:
    ZVarnelloDeviceProxyManager();

    // ---- the service's listener (its thread; start-up for cached devices) ----
    void ZDeviceHeartBeatReceived(juce::uint64 deviceID, unsigned short status) override;
    void ZheartbeatFrom(juce::uint64 id, const juce::String& address) override { znoteHeartbeat(id, address); }
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceID, bool first, bool last, const juce::String& text,
                                    double progress) override;
    // Creates the proxy the model names, or refreshes the known one.
    void ZDeviceInfoReceived(juce::uint64 deviceID, ZDeviceID* record, bool online) override;
    void ZDevicePresetRecalled(juce::uint64 deviceID) override;
    void ZDeviceNetlistRenewed(juce::uint64 deviceID) override;
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64 deviceID) override;

    // Unregisters and deletes the proxy; listeners are told first. False when there is none.
    bool zremoveDeviceProxy(juce::uint64 deviceID) { return ZFamilyProxyManager::zremoveDeviceProxy((juce::int64) deviceID); }

    // Heartbeats counted for a device that has no proxy (0 when none).
    int ZgetMissedHeartbeats(juce::uint64 deviceID) const;

private:
    void zforget(juce::uint64 deviceID) override { missedHeartbeats.erase((juce::int64) deviceID); }
    void zproxyRemoved(juce::uint64 deviceID) override;
    juce::String zmissingText(juce::int64) const override { return "Cannot find Varnello Device Proxy to delete"; }

    std::unordered_map<juce::int64, int> missedHeartbeats; // under the manager's lock

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDeviceProxyManager)
};

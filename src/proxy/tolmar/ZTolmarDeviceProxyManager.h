#pragma once
// Creates, keeps and removes the proxies of Tolmar-family devices (ZFamilyProxyManager), made
// when the device answers a device-information request; keeps the heartbeat times.
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZFamilyProxyManager.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include <map>

class ZTolmarDeviceProxyManager
    : public ZTolmarDeviceServiceListener,
      public ZFamilyProxyManager<ZTolmarDeviceProxyManager, ZTolmarDeviceProxy, ZTolmarDeviceID>
{
public:
    static constexpr juce::int64 C_refreshIntervalMs = 10001;
    static constexpr int C_wanHeartbeatBase = 10;

    ZTolmarDeviceProxyManager();

    // ---- what the Tolmar service calls ----
    void ZDeviceHeartBeatReceived(juce::uint64 id, bool& repeat, bool& unknownDevice, bool& refreshDue) override;
    void ZheartbeatFrom(juce::uint64 id, const juce::String& address) override { znoteHeartbeat(id, address); }
    void ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model, const juce::String& ip,
                                     const juce::String& gateway, const juce::String& subnet, bool dhcp) override;
    void ZUpdateDeviceIPConfigAfterFailed(juce::uint64 id, const juce::String& ip, const juce::String& gateway,
                                          const juce::String& subnet, bool dhcp) override;
    void ZupdateDeviceOnlineCount(juce::uint64 id, unsigned int flags) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 id, bool first, bool nextStep, const juce::String& text,
                                    double fraction) override;
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID* identity, bool online, bool wan) override;
    void ZDeviceUDPTestResultReceived(juce::uint64 id) override;
    // Waits until a current-value read of the device's DSP proxy has finished.
    void ZDeviceCheckDSPAllowUpdate(juce::uint64 id) override;

    // The round-trip histogram bucket of a UDP test answer taking that many milliseconds.
    static int ZroundTripBucket(juce::int64 milliseconds);

private:
    // A removed device's answer is forgotten by the service, so its next heartbeat asks again.
    void zforget(juce::uint64 id) override;
    // Under the lock: drops old heartbeat times of devices without a proxy once the map has grown
    // or a refresh interval passed.
    void zforgetStaleHeartbeats(juce::int64 now);
    static constexpr size_t C_heartbeatPruneFloor = 4096;

    std::map<juce::uint64, juce::int64> heartbeatTimeMap; // guarded by the manager's lock
    size_t heartbeatPruneAt = C_heartbeatPruneFloor;      // guarded by the manager's lock
    juce::int64 nextHeartbeatPruneMs = 0;                 // guarded by the manager's lock

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDeviceProxyManager)
};

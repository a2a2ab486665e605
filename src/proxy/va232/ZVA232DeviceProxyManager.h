#pragma once
// Owner of the proxies of the VA232 gateways (ZFamilyProxyManager): hears the VA232 service's
// discovery answers, creates one proxy per gateway on its first answer, keeps it online with
// every later answer and removes it only while it is offline, when the user asks.
#include "ids/va232/ZVA232DeviceID.h"
#include "network/va232/ZVA232Service.h"
#include "proxy/ZFamilyProxyManager.h"
#include "proxy/va232/ZVA232DeviceProxy.h"

class ZVA232DeviceProxyManager
    : public ZVA232DeviceServiceListener,
      public ZFamilyProxyManager<ZVA232DeviceProxyManager, ZVA232DeviceProxy, ZVA232DeviceID>
{
public:
    ZVA232DeviceProxyManager();

    // A gateway's answer (the service's thread; the identity stays the caller's): the first one
    // creates, announces and brings online the gateway's proxy; every answer reloads its
    // heartbeat, refreshes its identity and makes it ready.
    void ZVA232DeviceInfoReceived(unsigned long long deviceID, ZVA232DeviceID* identity, bool online) override;

    // Takes the proxy out; listeners are told and the proxy deleted on the message thread. True
    // also when it had gone already (logged).
    bool zremoveDeviceProxy(juce::uint64 deviceID);

private:
    juce::String zmissingText(juce::int64) const override { return "Cannot find VA232 Device Proxy to delete"; }

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceProxyManager)
};

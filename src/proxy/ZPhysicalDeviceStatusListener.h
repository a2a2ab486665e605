#pragma once
// The two listener interfaces of a physical device; every handler does nothing by default.
#include <juce_core/juce_core.h>

#include "proxy/ZProxyTypes.h"

class ZComponent;

class ZPhysicalDeviceStatusListener
{
public:
    virtual ~ZPhysicalDeviceStatusListener() = default;
    virtual void ZdeviceOnlineStatusChangedHandler(ZComponent* /*device*/, bool /*online*/) {}
    virtual void ZdeviceReadyStatusChangedHandler(ZComponent* /*device*/, ZorvanDeviceReadyStatus /*status*/) {}
    virtual void ZdeviceNameChangedHandler(ZComponent* /*device*/, const juce::String& /*name*/) {}
    virtual void ZdeviceDanteComponentAddedHandler(ZComponent* /*device*/) {}
    virtual void ZdeviceStatusFlagChangedHandler(ZComponent* /*device*/) {}
    virtual void ZdeviceLocalStatusFlagChangedHandler(ZComponent* /*device*/) {}
    virtual void ZdeviceNetworkTestResultChangedHandler(ZComponent* /*device*/) {}
    virtual void ZdeviceUSBStatusChangedHandler(ZComponent* /*device*/, bool /*done*/, bool /*failed*/) {}
    // The device is being destroyed; it is still whole during the call.
    virtual void ZdeviceDestroyedHandler(ZComponent* /*device*/) {}
};

// The network-audio (Dante) side's listener (ZNetworkAudioFacet); the channel handlers' leading
// bool is true when the device confirmed a change this program asked for.
class ZPhysicalDanteDeviceStatusListener
{
public:
    virtual ~ZPhysicalDanteDeviceStatusListener() = default;
    virtual void ZdeviceDanteIdentityChangedHandler(const juce::String& /*name*/, const juce::String& /*vendor*/,
                                                    const juce::String& /*modelName*/)
    {
    }
    virtual void ZdeviceDanteInterfaceChangedHandler(int /*interfaceCount*/, int /*interfaceIndex*/,
                                                     const unsigned char* /*mac*/, const unsigned char* /*ip*/)
    {
    }
    virtual void ZdeviceDanteDeviceOnlineStatusChangedHandler(ZComponent* /*device*/, bool /*online*/) {}
    virtual void ZdeviceDanteInterfaceOnlineStatusChangedHandler(int /*interfaceIndex*/, bool /*online*/, int /*speed*/)
    {
    }
    virtual void ZdeviceDanteDeviceDetailChangedHandler() {}
    virtual void ZdeviceDanteNumberIOChangedHandler(int /*inputs*/, int /*outputs*/) {}
    virtual void ZdeviceDanteTransmitNameChanged(bool /*confirmed*/, int /*channel*/, const juce::String& /*name*/) {}
    virtual void ZdeviceDanteTransmitLabelChanged(bool /*confirmed*/, int /*channel*/, const juce::String& /*label*/) {}
    virtual void ZdeviceDanteTransmitEnabledChanged(bool /*confirmed*/, int /*channel*/, bool /*enabled*/) {}
    virtual void ZdeviceDanteTransmitMuteChanged(bool /*confirmed*/, int /*channel*/, bool /*muted*/) {}
    virtual void ZdeviceDanteTransmitSamplingChanged(int /*channel*/, int /*rate*/) {}
    virtual void ZdeviceDanteReceiveNameChanged(bool /*confirmed*/, int /*channel*/, const juce::String& /*name*/) {}
    virtual void ZdeviceDanteReceiveMuteChanged(bool /*confirmed*/, int /*channel*/, bool /*muted*/) {}
    virtual void ZdeviceDanteReceiveConnectionChanged(bool /*confirmed*/, int /*channel*/,
                                                      const juce::String& /*connection*/)
    {
    }
    virtual void ZdeviceDanteReceiveSamplingChanged(int /*channel*/, int /*rate*/) {}
    virtual void ZdeviceDanteUnicastLatencyChanged() {}
    virtual void ZdeviceDanteClockingStatusChanged() {}
    virtual void ZdeviceDanteIfstatChanged(int /*interfaceIndex*/) {}
};

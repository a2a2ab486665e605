#pragma once
// The physical device of a stand-alone Dante device: its Dante getters and configuration
// calls answer from its own device proxy, a Dante proxy.
#include "proxy/ZPhysicalDevice.h"

class ZDantePhysicalDevice : public ZPhysicalDevice
{
public:
    explicit ZDantePhysicalDevice(ZDeviceProxy* proxy);
    ~ZDantePhysicalDevice() override;

    // The device proxy when it is a Dante proxy, else none.
    ZDanteDeviceProxy* ZgetDanteProxy() const override;
    int ZgetNetworkViewGUIObjectID() override { return 410007; }
    // The Dante identity's vendor; "Unknown" without a Dante proxy.
    juce::String ZgetDeviceVendor() override;

protected:
    const char* zinterfaceLogPrefix() const override { return "ZDanteDevice->"; }

private:
    JUCE_DECLARE_NON_COPYABLE(ZDantePhysicalDevice)
};

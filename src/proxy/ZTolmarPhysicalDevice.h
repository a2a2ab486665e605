#pragma once
// The physical devices of the Tolmar protocol: the Tolmar base and its panels.
#include "proxy/ZVarnelloPhysicalDevice.h"

class ZTolmarPhysicalDevice : public ZVarnelloPhysicalDevice
{
public:
    explicit ZTolmarPhysicalDevice(ZDeviceProxy* proxy) : ZVarnelloPhysicalDevice(proxy) {}
    ~ZTolmarPhysicalDevice() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarPhysicalDevice)
};

Z_DECLARE_TILE_PHYSICAL_DEVICE(ZZtouchPhysicalDevice, ZTolmarPhysicalDevice, 410009)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZZwallPhysicalDevice, ZTolmarPhysicalDevice, 410011)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZZWPVessaPhysicalDevice, ZZwallPhysicalDevice, 410011)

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

Z_DECLARE_THIN_PHYSICAL_DEVICE(ZZtouchPhysicalDevice, ZTolmarPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZZwallPhysicalDevice, ZTolmarPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZZWPVessaPhysicalDevice, ZZwallPhysicalDevice)

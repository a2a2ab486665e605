#pragma once
// The step of the device tree between the block device base and the Tolmar-line devices.
#include "model/devices/ZCardBlockDevice.h"

class ZVarnelloDevice : public ZCardBlockDevice
{
public:
    explicit ZVarnelloDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarnelloDevice() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDevice)
};

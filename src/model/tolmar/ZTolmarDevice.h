#pragma once
// A device of the Tolmar line: the step the Tolmar DSP processors derive from.
#include "model/varnello/ZVarnelloDevice.h"

class ZTolmarDevice : public ZVarnelloDevice
{
public:
    explicit ZTolmarDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolmarDevice() override;

    bool ZoffersDropDialogs() const override { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarDevice)
};

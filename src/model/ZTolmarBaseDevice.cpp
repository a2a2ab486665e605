#include "model/ZTolmarBaseDevice.h"

ZTolmarBaseDevice::ZTolmarBaseDevice() = default;

ZTolmarBaseDevice::~ZTolmarBaseDevice()
{
    // The children go while the device's component part, their container, still exists.
    zdeleteChildren();
}

juce::uint16 ZTolmarBaseDevice::ZgetDeviceProjectPermID()
{
    return componentID;
}

unsigned short ZTolmarBaseDevice::ZgetAssociatedDeviceProjectID()
{
    return componentID;
}

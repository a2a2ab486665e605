#include "proxy/ZVarnelloPhysicalDevice.h"

const juce::String ZVarnelloPhysicalDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZVarnelloPhysicalDevice::C_zorvanVendorName{"Zorvan"};

ZVarnelloPhysicalDevice::ZVarnelloPhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy) {}

ZVarnelloPhysicalDevice::~ZVarnelloPhysicalDevice() = default;

juce::String ZVarnelloPhysicalDevice::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

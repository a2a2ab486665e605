#include "proxy/va232/ZVA232PhysicalDevice.h"

#include "ids/va232/ZVA232DeviceID.h"
#include "proxy/va232/ZVA232DeviceProxy.h"

juce::String ZVA232PhysicalDevice::ZgetDeviceVendor()
{
    return ZVA232DeviceID::C_defaultManufacture;
}

bool ZVA232PhysicalDevice::ZconfigVA232Device(ZDeviceProxy* proxy, ZVA232DeviceID* identity)
{
    auto* gateway = dynamic_cast<ZVA232DeviceProxy*>(proxy);
    if (gateway == nullptr)
        return false;
    // A counted reference: the worker keeps the settings alive.
    return gateway->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVA232DeviceProxy::C_commandConfigure,
                                          juce::var(identity));
}

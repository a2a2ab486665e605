/*
 * Answers the Dante questions of a physical device by casting its device proxy to a Dante proxy on
 * each call.
 */
#include "proxy/ZDantePhysicalDevice.h"

ZDantePhysicalDevice::ZDantePhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy) {}

ZDantePhysicalDevice::~ZDantePhysicalDevice() = default;

ZDanteDeviceProxy* ZDantePhysicalDevice::ZgetDanteProxy() const
{
    return dynamic_cast<ZDanteDeviceProxy*>(ZgetDeviceProxy());
}

juce::String ZDantePhysicalDevice::ZgetDeviceVendor()
{
    const auto* dante = ZgetDanteProxy();
    if (dante == nullptr)
        return C_3rdPartyVendorName;
    // A Dante proxy without an identity gives an empty vendor, not the third-party name.
    const auto* identity = dante->ZgetDanteIdentity();
    return identity != nullptr ? identity->danteDeviceVendor : juce::String();
}

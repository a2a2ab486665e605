#pragma once
// The physical device of a stand-alone Dante device: its Dante getters and requests answer from
// its own device proxy, a Dante proxy; its image is the vendor's logo when the Dante identity's
// manufacturer is one we have a logo for.
#include "proxy/dante/ZPhysicalDeviceDante.h"

class ZDantePhysicalDevice : public ZPhysicalDevice
{
public:
    explicit ZDantePhysicalDevice(ZDeviceProxy* proxy);
    ~ZDantePhysicalDevice() override;

    // Its Dante side (stand-alone: answered from the device proxy when it is a Dante proxy).
    ZPhysicalDeviceDante& ZgetDante() const { return dante; }
    int ZgetNetworkViewGUIObjectID() override { return 410007; }
    // The Dante identity's vendor; empty while the Dante proxy has no identity; "Unknown"
    // without a Dante proxy.
    juce::String ZgetDeviceVendor() override;
    // No verdict of its own: accepted where the design's device is one of the maker's blocks.
    bool ZpassesFirmwareCheck(bool, juce::uint32, bool makerBlockDevice) const override { return makerBlockDevice; }
    // The vendor's logo by the manufacturer ID, else the proxy's own image.
    juce::String ZgetDeviceImageName() override;
    // Both the Dante product version.
    juce::String ZgetDeviceVersionString() override;
    juce::String ZgetDeviceFullVersionString() override;

    // Image resource names of the known Dante vendors' logos, by manufacturer ID (see
    // C_danteKnownVendorID); an empty entry means no logo.
    static juce::StringArray C_danteKnownVendorLogo;
    // The manufacturer IDs of the logo entries: the eight manufacturer bytes read little-endian.
    static const juce::uint64 C_danteKnownVendorID[9];

private:
    ZPhysicalDeviceDante& dante;

    JUCE_DECLARE_NON_COPYABLE(ZDantePhysicalDevice)
};

#include "proxy/dante/ZDantePhysicalDevice.h"

juce::StringArray ZDantePhysicalDevice::C_danteKnownVendorLogo{"device_zorvan_png",   "device_belko_png",
                                                               "device_korvin_png",   "device_lumo_png",
                                                               "device_qtx_png",      "device_belko_png",
                                                               "device_mavenlab_png", "device_orbitek_png",
                                                               "device_nalora_png"};

const juce::uint64 ZDantePhysicalDevice::C_danteKnownVendorID[9] = {
    0x00006e6176726f5aULL, // "Zorvan", our own
    0x42656c6b6f000000ULL, // "Belko", bytes reversed
    0x00006e6976726f4bULL, // "Korvin"
    0x4c756d6f00000000ULL, // "Lumo", bytes reversed
    0x0000000000585451ULL, // "QTX"
    0x0000006f6b6c6542ULL, // "Belko"
    0x62616c6e6576614dULL, // "Mavenlab"
    0x006b65746962724fULL, // "Orbitek"
    0x4e616c6f72410000ULL  // "Nalora", bytes reversed
};

namespace
{
ZPhysicalDeviceDante& zstandAlone(ZPhysicalDevice& device)
{
    auto side = std::make_unique<ZPhysicalDeviceDante>(device, true);
    auto& made = *side;
    device.ZsetNetworkAudio(std::move(side));
    return made;
}
} // namespace

ZDantePhysicalDevice::ZDantePhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy), dante(zstandAlone(*this)) {}

ZDantePhysicalDevice::~ZDantePhysicalDevice() = default;

juce::String ZDantePhysicalDevice::ZgetDeviceVendor()
{
    if (dante.ZgetDanteProxy() == nullptr)
        return C_3rdPartyVendorName;
    return dante.ZgetDanteDeviceVendor();
}

juce::String ZDantePhysicalDevice::ZgetDeviceImageName()
{
    auto* proxy = ZgetDeviceProxy();
    if (proxy == nullptr)
        return C_deviceDefaultImageName;
    const juce::uint64 manufacturer =
        dante.ZreadDanteIdentity([](const ZDanteDeviceID* id) { return id != nullptr ? id->danteManufacturerID : 0; });
    if (dante.ZgetDanteProxy() != nullptr && manufacturer != 0)
        for (int i = 0; i < (int) std::size(C_danteKnownVendorID); ++i)
            if (C_danteKnownVendorID[i] == manufacturer && C_danteKnownVendorLogo[i].isNotEmpty())
                return C_danteKnownVendorLogo[i];
    return proxy->ZgetDeviceImageName();
}

juce::String ZDantePhysicalDevice::ZgetDeviceVersionString()
{
    return dante.ZgetDanteDeviceProductVersion();
}

juce::String ZDantePhysicalDevice::ZgetDeviceFullVersionString()
{
    return dante.ZgetDanteDeviceProductVersion();
}

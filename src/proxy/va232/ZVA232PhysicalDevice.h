#pragma once
// The physical device of a VA232 gateway (serial line over the network).
#include "proxy/ZPhysicalDevice.h"

class ZVA232DeviceID;

// A VA232 gateway, found by the VA232 discovery.
class ZVA232PhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int C_networkViewGUIObjectID = 410010;

    explicit ZVA232PhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy) {}
    ~ZVA232PhysicalDevice() override = default;

    int ZgetNetworkViewGUIObjectID() override { return C_networkViewGUIObjectID; }
    // "Zorvan", whatever the gateway reports.
    juce::String ZgetDeviceVendor() override;

    // Queues the gateway's new network and serial settings (command 22) on the proxy's worker
    // without waiting: false for a null proxy or one of another class, else whether a worker took
    // it. A null identity travels as an empty value (the proxy then refuses it).
    static bool ZconfigVA232Device(ZDeviceProxy* proxy, ZVA232DeviceID* identity);

private:
    JUCE_DECLARE_NON_COPYABLE(ZVA232PhysicalDevice)
};

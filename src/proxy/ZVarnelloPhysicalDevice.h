#pragma once
// The physical devices of the maker's own-protocol families: the Varnello base (vendor
// "Zorvan") and its Varnello-protocol devices.
#include "proxy/ZPhysicalDevice.h"

class ZVarnelloDeviceProxy;

class ZVarnelloPhysicalDevice : public ZPhysicalDevice
{
public:
    explicit ZVarnelloPhysicalDevice(ZDeviceProxy* proxy);
    ~ZVarnelloPhysicalDevice() override;

    juce::String ZgetDeviceVendor() override;
    // The serial procedures' letters ("l" stage, "m" done, "n" failed) reach the status
    // listeners' USB handler, then a change message; other letters as the base.
    void actionListenerCallback(const juce::String& text) override;

    // Device set-up requests, queued on the device's Varnello proxy (command number in
    // brackets); false without such a proxy or when no worker took the request.
    // Control addressing and DNS, with the Dante interfaces' current addressing (5).
    bool ZsetDeviceEthernet(const unsigned char* ip, const unsigned char* mask, const unsigned char* gateway, bool dhcp,
                            const unsigned char* dns);
    bool ZperformTCPTest();                                              // 9
    bool ZperformUDPTest();                                              // 10
    bool ZperformUDPLoopTestStart(const juce::String& interfaceAddress); // 11
    bool ZperformUDPLoopTestStop();                                      // 12
    // The DNS server address the proxy reports; null without one.
    const unsigned char* ZgetDeviceDNSIP();

    static const juce::String C_deviceDefaultImageName; // device_default_png
    static const juce::String C_zorvanVendorName;       // Zorvan

private:
    ZVarnelloDeviceProxy* zgetVarnelloProxy() const;

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloPhysicalDevice)
};

// Declares a Varnello-family physical device that so far answers as its base does.
#define Z_DECLARE_THIN_PHYSICAL_DEVICE(Class, Base)                                                                    \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(ZDeviceProxy* proxy) : Base(proxy) {}                                                           \
        ~Class() override = default;                                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };

Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVarnelloDSPPhysicalDevice, ZVarnelloPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVarnelloMiniPhysicalDevice, ZVarnelloPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVarnelloPCPhysicalDevice, ZVarnelloPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVarnelloSMPhysicalDevice, ZVarnelloPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVarnelloTouchPhysicalDevice, ZVarnelloPhysicalDevice)
Z_DECLARE_THIN_PHYSICAL_DEVICE(ZTolmarControlPhysicalDevice, ZVarnelloPhysicalDevice)

#pragma once
// The physical devices of the maker's own-protocol families: the Varnello base (vendor
// "Zorvan") and its Varnello-protocol devices.
#include "ids/ZFirmwareTypes.h"
#include "ids/ZZorvanFirmware.h"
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

    // WAN and firmware operations (message thread). True when the work was queued on the
    // proxy; false with the reason in errorText, or untouched where no reason is shown.
    // Rebuilds the connection of a device reached over a wide-area network; false here.
    virtual bool ZreconnectWanDevice();
    // Loads the file and queues its transfer over the network (command 23).
    virtual bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType target,
                                               const juce::File& file, juce::String& errorText);
    // Not available here: message 327.
    virtual bool ZperformDeviceNetworkRecovery(ZorvanFirmwareType type, const juce::File& file,
                                               juce::String& errorText);
    // Loads the recovery image and queues its transfer over the serial port (command 24).
    virtual bool ZperformDeviceUSBFirmwareRecovery(ZorvanTolmarRecoveryType recovery, const juce::String& serialPort,
                                                   const juce::File& file, juce::String& errorText);
    // The firmware of the last firmware operation; null at first and after one that failed.
    ZZorvanFirmware* ZgetCurrentFirmware() const { return currentFirmware.get(); }

    static const juce::String C_deviceDefaultImageName; // device_default_png
    static const juce::String C_zorvanVendorName;       // Zorvan

protected:
    ZVarnelloDeviceProxy* zgetVarnelloProxy() const;
    // Makes the firmware the current one (null drops it); a queued command keeps its own reference.
    void zsetCurrentFirmware(ZZorvanFirmware* firmware) { currentFirmware = firmware; }

private:
    ZZorvanFirmware::Ptr currentFirmware;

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

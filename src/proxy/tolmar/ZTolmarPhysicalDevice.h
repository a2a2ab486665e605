#pragma once
// The physical devices of the Tolmar protocol: the Tolmar base (WAN reconnect, network firmware
// upgrade, network and USB recovery) and its panels, each with its network-view tile.
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

class ZTolmarDeviceProxy;

class ZTolmarPhysicalDevice : public ZVarnelloPhysicalDevice
{
public:
    explicit ZTolmarPhysicalDevice(ZDeviceProxy* proxy) : ZVarnelloPhysicalDevice(proxy) {}
    ~ZTolmarPhysicalDevice() override = default;

    // Queues command 39 on a Tolmar proxy of a device reached over a wide-area network.
    bool ZreconnectWanDevice() override;
    // A Tolmar firmware package (type 4, checked against the model's boot ID) or another image.
    bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                       const juce::File& file, juce::String& message) override;
    // A recovery file for the model's boot ID: type 4 (Tolmar) or 5 (Vrang controller platform).
    bool ZperformDeviceNetworkRecovery(ZorvanFirmwareType type, const juce::File& file,
                                       juce::String& message) override;
    // A recovery image over the serial port; the device need not be online.
    bool ZperformDeviceUSBFirmwareRecovery(ZorvanTolmarRecoveryType recovery, const juce::String& serialPort,
                                           const juce::File& file, juce::String& message) override;
    // Queues command 45: the device's diagnostic archive copied into the local file.
    void ZreadDiagnosticZipFile(const juce::String& localPath) override;
    bool ZpreparesDiagnosticLog() const override { return true; }
    std::function<void()> ZdiagnosticLogRequest() const override;
    std::function<bool()> ZdiagnosticLogPoll() const override;
    // The card page: slots and Dante option card from the Tolmar proxy's cached definition, the
    // cards from its Tolmar identity.
    ZCardPage ZgetCardPage() const override;
    bool ZreadCardReport(ZCardReport& report) const override;
    // The network page takes the DNS address with the control network.
    bool ZtakesDNSWithNetwork() const override { return true; }

protected:
    ZTolmarDeviceProxy* zgetTolmarProxy() const;
    // Queues the network transfer of the current firmware; message 214 when no worker takes it.
    bool zqueueCurrentFirmware(juce::String& message);
    // The Tolmar package upgrade of the ZWP devices (the proxy class checked by the caller).
    bool zperformZWPFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                    const juce::File& file, juce::String& message);

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarPhysicalDevice)
};

class ZZwallPhysicalDevice : public ZTolmarPhysicalDevice
{
public:
    explicit ZZwallPhysicalDevice(ZDeviceProxy* proxy) : ZTolmarPhysicalDevice(proxy) {}
    ~ZZwallPhysicalDevice() override = default;
    int ZgetNetworkViewGUIObjectID() override { return 410011; }

private:
    JUCE_DECLARE_NON_COPYABLE(ZZwallPhysicalDevice)
};

class ZZWPVessaPhysicalDevice : public ZZwallPhysicalDevice
{
public:
    explicit ZZWPVessaPhysicalDevice(ZDeviceProxy* proxy) : ZZwallPhysicalDevice(proxy) {}
    ~ZZWPVessaPhysicalDevice() override = default;
    int ZgetNetworkViewGUIObjectID() override { return 410011; }
    bool ZshowsDiagnosticLog() const override { return true; }
    // A firmware package (type 4) holding the CPU and main-board images for the model.
    bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                       const juce::File& file, juce::String& message) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZZWPVessaPhysicalDevice)
};

class ZZtouchPhysicalDevice : public ZTolmarPhysicalDevice
{
public:
    explicit ZZtouchPhysicalDevice(ZDeviceProxy* proxy) : ZTolmarPhysicalDevice(proxy) {}
    ~ZZtouchPhysicalDevice() override = default;
    int ZgetNetworkViewGUIObjectID() override { return 410009; }
    // A touch panel's firmware image (type 3) only.
    bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                       const juce::File& file, juce::String& message) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZZtouchPhysicalDevice)
};

#pragma once
// The physical device of a ZWP I/O box or Pirra amplifier: a Tolmar DSP processor's physical
// device that also carries the box's Bluetooth, USB and amplifier settings. Each setter turns
// one setting into a Tolmar command for the device's control connection; the sends run on the
// proxy's pooled lane, so they leave the message thread and reach the device in the order set.
// An amplifier setting is recorded in the device's identity once the device answered "Ok".
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

#include <functional>

class ZTolmarDeviceID;
class ZTolmarZWPIODeviceProxy;

// The screens' choices, numbered from 0 as the device takes them.
using ZorvanBluetoothConnectMode = int;
using ZorvanBluetoothProfile = int;
using ZorvanUSBConnectionType = int;

class ZTolmarZWPIOPhysicalDevice : public ZTolmarDSPPhysicalDevice
{
public:
    explicit ZTolmarZWPIOPhysicalDevice(ZDeviceProxy* proxy);
    ~ZTolmarZWPIOPhysicalDevice() override;

    int ZgetNetworkViewGUIObjectID() override { return 410012; }
    bool ZopensCPUControlPage() const override { return true; }
    // A firmware package (type 4) holding the CPU and main-board images for the model.
    bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                       const juce::File& file, juce::String& message) override;

    // The device proxy when it is a ZWP I/O proxy, else null.
    ZTolmarZWPIODeviceProxy* ZgetZWPIODeviceProxy() const;

    // Bluetooth and USB: sent without a record; nothing without a ZWP I/O proxy.
    void ZsetPhysicalDeviceBTBroadcastName(const juce::String& name);
    void ZsetPhysicalDeviceBTConnectionMode(ZorvanBluetoothConnectMode mode);
    void ZsetPhysicalDeviceBTSupportedProfile(ZorvanBluetoothProfile profile);
    void ZsetPhysicalDeviceBTPINEnable(bool enable);
    void ZsetPhysicalDeviceBTPINCode(const juce::String& code);
    void ZsetPhysicalDeviceBTClearPairing();
    void ZsetPhysicalDeviceBTDisconnect();
    void ZsetPhysicalDeviceBTConfigApply();
    void ZsetPhysicalDeviceUSBConnectionType(ZorvanUSBConnectionType type);

    // Amplifier: nothing without a ZWP I/O proxy holding a Tolmar identity; recorded after "Ok".
    void ZsetPhysicalDeviceAmpCh1Name(const juce::String& name) { zsetAmpChannelName(0, name); }
    void ZsetPhysicalDeviceAmpCh2Name(const juce::String& name) { zsetAmpChannelName(1, name); }
    void ZsetPhysicalDeviceAmpCh3Name(const juce::String& name) { zsetAmpChannelName(2, name); }
    void ZsetPhysicalDeviceAmpCh4Name(const juce::String& name) { zsetAmpChannelName(3, name); }
    void ZsetPhysicalDeviceAmpMasterMute(bool mute);
    void ZsetPhysicalDeviceAmpCh1Mute(bool mute) { zsetAmpChannelMute(0, mute); }
    void ZsetPhysicalDeviceAmpCh2Mute(bool mute) { zsetAmpChannelMute(1, mute); }
    void ZsetPhysicalDeviceAmpCh3Mute(bool mute) { zsetAmpChannelMute(2, mute); }
    void ZsetPhysicalDeviceAmpCh4Mute(bool mute) { zsetAmpChannelMute(3, mute); }
    void ZsetPhysicalDeviceAmpCh1Test(int test) { zsetAmpChannelTest(0, test); }
    void ZsetPhysicalDeviceAmpCh2Test(int test) { zsetAmpChannelTest(1, test); }
    void ZsetPhysicalDeviceAmpCh3Test(int test) { zsetAmpChannelTest(2, test); }
    void ZsetPhysicalDeviceAmpCh4Test(int test) { zsetAmpChannelTest(3, test); }
    void ZsetPhysicalDeviceAmpTestTone(int tone);
    void ZsetPhysicalDeviceAmpTestVolume(int volume);
    // Always sends "1" and records 1; the argument is not used.
    void ZsetPhysicalDeviceAmpStartTest(int unused);
    // Sends exactly 8 bytes; a block of another size sends nothing.
    void ZsetPhysicalDeviceAmpTestCmd(const juce::MemoryBlock& command);
    // The four output configurations and the apply command in one message; not recorded.
    void ZsetPhysicalDeviceAmpChannelConfig(int out1, int out2, int out3, int out4);

private:
    // How a setting's value travels.
    enum class ZValueKind
    {
        Znumber, // "Set", the value as text
        Ztext,   // "SetStr"
        Zbinary  // "Upload"
    };
    // Queues the send of one setting on the proxy's lane; record (may be empty) runs on the
    // identity, under its lock, after "Ok". needsTolmarIdentity: the amplifier's check.
    void zsend(ZValueKind kind, int target, const juce::String& value, const juce::MemoryBlock& data,
               bool needsTolmarIdentity, std::function<void(ZTolmarDeviceID&)> record);
    void zsetNumber(int target, int value, std::function<void(ZTolmarDeviceID&)> record = {});
    void zsetAmpChannelName(int channel, const juce::String& name);
    void zsetAmpChannelMute(int channel, bool mute);
    void zsetAmpChannelTest(int channel, int test);
    // The ZWP I/O proxy when it holds a Tolmar identity, else null.
    ZTolmarZWPIODeviceProxy* zamplifierProxy() const;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarZWPIOPhysicalDevice)
};

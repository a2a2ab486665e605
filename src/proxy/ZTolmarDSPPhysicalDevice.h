#pragma once
// The physical device of a Tolmar DSP processor: what the processor reported about the
// configuration it holds, read from its proxy's identity record.
#include "proxy/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

class ZTolmarDSPPhysicalDevice : public ZTolmarPhysicalDevice
{
public:
    explicit ZTolmarDSPPhysicalDevice(ZDeviceProxy* proxy);
    ~ZTolmarDSPPhysicalDevice() override;

    int ZgetNetworkViewGUIObjectID() override { return 410008; }

    // The device proxy when it is a Tolmar DSP proxy, else null.
    ZTolmarDSPDeviceProxy* ZgetTolmarDSPDeviceProxy() const;

    // Texts as the processor reported them; empty without a Tolmar DSP proxy or Tolmar identity.
    const juce::String& ZgetPhysicalDeviceNetlistHash() const;
    const juce::String& ZgetPhysicalDeviceSchematicHash() const;
    // Empty also when the preset has no entry.
    juce::String ZgetPhysicalDevicePresetHash(unsigned short preset) const;
    const juce::String& ZgetPhysicalZtouchConfigFileHash() const;
    // ZorvanDSPSamplingRate; 0 without identity.
    int ZgetPhysicalDeviceSamplingRate() const;
    bool ZhasDanteOptionCardInstalled() const;

    // Queues command 36 on the Tolmar DSP proxy: clear the user data, then set the rate.
    void ZsetDeviceSamplingRate(ZorvanDSPSamplingRate rate);
    // Queues command 37 on the Tolmar DSP proxy: copy the processor's project backup to the file.
    void ZreadProjectBackupFile(const juce::String& localPath);

private:
    ZTolmarDeviceID* zgetIdentity() const;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPPhysicalDevice)
};

// The wall-panel I/O box: a Tolmar DSP processor's physical device so far.
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZTolmarZWPIOPhysicalDevice, ZTolmarDSPPhysicalDevice, 410012)

#pragma once
// The physical device of a Tolmar DSP processor: what the processor reported about the
// configuration it holds, read from its proxy's identity record, its firmware upgrade, its
// own commands and the export of what it runs as a schematic file.
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZDSPZorvanTargetCache.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include <functional>

class ZTolmarDSPPhysicalDevice : public ZTolmarPhysicalDevice
{
public:
    explicit ZTolmarDSPPhysicalDevice(ZDeviceProxy* proxy);
    ~ZTolmarDSPPhysicalDevice() override;

    int ZgetNetworkViewGUIObjectID() override { return 410008; }
    // Firmware type 4 only: a board image (upgrade types 0, 3; devices of version 4.1.0 or later
    // whose main board takes network upgrades), a package (1, 2) or a plain file (7).
    bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                       const juce::File& file, juce::String& message) override;

    // The device proxy when it is a Tolmar DSP proxy, else null.
    ZTolmarDSPDeviceProxy* ZgetTolmarDSPDeviceProxy() const;
    // A schematic file whose physical I/O follows the device's points; the bytes from a Tolmar
    // DSP proxy.
    ZControlDesign ZgetControlDesign() const override { return ZControlDesign::schematicWithDeviceIO; }
    juce::MemoryBlock ZgetControlDesignBytes() const override;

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
    void ZreadProjectBackupFile(const juce::String& localPath) override;
    // The processor's reports on the set-up screen.
    bool ZkeepsDeviceReports() const override { return true; }
    bool ZhasDiagnosticReport() const override;
    bool ZhasProjectBackup() const override;
    // Queues command 31 on the Tolmar DSP proxy: the diagnostic report copied into the file.
    void ZreadDiagnosticReport(const juce::String& localPath) override;
    bool ZshowsDiagnosticLog() const override { return true; }
    // The resource page: command 2 pooled on an online Tolmar DSP proxy; its identity's values.
    bool ZreportsResourceUsage() const override { return true; }
    void ZrequestResourceUsage() override;
    bool ZreadResourceUsage(ZResourceUsage& values) const override;
    // The card page: the sampling rate (the definition's rates with a Tolmar DSP proxy), the
    // identity's rate, the Dante option card under the identity lock, command 36 pooled.
    ZCardPage ZgetCardPage() const override;
    int ZgetSetupSamplingRate() const override;
    bool ZhasDanteOptionCard() const override;
    void ZchangeSamplingRate(int rate) override { ZsetDeviceSamplingRate((ZorvanDSPSamplingRate) rate); }
    // The network page's clock: a Tolmar DSP proxy's, read by command 40 pooled.
    bool ZreadsDeviceClock() const override { return ZgetTolmarDSPDeviceProxy() != nullptr; }
    void ZrequestDeviceClock() override;
    juce::String ZgetDeviceClockText() const override;

    // Saves the schematic and presets the proxy read from the processor, with the current
    // values, as a schematic file; true when the file was written. Refused while the proxy
    // reads or loads the design.
    bool ZexportDeviceSchamaticAndPresetToFile(const juce::File& file);
    // The export's step over one preset slot's pairs ("/target:value;" from the slot's data):
    // each decoded target's value goes to write(preset, identifier, value), the identifier from
    // targets (kept across one export's slots) with deviceID set; a target that does not decode
    // is logged and skipped. Ends at the first pair that does not parse.
    using ZPresetValueWriter = std::function<void(juce::uint16, ZDSPZorvanParameterID&, int)>;
    static void ZexportPresetPairs(juce::uint16 preset, const unsigned char* data, juce::uint32 length,
                                   juce::uint64 deviceID, ZDSPZorvanTargetCache& targets,
                                   const ZPresetValueWriter& write);

private:
    ZTolmarDeviceID* zgetIdentity() const;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPPhysicalDevice)
};

// The wall-panel I/O box's physical device, for those who include this header.
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"

#pragma once
// Identity and settings of a Varnello-family device: passwords, boot, analog
// and panel IDs, preset state, two Dante interfaces, DNS, network time and
// time zone, the netlist and schematic last loaded and the firmware flags.
// The computer's own system device is also one of these.
#include "core/ZDeviceID.h"

class ZVarnelloDeviceID : public ZDeviceID, public ZNetworkAudioFields
{
public:
    ZVarnelloDeviceID();
    ~ZVarnelloDeviceID() override;

    // Reads the passwords too, so files written by older versions keep working.
    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    // Never writes the passwords: they stay in memory only.
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    // Not compared: the local password, the two extra values, the preset state and the images.
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // keepHashes also keeps this record's local password (the user's login).
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;
    std::unique_ptr<ZDeviceID> ZcloneIdentity() const override { return zcloneAs<ZVarnelloDeviceID>(); }

    void ZsetDeviceNetlistHash(const juce::String& hash);
    void ZsetDeviceSchematicHash(const juce::String& hash);

    static const juce::String C_deviceElementName; // DEVICE_VARNELLO

    juce::String deviceLocalPassword; // the password the user entered
    juce::String devicePassword;      // the password the device reports
    juce::uint16 deviceBootID = 0;
    juce::uint8 deviceAnalogID = 0;
    juce::uint8 deviceAnalogVersion = 0;
    juce::uint8 devicePanelID = 0;
    juce::uint8 devicePanelVersion = 0;
    // Two further values of the device-information reply: copied, never saved or compared.
    juce::uint8 deviceInfoExtra1 = 255;
    juce::uint8 deviceInfoExtra2 = 1;
    juce::uint8 deviceLastRecalledPreset = 0;
    juce::uint8 deviceUninit = 0;
    unsigned char deviceDNSIP[4] = {0, 0, 0, 0};
    bool deviceNTPEnabled = false;
    juce::String deviceTimeZone;
    juce::int32 deviceConsoleApp = 0;
    juce::uint32 deviceNetlistSize = 0;
    juce::String deviceNetlistHash;
    juce::uint32 deviceSchematicSize = 0;
    juce::String deviceSchematicHash;
    bool deviceFirmwareUpgrade = false;   // reported by the device
    bool deviceFirmwareUpgrading = false; // set while the program loads firmware
};

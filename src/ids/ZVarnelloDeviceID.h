#pragma once
// Identity and settings of a Varnello-family device: passwords, boot, analog
// and panel IDs, preset state, two Dante interfaces, DNS, network time and
// time zone, the netlist and schematic last loaded and the firmware flags.
// The computer's own system device is also one of these.
#include "core/ZDeviceID.h"

class ZVarnelloDeviceID : public ZDeviceID, public ZDanteNetworkFields
{
public:
    ZVarnelloDeviceID();
    ~ZVarnelloDeviceID() override;

    // Reads the passwords too, so files written by older versions keep working.
    bool ZloadDeviceIDXMLAttribute(const juce::XmlElement& element) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    // Never writes the passwords: they stay in memory only.
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    // Not compared: the local password, the two extra values, the preset state and the images.
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // keepHashes also keeps this record's local password (the user's login).
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;

    void ZsetDeviceNetlistHash(const juce::String& hash);
    void ZsetDeviceSchematicHash(const juce::String& hash);

    static const juce::String C_deviceElementName;     // DEVICE_VARNELLO
    static const juce::String C_localPasswordTag;      // LOCAL_PASS
    static const juce::String C_passwordTag;           // PASSWORD0
    static const juce::String C_bootIDTag;             // BOOT_ID
    static const juce::String C_analogIDTag;           // ANALOG_ID
    static const juce::String C_analogVersionTag;      // ANALOG_VERSION
    static const juce::String C_panelIDTag;            // PANEL_ID
    static const juce::String C_panelVersionTag;       // PANEL_VERSION
    static const juce::String C_lastRecalledPresetTag; // LAST_RECALLED_PRESET
    static const juce::String C_uninitTag;             // UNINIT
    static const juce::String C_dnsIPTag;              // DNS_IP
    static const juce::String C_ntpTag;                // NTP
    static const juce::String C_timeZoneTag;           // TIMEZONE
    static const juce::String C_consoleAppTag;         // CONSOLE_APP
    static const juce::String C_netlistSizeTag;        // NETLIST_SIZE
    static const juce::String C_netlistHashTag;        // NETLIST_HASH
    static const juce::String C_schematicSizeTag;      // SCHEMATIC_SIZE
    static const juce::String C_schematicHashTag;      // SCHEMATIC_HASH
    static const juce::String C_firmwareUpgradeTag;    // FW_UPGRADE
    static const juce::String C_upgradingTag;          // UPGRADING

    juce::String deviceLocalPassword;   // the password the user entered
    juce::String devicePassword;        // the password the device reports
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
    unsigned char deviceDNSIP[4] = { 0, 0, 0, 0 };
    bool deviceNTPEnabled = false;
    juce::String deviceTimeZone;
    juce::int32 deviceConsoleApp = 0;
    juce::uint32 deviceNetlistSize = 0;
    juce::String deviceNetlistHash;
    juce::uint32 deviceSchematicSize = 0;
    juce::String deviceSchematicHash;
    bool deviceFirmwareUpgrade = false;    // reported by the device
    bool deviceFirmwareUpgrading = false;  // set while the program loads firmware
};

#pragma once
// Identity and settings of a Tolmar-family device: protocol ports, serial
// number, passwords, software options, sampling rate, the main board and 24
// option-card slots, two Dante interfaces, DNS, network time and time zone,
// the state of what the program loaded into it, and the device readings the
// proxies keep for the setup screens.
#include "core/ZDeviceID.h"

#include <map>

class ZTolmarDeviceID : public ZDeviceID, public ZNetworkAudioFields
{
public:
    static constexpr int C_numCardSlots = 24;
    // Entry 0 is the Dante card (its version entry the main board), entries 1 to 24 the slots.
    static constexpr int C_numCardEntries = C_numCardSlots + 1;
    // Definition ID of a model whose definition has no card table.
    static constexpr juce::int32 C_noCardDefinition = 9999999;

    ZTolmarDeviceID();
    ~ZTolmarDeviceID() override;

    // Reads the passwords too, so files written by older versions keep working.
    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    // Never writes the passwords: they stay in memory only.
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // keepHashes keeps this record's image state and the user's local login.
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;
    std::unique_ptr<ZDeviceID> ZcloneIdentity() const override { return zcloneAs<ZTolmarDeviceID>(); }
    // The ID, MAC, IPv4 address and the control and update ports: what a request to the device reads.
    std::unique_ptr<ZDeviceID> ZcloneAddress() const override;
    juce::String ZgetSerialNumber() const override { return deviceSerialNumber; }

    // Non-empty text: installed exactly when it starts with "1"; an empty text changes nothing.
    void ZsetAllSoftwareOptionInstalled(const juce::String& text);
    // The main-board version text is "main board-front panel", split at its first "-".
    juce::String ZextractMainBoardVersionFromVersionString() const;
    juce::String ZextractFrontPanelVersionFromVersionString() const;
    void ZsetDeviceMainBoardVersion(const juce::String& text);
    void ZsetDeviceSerialNumber(const juce::String& text);
    // slotIndex 0 to 23 is option-card slot 1 to 24; any other index is ignored.
    void ZsetCardVersion(int slotIndex, const juce::String& text);
    void ZsetDeviceNetlistHash(const juce::String& hash);
    void ZsetDeviceSchematicHash(const juce::String& hash);

    static const juce::String C_deviceElementName;   // DEVICE_TOLMAR
    static const juce::String C_mainVersionTag;      // MAIN_VER
    static const juce::String C_installedOptionsTag; // INSTALLED_OPTIONS
    static const juce::String C_enabledOptionsTag;   // ENABLED_OPTIONS
    static const juce::String C_cardTag;             // CARD_ + slot
    static const juce::String C_cardTypeTag;         // CARDTYPE_ + slot
    static const juce::String C_cardVersionTag;      // CARD_VER_ + slot
    static const juce::String C_cardDanteTag;        // CARD_DANTE
    static const juce::String C_cardDanteTypeTag;    // CARD_DANTETYPE

    juce::uint32 deviceControlPort = 0;
    juce::uint32 deviceUpdatePort = 0;
    juce::String deviceSerialNumber;
    juce::String deviceLocalPassword; // the password the user entered
    juce::String devicePassword;      // the password the device reports
    juce::uint8 deviceLastRecalledPreset = 0;
    juce::uint8 deviceUninit = 0;
    bool deviceAllOptionsInstalled = false;
    bool deviceAllOptionsEnabled = false;
    juce::int32 deviceSamplingRate = 0;
    bool deviceVrangRecovery = false;
    bool device3rdPartyControl = false;
    juce::int32 deviceCardDefinitionID[C_numCardEntries] = {};
    juce::String deviceCardVersion[C_numCardEntries];
    juce::int32 deviceCardID[C_numCardEntries] = {};
    unsigned char deviceDNSIP[4] = {0, 0, 0, 0};
    bool deviceNTPEnabled = false;
    juce::String deviceTimeZone;
    juce::uint32 deviceNetlistSize = 0;
    juce::String deviceNetlistHash;
    juce::uint32 deviceSchematicSize = 0;
    juce::String deviceSchematicHash;

    // Device readings kept by the proxies for the setup screens; never saved or compared.
    // Resources.
    juce::int32 deviceDMDAUsed1 = 0;
    juce::int32 deviceDMDAUsed2 = 0;
    juce::int32 devicePMDAUsed1 = 0;
    juce::int32 devicePMDAUsed2 = 0;
    juce::int32 deviceExtMemUsed1 = 0;
    juce::int32 deviceExtMemUsed2 = 0;
    juce::int32 deviceTemperature = 0;
    juce::int32 deviceDspError = 0; // never copied
    // Bluetooth.
    bool deviceBTEnabled = false;
    juce::String deviceBTBroadcastName;
    juce::uint8 deviceBTPairing = 0;
    juce::uint8 deviceBTLED = 0;
    juce::int32 deviceBTConnectionMode = 0;
    juce::int32 deviceBTSupportedProfile = 0;
    juce::uint8 deviceBTPin = 0;
    juce::String deviceBTPinCode;
    // USB.
    bool deviceUSBEnabled = false;
    juce::String deviceUSBName;
    juce::int32 deviceUSBID = 0;
    // Amplifier.
    juce::String deviceAmpMicName;
    juce::String deviceAmpChannelName[4];
    juce::int32 deviceAmpInputStatus = 0;
    juce::int32 deviceAmpOutputStatus[4] = {};
    juce::int32 deviceAmpOutputConfig[4] = {};
    juce::int32 deviceAmpTestSetting[4] = {};
    juce::int32 deviceAmpTestTone = 0;
    juce::int32 deviceAmpTestVolume = 0;
    juce::int32 deviceAmpStartTest = 0;
    juce::int32 deviceAmpInputPower = 0;
    bool deviceAmpStandby = false;
    juce::int32 deviceAmpImpedance[4] = {};
    bool deviceAmpMasterMute = false;
    bool deviceAmpChannelMute[4] = {false, false, false, false};

    bool deviceSchedulerEnabled = false;
    bool deviceControllerEnabled = false;
    juce::String deviceSchedulerHash;
    juce::String deviceControllerHash;
    juce::String deviceProjectHash;
    juce::String deviceZtouchConfigHash;
    bool deviceFirmwareUpgrading = false;
    bool deviceWanBased = false; // reached over a wide-area network

    // Run-time only: the device clock text last read, and the names of the presets on the device.
    juce::String deviceClockText;
    std::map<short, juce::String> devicePresetNameMap;

private:
    void zcopyReadings(const ZTolmarDeviceID& other);
};

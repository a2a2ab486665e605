#include "ids/ZTolmarDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZTolmarDeviceID::C_deviceElementName { "DEVICE_TOLMAR" };
const juce::String ZTolmarDeviceID::C_controlPortTag { "CONTROL_PORT" };
const juce::String ZTolmarDeviceID::C_updatePortTag { "UPDATE_PORT" };
const juce::String ZTolmarDeviceID::C_serialNumberTag { "SERIAL_NO" };
const juce::String ZTolmarDeviceID::C_localPasswordTag { "LOCAL_PASS" };
const juce::String ZTolmarDeviceID::C_passwordTag { "PASSWORD0" };
const juce::String ZTolmarDeviceID::C_mainVersionTag { "MAIN_VER" };
const juce::String ZTolmarDeviceID::C_lastRecalledPresetTag { "LAST_RECALLED_PRESET" };
const juce::String ZTolmarDeviceID::C_uninitTag { "UNINIT" };
const juce::String ZTolmarDeviceID::C_dnsIPTag { "DNS_IP" };
const juce::String ZTolmarDeviceID::C_remoteTag { "REMOTE" };
const juce::String ZTolmarDeviceID::C_ntpTag { "NTP" };
const juce::String ZTolmarDeviceID::C_timeZoneTag { "TIMEZONE" };
const juce::String ZTolmarDeviceID::C_schedulerTag { "SCHEDULER" };
const juce::String ZTolmarDeviceID::C_schedulerHashTag { "SCH_HASH" };
const juce::String ZTolmarDeviceID::C_controllerTag { "CONTROLLER" };
const juce::String ZTolmarDeviceID::C_controllerHashTag { "CTL_HASH" };
const juce::String ZTolmarDeviceID::C_projectHashTag { "PRJ_HASH" };
const juce::String ZTolmarDeviceID::C_ztouchConfigHashTag { "XT_HASH" };
const juce::String ZTolmarDeviceID::C_netlistSizeTag { "NETLIST_SIZE" };
const juce::String ZTolmarDeviceID::C_netlistHashTag { "NETLIST_HASH" };
const juce::String ZTolmarDeviceID::C_schematicSizeTag { "SCHEMATIC_SIZE" };
const juce::String ZTolmarDeviceID::C_schematicHashTag { "SCHEMATIC_HASH" };
const juce::String ZTolmarDeviceID::C_samplingRateTag { "SAMPLING_RATE" };
const juce::String ZTolmarDeviceID::C_vrangRecoveryTag { "VRANG_RECOVERY" };
const juce::String ZTolmarDeviceID::C_thirdPartyControlTag { "TRD_PARTY_CTL" };
const juce::String ZTolmarDeviceID::C_upgradingTag { "UPGRADING" };
const juce::String ZTolmarDeviceID::C_installedOptionsTag { "INSTALLED_OPTIONS" };
const juce::String ZTolmarDeviceID::C_enabledOptionsTag { "ENABLED_OPTIONS" };
const juce::String ZTolmarDeviceID::C_cardTag { "CARD_" };
const juce::String ZTolmarDeviceID::C_cardTypeTag { "CARDTYPE_" };
const juce::String ZTolmarDeviceID::C_cardVersionTag { "CARD_VER_" };
const juce::String ZTolmarDeviceID::C_cardDanteTag { "CARD_DANTE" };
const juce::String ZTolmarDeviceID::C_cardDanteTypeTag { "CARD_DANTETYPE" };

namespace
{
// An option flag: a non-empty text sets it exactly when it starts with "1"; otherwise it stays.
void readOptionFlag(const juce::String& text, bool& flag)
{
    if (text.isNotEmpty())
        flag = text[0] == '1';
}
} // namespace

ZTolmarDeviceID::ZTolmarDeviceID() = default;
ZTolmarDeviceID::~ZTolmarDeviceID() = default;

bool ZTolmarDeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(element);

    deviceControlPort = static_cast<juce::uint32>(zreadNumber(element, C_controlPortTag));
    deviceUpdatePort = static_cast<juce::uint32>(zreadNumber(element, C_updatePortTag));
    deviceSerialNumber = element.getStringAttribute(C_serialNumberTag);
    deviceLocalPassword = element.getStringAttribute(C_localPasswordTag);
    devicePassword = element.getStringAttribute(C_passwordTag);
    readOptionFlag(element.getStringAttribute(C_installedOptionsTag), deviceAllOptionsInstalled);
    readOptionFlag(element.getStringAttribute(C_enabledOptionsTag), deviceAllOptionsEnabled);
    deviceSamplingRate = static_cast<juce::int32>(zreadNumber(element, C_samplingRateTag));
    deviceVrangRecovery = ZXMLAttributes::ZreadFlag(element, C_vrangRecoveryTag);
    device3rdPartyControl = ZXMLAttributes::ZreadFlag(element, C_thirdPartyControlTag);

    deviceCardDefinitionID[0] = static_cast<juce::int32>(zreadNumber(element, C_cardDanteTag));
    deviceCardID[0] = static_cast<juce::int32>(zreadNumber(element, C_cardDanteTypeTag));
    deviceCardVersion[0] = element.getStringAttribute(C_mainVersionTag);
    for (int slot = 1; slot <= C_numCardSlots; ++slot)
    {
        const juce::String number(slot);
        deviceCardDefinitionID[slot] = static_cast<juce::int32>(zreadNumber(element, C_cardTag + number));
        deviceCardID[slot] = static_cast<juce::int32>(zreadNumber(element, C_cardTypeTag + number));
        deviceCardVersion[slot] = element.getStringAttribute(C_cardVersionTag + number);
    }

    ZloadDanteFields(element, true);
    ZIPv4Codec::Zload(deviceDNSIP, element, C_dnsIPTag);
    deviceNTPEnabled = ZXMLAttributes::ZreadFlag(element, C_ntpTag);
    deviceTimeZone = element.getStringAttribute(C_timeZoneTag);

    deviceNetlistSize = static_cast<juce::uint32>(zreadNumber(element, C_netlistSizeTag));
    deviceNetlistHash = element.getStringAttribute(C_netlistHashTag);
    deviceSchematicSize = static_cast<juce::uint32>(zreadNumber(element, C_schematicSizeTag));
    deviceSchematicHash = element.getStringAttribute(C_schematicHashTag);
    deviceSchedulerEnabled = ZXMLAttributes::ZreadFlag(element, C_schedulerTag);
    deviceControllerEnabled = ZXMLAttributes::ZreadFlag(element, C_controllerTag);
    deviceSchedulerHash = element.getStringAttribute(C_schedulerHashTag);
    deviceControllerHash = element.getStringAttribute(C_controllerHashTag);
    deviceProjectHash = element.getStringAttribute(C_projectHashTag);
    // Older files' "ZT_HASH" arrives here as "XT_HASH" (ZFileFormUpgrade).
    deviceZtouchConfigHash = element.getStringAttribute(C_ztouchConfigHashTag);
    deviceFirmwareUpgrading = ZXMLAttributes::ZreadFlag(element, C_upgradingTag);
    deviceWanBased = ZXMLAttributes::ZreadFlag(element, C_remoteTag);
    return true;
}

bool ZTolmarDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZTolmarDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (! ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;

    auto number = [stream](const juce::String& name, juce::int64 value) {
        return ZXMLAttributes::Zwrite(stream, name, juce::String(value));
    };
    auto optionalText = [stream](const juce::String& name, const juce::String& text) {
        return text.isEmpty() || ZXMLAttributes::Zwrite(stream, name, text);
    };
    auto trueOnly = [stream](const juce::String& name, bool flag) {
        return ! flag || ZXMLAttributes::Zwrite(stream, name, ZXMLUtility::C_strue);
    };

    // LOCAL_PASS and PASSWORD0 are not written: no password is stored in clear.
    if (! ((deviceControlPort == 0 || number(C_controlPortTag, deviceControlPort))
           && (deviceUpdatePort == 0 || number(C_updatePortTag, deviceUpdatePort))
           && optionalText(C_serialNumberTag, deviceSerialNumber)
           && optionalText(C_mainVersionTag, deviceCardVersion[0])
           && number(C_lastRecalledPresetTag, deviceLastRecalledPreset) && number(C_uninitTag, deviceUninit)
           && ZsaveDanteFields(stream, true)
           && ZIPv4Codec::Zsave(deviceDNSIP, stream, C_dnsIPTag)
           && trueOnly(C_remoteTag, deviceWanBased)
           && ZXMLAttributes::ZwriteFlag(stream, C_ntpTag, deviceNTPEnabled)
           && optionalText(C_timeZoneTag, deviceTimeZone)
           && ZXMLAttributes::ZwriteFlag(stream, C_schedulerTag, deviceSchedulerEnabled)
           && ZXMLAttributes::Zwrite(stream, C_schedulerHashTag, deviceSchedulerHash)
           && ZXMLAttributes::ZwriteFlag(stream, C_controllerTag, deviceControllerEnabled)
           && ZXMLAttributes::Zwrite(stream, C_controllerHashTag, deviceControllerHash)
           && ZXMLAttributes::Zwrite(stream, C_projectHashTag, deviceProjectHash)
           && ZXMLAttributes::Zwrite(stream, C_ztouchConfigHashTag, deviceZtouchConfigHash)
           && number(C_netlistSizeTag, deviceNetlistSize)
           && ZXMLAttributes::Zwrite(stream, C_netlistHashTag, deviceNetlistHash)
           && number(C_schematicSizeTag, deviceSchematicSize)
           && ZXMLAttributes::Zwrite(stream, C_schematicHashTag, deviceSchematicHash)
           && number(C_samplingRateTag, deviceSamplingRate)
           && trueOnly(C_vrangRecoveryTag, deviceVrangRecovery)
           && trueOnly(C_thirdPartyControlTag, device3rdPartyControl)
           && trueOnly(C_upgradingTag, deviceFirmwareUpgrading)
           && ZXMLAttributes::Zwrite(stream, C_installedOptionsTag, deviceAllOptionsInstalled ? "1" : "0")
           && ZXMLAttributes::Zwrite(stream, C_enabledOptionsTag, deviceAllOptionsEnabled ? "1" : "0")))
        return false;

    for (int slot = 1; slot <= C_numCardSlots; ++slot)
    {
        if (deviceCardDefinitionID[slot] == 0)
            continue;
        const juce::String number(slot);
        if (! ZXMLAttributes::Zwrite(stream, C_cardTag + number, juce::String(deviceCardDefinitionID[slot]))
            || ! ZXMLAttributes::Zwrite(stream, C_cardTypeTag + number, juce::String(deviceCardID[slot]))
            || ! ZXMLAttributes::Zwrite(stream, C_cardVersionTag + number, deviceCardVersion[slot]))
            return false;
    }

    return (deviceCardDefinitionID[0] == 0 || number(C_cardDanteTag, deviceCardDefinitionID[0]))
           && (deviceCardID[0] == 0 || number(C_cardDanteTypeTag, deviceCardID[0]));
}

bool ZTolmarDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(other);
    if (tolmar == nullptr || ! ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *tolmar;
    if (devicePassword != o.devicePassword || deviceControlPort != o.deviceControlPort
        || deviceUpdatePort != o.deviceUpdatePort || deviceSerialNumber != o.deviceSerialNumber
        || ! ZisSameDante(o, true) || deviceWanBased != o.deviceWanBased
        || std::memcmp(deviceDNSIP, o.deviceDNSIP, 4) != 0 || deviceNTPEnabled != o.deviceNTPEnabled
        || deviceTimeZone != o.deviceTimeZone || deviceFirmwareUpgrading != o.deviceFirmwareUpgrading
        || deviceAllOptionsInstalled != o.deviceAllOptionsInstalled
        || deviceAllOptionsEnabled != o.deviceAllOptionsEnabled || deviceSamplingRate != o.deviceSamplingRate
        || deviceVrangRecovery != o.deviceVrangRecovery || device3rdPartyControl != o.device3rdPartyControl)
        return false;
    // Entry 0: the Dante card and the main-board version; entries 1 to 24: the slots.
    for (int entry = 0; entry < C_numCardEntries; ++entry)
        if (deviceCardDefinitionID[entry] != o.deviceCardDefinitionID[entry]
            || deviceCardID[entry] != o.deviceCardID[entry] || deviceCardVersion[entry] != o.deviceCardVersion[entry])
            return false;
    return true;
}

void ZTolmarDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZTolmarDeviceID*>(source);
    if (o == nullptr || o == this)
        return;

    deviceControlPort = o->deviceControlPort;
    deviceUpdatePort = o->deviceUpdatePort;
    deviceSerialNumber = o->deviceSerialNumber;
    devicePassword = o->devicePassword;
    deviceAllOptionsInstalled = o->deviceAllOptionsInstalled;
    deviceAllOptionsEnabled = o->deviceAllOptionsEnabled;
    deviceSamplingRate = o->deviceSamplingRate;
    deviceVrangRecovery = o->deviceVrangRecovery;
    device3rdPartyControl = o->device3rdPartyControl;
    for (int entry = 0; entry < C_numCardEntries; ++entry)
    {
        deviceCardDefinitionID[entry] = o->deviceCardDefinitionID[entry];
        deviceCardVersion[entry] = o->deviceCardVersion[entry];
        deviceCardID[entry] = o->deviceCardID[entry];
    }
    ZcopyDanteFrom(*o);
    deviceWanBased = o->deviceWanBased;
    std::memcpy(deviceDNSIP, o->deviceDNSIP, 4);
    deviceNTPEnabled = o->deviceNTPEnabled;
    deviceTimeZone = o->deviceTimeZone;
    zcopyReadings(*o);

    // A refresh from a device reply (keepHashes) keeps what the program knows and the
    // device does not report: the images it loaded and the user's login.
    if (! keepHashes)
    {
        deviceLocalPassword = o->deviceLocalPassword;
        deviceNetlistSize = o->deviceNetlistSize;
        deviceNetlistHash = o->deviceNetlistHash;
        deviceSchematicSize = o->deviceSchematicSize;
        deviceSchematicHash = o->deviceSchematicHash;
        deviceSchedulerEnabled = o->deviceSchedulerEnabled;
        deviceControllerEnabled = o->deviceControllerEnabled;
        deviceSchedulerHash = o->deviceSchedulerHash;
        deviceControllerHash = o->deviceControllerHash;
        deviceProjectHash = o->deviceProjectHash;
        deviceZtouchConfigHash = o->deviceZtouchConfigHash;
    }
}

void ZTolmarDeviceID::zcopyReadings(const ZTolmarDeviceID& o)
{
    deviceDMDAUsed1 = o.deviceDMDAUsed1;
    deviceDMDAUsed2 = o.deviceDMDAUsed2;
    devicePMDAUsed1 = o.devicePMDAUsed1;
    devicePMDAUsed2 = o.devicePMDAUsed2;
    deviceExtMemUsed1 = o.deviceExtMemUsed1;
    deviceExtMemUsed2 = o.deviceExtMemUsed2;
    deviceTemperature = o.deviceTemperature;
    deviceBTEnabled = o.deviceBTEnabled;
    deviceBTBroadcastName = o.deviceBTBroadcastName;
    deviceBTPairing = o.deviceBTPairing;
    deviceBTLED = o.deviceBTLED;
    deviceBTConnectionMode = o.deviceBTConnectionMode;
    deviceBTSupportedProfile = o.deviceBTSupportedProfile;
    deviceBTPin = o.deviceBTPin;
    deviceBTPinCode = o.deviceBTPinCode;
    deviceUSBEnabled = o.deviceUSBEnabled;
    deviceUSBName = o.deviceUSBName;
    deviceUSBID = o.deviceUSBID;
    deviceAmpMicName = o.deviceAmpMicName;
    for (int channel = 0; channel < 4; ++channel)
    {
        deviceAmpChannelName[channel] = o.deviceAmpChannelName[channel];
        deviceAmpOutputStatus[channel] = o.deviceAmpOutputStatus[channel];
        deviceAmpOutputConfig[channel] = o.deviceAmpOutputConfig[channel];
        deviceAmpTestSetting[channel] = o.deviceAmpTestSetting[channel];
        deviceAmpImpedance[channel] = o.deviceAmpImpedance[channel];
        deviceAmpChannelMute[channel] = o.deviceAmpChannelMute[channel];
    }
    deviceAmpInputStatus = o.deviceAmpInputStatus;
    deviceAmpTestTone = o.deviceAmpTestTone;
    deviceAmpTestVolume = o.deviceAmpTestVolume;
    deviceAmpStartTest = o.deviceAmpStartTest;
    deviceAmpInputPower = o.deviceAmpInputPower;
    deviceAmpStandby = o.deviceAmpStandby;
    deviceAmpMasterMute = o.deviceAmpMasterMute;
}

void ZTolmarDeviceID::ZsetAllSoftwareOptionInstalled(const juce::String& text)
{
    readOptionFlag(text, deviceAllOptionsInstalled);
}

juce::String ZTolmarDeviceID::ZextractMainBoardVersionFromVersionString() const
{
    return deviceCardVersion[0].upToFirstOccurrenceOf("-", false, false);
}

juce::String ZTolmarDeviceID::ZextractFrontPanelVersionFromVersionString() const
{
    return deviceCardVersion[0].fromFirstOccurrenceOf("-", false, false);
}

void ZTolmarDeviceID::ZsetDeviceMainBoardVersion(const juce::String& text)
{
    deviceCardVersion[0] = text;
}

void ZTolmarDeviceID::ZsetDeviceSerialNumber(const juce::String& text)
{
    deviceSerialNumber = text;
}

void ZTolmarDeviceID::ZsetCardVersion(int slotIndex, const juce::String& text)
{
    if (slotIndex >= 0 && slotIndex < C_numCardSlots)
        deviceCardVersion[slotIndex + 1] = text;
}

void ZTolmarDeviceID::ZsetDeviceNetlistHash(const juce::String& hash)
{
    deviceNetlistHash = hash;
}

void ZTolmarDeviceID::ZsetDeviceSchematicHash(const juce::String& hash)
{
    deviceSchematicHash = hash;
}

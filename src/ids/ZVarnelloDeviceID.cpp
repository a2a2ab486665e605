#include "ids/ZVarnelloDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZVarnelloDeviceID::C_deviceElementName { "DEVICE_VARNELLO" };
const juce::String ZVarnelloDeviceID::C_localPasswordTag { "LOCAL_PASS" };
const juce::String ZVarnelloDeviceID::C_passwordTag { "PASSWORD0" };
const juce::String ZVarnelloDeviceID::C_bootIDTag { "BOOT_ID" };
const juce::String ZVarnelloDeviceID::C_analogIDTag { "ANALOG_ID" };
const juce::String ZVarnelloDeviceID::C_analogVersionTag { "ANALOG_VERSION" };
const juce::String ZVarnelloDeviceID::C_panelIDTag { "PANEL_ID" };
const juce::String ZVarnelloDeviceID::C_panelVersionTag { "PANEL_VERSION" };
const juce::String ZVarnelloDeviceID::C_lastRecalledPresetTag { "LAST_RECALLED_PRESET" };
const juce::String ZVarnelloDeviceID::C_uninitTag { "UNINIT" };
const juce::String ZVarnelloDeviceID::C_dnsIPTag { "DNS_IP" };
const juce::String ZVarnelloDeviceID::C_ntpTag { "NTP" };
const juce::String ZVarnelloDeviceID::C_timeZoneTag { "TIMEZONE" };
const juce::String ZVarnelloDeviceID::C_consoleAppTag { "CONSOLE_APP" };
const juce::String ZVarnelloDeviceID::C_netlistSizeTag { "NETLIST_SIZE" };
const juce::String ZVarnelloDeviceID::C_netlistHashTag { "NETLIST_HASH" };
const juce::String ZVarnelloDeviceID::C_schematicSizeTag { "SCHEMATIC_SIZE" };
const juce::String ZVarnelloDeviceID::C_schematicHashTag { "SCHEMATIC_HASH" };
const juce::String ZVarnelloDeviceID::C_firmwareUpgradeTag { "FW_UPGRADE" };
const juce::String ZVarnelloDeviceID::C_upgradingTag { "UPGRADING" };

ZVarnelloDeviceID::ZVarnelloDeviceID() = default;
ZVarnelloDeviceID::~ZVarnelloDeviceID() = default;

bool ZVarnelloDeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(element);

    deviceLocalPassword = element.getStringAttribute(C_localPasswordTag);
    devicePassword = element.getStringAttribute(C_passwordTag);
    deviceBootID = static_cast<juce::uint16>(zreadNumber(element, C_bootIDTag));
    deviceAnalogID = static_cast<juce::uint8>(zreadNumber(element, C_analogIDTag));
    deviceAnalogVersion = static_cast<juce::uint8>(zreadNumber(element, C_analogVersionTag));
    devicePanelID = static_cast<juce::uint8>(zreadNumber(element, C_panelIDTag));
    devicePanelVersion = static_cast<juce::uint8>(zreadNumber(element, C_panelVersionTag));
    deviceLastRecalledPreset = static_cast<juce::uint8>(zreadNumber(element, C_lastRecalledPresetTag));
    deviceUninit = static_cast<juce::uint8>(zreadNumber(element, C_uninitTag));
    ZloadDanteFields(element, false);
    ZIPv4Codec::Zload(deviceDNSIP, element, C_dnsIPTag);
    deviceNTPEnabled = ZXMLAttributes::ZreadFlag(element, C_ntpTag);
    deviceTimeZone = element.getStringAttribute(C_timeZoneTag);
    deviceConsoleApp = static_cast<juce::int32>(zreadNumber(element, C_consoleAppTag));
    deviceNetlistSize = static_cast<juce::uint32>(zreadNumber(element, C_netlistSizeTag));
    deviceNetlistHash = element.getStringAttribute(C_netlistHashTag);
    deviceSchematicSize = static_cast<juce::uint32>(zreadNumber(element, C_schematicSizeTag));
    deviceSchematicHash = element.getStringAttribute(C_schematicHashTag);
    deviceFirmwareUpgrade = ZXMLAttributes::ZreadFlag(element, C_firmwareUpgradeTag);
    deviceFirmwareUpgrading = ZXMLAttributes::ZreadFlag(element, C_upgradingTag);
    return true;
}

bool ZVarnelloDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZVarnelloDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (! ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    auto number = [stream](const juce::String& name, int value) {
        return ZXMLAttributes::Zwrite(stream, name, juce::String(value));
    };
    // LOCAL_PASS and PASSWORD0 are not written: no password is stored in clear.
    return number(C_bootIDTag, deviceBootID) && number(C_analogIDTag, deviceAnalogID)
           && number(C_analogVersionTag, deviceAnalogVersion) && number(C_panelIDTag, devicePanelID)
           && number(C_panelVersionTag, devicePanelVersion)
           && number(C_lastRecalledPresetTag, deviceLastRecalledPreset) && number(C_uninitTag, deviceUninit)
           && ZsaveDanteFields(stream, false)
           && ZIPv4Codec::Zsave(deviceDNSIP, stream, C_dnsIPTag)
           && ZXMLAttributes::ZwriteFlag(stream, C_ntpTag, deviceNTPEnabled)
           && (deviceTimeZone.isEmpty() || ZXMLAttributes::Zwrite(stream, C_timeZoneTag, deviceTimeZone))
           && number(C_consoleAppTag, deviceConsoleApp)
           && ZXMLAttributes::Zwrite(stream, C_netlistSizeTag, juce::String(deviceNetlistSize))
           && ZXMLAttributes::Zwrite(stream, C_netlistHashTag, deviceNetlistHash)
           && ZXMLAttributes::Zwrite(stream, C_schematicSizeTag, juce::String(deviceSchematicSize))
           && ZXMLAttributes::Zwrite(stream, C_schematicHashTag, deviceSchematicHash)
           && (! deviceFirmwareUpgrade || ZXMLAttributes::Zwrite(stream, C_firmwareUpgradeTag, ZXMLUtility::C_strue))
           && (! deviceFirmwareUpgrading || ZXMLAttributes::Zwrite(stream, C_upgradingTag, ZXMLUtility::C_strue));
}

bool ZVarnelloDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* varnello = dynamic_cast<const ZVarnelloDeviceID*>(other);
    if (varnello == nullptr || ! ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *varnello;
    return devicePassword == o.devicePassword && deviceBootID == o.deviceBootID
           && deviceAnalogID == o.deviceAnalogID && deviceAnalogVersion == o.deviceAnalogVersion
           && devicePanelID == o.devicePanelID && devicePanelVersion == o.devicePanelVersion
           && ZisSameDante(o, false)
           && std::memcmp(deviceDNSIP, o.deviceDNSIP, 4) == 0 && deviceNTPEnabled == o.deviceNTPEnabled
           && deviceTimeZone == o.deviceTimeZone && deviceConsoleApp == o.deviceConsoleApp
           && deviceFirmwareUpgrade == o.deviceFirmwareUpgrade
           && deviceFirmwareUpgrading == o.deviceFirmwareUpgrading;
}

void ZVarnelloDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZVarnelloDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    if (! keepHashes)
        deviceLocalPassword = o->deviceLocalPassword;
    devicePassword = o->devicePassword;
    deviceBootID = o->deviceBootID;
    deviceAnalogID = o->deviceAnalogID;
    deviceAnalogVersion = o->deviceAnalogVersion;
    devicePanelID = o->devicePanelID;
    devicePanelVersion = o->devicePanelVersion;
    deviceInfoExtra1 = o->deviceInfoExtra1;
    deviceInfoExtra2 = o->deviceInfoExtra2;
    deviceLastRecalledPreset = o->deviceLastRecalledPreset;
    deviceUninit = o->deviceUninit;
    ZcopyDanteFrom(*o);
    std::memcpy(deviceDNSIP, o->deviceDNSIP, 4);
    deviceNTPEnabled = o->deviceNTPEnabled;
    deviceTimeZone = o->deviceTimeZone;
    deviceConsoleApp = o->deviceConsoleApp;
    deviceNetlistSize = o->deviceNetlistSize;
    deviceNetlistHash = o->deviceNetlistHash;
    deviceSchematicSize = o->deviceSchematicSize;
    deviceSchematicHash = o->deviceSchematicHash;
    deviceFirmwareUpgrade = o->deviceFirmwareUpgrade;
    deviceFirmwareUpgrading = o->deviceFirmwareUpgrading;
}

void ZVarnelloDeviceID::ZsetDeviceNetlistHash(const juce::String& hash)
{
    deviceNetlistHash = hash;
}

void ZVarnelloDeviceID::ZsetDeviceSchematicHash(const juce::String& hash)
{
    deviceSchematicHash = hash;
}

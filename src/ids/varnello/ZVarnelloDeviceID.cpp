/*
 * Loads, saves, compares and copies the identity record of one device. Two field tables pair
 * members with attribute names, and loading and saving walk the same tables, so a row added to one
 * serves both directions. Each override runs the ZDeviceID part and adds its own fields, with the
 * network audio fields between the two tables. Comparing and copying don't use the tables: they
 * list members by hand, so a new field must also be added there if it should count as identity or
 * travel with a copy.
 */
#include "ids/varnello/ZVarnelloDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZVarnelloDeviceID::C_deviceElementName{"DEVICE_VARNELLO"};

namespace
{
using V = ZVarnelloDeviceID;
// The passwords are read (older files hold them) but never written: no password is stored in clear.
const ZField<V> c_leadingFields[] = {
    Zfield<&V::deviceLocalPassword>("LOCAL_PASS", ZWhen::Never),
    Zfield<&V::devicePassword>("PASSWORD0", ZWhen::Never),
    Zfield<&V::deviceBootID, ZLowBitsCodec<juce::uint16>>("BOOT_ID"),
    Zfield<&V::deviceAnalogID, ZLowBitsCodec<juce::uint8>>("ANALOG_ID"),
    Zfield<&V::deviceAnalogVersion, ZLowBitsCodec<juce::uint8>>("ANALOG_VERSION"),
    Zfield<&V::devicePanelID, ZLowBitsCodec<juce::uint8>>("PANEL_ID"),
    Zfield<&V::devicePanelVersion, ZLowBitsCodec<juce::uint8>>("PANEL_VERSION"),
    Zfield<&V::deviceLastRecalledPreset, ZLowBitsCodec<juce::uint8>>("LAST_RECALLED_PRESET"),
    Zfield<&V::deviceUninit, ZLowBitsCodec<juce::uint8>>("UNINIT"),
};
// After the Dante fields.
const ZField<V> c_trailingFields[] = {
    Zfield<&V::deviceDNSIP>("DNS_IP"),
    Zfield<&V::deviceNTPEnabled>("NTP"),
    Zfield<&V::deviceTimeZone>("TIMEZONE", ZWhen::Set),
    Zfield<&V::deviceConsoleApp, ZLowBitsCodec<juce::int32>>("CONSOLE_APP"),
    Zfield<&V::deviceNetlistSize, ZLowBitsCodec<juce::uint32>>("NETLIST_SIZE"),
    Zfield<&V::deviceNetlistHash>("NETLIST_HASH"),
    Zfield<&V::deviceSchematicSize, ZLowBitsCodec<juce::uint32>>("SCHEMATIC_SIZE"),
    Zfield<&V::deviceSchematicHash>("SCHEMATIC_HASH"),
    Zfield<&V::deviceFirmwareUpgrade>("FW_UPGRADE", ZWhen::Set),
    Zfield<&V::deviceFirmwareUpgrading>("UPGRADING", ZWhen::Set),
};
} // namespace

ZVarnelloDeviceID::ZVarnelloDeviceID() = default;
ZVarnelloDeviceID::~ZVarnelloDeviceID() = default;

// The base result is not passed on, so this returns true whatever attributes were present. The
// second argument of ZloadNetworkAudioFields is false here, in the save and in the comparison; the
// three must stay alike, or a record would be saved with one set of fields and read or compared
// with another.
bool ZVarnelloDeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);

    ZloadFields(*this, attributes, c_leadingFields);
    ZloadNetworkAudioFields(attributes, false);
    ZloadFields(*this, attributes, c_trailingFields);
    return true;
}

bool ZVarnelloDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

// Writes in the order base, leading table, network audio, trailing table. The && chain stops at
// the first part that fails, so after false the stream may already hold some of the attributes and
// the output should be discarded as a whole.
bool ZVarnelloDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZsaveFields(*this, stream, c_leadingFields) && ZsaveNetworkAudioFields(stream, false) &&
           ZsaveFields(*this, stream, c_trailingFields);
}

bool ZVarnelloDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    // A null pointer or a record of another class gives null here and the answer is false. The
    // test comes before the base comparison, so the base is reached only with a record of this
    // class.
    const auto* varnello = dynamic_cast<const ZVarnelloDeviceID*>(other);
    if (varnello == nullptr || !ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *varnello;
    return devicePassword == o.devicePassword && deviceBootID == o.deviceBootID && deviceAnalogID == o.deviceAnalogID &&
           deviceAnalogVersion == o.deviceAnalogVersion && devicePanelID == o.devicePanelID &&
           devicePanelVersion == o.devicePanelVersion && ZisSameNetworkAudio(o, false) &&
           std::memcmp(deviceDNSIP, o.deviceDNSIP, 4) == 0 && deviceNTPEnabled == o.deviceNTPEnabled &&
           deviceTimeZone == o.deviceTimeZone && deviceConsoleApp == o.deviceConsoleApp &&
           deviceFirmwareUpgrade == o.deviceFirmwareUpgrade && deviceFirmwareUpgrading == o.deviceFirmwareUpgrading;
}

void ZVarnelloDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    // The base part is copied whatever class the source has. A source that isn't a
    // ZVarnelloDeviceID gives just that part, and the fields below keep their values. Copying a
    // record onto itself also ends after the base call.
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZVarnelloDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    // In this class the flag guards just the local password, which is not the same as
    // devicePassword: that one is overwritten on every copy from another record of this class.
    if (!keepHashes)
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
    ZcopyNetworkAudioFrom(*o);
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

/*
 * Holds a device's identity and network settings, loads and saves them as XML attributes, and
 * compares and copies them. One field table drives both loading and saving, so names and formats
 * agree; the numbered preset hashes are handled beside it. The IP text and the broadcast address
 * are derived: loading and ZsetDeviceIP recompute them, and code that changes the address bytes
 * directly must do the same. Saving runs from ZupdateDeviceIDXML through zwriteDeviceElement to
 * ZupdateDeviceIDXMLAttribute and stops with false at the first failed write. The Dante settings
 * have tables of their own.
 */
#include "core/ZDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"

#include <cstring>

// c_fields spells the attribute names itself, so renaming an attribute means changing it there
// too; the code below takes the element name and the preset hash prefix from these constants.
const juce::String ZDeviceID::C_deviceElementName{"DEVICE"};
const juce::String ZDeviceID::C_deviceIDTag{"ID"};
const juce::String ZDeviceID::C_deviceNameTag{"NAME"};
const juce::String ZDeviceID::C_deviceModelNameTag{"MODEL_NAME"};
const juce::String ZDeviceID::C_deviceVersionTag{"VERSION"};
const juce::String ZDeviceID::C_deviceMacTag{"MAC"};
const juce::String ZDeviceID::C_deviceIPTag{"IP"};
const juce::String ZDeviceID::C_deviceGatewayTag{"GATEWAY"};
const juce::String ZDeviceID::C_deviceSubnetMaskTag{"SUBNET_MASK"};
const juce::String ZDeviceID::C_deviceDHCPTag{"DHCP"};
const juce::String ZDeviceID::C_devicePresetHashTag{"PRESET_HASH_"};

namespace
{
// IDs are written and read as signed decimals (see deviceID).
struct ZSignedIDCodec
{
    static void Zload(juce::uint64& value, ZAttributeSource e, const char* name, juce::int64)
    {
        // An ID with the top bit set is a negative number in the file: 0xffffffffffffffff is saved
        // as -1, and the cast turns -1 back into the same 64 bits.
        value = static_cast<juce::uint64>(ZXMLAttributes::ZreadInteger<juce::int64>(e, name));
    }
    static bool Zsave(juce::uint64 value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, static_cast<juce::int64>(value));
    }
    static bool Zset(juce::uint64 value) { return value != 0; }
};

const ZField<ZDeviceID> c_fields[] = {
    Zfield<&ZDeviceID::deviceID, ZSignedIDCodec>("ID"),
    Zfield<&ZDeviceID::deviceName>("NAME", ZWhen::Set),
    Zfield<&ZDeviceID::deviceModelName>("MODEL_NAME", ZWhen::Set),
    Zfield<&ZDeviceID::deviceVersion>("VERSION", ZWhen::Set),
    Zfield<&ZDeviceID::deviceMacAddress>("MAC"),
    Zfield<&ZDeviceID::deviceIPAddress>("IP"),
    Zfield<&ZDeviceID::deviceGatewayAddress>("GATEWAY"),
    Zfield<&ZDeviceID::deviceSubnetMaskAddress>("SUBNET_MASK"),
    Zfield<&ZDeviceID::deviceDHCPEnableFlag, ZLowBitsCodec<juce::uint8>>("DHCP"),
};

// One Dante interface; the table is walked with the suffix "_1" or "_2".
using D = ZNetworkAudioFields;
// c_danteFieldsWithoutMac copies entries 1 to 4 and 6 to 9 by position, leaving out the MAC
// entries 0 and 5. Adding or moving an entry means adjusting those indices, and this table must
// stay defined first, since such objects of one source file are initialised in order of
// definition.
const ZField<D> c_danteFields[] = {
    Zfield<&D::deviceDante1MacAddress>("DANTE_MAC_1"),
    Zfield<&D::deviceDante1IPAddress>("DANTE_IP_1"),
    Zfield<&D::deviceDante1GatewayAddress>("DANTE_GATEWAY_1"),
    Zfield<&D::deviceDante1SubnetMaskAddress>("DANTE_SUBNET_1"),
    Zfield<&D::deviceDante1DHCPEnableFlag, ZLowBitsCodec<juce::uint8>>("DANTE_DHCP_1"),
    Zfield<&D::deviceDante2MacAddress>("DANTE_MAC_2"),
    Zfield<&D::deviceDante2IPAddress>("DANTE_IP_2"),
    Zfield<&D::deviceDante2GatewayAddress>("DANTE_GATEWAY_2"),
    Zfield<&D::deviceDante2SubnetMaskAddress>("DANTE_SUBNET_2"),
    Zfield<&D::deviceDante2DHCPEnableFlag, ZLowBitsCodec<juce::uint8>>("DANTE_DHCP_2"),
};
// The same without the MAC addresses.
const ZField<D> c_danteFieldsWithoutMac[] = {
    c_danteFields[1], c_danteFields[2], c_danteFields[3], c_danteFields[4],
    c_danteFields[6], c_danteFields[7], c_danteFields[8], c_danteFields[9],
};
} // namespace

void ZNetworkAudioFields::ZloadNetworkAudioFields(ZAttributeSource attributes, bool withMac)
{
    // Without withMac, the MAC bytes already in the object are left as they are.
    if (withMac)
        ZloadFields(*this, attributes, c_danteFields);
    else
        ZloadFields(*this, attributes, c_danteFieldsWithoutMac);
}

bool ZNetworkAudioFields::ZsaveNetworkAudioFields(juce::OutputStream* stream, bool withMac) const
{
    return withMac ? ZsaveFields(*this, stream, c_danteFields) : ZsaveFields(*this, stream, c_danteFieldsWithoutMac);
}

bool ZNetworkAudioFields::ZisSameNetworkAudio(const ZNetworkAudioFields& o, bool withMac) const
{
    // With withMac false the MAC comparison is skipped, so settings that differ just there count
    // as the same.
    return (!withMac || (std::memcmp(deviceDante1MacAddress, o.deviceDante1MacAddress, 6) == 0 &&
                         std::memcmp(deviceDante2MacAddress, o.deviceDante2MacAddress, 6) == 0)) &&
           std::memcmp(deviceDante1IPAddress, o.deviceDante1IPAddress, 4) == 0 &&
           std::memcmp(deviceDante1GatewayAddress, o.deviceDante1GatewayAddress, 4) == 0 &&
           std::memcmp(deviceDante1SubnetMaskAddress, o.deviceDante1SubnetMaskAddress, 4) == 0 &&
           deviceDante1DHCPEnableFlag == o.deviceDante1DHCPEnableFlag &&
           std::memcmp(deviceDante2IPAddress, o.deviceDante2IPAddress, 4) == 0 &&
           std::memcmp(deviceDante2GatewayAddress, o.deviceDante2GatewayAddress, 4) == 0 &&
           std::memcmp(deviceDante2SubnetMaskAddress, o.deviceDante2SubnetMaskAddress, 4) == 0 &&
           deviceDante2DHCPEnableFlag == o.deviceDante2DHCPEnableFlag;
}

void ZNetworkAudioFields::ZcopyNetworkAudioFrom(const ZNetworkAudioFields& o)
{
    // The assignment is that of ZNetworkAudioFields, so in an object of a derived class the other
    // members keep their values.
    if (&o != this)
        *this = o;
}

namespace
{
// The preset number a hash attribute's name ends with: decimal digits without a leading zero,
// 0 to the highest preset; -1 for anything else.
int zpresetNumber(const char* digits)
{
    // "0" and "12" pass this test, "07" and an empty ending do not: with one spelling per preset,
    // two different names cannot mean the same one.
    if (digits[0] < '0' || digits[0] > '9' || (digits[0] == '0' && digits[1] != 0))
        return -1;
    int number = 0;
    for (int i = 0; digits[i] != 0; ++i)
    {
        // A fourth character ends the scan, so number stays at most 999 and cannot overflow,
        // however long the name is.
        if (digits[i] < '0' || digits[i] > '9' || i >= 3)
            return -1;
        number = number * 10 + (digits[i] - '0');
    }
    return number <= ZDeviceID::C_maxPresetHashNumber ? number : -1;
}
} // namespace

ZDeviceID::ZDeviceID() = default;
ZDeviceID::~ZDeviceID() = default;

bool ZDeviceID::ZloadDeviceIDXML(const juce::XmlElement& element)
{
    return ZloadDeviceIDXMLAttribute(element);
}

bool ZDeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZloadFields(*this, attributes, c_fields);
    deviceIPAddressString = ZUtility::ZconvertIpAddressToString(deviceIPAddress);

    // Preset hashes in one pass over the attributes (not a search per preset number): a name is
    // the tag and the number in plain decimal; the first of a repeated name wins.
    const juce::String* hashes[C_maxPresetHashNumber + 1] = {};
    const auto tagBytes = C_devicePresetHashTag.getNumBytesAsUTF8();
    const char* tag = C_devicePresetHashTag.toRawUTF8();
    ZXMLAttributes::ZforEachAttribute(attributes,
                                      [&](const juce::String& name, const juce::String& value)
                                      {
                                          const char* bytes = name.toRawUTF8();
                                          if (std::strncmp(bytes, tag, tagBytes) != 0)
                                              return;
                                          const int preset = zpresetNumber(bytes + tagBytes);
                                          // Just the address of the value is kept, so the strings
                                          // handed to the callback must live until they are copied
                                          // after the walk.
                                          if (preset >= 0 && hashes[preset] == nullptr)
                                              hashes[preset] = &value;
                                      });
    // A preset missing from the attributes must lose its old hash, so the range 0 to
    // C_maxPresetHashNumber is emptied first; keys outside it stay. erase returns the next entry,
    // which keeps the walk valid.
    for (auto it = devicePresetHashMap.lower_bound(0);
         it != devicePresetHashMap.end() && it->first <= C_maxPresetHashNumber;)
        it = devicePresetHashMap.erase(it);
    for (short preset = 0; preset <= C_maxPresetHashNumber; ++preset)
        if (hashes[preset] != nullptr && hashes[preset]->isNotEmpty())
            devicePresetHashMap[preset] = *hashes[preset];

    // Needs both the IP and the mask, so it comes after ZloadFields.
    zupdateBroadcastAddress();
    return true;
}

bool ZDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZDeviceID::zwriteDeviceElement(juce::OutputStream* stream, const juce::String& elementName)
{
    // The start tag is left open so that the attributes can be appended to it, and is closed only
    // after them. A failure midway leaves the part already written in the stream.
    if (!ZXMLUtility::ZappendText(stream, "\n<" + elementName))
        return false;
    if (!ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZXMLUtility::ZappendText(stream, ">\n</" + elementName + ">");
}

bool ZDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZsaveFields(*this, stream, c_fields))
        return false;
    for (const auto& [preset, hash] : devicePresetHashMap)
    {
        // Numbers that loading would not accept are not written either; the other hashes still
        // are.
        if (preset < 0 || preset > C_maxPresetHashNumber)
            continue;
        // Hash texts are hex digits; escaped all the same so no stored text can add attributes.
        if (!ZXMLAttributes::Zwrite(stream, C_devicePresetHashTag + juce::String(preset), hash))
            return false;
    }
    return true;
}

bool ZDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    if (other == nullptr)
        return false;
    // The derived texts, the broadcast address, the preset hashes and the run-time status are left
    // out, so objects that differ just in those count as the same.
    return deviceID == other->deviceID && deviceName == other->deviceName &&
           deviceModelName == other->deviceModelName && deviceVersion == other->deviceVersion &&
           std::memcmp(deviceMacAddress, other->deviceMacAddress, 6) == 0 &&
           std::memcmp(deviceIPAddress, other->deviceIPAddress, 4) == 0 &&
           std::memcmp(deviceGatewayAddress, other->deviceGatewayAddress, 4) == 0 &&
           std::memcmp(deviceSubnetMaskAddress, other->deviceSubnetMaskAddress, 4) == 0 &&
           deviceDHCPEnableFlag == other->deviceDHCPEnableFlag;
}

void ZDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    if (source == nullptr || source == this)
        return;
    // The derived address fields are copied along and need no recomputing. The run-time status is
    // not copied here; zcopyRunTimeState does that.
    deviceID = source->deviceID;
    deviceName = source->deviceName;
    deviceModelName = source->deviceModelName;
    deviceVersion = source->deviceVersion;
    deviceIPAddressString = source->deviceIPAddressString;
    deviceBroadcastAddressString = source->deviceBroadcastAddressString;
    std::memcpy(deviceMacAddress, source->deviceMacAddress, 6);
    std::memcpy(deviceIPAddress, source->deviceIPAddress, 4);
    std::memcpy(deviceGatewayAddress, source->deviceGatewayAddress, 4);
    std::memcpy(deviceSubnetMaskAddress, source->deviceSubnetMaskAddress, 4);
    std::memcpy(deviceBroadcastAddress, source->deviceBroadcastAddress, 4);
    deviceDHCPEnableFlag = source->deviceDHCPEnableFlag;
    // With keepHashes the target keeps its own hashes; otherwise its whole map is replaced, so
    // presets the source lacks disappear.
    if (!keepHashes)
        devicePresetHashMap = source->devicePresetHashMap;
}

std::unique_ptr<ZDeviceID> ZDeviceID::ZcloneIdentity() const
{
    return zcloneAs<ZDeviceID>();
}

void ZDeviceID::zcopyRunTimeState(const ZDeviceID& source)
{
    deviceIDStatusFlag = source.deviceIDStatusFlag;
    deviceLocalStatusFlag = source.deviceLocalStatusFlag;
    deviceLocalProgressText = source.deviceLocalProgressText;
    deviceLocalProgress = source.deviceLocalProgress;
}

const juce::String& ZDeviceID::ZgetDeviceVersion() const
{
    return deviceVersion;
}

void ZDeviceID::ZreadMacAddress(unsigned char* mac) const
{
    // mac must have room for 6 bytes. Holding fieldLock keeps a thread that writes under the same
    // lock from changing the address halfway through the copy.
    std::lock_guard<std::recursive_mutex> guard(fieldLock);
    std::memcpy(mac, deviceMacAddress, 6);
}

void ZDeviceID::ZsetDeviceIP(const unsigned char* address)
{
    if (address == nullptr)
        return;
    // address must point to 4 bytes. Both derived forms are refreshed right after the copy, or
    // they would still describe the old address.
    std::memcpy(deviceIPAddress, address, 4);
    deviceIPAddressString = ZUtility::ZconvertIpAddressToString(deviceIPAddress);
    zupdateBroadcastAddress();
}

void ZDeviceID::zupdateBroadcastAddress()
{
    // The host bits are set to one: IP byte 20 stays 20 under mask byte 255, becomes 31 under 240
    // and 255 under 0. The complement is computed as an int, so the cast cuts it back to 8 bits.
    for (int i = 0; i < 4; ++i)
        deviceBroadcastAddress[i] =
            static_cast<unsigned char>(deviceIPAddress[i] | static_cast<unsigned char>(~deviceSubnetMaskAddress[i]));
    deviceBroadcastAddressString = ZUtility::ZconvertIpAddressToString(deviceBroadcastAddress);
}

juce::uint64 ZDeviceID::zreadUnsignedDecimal(const juce::String& text)
{
    return ZUtility::ZreadUnsignedDecimal(text);
}

juce::int64 ZDeviceID::zreadNumber(ZAttributeSource attributes, const juce::String& name)
{
    return ZXMLAttributes::ZreadInteger<juce::int64>(attributes, name);
}

juce::uint64 ZDeviceID::zreadUnsignedNumber(ZAttributeSource attributes, const juce::String& name)
{
    // Read as text because a signed 64-bit number ends at 9223372036854775807, about half the
    // unsigned range.
    return zreadUnsignedDecimal(ZXMLAttributes::ZreadText(attributes, name));
}

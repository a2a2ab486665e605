#include "core/ZDeviceID.h"

#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZDeviceID::C_deviceElementName { "DEVICE" };
const juce::String ZDeviceID::C_deviceIDTag { "ID" };
const juce::String ZDeviceID::C_deviceNameTag { "NAME" };
const juce::String ZDeviceID::C_deviceModelNameTag { "MODEL_NAME" };
const juce::String ZDeviceID::C_deviceVersionTag { "VERSION" };
const juce::String ZDeviceID::C_deviceMacTag { "MAC" };
const juce::String ZDeviceID::C_deviceIPTag { "IP" };
const juce::String ZDeviceID::C_deviceGatewayTag { "GATEWAY" };
const juce::String ZDeviceID::C_deviceSubnetMaskTag { "SUBNET_MASK" };
const juce::String ZDeviceID::C_deviceDHCPTag { "DHCP" };
const juce::String ZDeviceID::C_devicePresetHashTag { "PRESET_HASH_" };

ZDeviceID::ZDeviceID() = default;
ZDeviceID::~ZDeviceID() = default;

bool ZDeviceID::ZloadDeviceIDXML(const juce::XmlElement& element)
{
    return ZloadDeviceIDXMLAttribute(element);
}

bool ZDeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    deviceID = static_cast<juce::uint64>(zreadDecimal(element.getStringAttribute(C_deviceIDTag)));
    deviceName = element.getStringAttribute(C_deviceNameTag);
    deviceModelName = element.getStringAttribute(C_deviceModelNameTag);
    deviceVersion = element.getStringAttribute(C_deviceVersionTag);

    ZUtility::ZconvertStringToMacAddress(element.getStringAttribute(C_deviceMacTag), deviceMacAddress);
    ZUtility::ZconvertStringToIPAddress(element.getStringAttribute(C_deviceIPTag), deviceIPAddress);
    ZUtility::ZconvertStringToIPAddress(element.getStringAttribute(C_deviceGatewayTag), deviceGatewayAddress);
    ZUtility::ZconvertStringToIPAddress(element.getStringAttribute(C_deviceSubnetMaskTag), deviceSubnetMaskAddress);

    deviceDHCPEnableFlag = static_cast<juce::uint8>(zreadDecimal(element.getStringAttribute(C_deviceDHCPTag)) & 0xFF);
    deviceIPAddressString = ZUtility::ZconvertIpAddressToString(deviceIPAddress);

    for (short preset = 0; preset <= C_maxPresetHashNumber; ++preset)
    {
        const juce::String hash = element.getStringAttribute(C_devicePresetHashTag + juce::String(preset));
        if (hash.isNotEmpty())
            devicePresetHashMap[preset] = hash;
        else
            devicePresetHashMap.erase(preset);
    }

    zupdateBroadcastAddress();
    return true;
}

bool ZDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZDeviceID::zwriteDeviceElement(juce::OutputStream* stream, const juce::String& elementName)
{
    if (! ZXMLUtility::ZappendText(stream, "\n<" + elementName))
        return false;
    if (! ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZXMLUtility::ZappendText(stream, ">\n</" + elementName + ">");
}

bool ZDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    // Signed: the same text as unsigned for every ID below 2^63, and what the reader reads back.
    if (! zwriteAttribute(stream, C_deviceIDTag, juce::String(static_cast<juce::int64>(deviceID))))
        return false;
    if (deviceName.isNotEmpty() && ! zwriteTextAttribute(stream, C_deviceNameTag, deviceName))
        return false;
    if (deviceModelName.isNotEmpty() && ! zwriteTextAttribute(stream, C_deviceModelNameTag, deviceModelName))
        return false;
    if (deviceVersion.isNotEmpty() && ! zwriteTextAttribute(stream, C_deviceVersionTag, deviceVersion))
        return false;
    if (! zwriteMacAttribute(stream, C_deviceMacTag, deviceMacAddress))
        return false;
    if (! zwriteIPAttribute(stream, C_deviceIPTag, deviceIPAddress))
        return false;
    if (! zwriteIPAttribute(stream, C_deviceGatewayTag, deviceGatewayAddress))
        return false;
    if (! zwriteIPAttribute(stream, C_deviceSubnetMaskTag, deviceSubnetMaskAddress))
        return false;
    if (! zwriteAttribute(stream, C_deviceDHCPTag, juce::String(static_cast<int>(deviceDHCPEnableFlag))))
        return false;
    for (const auto& [preset, hash] : devicePresetHashMap)
    {
        if (preset < 0 || preset > C_maxPresetHashNumber)
            continue;
        // Hash texts are hex digits; escaped all the same so no stored text can add attributes.
        if (! zwriteTextAttribute(stream, C_devicePresetHashTag + juce::String(preset), hash))
            return false;
    }
    return true;
}

bool ZDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    if (other == nullptr)
        return false;
    return deviceID == other->deviceID && deviceName == other->deviceName
           && deviceModelName == other->deviceModelName && deviceVersion == other->deviceVersion
           && std::memcmp(deviceMacAddress, other->deviceMacAddress, 6) == 0
           && std::memcmp(deviceIPAddress, other->deviceIPAddress, 4) == 0
           && std::memcmp(deviceGatewayAddress, other->deviceGatewayAddress, 4) == 0
           && std::memcmp(deviceSubnetMaskAddress, other->deviceSubnetMaskAddress, 4) == 0
           && deviceDHCPEnableFlag == other->deviceDHCPEnableFlag;
}

void ZDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    if (source == nullptr || source == this)
        return;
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
    if (! keepHashes)
        devicePresetHashMap = source->devicePresetHashMap;
}

const juce::String& ZDeviceID::ZgetDeviceVersion() const
{
    return deviceVersion;
}

void ZDeviceID::ZsetDeviceIP(const unsigned char* address)
{
    if (address == nullptr)
        return;
    std::memcpy(deviceIPAddress, address, 4);
    deviceIPAddressString = ZUtility::ZconvertIpAddressToString(deviceIPAddress);
    zupdateBroadcastAddress();
}

void ZDeviceID::zupdateBroadcastAddress()
{
    for (int i = 0; i < 4; ++i)
        deviceBroadcastAddress[i] = static_cast<unsigned char>(deviceIPAddress[i] | static_cast<unsigned char>(~deviceSubnetMaskAddress[i]));
    deviceBroadcastAddressString = ZUtility::ZconvertIpAddressToString(deviceBroadcastAddress);
}

bool ZDeviceID::zwriteAttribute(juce::OutputStream* stream, const juce::String& name, const juce::String& value)
{
    return ZXMLUtility::ZappendText(stream, " " + name + "=\"" + value + "\"");
}

bool ZDeviceID::zwriteTextAttribute(juce::OutputStream* stream, const juce::String& name, const juce::String& text)
{
    return zwriteAttribute(stream, name, zescapeText(text));
}

bool ZDeviceID::zwriteFlagAttribute(juce::OutputStream* stream, const juce::String& name, bool flag)
{
    return zwriteAttribute(stream, name, flag ? ZXMLUtility::C_strue : ZXMLUtility::C_sfalse);
}

bool ZDeviceID::zwriteIPAttribute(juce::OutputStream* stream, const juce::String& name, const unsigned char* address)
{
    return zwriteAttribute(stream, name, ZUtility::ZconvertIpAddressToString(address));
}

bool ZDeviceID::zwriteMacAttribute(juce::OutputStream* stream, const juce::String& name, const unsigned char* mac)
{
    return zwriteAttribute(stream, name, ZUtility::ZconvertMacAddressToString(mac));
}

juce::String ZDeviceID::zescapeText(const juce::String& text)
{
    juce::String escaped = ZXMLUtility::ZconvertTextForXML(text);
    bool hasControl = false;
    for (auto p = escaped.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20)
        {
            hasControl = true;
            break;
        }
    if (! hasControl)
        return escaped;

    // Raw line breaks and tabs would become blanks in a conforming reader.
    juce::String result;
    result.preallocateBytes(escaped.getNumBytesAsUTF8() + 16);
    for (auto p = escaped.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const juce::juce_wchar c = *p;
        if (c < 0x20)
            result << "&#" << static_cast<int>(c) << ";";
        else
            result += c;
    }
    return result;
}

juce::uint64 ZDeviceID::zreadUnsignedDecimal(const juce::String& text)
{
    return ZUtility::ZreadUnsignedDecimal(text);
}

juce::int64 ZDeviceID::zreadNumber(const juce::XmlElement& element, const juce::String& name)
{
    return zreadDecimal(element.getStringAttribute(name));
}

juce::uint64 ZDeviceID::zreadUnsignedNumber(const juce::XmlElement& element, const juce::String& name)
{
    return zreadUnsignedDecimal(element.getStringAttribute(name));
}

bool ZDeviceID::zreadFlag(const juce::XmlElement& element, const juce::String& name)
{
    return element.getStringAttribute(name) == ZXMLUtility::C_strue;
}

void ZDeviceID::zreadIP(const juce::XmlElement& element, const juce::String& name, unsigned char* address)
{
    ZUtility::ZconvertStringToIPAddress(element.getStringAttribute(name), address);
}

void ZDeviceID::zreadMac(const juce::XmlElement& element, const juce::String& name, unsigned char* mac)
{
    ZUtility::ZconvertStringToMacAddress(element.getStringAttribute(name), mac);
}

juce::int64 ZDeviceID::zreadDecimal(const juce::String& text)
{
    return ZUtility::ZreadDecimal(text);
}

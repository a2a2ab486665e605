#include "ids/ZRaruzoviruDeviceID.h"

#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZRaruzoviruDeviceID::C_deviceElementName { "DEVICE_RARUZOVIRU" };
const juce::String ZRaruzoviruDeviceID::C_netlistSizeTag { "NETLIST_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_netlistHashTag { "NETLIST_HASH" };
const juce::String ZRaruzoviruDeviceID::C_schematicSizeTag { "SCHEMATIC_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_schematicHashTag { "SCHEMATIC_HASH" };
const juce::String ZRaruzoviruDeviceID::C_presetsSizeTag { "PRESETS_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_presetsHashTag { "PRESETS_HASH" };
const juce::String ZRaruzoviruDeviceID::C_dante1MacTag { "DANTE_MAC_1" };
const juce::String ZRaruzoviruDeviceID::C_dante1IPTag { "DANTE_IP_1" };
const juce::String ZRaruzoviruDeviceID::C_dante1GatewayTag { "DANTE_GATEWAY_1" };
const juce::String ZRaruzoviruDeviceID::C_dante1SubnetTag { "DANTE_SUBNET_1" };
const juce::String ZRaruzoviruDeviceID::C_dante1DHCPTag { "DANTE_DHCP_1" };
const juce::String ZRaruzoviruDeviceID::C_dante2MacTag { "DANTE_MAC_2" };
const juce::String ZRaruzoviruDeviceID::C_dante2IPTag { "DANTE_IP_2" };
const juce::String ZRaruzoviruDeviceID::C_dante2GatewayTag { "DANTE_GATEWAY_2" };
const juce::String ZRaruzoviruDeviceID::C_dante2SubnetTag { "DANTE_SUBNET_2" };
const juce::String ZRaruzoviruDeviceID::C_dante2DHCPTag { "DANTE_DHCP_2" };

ZRaruzoviruDeviceID::ZRaruzoviruDeviceID() = default;
ZRaruzoviruDeviceID::~ZRaruzoviruDeviceID() = default;

bool ZRaruzoviruDeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(element);

    deviceNetlistSize = static_cast<juce::uint32>(zreadNumber(element, C_netlistSizeTag));
    deviceNetlistHash = element.getStringAttribute(C_netlistHashTag);
    deviceSchematicSize = static_cast<juce::uint32>(zreadNumber(element, C_schematicSizeTag));
    deviceSchematicHash = element.getStringAttribute(C_schematicHashTag);
    devicePresetsSize = static_cast<juce::uint32>(zreadNumber(element, C_presetsSizeTag));
    devicePresetsHash = element.getStringAttribute(C_presetsHashTag);
    zreadMac(element, C_dante1MacTag, deviceDante1MacAddress);
    zreadIP(element, C_dante1IPTag, deviceDante1IPAddress);
    zreadIP(element, C_dante1GatewayTag, deviceDante1GatewayAddress);
    zreadIP(element, C_dante1SubnetTag, deviceDante1SubnetMaskAddress);
    deviceDante1DHCPEnableFlag = static_cast<juce::uint8>(zreadNumber(element, C_dante1DHCPTag));
    zreadMac(element, C_dante2MacTag, deviceDante2MacAddress);
    zreadIP(element, C_dante2IPTag, deviceDante2IPAddress);
    zreadIP(element, C_dante2GatewayTag, deviceDante2GatewayAddress);
    zreadIP(element, C_dante2SubnetTag, deviceDante2SubnetMaskAddress);
    deviceDante2DHCPEnableFlag = static_cast<juce::uint8>(zreadNumber(element, C_dante2DHCPTag));
    return true;
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (! ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return zwriteMacAttribute(stream, C_dante1MacTag, deviceDante1MacAddress)
           && zwriteIPAttribute(stream, C_dante1IPTag, deviceDante1IPAddress)
           && zwriteIPAttribute(stream, C_dante1GatewayTag, deviceDante1GatewayAddress)
           && zwriteIPAttribute(stream, C_dante1SubnetTag, deviceDante1SubnetMaskAddress)
           && zwriteAttribute(stream, C_dante1DHCPTag, juce::String(static_cast<int>(deviceDante1DHCPEnableFlag)))
           && zwriteMacAttribute(stream, C_dante2MacTag, deviceDante2MacAddress)
           && zwriteIPAttribute(stream, C_dante2IPTag, deviceDante2IPAddress)
           && zwriteIPAttribute(stream, C_dante2GatewayTag, deviceDante2GatewayAddress)
           && zwriteIPAttribute(stream, C_dante2SubnetTag, deviceDante2SubnetMaskAddress)
           && zwriteAttribute(stream, C_dante2DHCPTag, juce::String(static_cast<int>(deviceDante2DHCPEnableFlag)))
           && zwriteAttribute(stream, C_netlistSizeTag, juce::String(deviceNetlistSize))
           && zwriteTextAttribute(stream, C_netlistHashTag, deviceNetlistHash)
           && zwriteAttribute(stream, C_schematicSizeTag, juce::String(deviceSchematicSize))
           && zwriteTextAttribute(stream, C_schematicHashTag, deviceSchematicHash)
           && zwriteAttribute(stream, C_presetsSizeTag, juce::String(devicePresetsSize))
           && zwriteTextAttribute(stream, C_presetsHashTag, devicePresetsHash);
}

bool ZRaruzoviruDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* raruzoviru = dynamic_cast<const ZRaruzoviruDeviceID*>(other);
    if (raruzoviru == nullptr || ! ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *raruzoviru;
    return std::memcmp(deviceDante1MacAddress, o.deviceDante1MacAddress, 6) == 0
           && std::memcmp(deviceDante1IPAddress, o.deviceDante1IPAddress, 4) == 0
           && std::memcmp(deviceDante1GatewayAddress, o.deviceDante1GatewayAddress, 4) == 0
           && std::memcmp(deviceDante1SubnetMaskAddress, o.deviceDante1SubnetMaskAddress, 4) == 0
           && deviceDante1DHCPEnableFlag == o.deviceDante1DHCPEnableFlag
           && std::memcmp(deviceDante2MacAddress, o.deviceDante2MacAddress, 6) == 0
           && std::memcmp(deviceDante2IPAddress, o.deviceDante2IPAddress, 4) == 0
           && std::memcmp(deviceDante2GatewayAddress, o.deviceDante2GatewayAddress, 4) == 0
           && std::memcmp(deviceDante2SubnetMaskAddress, o.deviceDante2SubnetMaskAddress, 4) == 0
           && deviceDante2DHCPEnableFlag == o.deviceDante2DHCPEnableFlag;
}

void ZRaruzoviruDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZRaruzoviruDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    std::memcpy(deviceDante1MacAddress, o->deviceDante1MacAddress, 6);
    std::memcpy(deviceDante1IPAddress, o->deviceDante1IPAddress, 4);
    std::memcpy(deviceDante1GatewayAddress, o->deviceDante1GatewayAddress, 4);
    std::memcpy(deviceDante1SubnetMaskAddress, o->deviceDante1SubnetMaskAddress, 4);
    deviceDante1DHCPEnableFlag = o->deviceDante1DHCPEnableFlag;
    std::memcpy(deviceDante2MacAddress, o->deviceDante2MacAddress, 6);
    std::memcpy(deviceDante2IPAddress, o->deviceDante2IPAddress, 4);
    std::memcpy(deviceDante2GatewayAddress, o->deviceDante2GatewayAddress, 4);
    std::memcpy(deviceDante2SubnetMaskAddress, o->deviceDante2SubnetMaskAddress, 4);
    deviceDante2DHCPEnableFlag = o->deviceDante2DHCPEnableFlag;
    if (! keepHashes)
    {
        deviceNetlistSize = o->deviceNetlistSize;
        deviceNetlistHash = o->deviceNetlistHash;
        deviceSchematicSize = o->deviceSchematicSize;
        deviceSchematicHash = o->deviceSchematicHash;
        devicePresetsSize = o->devicePresetsSize;
        devicePresetsHash = o->devicePresetsHash;
    }
}

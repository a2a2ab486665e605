#pragma once
// Identity of a Raruzoviru DSP processor: the shared identity plus the network
// settings of its two Dante interfaces and the size and hash of the netlist,
// schematic and presets last loaded into it.
#include "core/ZDeviceID.h"

class ZRaruzoviruDeviceID : public ZDeviceID
{
public:
    ZRaruzoviruDeviceID();
    ~ZRaruzoviruDeviceID() override;

    bool ZloadDeviceIDXMLAttribute(const juce::XmlElement& element) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    // Compares the Dante interfaces, not the image sizes and hashes.
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // keepHashes keeps this record's image sizes and hashes.
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;

    static const juce::String C_deviceElementName;  // DEVICE_RARUZOVIRU
    static const juce::String C_netlistSizeTag;     // NETLIST_SIZE
    static const juce::String C_netlistHashTag;     // NETLIST_HASH
    static const juce::String C_schematicSizeTag;   // SCHEMATIC_SIZE
    static const juce::String C_schematicHashTag;   // SCHEMATIC_HASH
    static const juce::String C_presetsSizeTag;     // PRESETS_SIZE
    static const juce::String C_presetsHashTag;     // PRESETS_HASH
    static const juce::String C_dante1MacTag;       // DANTE_MAC_1
    static const juce::String C_dante1IPTag;        // DANTE_IP_1
    static const juce::String C_dante1GatewayTag;   // DANTE_GATEWAY_1
    static const juce::String C_dante1SubnetTag;    // DANTE_SUBNET_1
    static const juce::String C_dante1DHCPTag;      // DANTE_DHCP_1
    static const juce::String C_dante2MacTag;       // DANTE_MAC_2
    static const juce::String C_dante2IPTag;        // DANTE_IP_2
    static const juce::String C_dante2GatewayTag;   // DANTE_GATEWAY_2
    static const juce::String C_dante2SubnetTag;    // DANTE_SUBNET_2
    static const juce::String C_dante2DHCPTag;      // DANTE_DHCP_2

    juce::uint32 deviceNetlistSize = 0;
    juce::String deviceNetlistHash;
    juce::uint32 deviceSchematicSize = 0;
    juce::String deviceSchematicHash;
    juce::uint32 devicePresetsSize = 0;
    juce::String devicePresetsHash;
    unsigned char deviceDante1MacAddress[6] = { 0, 0, 0, 0, 0, 0 };
    unsigned char deviceDante1IPAddress[4] = { 0, 0, 0, 0 };
    unsigned char deviceDante1GatewayAddress[4] = { 0, 0, 0, 0 };
    unsigned char deviceDante1SubnetMaskAddress[4] = { 0, 0, 0, 0 };
    juce::uint8 deviceDante1DHCPEnableFlag = 1;
    unsigned char deviceDante2MacAddress[6] = { 0, 0, 0, 0, 0, 0 };
    unsigned char deviceDante2IPAddress[4] = { 0, 0, 0, 0 };
    unsigned char deviceDante2GatewayAddress[4] = { 0, 0, 0, 0 };
    unsigned char deviceDante2SubnetMaskAddress[4] = { 0, 0, 0, 0 };
    juce::uint8 deviceDante2DHCPEnableFlag = 1;
};

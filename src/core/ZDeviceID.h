#pragma once
// Identity and network record of one device: ID, name, model, version, MAC, IPv4
// address, gateway, subnet mask, DHCP and the hashes of its loaded presets.
// The per-family records derive from it.
#include "core/ZXMLAttributes.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>

// The network settings of a device's two network-audio (Dante) interfaces, shared by the device
// families that have them: DANTE_MAC_n, DANTE_IP_n, DANTE_GATEWAY_n, DANTE_SUBNET_n, DANTE_DHCP_n
// (n = 1, 2).
struct ZNetworkAudioFields
{
    unsigned char deviceDante1MacAddress[6] = {0, 0, 0, 0, 0, 0};
    unsigned char deviceDante1IPAddress[4] = {0, 0, 0, 0};
    unsigned char deviceDante1GatewayAddress[4] = {0, 0, 0, 0};
    unsigned char deviceDante1SubnetMaskAddress[4] = {0, 0, 0, 0};
    juce::uint8 deviceDante1DHCPEnableFlag = 1;
    unsigned char deviceDante2MacAddress[6] = {0, 0, 0, 0, 0, 0};
    unsigned char deviceDante2IPAddress[4] = {0, 0, 0, 0};
    unsigned char deviceDante2GatewayAddress[4] = {0, 0, 0, 0};
    unsigned char deviceDante2SubnetMaskAddress[4] = {0, 0, 0, 0};
    juce::uint8 deviceDante2DHCPEnableFlag = 1;

    // withMac: the MAC addresses are part of the record (not for every family).
    void ZloadNetworkAudioFields(ZAttributeSource attributes, bool withMac);
    bool ZsaveNetworkAudioFields(juce::OutputStream* stream, bool withMac) const;
    bool ZisSameNetworkAudio(const ZNetworkAudioFields& other, bool withMac) const;
    void ZcopyNetworkAudioFrom(const ZNetworkAudioFields& other);
};

class ZDeviceID
{
public:
    ZDeviceID();
    virtual ~ZDeviceID();

    ZDeviceID(const ZDeviceID&) = delete;
    ZDeviceID& operator=(const ZDeviceID&) = delete;

    // Guards the fields of a record shared between threads (a device proxy's identity): a
    // thread that changes them, or reads them while another may change them, holds it while
    // it copies fields, never across a callback or a wait.
    mutable std::recursive_mutex fieldLock;

    // Loads the record from the given element (its name is not examined).
    virtual bool ZloadDeviceIDXML(const juce::XmlElement& element);
    // Reads this level's attributes; always true. A subclass calls the base first.
    virtual bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes);
    // Writes the record as one element: "\n<DEVICE", the attributes, ">\n</DEVICE>".
    virtual bool ZupdateDeviceIDXML(juce::OutputStream* stream);
    // Writes this level's attributes, each as one write of ` NAME="value"`;
    // false at the first failed write. A subclass calls the base first. Each
    // attribute must be one whole write: the system device file leaves out the
    // password attributes (LOCAL_PASS, PASSWORD0) write by write. The family
    // records never write passwords at all.
    virtual bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream);
    // Same ID, texts, MAC, addresses and DHCP flag.
    virtual bool ZisTheSameID(const ZDeviceID* other) const;
    // Copies the identity fields; keepHashes keeps this record's preset hashes.
    virtual void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes);
    virtual const juce::String& ZgetDeviceVersion() const;
    // The serial number the device reported; empty for a record that holds none.
    virtual juce::String ZgetSerialNumber() const { return {}; }
    // A record of the same kind holding this one's fields and run-time state. The caller holds
    // fieldLock when another thread may write this record.
    virtual std::unique_ptr<ZDeviceID> ZcloneIdentity() const;
    // The clone read under fieldLock: what a sender hands a service while another thread may
    // rewrite this record.
    std::unique_ptr<ZDeviceID> ZreadCopy() const
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock);
        return ZcloneIdentity();
    }
    // A record of the same kind holding what a sender needs to reach the device (its ID, MAC,
    // addresses and ports): the whole clone unless the kind holds more than that. Same locking
    // as ZcloneIdentity.
    virtual std::unique_ptr<ZDeviceID> ZcloneAddress() const { return ZcloneIdentity(); }
    std::unique_ptr<ZDeviceID> ZreadAddressCopy() const
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock);
        return ZcloneAddress();
    }

    // Sets the IPv4 address and refreshes its text and the broadcast address.
    void ZsetDeviceIP(const unsigned char* address);
    // The MAC address read under fieldLock (a record another thread may rewrite).
    void ZreadMacAddress(unsigned char* mac) const;

    static const juce::String C_deviceElementName;   // DEVICE
    static const juce::String C_deviceIDTag;         // ID
    static const juce::String C_deviceNameTag;       // NAME
    static const juce::String C_deviceModelNameTag;  // MODEL_NAME
    static const juce::String C_deviceVersionTag;    // VERSION
    static const juce::String C_deviceMacTag;        // MAC
    static const juce::String C_deviceIPTag;         // IP
    static const juce::String C_deviceGatewayTag;    // GATEWAY
    static const juce::String C_deviceSubnetMaskTag; // SUBNET_MASK
    static const juce::String C_deviceDHCPTag;       // DHCP
    static const juce::String C_devicePresetHashTag; // PRESET_HASH_ + preset number
    static constexpr int C_maxPresetHashNumber = 199;

    // Every ID the program makes is below 2^63; it is written and read as a
    // signed decimal, so an ID read from a negative text writes back the same.
    juce::uint64 deviceID = 0;
    juce::String deviceName;
    juce::String deviceModelName;
    juce::String deviceVersion;
    juce::String deviceIPAddressString;
    juce::String deviceBroadcastAddressString{"255.255.255.255"};
    unsigned char deviceMacAddress[6] = {0, 0, 0, 0, 0, 0};
    unsigned char deviceIPAddress[4] = {0, 0, 0, 0};
    unsigned char deviceGatewayAddress[4] = {0, 0, 0, 0};
    unsigned char deviceSubnetMaskAddress[4] = {0, 0, 0, 0};
    unsigned char deviceBroadcastAddress[4] = {255, 255, 255, 255};
    juce::uint8 deviceDHCPEnableFlag = 1;
    std::map<short, juce::String> devicePresetHashMap;
    // Run-time state of the online device: never written, read, compared or copied.
    juce::uint32 deviceIDStatusFlag = 0;
    juce::uint32 deviceLocalStatusFlag = 0;
    juce::String deviceLocalProgressText;
    double deviceLocalProgress = 0.0;

protected:
    // The clone of a record of the given kind.
    template <class Record>
    std::unique_ptr<ZDeviceID> zcloneAs() const
    {
        auto copy = std::make_unique<Record>();
        copy->ZcopyFromIDObject(this, false);
        static_cast<ZDeviceID&>(*copy).zcopyRunTimeState(*this);
        return copy;
    }
    void zcopyRunTimeState(const ZDeviceID& source);

    // Writes the record as one empty element of the given name holding its attributes.
    bool zwriteDeviceElement(juce::OutputStream* stream, const juce::String& elementName);

    // Attribute readers: missing gives 0 / false.
    static juce::int64 zreadNumber(ZAttributeSource attributes, const juce::String& name);
    // Unsigned 64-bit members as ZUtility::ZreadUnsignedDecimal reads them ("-1" wraps to the largest value).
    static juce::uint64 zreadUnsignedNumber(ZAttributeSource attributes, const juce::String& name);
    static juce::uint64 zreadUnsignedDecimal(const juce::String& text);

    void zupdateBroadcastAddress();
};

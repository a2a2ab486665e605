#pragma once
// CPU payloads that describe a device and change its settings: device information, network, name,
// password, DNS, time zone, clock, preset enable mask and the Moleno information block.
#include "network/varnello/ZVarnelloCPUMessage.h"

class ZVarnelloDeviceID;

// Device information (command 0x800E): a 1,024-byte block behind the header.
class ZVarnelloCPUDeviceInfoPayload : public ZVarnelloCPUPayload
{
public:
    static constexpr unsigned short C_blockLength = 1024;
    static constexpr unsigned int C_macDataOffset = 114;

    ZVarnelloCPUDeviceInfoPayload() : ZVarnelloCPUPayload(C_blockLength) {}

    // Fills the identity from the block (texts up to 0x00/0xFF, flags, boot ID, broadcast address).
    void ZreadDeviceInfo(ZVarnelloDeviceID& identity) const;
    // Writes the block from the identity; unused bytes become zero.
    void ZloadDeviceInfo(const ZVarnelloDeviceID& identity);
    // The device ID of the MAC field.
    juce::uint64 ZgetDeviceID() const;
};

class ZVarnelloCPUDeviceInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUDeviceInfoPayload>
{
};

// Short device information: carried, never filled or read.
class ZVarnelloCPUShortDeviceInfoPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUShortDeviceInfoPayload() : ZVarnelloCPUPayload(128) {}
};

class ZVarnelloCPUShortDeviceInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUShortDeviceInfoPayload>
{
};

// One interface of the Ethernet information: address, gateway, mask, DHCP flag.
struct ZVarnelloInterfaceSettings
{
    unsigned char ip[4] = {0, 0, 0, 0};
    unsigned char gateway[4] = {0, 0, 0, 0};
    unsigned char mask[4] = {0, 0, 0, 0};
    juce::uint8 dhcp = 0;
};

// Network settings (command 12): control interface, Dante interfaces 1 and 2.
class ZVarnelloCPUEthernetInfoPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUEthernetInfoPayload() : ZVarnelloCPUPayload(39) {}
    void ZsetInterface(int index, const ZVarnelloInterfaceSettings& settings);
};

class ZVarnelloCPUEthernetInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUEthernetInfoPayload>
{
};

// Device name (command 11), 32 bytes.
class ZVarnelloCPUDeviceNamePayload : public ZVarnelloCPUTextPayload
{
public:
    ZVarnelloCPUDeviceNamePayload() : ZVarnelloCPUTextPayload(32) {}
};

class ZVarnelloCPUDeviceNameMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUDeviceNamePayload>
{
};

// Device access password (command 3), 8 bytes.
class ZVarnelloCPUPasswordPayload : public ZVarnelloCPUTextPayload
{
public:
    ZVarnelloCPUPasswordPayload() : ZVarnelloCPUTextPayload(8) {}
};

class ZVarnelloCPUPasswordMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUPasswordPayload>
{
};

// Real-time clock (69 set, 70 reply): "%Y-%m-%d %H:%M:%S", 19 bytes.
class ZVarnelloCPURTCPayload : public ZVarnelloCPUTextPayload
{
public:
    ZVarnelloCPURTCPayload() : ZVarnelloCPUTextPayload(19) {}
};

class ZVarnelloCPURTCMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPURTCPayload>
{
};

// DNS server address (command 76).
class ZVarnelloCPUDeviceDNSSetupPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUDeviceDNSSetupPayload() : ZVarnelloCPUPayload(4) {}
    // A host-order address, first octet most significant.
    void ZsetDNSAddress(juce::uint32 address) { zwriteU32(zdata(0), address); }
};

class ZVarnelloCPUDeviceDNSSetupMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUDeviceDNSSetupPayload>
{
};

// Time zone (command 77): NTP flag and an 80-byte zone text.
class ZVarnelloCPUDeviceTimeZoneSetupPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUDeviceTimeZoneSetupPayload() : ZVarnelloCPUPayload(81) {}
    void ZsetTimeZone(bool ntp, const juce::String& zone);
};

class ZVarnelloCPUDeviceTimeZoneSetupMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUDeviceTimeZoneSetupPayload>
{
};

// Preset enable mask (command 16): byte i is 0 when preset i exists in the design, else 0xFF.
class ZVarnelloCPUPresetEnableMaskPayload : public ZVarnelloCPUPayload
{
public:
    static constexpr int C_presetCount = 70;
    ZVarnelloCPUPresetEnableMaskPayload() : ZVarnelloCPUPayload(C_presetCount) {}
    void ZsetPresetExists(int preset, bool exists);
};

class ZVarnelloCPUPresetEnableMaskMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUPresetEnableMaskPayload>
{
};

// Moleno information (reply to 79): NTP flag, zone text and DNS address are used; the rest is carried.
class ZVarnelloCPUDeviceMolenoInfoPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUDeviceMolenoInfoPayload() : ZVarnelloCPUPayload(1024) {}
    // Fills the identity's NTP, TIMEZONE and DNS_IP fields.
    void ZreadMolenoInfo(ZVarnelloDeviceID& identity) const;
};

class ZVarnelloCPUDeviceMolenoInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUDeviceMolenoInfoPayload>
{
};

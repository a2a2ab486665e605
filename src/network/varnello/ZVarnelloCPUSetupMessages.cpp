#include "network/varnello/ZVarnelloCPUSetupMessages.h"

#include "ids/varnello/ZVarnelloDeviceID.h"

#include <cstring>

namespace
{
// Data offsets of the device information block.
enum ZDeviceInfoOffset : unsigned int
{
    C_analogID = 0,
    C_analogVersion = 1,
    C_modelName = 2,
    C_version = 34,
    C_password = 50,
    C_mac = 114,
    C_ip = 120,
    C_gateway = 124,
    C_mask = 128,
    C_name = 132,
    C_dhcp = 164,
    C_lastPreset = 165,
    C_uninit = 166,
    C_bootID = 167,
    C_panelID = 169,
    C_panelVersion = 170,
    C_extra1 = 171,
    C_extra2 = 172,
    C_dante1 = 173,
    C_dante2 = 186,
    C_consoleApp = 199,
    C_firmwareUpgrade = 200
};
} // namespace

juce::uint64 ZVarnelloCPUDeviceInfoPayload::ZgetDeviceID() const
{
    const unsigned char* mac = zat(zdata(C_mac), 6);
    return mac != nullptr ? ZVarnelloFrame::ZdeviceIDFromMac(mac) : 0;
}

void ZVarnelloCPUDeviceInfoPayload::ZreadDeviceInfo(ZVarnelloDeviceID& id) const
{
    if (zat(zdata(0), C_blockLength) == nullptr)
        return;
    id.deviceAnalogID = zreadU8(zdata(C_analogID));
    id.deviceAnalogVersion = zreadU8(zdata(C_analogVersion));
    id.deviceModelName = zreadText(zdata(C_modelName), 32);
    id.deviceVersion = zreadText(zdata(C_version), 16);
    id.devicePassword = zreadText(zdata(C_password), 8);
    zreadBytes(zdata(C_mac), id.deviceMacAddress, 6);
    id.deviceID = ZgetDeviceID();
    zreadBytes(zdata(C_gateway), id.deviceGatewayAddress, 4);
    zreadBytes(zdata(C_mask), id.deviceSubnetMaskAddress, 4);
    unsigned char ip[4];
    zreadBytes(zdata(C_ip), ip, 4);
    id.ZsetDeviceIP(ip); // also the broadcast address, from the mask above
    id.deviceName = zreadText(zdata(C_name), 32);
    id.deviceDHCPEnableFlag = zreadU8(zdata(C_dhcp)) != 0 ? 1 : 0;
    id.deviceLastRecalledPreset = zreadU8(zdata(C_lastPreset));
    id.deviceUninit = zreadU8(zdata(C_uninit));
    id.deviceBootID = zreadU16(zdata(C_bootID));
    id.devicePanelID = zreadU8(zdata(C_panelID));
    id.devicePanelVersion = zreadU8(zdata(C_panelVersion));
    id.deviceInfoExtra1 = zreadU8(zdata(C_extra1));
    id.deviceInfoExtra2 = zreadU8(zdata(C_extra2));
    zreadBytes(zdata(C_dante1), id.deviceDante1IPAddress, 4);
    zreadBytes(zdata(C_dante1 + 4), id.deviceDante1GatewayAddress, 4);
    zreadBytes(zdata(C_dante1 + 8), id.deviceDante1SubnetMaskAddress, 4);
    id.deviceDante1DHCPEnableFlag = zreadU8(zdata(C_dante1 + 12)) != 0 ? 1 : 0;
    zreadBytes(zdata(C_dante2), id.deviceDante2IPAddress, 4);
    zreadBytes(zdata(C_dante2 + 4), id.deviceDante2GatewayAddress, 4);
    zreadBytes(zdata(C_dante2 + 8), id.deviceDante2SubnetMaskAddress, 4);
    id.deviceDante2DHCPEnableFlag = zreadU8(zdata(C_dante2 + 12)) != 0 ? 1 : 0;
    id.deviceConsoleApp = zreadU8(zdata(C_consoleApp));
    id.deviceFirmwareUpgrade = zreadU8(zdata(C_firmwareUpgrade)) == 1;
}

void ZVarnelloCPUDeviceInfoPayload::ZloadDeviceInfo(const ZVarnelloDeviceID& id)
{
    unsigned char* block = zat(zdata(0), C_blockLength);
    if (block == nullptr)
        return;
    std::memset(block, 0, C_blockLength);
    zwriteU8(zdata(C_analogID), id.deviceAnalogID);
    zwriteU8(zdata(C_analogVersion), id.deviceAnalogVersion);
    zwriteText(zdata(C_modelName), 32, id.deviceModelName);
    zwriteText(zdata(C_version), 16, id.ZgetDeviceVersion());
    // The password field stays zero: the announcement is broadcast in the clear.
    zwriteBytes(zdata(C_mac), id.deviceMacAddress, 6);
    zwriteBytes(zdata(C_ip), id.deviceIPAddress, 4);
    zwriteBytes(zdata(C_gateway), id.deviceGatewayAddress, 4);
    zwriteBytes(zdata(C_mask), id.deviceSubnetMaskAddress, 4);
    zwriteText(zdata(C_name), 32, id.deviceName);
    zwriteU8(zdata(C_dhcp), id.deviceDHCPEnableFlag != 0 ? 1 : 0);
    zwriteU8(zdata(C_lastPreset), id.deviceLastRecalledPreset);
    zwriteU8(zdata(C_uninit), id.deviceUninit);
    zwriteU16(zdata(C_bootID), id.deviceBootID);
    zwriteU8(zdata(C_panelID), id.devicePanelID);
    zwriteU8(zdata(C_panelVersion), id.devicePanelVersion);
    zwriteU8(zdata(C_extra1), id.deviceInfoExtra1);
    zwriteU8(zdata(C_extra2), id.deviceInfoExtra2);
    zwriteBytes(zdata(C_dante1), id.deviceDante1IPAddress, 4);
    zwriteBytes(zdata(C_dante1 + 4), id.deviceDante1GatewayAddress, 4);
    zwriteBytes(zdata(C_dante1 + 8), id.deviceDante1SubnetMaskAddress, 4);
    zwriteU8(zdata(C_dante1 + 12), id.deviceDante1DHCPEnableFlag != 0 ? 1 : 0);
    zwriteBytes(zdata(C_dante2), id.deviceDante2IPAddress, 4);
    zwriteBytes(zdata(C_dante2 + 4), id.deviceDante2GatewayAddress, 4);
    zwriteBytes(zdata(C_dante2 + 8), id.deviceDante2SubnetMaskAddress, 4);
    zwriteU8(zdata(C_dante2 + 12), id.deviceDante2DHCPEnableFlag != 0 ? 1 : 0);
    zwriteU8(zdata(C_consoleApp), (juce::uint8) id.deviceConsoleApp);
    zwriteU8(zdata(C_firmwareUpgrade), id.deviceFirmwareUpgrade ? 1 : 0xFF);
}

void ZVarnelloCPUEthernetInfoPayload::ZsetInterface(int index, const ZVarnelloInterfaceSettings& settings)
{
    if (index < 0 || index > 2)
        return;
    const unsigned int base = zdata((unsigned int) index * 13);
    zwriteBytes(base, settings.ip, 4);
    zwriteBytes(base + 4, settings.gateway, 4);
    zwriteBytes(base + 8, settings.mask, 4);
    zwriteU8(base + 12, settings.dhcp);
}

void ZVarnelloCPUDeviceTimeZoneSetupPayload::ZsetTimeZone(bool ntp, const juce::String& zone)
{
    zwriteU8(zdata(0), ntp ? 1 : 0);
    zwriteText(zdata(1), 80, zone);
}

void ZVarnelloCPUPresetEnableMaskPayload::ZsetPresetExists(int preset, bool exists)
{
    if (preset >= 0 && preset < C_presetCount)
        zwriteU8(zdata((unsigned int) preset), exists ? 0 : 0xFF);
}

void ZVarnelloCPUDeviceMolenoInfoPayload::ZreadMolenoInfo(ZVarnelloDeviceID& identity) const
{
    if (zat(zdata(0), 85) == nullptr)
        return;
    identity.deviceNTPEnabled = zreadU8(zdata(0)) == 1;
    identity.deviceTimeZone = zreadText(zdata(1), 80);
    zreadBytes(zdata(81), identity.deviceDNSIP, 4);
}

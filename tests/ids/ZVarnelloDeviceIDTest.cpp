#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include "core/ZInputText.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

namespace
{
using zdevtest::attributesOf;
using zdevtest::parse;
} // namespace

TEST(ZVarnelloDeviceID, NewRecordGoldenElement)
{
    ZVarnelloDeviceID device;
    EXPECT_EQ(device.deviceInfoExtra1, 255);
    EXPECT_EQ(device.deviceInfoExtra2, 1);
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device.ZupdateDeviceIDXML(&stream));
    EXPECT_EQ(
        stream.toString(),
        "\n<DEVICE_VARNELLO" + juce::String(zdevtest::C_newBase) +
            " BOOT_ID=\"0\" ANALOG_ID=\"0\" ANALOG_VERSION=\"0\" PANEL_ID=\"0\" PANEL_VERSION=\"0\""
            " LAST_RECALLED_PRESET=\"0\" UNINIT=\"0\" DANTE_IP_1=\"0.0.0.0\" DANTE_GATEWAY_1=\"0.0.0.0\""
            " DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\""
            " DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\" DNS_IP=\"0.0.0.0\" NTP=\"FALSE\" CONSOLE_APP=\"0\""
            " NETLIST_SIZE=\"0\" NETLIST_HASH=\"\" SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\">\n</DEVICE_VARNELLO>");
}

TEST(ZVarnelloDeviceID, LoadSaveLoad)
{
    ZVarnelloDeviceID device;
    device.deviceID = 0x001C420A0B0Cull;
    device.deviceName = "Hall \"A\" & <B>";
    device.deviceBootID = 0x1234;
    device.deviceAnalogID = 200;
    device.devicePanelVersion = 9;
    device.deviceLastRecalledPreset = 12;
    device.deviceUninit = 1;
    device.deviceDante1IPAddress[0] = 10;
    device.deviceDante2DHCPEnableFlag = 0;
    device.deviceDNSIP[3] = 8;
    device.deviceNTPEnabled = true;
    device.deviceTimeZone = "Europe/Berlin";
    device.deviceConsoleApp = -7;
    device.deviceNetlistSize = 4096;
    device.ZsetDeviceNetlistHash("0cc175b9c0f1b6a831c399e269772661");
    device.deviceSchematicSize = 3;
    device.ZsetDeviceSchematicHash("92eb5ffee6ae2fec3ad71c777531578f");
    device.deviceFirmwareUpgrade = true;
    device.deviceFirmwareUpgrading = true;
    device.deviceInfoExtra1 = 3;
    device.devicePresetHashMap[4] = "p4";
    const juce::String text = attributesOf(device);
    EXPECT_TRUE(text.endsWith(" FW_UPGRADE=\"TRUE\" UPGRADING=\"TRUE\""));
    EXPECT_TRUE(text.contains(" NTP=\"TRUE\" TIMEZONE=\"Europe/Berlin\" CONSOLE_APP=\"-7\""));

    auto element = parse("<DEVICE_VARNELLO" + text + "/>");
    ASSERT_NE(element, nullptr);
    ZVarnelloDeviceID copy;
    copy.ZloadDeviceIDXMLAttribute(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.deviceName, device.deviceName);
    EXPECT_EQ(copy.deviceLastRecalledPreset, 12);
    EXPECT_EQ(copy.deviceNetlistHash, device.deviceNetlistHash);
    EXPECT_EQ(copy.deviceSchematicSize, 3u);
    EXPECT_EQ(copy.devicePresetHashMap[4], "p4");
    // The extra values are never saved.
    EXPECT_EQ(copy.deviceInfoExtra1, 255);
    EXPECT_EQ(attributesOf(copy), text);
}

TEST(ZVarnelloDeviceID, ReaderTable)
{
    struct Case
    {
        const char* attributes;
        int bootID, analogID, dhcp1;
        bool ntp;
        const char* dante1;
    };
    const Case cases[] = {
        {" BOOT_ID=\"70000\" ANALOG_ID=\"300\"", 4464, 44, 0, false, "0.0.0.0"},
        {" NTP=\"true\" DANTE_IP_1=\"10.0.0\" DANTE_DHCP_1=\"257\"", 0, 0, 1, false, "0.0.0.0"},
        {" NTP=\"TRUE\" DANTE_IP_1=\"10.0.0.256\" BOOT_ID=\" 12ab\"", 12, 0, 0, true, "0.0.0.0"},
        {" DANTE_IP_1=\"10.1.2.3\" DANTE_DHCP_1=\"1\"", 0, 0, 1, false, "10.1.2.3"},
    };
    ZVarnelloDeviceID reused;
    reused.deviceTimeZone = "left over";
    reused.deviceNetlistSize = 9;
    reused.deviceFirmwareUpgrading = true;
    for (const auto& c : cases)
    {
        auto element = parse("<DEVICE_VARNELLO" + juce::String(c.attributes) + "/>");
        ASSERT_NE(element, nullptr);
        reused.ZloadDeviceIDXMLAttribute(*element);
        EXPECT_EQ(reused.deviceBootID, c.bootID) << c.attributes;
        EXPECT_EQ(reused.deviceAnalogID, c.analogID) << c.attributes;
        EXPECT_EQ(reused.deviceDante1DHCPEnableFlag, c.dhcp1) << c.attributes;
        EXPECT_EQ(reused.deviceNTPEnabled, c.ntp) << c.attributes;
        unsigned char expected[4] = {};
        juce::StringArray parts = juce::StringArray::fromTokens(c.dante1, ".", "");
        for (int i = 0; i < 4; ++i)
            expected[i] = static_cast<unsigned char>(parts[i].getIntValue());
        EXPECT_EQ(std::memcmp(reused.deviceDante1IPAddress, expected, 4), 0) << c.attributes;
        // Nothing of an earlier element remains.
        EXPECT_TRUE(reused.deviceTimeZone.isEmpty());
        EXPECT_EQ(reused.deviceNetlistSize, 0u);
        EXPECT_FALSE(reused.deviceFirmwareUpgrading);
        EXPECT_EQ(reused.deviceDante2DHCPEnableFlag, 0);
    }
}

TEST(ZVarnelloDeviceID, CompareAndCopyRules)
{
    ZVarnelloDeviceID proxy, reply;
    proxy.deviceLocalPassword = "typed";
    proxy.deviceLastRecalledPreset = 3;
    proxy.deviceUninit = 1;
    proxy.deviceInfoExtra2 = 9;
    proxy.deviceNetlistHash = "loaded";
    proxy.deviceSchematicSize = 100;
    EXPECT_TRUE(proxy.ZisTheSameID(&reply));

    proxy.deviceFirmwareUpgrading = true; // while firmware is loaded
    EXPECT_FALSE(proxy.ZisTheSameID(&reply));
    reply.devicePassword = "dev";
    reply.deviceLocalPassword = "";

    // A refresh keeps the user's login and clears the upgrading flag.
    proxy.ZcopyFromIDObject(&reply, true);
    EXPECT_EQ(proxy.deviceLocalPassword, "typed");
    EXPECT_EQ(proxy.devicePassword, "dev");
    EXPECT_FALSE(proxy.deviceFirmwareUpgrading);
    EXPECT_EQ(proxy.deviceInfoExtra2, 1);
    EXPECT_TRUE(proxy.ZisTheSameID(&reply));

    // A new proxy's record takes everything.
    proxy.ZcopyFromIDObject(&reply, false);
    EXPECT_TRUE(proxy.deviceLocalPassword.isEmpty());

    ZTolmarDeviceID other;
    EXPECT_FALSE(proxy.ZisTheSameID(&other));
    EXPECT_FALSE(proxy.ZisTheSameID(nullptr));
}

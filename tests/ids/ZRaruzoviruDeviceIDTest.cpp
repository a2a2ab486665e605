/*
 * Checks the identity record of a Raruzoviru device: its XML text, reading that text back,
 * comparing two records and copying one into another. The tests set public fields directly, turn
 * the record into text with elementOf and parse it again with ZInputText.
 */
#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include "core/ZInputText.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"

namespace
{
using zdevtest::elementOf;
} // namespace

// The whole text is compared, so attribute order and line breaks are fixed as well. A new record
// has zero addresses and empty hashes, but both Dante DHCP flags start at 1.
TEST(ZRaruzoviruDeviceID, NewRecordGoldenElement)
{
    ZRaruzoviruDeviceID device;
    EXPECT_EQ(elementOf(device),
              "\n<DEVICE_RARUZOVIRU ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\""
              " SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\" DANTE_MAC_1=\"00-00-00-00-00-00\" DANTE_IP_1=\"0.0.0.0\""
              " DANTE_GATEWAY_1=\"0.0.0.0\" DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\""
              " DANTE_MAC_2=\"00-00-00-00-00-00\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\""
              " DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\" NETLIST_SIZE=\"0\" NETLIST_HASH=\"\""
              " SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\" PRESETS_SIZE=\"0\" PRESETS_HASH=\"\">\n</DEVICE_RARUZOVIRU>");
}

TEST(ZRaruzoviruDeviceID, LoadSaveLoad)
{
    ZRaruzoviruDeviceID device;
    const unsigned char mac[6] = {0, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
    std::memcpy(device.deviceDante1MacAddress, mac, 6);
    device.deviceDante1IPAddress[0] = 169;
    device.deviceDante2DHCPEnableFlag = 0;
    // Larger than a signed 32-bit number can hold, so the size must stay unsigned on the way
    // through the text.
    device.deviceNetlistSize = 4000000000u;
    device.deviceNetlistHash = "d41d8cd98f00b204e9800998ecf8427e";
    device.devicePresetsSize = 7;
    device.devicePresetsHash = "<p&s>";
    const juce::String text = elementOf(device);
    EXPECT_TRUE(text.contains(" DANTE_MAC_1=\"00-11-22-AA-BB-CC\" DANTE_IP_1=\"169.0.0.0\""));
    EXPECT_TRUE(text.contains(" PRESETS_HASH=\"&lt;p&amp;s&gt;\""));

    auto element = ZInputText::ZparseXMLText(text);
    ASSERT_NE(element, nullptr);
    ZRaruzoviruDeviceID copy;
    copy.ZloadDeviceIDXML(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.deviceNetlistSize, 4000000000u);
    EXPECT_EQ(copy.devicePresetsHash, "<p&s>");
    EXPECT_EQ(elementOf(copy), text);

    // A missing DHCP attribute turns that interface's flag off.
    auto bare = ZInputText::ZparseXMLText("<DEVICE_RARUZOVIRU DANTE_DHCP_2=\"1\"/>");
    // Loads into the record filled above, where the first flag was 1 and the second 0. Both must
    // flip, and the old netlist hash must be cleared, so nothing survives from the earlier load.
    copy.ZloadDeviceIDXML(*bare);
    EXPECT_EQ(copy.deviceDante1DHCPEnableFlag, 0);
    EXPECT_EQ(copy.deviceDante2DHCPEnableFlag, 1);
    EXPECT_TRUE(copy.deviceNetlistHash.isEmpty());
}

TEST(ZRaruzoviruDeviceID, RefreshKeepsImageStateNewProxyTakesIt)
{
    ZRaruzoviruDeviceID proxy, reply;
    proxy.deviceNetlistHash = "loaded";
    proxy.deviceSchematicSize = 9;
    reply.deviceDante1IPAddress[3] = 5;
    reply.deviceNetlistHash = "other";
    // Image hashes are not part of the identity.
    proxy.deviceDante1IPAddress[3] = 5;
    EXPECT_TRUE(proxy.ZisTheSameID(&reply));
    proxy.deviceDante1IPAddress[3] = 0;
    EXPECT_FALSE(proxy.ZisTheSameID(&reply));

    // With true, the network settings are taken from the reply while the netlist and schematic
    // state stays. With false, as below, that state is replaced too, even by zero or empty values.
    proxy.ZcopyFromIDObject(&reply, true);
    EXPECT_EQ(proxy.deviceDante1IPAddress[3], 5);
    EXPECT_EQ(proxy.deviceNetlistHash, "loaded");
    EXPECT_EQ(proxy.deviceSchematicSize, 9u);
    proxy.ZcopyFromIDObject(&reply, false);
    EXPECT_EQ(proxy.deviceNetlistHash, "other");
    EXPECT_EQ(proxy.deviceSchematicSize, 0u);

    ZTolmarDeviceID other;
    // Records of different device types never match.
    EXPECT_FALSE(proxy.ZisTheSameID(&other));
}

#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include "core/ZInputText.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

#include <limits>

namespace
{
using zdevtest::attributesOf;
using zdevtest::parse;
} // namespace

TEST(ZDanteDeviceID, NewRecordGoldenElement)
{
    ZDanteDeviceID device;
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device.ZupdateDeviceIDXML(&stream));
    EXPECT_EQ(stream.toString(), "\n<DEVICE_DANTE" + juce::String(zdevtest::C_newBase) +
                                     " DANTE_SRATE=\"0\" DANTE_ENC=\"0\" DANTE_CAP_MASK=\"0\" DANTE_NUM_IN=\"0\""
                                     " DANTE_NUM_OUT=\"0\" DANTE_NUM_INTERFACE=\"0\" DANTE_AVAIL_SRATE=\"\""
                                     " DANTE_AVAIL_ENC=\"\">\n</DEVICE_DANTE>");
}

TEST(ZDanteDeviceID, FullRecordGoldenAttributes)
{
    ZDanteDeviceID device;
    device.danteModelID = 77;
    device.danteDeviceVendor = "A&B";
    device.danteDeviceSWVersion = "4.1.2.3";
    device.danteDeviceSRate = 48000;
    device.danteDeviceCapability = 0x80000001u;
    device.danteDeviceClockSlaveOnly = true;
    device.danteNumOfInput = 16;
    device.danteNumOfOutput = 8;
    device.danteNumOfInterface = 1;
    const unsigned char mac[6] = {0, 17, 34, 170, 187, 204};
    std::memcpy(device.ZgetDanteDeviceMac(0), mac, 6);
    device.ZgetDanteDeviceIP(0)[0] = 169;
    device.danteDeviceDHCP[0] = false;
    device.ZsetDanteDeviceAvailableSRate({44100, 48000, 96000});
    EXPECT_EQ(
        attributesOf(device),
        juce::String(zdevtest::C_newBase) +
            " DANTE_MODEL_ID=\"77\" DANTE_VENDOR_NAME=\"A&amp;B\" DANTE_SW_VERSION=\"4.1.2.3\""
            " DANTE_SRATE=\"48000\" DANTE_ENC=\"0\" DANTE_CAP_MASK=\"2147483649\" DANTE_CLOCK_SLAVE_ONLY=\"TRUE\""
            " DANTE_NUM_IN=\"16\" DANTE_NUM_OUT=\"8\" DANTE_NUM_INTERFACE=\"1\""
            " DANTE_MAC_ADDRESS_0=\"00-11-22-AA-BB-CC\" DANTE_IP_ADDRESS_0=\"169.0.0.0\""
            " DANTE_SUBNET_0=\"0.0.0.0\" DANTE_GATEWAY_0=\"0.0.0.0\" DANTE_DNS_0=\"0.0.0.0\" DANTE_DHCP_0=\"FALSE\""
            " DANTE_AVAIL_SRATE=\"44100 48000 96000\" DANTE_AVAIL_ENC=\"\"");
}

TEST(ZDanteDeviceID, LoadSaveLoadAndReusedRecord)
{
    ZDanteDeviceID device;
    device.deviceName = "dante-a";
    device.danteManufacturerID = std::numeric_limits<juce::uint64>::max();
    device.danteDeviceSRate = 96000;
    device.danteDeviceEnc = 24;
    device.danteDeviceClockPreferredMaster = true;
    device.danteNumOfInterface = 2;
    device.danteDeviceMac[1][5] = 0xEE;
    device.danteDeviceDNS[1][0] = 8;
    device.danteDeviceDHCP[1] = true;
    device.ZsetDanteDeviceAvailableEnc({16, 24, 32});
    const juce::String text = attributesOf(device);

    auto element = parse("<DEVICE_DANTE" + text + "/>");
    ASSERT_NE(element, nullptr);
    ZDanteDeviceID copy;
    copy.ZsetDanteDeviceAvailableSRate({1, 2}); // read earlier into the reused record
    copy.ZloadDeviceIDXMLAttribute(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.danteManufacturerID, device.danteManufacturerID);
    EXPECT_EQ(copy.danteDeviceAvailableEnc, device.danteDeviceAvailableEnc);
    EXPECT_TRUE(copy.danteDeviceAvailableSRate.isEmpty());
    EXPECT_EQ(attributesOf(copy), text);
}

TEST(ZDanteDeviceID, InterfaceCountIsKeptWithinTheTwoSlots)
{
    const std::pair<const char*, int> cases[] = {
        {"5", 2}, {"2", 2}, {"1", 1}, {"0", 0}, {"-3", 0}, {"x", 0}, {"4294967297", 2},
    };
    for (const auto& [count, expected] : cases)
    {
        auto element = parse(juce::String("<DEVICE_DANTE DANTE_NUM_INTERFACE=\"") + count +
                             "\" DANTE_MAC_ADDRESS_0=\"00:11:22:aa:bb:cc\" DANTE_DHCP_1=\"TRUE\""
                             " DANTE_IP_ADDRESS_2=\"1.2.3.4\"/>");
        ASSERT_NE(element, nullptr);
        ZDanteDeviceID device;
        device.danteDeviceIP[1][0] = 99;
        device.ZloadDeviceIDXMLAttribute(*element);
        EXPECT_EQ(device.danteNumOfInterface, expected) << count;
        EXPECT_EQ(device.danteDeviceMac[0][3], expected >= 1 ? 0xAA : 0) << count;
        EXPECT_EQ(device.danteDeviceDHCP[1], expected == 2) << count;
        // A slot beyond the count is left as it was.
        EXPECT_EQ(device.danteDeviceIP[1][0], expected == 2 ? 0 : 99) << count;
        const juce::String text = attributesOf(device);
        EXPECT_EQ(text.contains("DANTE_MAC_ADDRESS_1"), expected == 2) << count;
        EXPECT_FALSE(text.contains("_2=")) << count;
    }

    // A count set above two by a caller is written, compared and copied over two slots only.
    ZDanteDeviceID wide;
    wide.danteNumOfInterface = 7;
    EXPECT_EQ(wide.ZgetUsedInterfaceCount(), 2);
    EXPECT_FALSE(attributesOf(wide).contains("DANTE_DHCP_2"));
    ZDanteDeviceID copy;
    copy.ZcopyFromIDObject(&wide, false);
    EXPECT_TRUE(copy.ZisTheSameID(&wide));
}

TEST(ZDanteDeviceID, ListAndFlagReading)
{
    struct Case
    {
        const char* text;
        juce::Array<juce::uint64> entries;
    };
    const Case cases[] = {
        {"44100 48000 96000", {44100, 48000, 96000}},
        {"44100  48000", {44100, 0, 48000}},
        {" 1", {0, 1}},
        {"1&#9;2&#10;3&#13;4", {1, 2, 3, 4}},
        {"", {}},
        {"-1 x", {std::numeric_limits<juce::uint64>::max(), 0}},
    };
    for (const auto& c : cases)
    {
        auto element = parse(juce::String("<DEVICE_DANTE DANTE_AVAIL_SRATE=\"") + c.text +
                             "\" DANTE_CLOCK_PREFERRED_MASTER=\"true\" DANTE_CAP_MASK=\"4294967295\"/>");
        ASSERT_NE(element, nullptr);
        ZDanteDeviceID device;
        device.ZloadDeviceIDXMLAttribute(*element);
        EXPECT_EQ(device.danteDeviceAvailableSRate, c.entries) << c.text;
        EXPECT_FALSE(device.danteDeviceClockPreferredMaster);
        EXPECT_EQ(device.danteDeviceCapability, 0xFFFFFFFFu);
    }
}

TEST(ZDanteDeviceID, CompareAndCopyRules)
{
    ZDanteDeviceID a, b;
    a.danteNumOfInterface = b.danteNumOfInterface = 1;
    b.danteManufacturerID = 5;
    b.danteModelID = 6;
    b.ZsetDanteDeviceAvailableSRate({48000});
    b.danteDeviceDHCP[1] = true; // beyond the count
    EXPECT_TRUE(a.ZisTheSameID(&b));
    b.danteDeviceDNS[0][3] = 1;
    EXPECT_FALSE(a.ZisTheSameID(&b));

    a.danteManufacturerID = 1;
    a.ZcopyFromIDObject(&b, true);
    EXPECT_TRUE(a.ZisTheSameID(&b));
    EXPECT_EQ(a.danteManufacturerID, 1u);
    EXPECT_EQ(a.danteModelID, 0u);
    EXPECT_FALSE(a.danteDeviceDHCP[1]);
    EXPECT_EQ(a.danteDeviceAvailableSRate.size(), 1);

    ZVarnelloDeviceID other;
    EXPECT_FALSE(a.ZisTheSameID(&other));
    EXPECT_FALSE(a.ZisTheSameID(nullptr));
    a.ZcopyFromIDObject(&a, false);
    EXPECT_EQ(a.danteDeviceAvailableSRate.size(), 1);
}

TEST(ZDanteDeviceID, InvalidInterfaceNumberGivesNull)
{
    ZDanteDeviceID device;
    for (int number : {-1, 2, 1000})
    {
        EXPECT_EQ(device.ZgetDanteDeviceMac(number), nullptr);
        EXPECT_EQ(device.ZgetDanteDeviceIP(number), nullptr);
    }
    EXPECT_EQ(device.ZgetDanteDeviceMac(1), device.danteDeviceMac[1]);
    EXPECT_EQ(device.ZgetDanteDeviceIP(0), device.danteDeviceIP[0]);
}

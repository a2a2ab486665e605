#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include "core/ZInputText.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

namespace
{
using zdevtest::elementOf;
using zdevtest::parse;
} // namespace

TEST(ZVA232DeviceID, NewRecordGoldenElement)
{
    ZVA232DeviceID device;
    EXPECT_EQ(elementOf(device),
              "\n<DEVICE_VA232 ID=\"0\" NAME=\"VA232-E\" MODEL_NAME=\"VA232-E\" MAC=\"00-00-00-00-00-00\""
              " IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"0\" VA232_VER=\"0\""
              " TARGET_IP=\"0.0.0.0\" TARGET_PORT=\"0\" DEVICE_PORT=\"0\" VA232_MODE=\"2\" BAUDRATE=\"115200\""
              " VA232_PARAM=\"3\" VA232_ID=\"0\" VA232_IDTYPE=\"0\">\n</DEVICE_VA232>");
    EXPECT_EQ(device.getReferenceCount(), 0);
    EXPECT_TRUE(device.ZgetDeviceVersion().isEmpty());
}

TEST(ZVA232DeviceID, LoadSaveLoadKeepsEverySetting)
{
    ZVA232DeviceID device;
    device.deviceID = 0x0000AABBCCDDEEFFull;
    device.va232Version = 0x12;
    device.va232VersionString = "1.2";
    const unsigned char target[4] = {10, 0, 0, 7};
    std::memcpy(device.targetIPAddress, target, 4);
    device.targetPort = 50000;
    device.devicePort = 65535;
    device.va232Mode = 1;
    device.baudRate = 921600;
    device.serialParameter = 0x2B;
    device.va232ID = 40000;
    device.va232IDType = 4;
    const juce::String text = elementOf(device);
    EXPECT_TRUE(text.contains(" TARGET_PORT=\"50000\" DEVICE_PORT=\"65535\""));

    auto element = parse(text);
    ASSERT_NE(element, nullptr);
    ZVA232DeviceID copy;
    copy.ZloadDeviceIDXML(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.targetIPAddressString, "10.0.0.7");
    EXPECT_EQ(copy.targetPort, 50000);
    // The version text is not stored: it comes from the next discovery reply.
    EXPECT_TRUE(copy.ZgetDeviceVersion().isEmpty());
    EXPECT_EQ(elementOf(copy), text);
}

TEST(ZVA232DeviceID, ReaderTable)
{
    struct Case
    {
        const char* attributes;
        int targetPort, devicePort, mode;
        juce::uint32 baudRate;
        int parameter, id;
    };
    const Case cases[] = {
        // Ports written as negative numbers by older versions read as the same ports.
        {" TARGET_PORT=\"-15536\" DEVICE_PORT=\"-1\"", 50000, 65535, 0, 0, 0, 0},
        // Missing settings read as 0, not the new-record values.
        {"", 0, 0, 0, 0, 0, 0},
        {" VA232_MODE=\"257\" BAUDRATE=\"9600baud\" VA232_PARAM=\"x\" VA232_ID=\"65537\"", 0, 0, 1, 9600, 0, 1},
    };
    for (const auto& c : cases)
    {
        auto element = parse("<DEVICE_VA232" + juce::String(c.attributes) + "/>");
        ASSERT_NE(element, nullptr);
        ZVA232DeviceID device;
        EXPECT_TRUE(device.ZloadDeviceIDXMLAttribute(*element));
        EXPECT_EQ(device.targetPort, c.targetPort) << c.attributes;
        EXPECT_EQ(device.devicePort, c.devicePort) << c.attributes;
        EXPECT_EQ(device.va232Mode, c.mode) << c.attributes;
        EXPECT_EQ(device.baudRate, c.baudRate) << c.attributes;
        EXPECT_EQ(device.serialParameter, c.parameter) << c.attributes;
        EXPECT_EQ(device.va232ID, c.id) << c.attributes;
        EXPECT_EQ(device.targetIPAddressString, "0.0.0.0") << c.attributes;
    }
}

TEST(ZVA232DeviceID, CompareAndCopy)
{
    ZVA232DeviceID a, b;
    a.va232VersionString = "1.0";
    EXPECT_TRUE(a.ZisTheSameID(&b));
    b.va232ID = 3;
    EXPECT_FALSE(a.ZisTheSameID(&b));
    ZVarnelloDeviceID other;
    EXPECT_FALSE(a.ZisTheSameID(&other));
    EXPECT_FALSE(a.ZisTheSameID(nullptr));

    b.va232VersionString = "2.5";
    a.ZcopyFromIDObject(&b, true);
    EXPECT_TRUE(a.ZisTheSameID(&b));
    EXPECT_EQ(a.ZgetDeviceVersion(), "2.5");

    // A record of another family copies only the shared part.
    other.deviceName = "V";
    a.ZcopyFromIDObject(&other, false);
    EXPECT_EQ(a.deviceName, "V");
    EXPECT_EQ(a.va232ID, 3);
}

TEST(ZVA232DeviceID, LastReferenceDeletesThroughEitherBase)
{
    ZVA232DeviceID::Ptr held = new ZVA232DeviceID();
    {
        juce::var argument(held.get()); // a command argument holds one more reference
        EXPECT_EQ(held->getReferenceCount(), 2);
    }
    EXPECT_EQ(held->getReferenceCount(), 1);
    held = nullptr; // deleted through the counted base; ASan reports a leak or a bad delete

    ZDeviceID* plain = new ZVA232DeviceID();
    delete plain;
}

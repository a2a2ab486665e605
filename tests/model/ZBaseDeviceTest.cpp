// The device base: mapping through the registry, the physical device's destruction, the
// control device ID, the Dante interface queries and the neutral answers of an unmapped device.
#include "ZDeviceTestSupport.h"

#include "model/devices/ZBaseDevice.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/varnello/ZVarConsoleDevice.h"

namespace
{
using zdev::RegisteredDante;

// The log capture base gives the tests text() and contains(), with which they check what a call
// logged or that it logged nothing.
struct ZBaseDeviceTest : zproj::LogCapture, ::testing::Test
{
};

// Mapping the same ID twice must not add the device twice to the three listener lists, and a
// failed mapping also drops the one before it.
TEST_F(ZBaseDeviceTest, MappingKeepsOneEntryPerListListAndAnUnknownIDUnmaps)
{
    RegisteredDante dante(7001, "amp-1");
    ASSERT_NE(dante.device, nullptr);
    ZBaseDevice device;

    EXPECT_TRUE(device.ZmapPhysicalDevice(7001));
    // The repeat is deliberate: were the device added again, the counts below would be 2.
    EXPECT_TRUE(device.ZmapPhysicalDevice(7001));
    EXPECT_EQ(device.mappedPhysicalDeviceID, 7001);
    EXPECT_EQ(device.mappedPhysicalDevice, dante.device);
    EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 1);
    EXPECT_EQ(dante.device->ZgetNetworkAudio()->ZgetNumDanteStatusListeners(), 1);
    EXPECT_EQ(dante.device->ZgetNetworkAudio()->ZgetNumDanteDetailListeners(), 1);

    // No device is registered as 7999. The call returns false and leaves the device unmapped, so a
    // caller cannot count on keeping its old mapping after a failure.
    EXPECT_FALSE(device.ZmapPhysicalDevice(7999));
    EXPECT_EQ(device.mappedPhysicalDeviceID, 0);
    EXPECT_EQ(device.mappedPhysicalDevice, nullptr);
    // The physical device still exists, so its lists show that the unmapping took the device out
    // of them.
    EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 0);
    EXPECT_EQ(dante.device->ZgetNetworkAudio()->ZgetNumDanteStatusListeners(), 0);
    EXPECT_EQ(dante.device->ZgetNetworkAudio()->ZgetNumDanteDetailListeners(), 0);
}

TEST_F(ZBaseDeviceTest, TheMappedPhysicalDeviceGoingAwayUnmapsOnlyItsDevices)
{
    RegisteredDante first(7002, "first"), second(7003, "second");
    ZBaseDevice onFirst, onSecond;
    ASSERT_TRUE(onFirst.ZmapPhysicalDevice(7002));
    ASSERT_TRUE(onSecond.ZmapPhysicalDevice(7003));
    // The online state comes from the physical device's proxy, so setting it there shows through
    // the mapped device.
    first.proxy->ZsetProxyOnlineStatus(true);
    EXPECT_TRUE(onFirst.ZisOnline());

    // Another component's destruction changes nothing.
    onFirst.ZdeviceDestroyedHandler(second.device);
    EXPECT_EQ(onFirst.mappedPhysicalDeviceID, 7002);

    // Removes the first physical device while a device is still mapped to it; the mapping must be
    // cleared, or a dangling pointer would stay behind.
    first.remove();
    EXPECT_EQ(onFirst.mappedPhysicalDeviceID, 0);
    EXPECT_EQ(onFirst.mappedPhysicalDevice, nullptr);
    EXPECT_FALSE(onFirst.ZisOnline());
    EXPECT_EQ(onSecond.mappedPhysicalDevice, second.device);
}

TEST_F(ZBaseDeviceTest, ADeviceLeavesItsPhysicalDeviceWhenDestroyed)
{
    RegisteredDante dante(7004, "amp-4");
    {
        ZBaseDevice device(dante.device); // created from the physical device: mapped at once
        EXPECT_EQ(device.mappedPhysicalDeviceID, 7004);
        EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 1);
    }
    // The device is gone and the physical device lives on, so an entry left in its lists would
    // point to a destroyed object.
    EXPECT_EQ(dante.device->ZgetNumStatusListeners(), 0);
    EXPECT_EQ(dante.device->ZgetNetworkAudio()->ZgetNumDanteStatusListeners(), 0);
}

TEST_F(ZBaseDeviceTest, APhysicalDeviceWithoutProxyIsNeverOnline)
{
    // Declared before the device mapped to it, so it is destroyed after it.
    ZPhysicalDevice bare(nullptr);
    ZBaseDevice device(&bare);
    EXPECT_EQ(device.mappedPhysicalDevice, &bare);
    // The ID is 0 although the device is mapped, so here the pointer and not the ID tells whether
    // a mapping exists.
    EXPECT_EQ(device.mappedPhysicalDeviceID, 0);
    EXPECT_FALSE(device.ZisOnline());
}

TEST_F(ZBaseDeviceTest, ControlDeviceIDFollowsTheControlIP)
{
    struct Case
    {
        const char* ip;
        juce::uint64 id;
    };
    const Case cases[] = {
        {"10.0.0.1", 0x0F0000000A000001ull}, {"192.168.1.200", 0x0F000000C0A801C8ull},
        {"abc", 0x0F00000000000000ull},      {"1.2.3.256", 0x0F00000000000000ull},
        {"", 0x0F00000000000000ull},
    };
    for (const auto& c : cases)
    {
        ZBaseDevice device;
        // Gives true for invalid text too, and the text is kept as it was given.
        EXPECT_TRUE(device.ZsetControlDeviceID(c.ip));
        EXPECT_EQ(device.controlDeviceID, c.id) << c.ip;
        EXPECT_EQ(device.controlIPText, c.ip);
        EXPECT_TRUE(device.ZclearControlDeviceID());
        // Clearing gives plain 0, without the upper half, so a cleared ID differs from that of an
        // invalid address.
        EXPECT_EQ(device.controlDeviceID, 0u);
        EXPECT_TRUE(device.controlIPText.isEmpty());
    }
}

TEST_F(ZBaseDeviceTest, DanteInterfaceQueriesAcceptInterfacesZeroAndOne)
{
    RegisteredDante dante(7005, "dante-5");
    auto* identity = dante.proxy->ZgetDanteIdentity();
    // With two interfaces the valid numbers are 0 and 1. The test fills in number 1, so an answer
    // taken from interface 0 would show.
    identity->danteNumOfInterface = 2;
    identity->ZgetDanteDeviceIP(1)[0] = 172;
    dante.proxy->interfaceOnline[1] = true;
    dante.proxy->interfaceSpeed[1] = 1000;

    const unsigned char* ip = ZBaseDevice::ZgetDanteDeviceIp(dante.device, 1);
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(ip[0], 172);
    EXPECT_TRUE(ZBaseDevice::ZgetDanteInterfaceOnline(dante.device, 1));
    EXPECT_EQ(ZBaseDevice::ZgetDanteInterfaceSpeed(dante.device, 1), 1000u);

    // Keeps the log as it stands, to show that queries on a null device answer neutrally without
    // logging, even with interface number 5.
    const juce::String before = text();
    EXPECT_EQ(ZBaseDevice::ZgetDanteDeviceIp(nullptr, 0), nullptr);
    EXPECT_EQ(ZBaseDevice::ZgetDanteDeviceIp(nullptr, 5), nullptr);
    EXPECT_FALSE(ZBaseDevice::ZgetDanteDeviceDHCP(nullptr, 0));
    EXPECT_EQ(text(), before);

    // Numbers past 1 give null, false or 0 and log a message. The numbers vary between calls, and
    // the messages checked below carry both the function name and the number.
    EXPECT_EQ(ZBaseDevice::ZgetDanteDeviceIp(dante.device, 2), nullptr);
    EXPECT_EQ(ZBaseDevice::ZgetDanteDeviceSubnetMask(dante.device, 3), nullptr);
    EXPECT_EQ(ZBaseDevice::ZgetDanteDeviceGateway(dante.device, 2), nullptr);
    EXPECT_FALSE(ZBaseDevice::ZgetDanteDeviceDHCP(dante.device, 2));
    EXPECT_FALSE(ZBaseDevice::ZgetDanteInterfaceOnline(dante.device, 2));
    EXPECT_EQ(ZBaseDevice::ZgetDanteInterfaceSpeed(dante.device, 4), 0u);
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteDeviceIp: Invalid interface Number 2"));
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteDeviceSubnetMask: Invalid interface Number 3"));
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteDeviceGateway: Invalid interface Number 2"));
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteDeviceDHCP: Invalid interface Number 2"));
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteInterfaceOnline: Invalid interface Number 2"));
    EXPECT_TRUE(contains("ZBaseDevice->ZgetDanteInterfaceSpeed: Invalid interface Number 4"));
}

TEST_F(ZBaseDeviceTest, AnUnmappedDeviceGivesTheNeutralAnswers)
{
    ZBaseDevice device;
    EXPECT_EQ(device.ZgetDeviceImageName(), "device_default_png");
    EXPECT_EQ(device.ZgetDeviceVendor(), "Unknown");
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410000);
    EXPECT_TRUE(device.ZgetDeviceModel().isEmpty());
    // The two MAX values serve as exclusive bounds, so the loops cover the pairs of type and
    // direction below them.
    for (int type = 0; type < Z_IO_TYPE_MAX; ++type)
        for (int direction = 0; direction < Z_IO_BEHAVIOR_MAX; ++direction)
            EXPECT_EQ(device.ZgetNumIOPoints((ZorvanIOType) type, (ZorvanIOBehavior) direction), 0);
    EXPECT_EQ(device.allowedXMLNodeCount, 9);
    // With nine entries the last index is 8, so this also pins the end of the list.
    EXPECT_EQ(device.allowedXMLNode[8], "EXPANABLE_PANEL");
}

TEST_F(ZBaseDeviceTest, AMappedDeviceAnswersFromItsPhysicalDevice)
{
    // The last two arguments are the network audio inputs and outputs, which come back below as 4
    // and 2.
    RegisteredDante dante(7006, "dante-6", 4, 2);
    ZBaseDevice device;
    ASSERT_TRUE(device.ZmapPhysicalDevice(7006));
    EXPECT_EQ(device.ZgetDeviceModel(), "Model dante-6");
    // Compared with the physical device's own answer instead of a fixed text, so the test holds
    // whatever image name that gives.
    EXPECT_EQ(device.ZgetDeviceImageName(), dante.device->ZgetDeviceImageName());
    EXPECT_EQ(device.ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_INPUT), 4);
    EXPECT_EQ(device.ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT), 2);
}
// The project's preset manager asks each processor of the maker's families and the console device
// for its preset values.
TEST_F(ZBaseDeviceTest, TheMakersProcessorsAndTheConsoleHoldPresetValues)
{
    ZVarnelloDSPDevice varnello;
    ZTolmarDSPDevice tolmar;
    ZRaruzoviruDSPDevice raruzoviru;
    ZTolmarZWPIODevice wallIO;
    ZVarConsoleDevice console;
    // The devices are asked through base pointers, so the wall device and the console must derive
    // from ZDSPBaseDevice as well for this list to compile.
    const ZDSPBaseDevice* devices[] = {&varnello, &tolmar, &raruzoviru, &wallIO, &console};
    for (const auto* device : devices)
        EXPECT_TRUE(device->ZholdsPresetValues());
}
} // namespace

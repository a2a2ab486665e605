// The Dante physical device: its image by the vendor's logo, vendor and version texts, and the
// Dante getters answered from its own proxy as the Dante reports left it.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include <functional>
#include <thread>

namespace
{
class DantePhysicalDevice : public ::testing::Test
{
protected:
    // A device "Stage" known with two interfaces and 8 receive and 4 transmit channels.
    void SetUp() override
    {
        manager = std::make_unique<ZDanteDeviceProxyManager>();
        const juce::uint8 mac[6] = {0, 0x1d, 0xc1, 0, 0, 7};
        report(
            [&]
            {
                manager->ZdeviceOnlineStatusUpdateHandler("Stage", true);
                manager->ZdeviceInterfaceUpdateHandler("Stage", 0x1dc1000007, 2, 0, mac, 0x0a01a8c0);
                manager->ZdeviceNumberOfDanteIOUpdateHandler("Stage", 8, 4);
            });
        proxy = manager->ZgetProxyByName("Stage");
        ASSERT_NE(proxy, nullptr);
        device = std::make_unique<ZDantePhysicalDevice>(proxy);
    }

    void TearDown() override
    {
        device.reset();
        manager.reset();
        ztest::pumpMessages();
    }

    // Runs the calls on a thread of its own, as the Dante thread would, then lets the message
    // thread apply them.
    void report(const std::function<void()>& calls)
    {
        std::thread dante(calls);
        dante.join();
        ztest::pumpMessages();
    }

    void identify(juce::uint64 manufacturerID, const juce::String& vendor = "Vendor")
    {
        report([&] { manager->ZdeviceIdentityUpdateHandler("Stage", vendor, manufacturerID, "Box", 9, "4.2.1"); });
    }

    std::unique_ptr<ZDanteDeviceProxyManager> manager;
    ZDanteDeviceProxy* proxy = nullptr;
    std::unique_ptr<ZDantePhysicalDevice> device;
};
} // namespace

TEST_F(DantePhysicalDevice, TheImageIsTheVendorsLogoByTheExactManufacturerID)
{
    const struct
    {
        juce::uint64 manufacturer;
        const char* image;
    } cases[] = {
        {0x6e6976726f4bULL, "device_korvin_png"},
        {0x6f6b6c6542ULL, "device_belko_png"},       // "Belko" read little-endian
        {0x42656c6b6f000000ULL, "device_belko_png"}, // and the other byte order
        {0x62616c6e6576614dULL, "device_mavenlab_png"},
        {0x4e616c6f72410000ULL, "device_nalora_png"},
        {0x585451ULL, "device_qtx_png"},
        {0x58545100ULL, "device_dante_png"},      // near, not equal
        {0x1234ULL, "device_dante_png"},          // unknown vendor
        {0x6e6176726f5aULL, "device_zorvan_png"}, // our own
        {0, "device_dante_png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.image);
        identify(c.manufacturer);
        EXPECT_EQ(device->ZgetDeviceImageName(), c.image);
    }

    // Our own device without a logo entry shows the Dante image.
    identify(0x6e6176726f5aULL);
    const juce::String saved = ZDantePhysicalDevice::C_danteKnownVendorLogo[0];
    ZDantePhysicalDevice::C_danteKnownVendorLogo.set(0, {});
    EXPECT_EQ(device->ZgetDeviceImageName(), "device_dante_png");
    ZDantePhysicalDevice::C_danteKnownVendorLogo.set(0, saved);

    ZDantePhysicalDevice without(nullptr);
    EXPECT_EQ(without.ZgetDeviceImageName(), "device_default_png");
}

TEST_F(DantePhysicalDevice, VendorAndVersionsComeFromTheDanteIdentity)
{
    ZDantePhysicalDevice without(nullptr);
    EXPECT_EQ(without.ZgetDeviceVendor(), "Unknown");
    EXPECT_EQ(without.ZgetDeviceVersionString(), "");

    ZDanteDeviceProxy bare(nullptr);
    ZDantePhysicalDevice unidentified(&bare);
    EXPECT_EQ(unidentified.ZgetDeviceVendor(), "");
    EXPECT_EQ(unidentified.ZgetDeviceImageName(), "device_dante_png");

    // Another family's proxy is no Dante proxy: its own image, the neutral Dante answers.
    ZDeviceProxy other(nullptr);
    ZDantePhysicalDevice foreign(&other);
    EXPECT_EQ(foreign.ZgetDeviceVendor(), "Unknown");
    EXPECT_EQ(foreign.ZgetDeviceImageName(), other.ZgetDeviceImageName());

    identify(0x1234, "Acme Audio");
    EXPECT_EQ(device->ZgetDeviceVendor(), "Acme Audio");
    EXPECT_EQ(device->ZgetDeviceVersionString(), "4.2.1");
    EXPECT_EQ(device->ZgetDeviceFullVersionString(), "4.2.1");
    EXPECT_EQ(device->ZgetNetworkViewGUIObjectID(), 410007);
}

TEST_F(DantePhysicalDevice, DanteGettersAnswerFromTheOwnProxyAsReported)
{
    juce::Array<juce::uint64> rates{44100, 48000, 96000};
    juce::Array<juce::uint64> encodings{16, 24, 32};
    const juce::uint8 mac1[6] = {0, 0x1d, 0xc1, 0, 0, 8};
    report(
        [&]
        {
            manager->ZdeviceVersionUpdateHandler("Stage", "Model X", "4.0.2", "1.3.0", 0x2);
            manager->ZdeviceSamplingRateUpdateHandler("Stage", 48000, rates);
            manager->ZdeviceEncodingUpdateHandler("Stage", 24, encodings);
            manager->ZdeviceInterfaceUpdateHandler("Stage", 0x1dc1000007, 2, 1, mac1, 0x0b01a8c0);
            manager->ZdeviceInterfaceDetailUpdateHandler("Stage", 1, 0x00ffffff, 0x0101a8c0, 0x0801a8c0, true);
            manager->ZdeviceClockingStateUpdateHandler("Stage", 1, 9);
            manager->ZdeviceIfstatUpdateHandler("Stage", 1, 1200, 800, 3);
            manager->ZdeviceUnicastLatencyUpdateHandler("Stage", 1000, 16, 250);
            manager->ZdeviceDanteTransmitChannelNameChangedHandler("Stage", 2, "Out 3", "Lead");
            manager->ZdeviceDanteReceiveChannelNameChangedHandler("Stage", 5, "In 6");
        });
    ZDantePhysicalDevice& d = *device;
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceModelName(), "Model X");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceSWVersion(), "4.0.2");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceFWVersion(), "1.3.0");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceCapability(), 0x2u);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceSRate(), 48000u);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceAvailableSRate(), rates);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceEnc(), 24u);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceAvailabeEnc(), encodings);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteNumOfInterface(), 2);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceMac(1), proxy->ZgetDanteDeviceMac(1));
    EXPECT_EQ(std::vector<juce::uint8>(d.ZgetNetworkAudio()->ZgetDanteDeviceMac(1), d.ZgetNetworkAudio()->ZgetDanteDeviceMac(1) + 6),
              std::vector<juce::uint8>(mac1, mac1 + 6));
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceIp(1), proxy->ZgetDanteDeviceIp(1));
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceDNS(1), proxy->ZgetDanteIdentity()->danteDeviceDNS[1]);
    EXPECT_TRUE(d.ZgetNetworkAudio()->ZgetDanteDeviceDHCP(1));
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockState(1), 9);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockStateName(1), "SLAVE");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteInterfaceTxUtil(1), proxy->interfaceTxUtil[1]);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteInterfaceRxUtil(1), proxy->interfaceRxUtil[1]);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteInterfaceFlags(1), proxy->interfaceFlags[1]);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceUnicastLatency(), proxy->unicastLatency);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceLatencyFPP(), proxy->latencyFPP);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceLatencyMin(), proxy->latencyMin);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteNumOfInput(), 8);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteNumOfOutput(), 4);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelName(2), "Out 3");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelLabel(2), "Lead");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteReceiveChannelName(5), "In 6");
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelNames(), proxy->ZgetDanteTransmitChannelNames());
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteReceiveChannelMuteStates(), &proxy->receiveChannelMuteStates);

    // The servo state reads 6 before any clocking report, with no name yet; then the reported
    // state's name.
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockServoState(), 6);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockServoStateName(), "");
    report([&] { manager->ZdeviceClockingDetailUpdateHandler("Stage", 3, true, -4, 9, 2); });
    report([&] { manager->ZdeviceClockingDetailUpdateHandler("Stage", 6, true, -4, 9, 2); });
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockServoStateName(), "NONE");
    EXPECT_TRUE(d.ZgetNetworkAudio()->ZgetDanteDeviceClockPreferredMaster());
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockDrift(), -4);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockMaxDrift(), 9);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockCapabilityFlag(), 2);
    report([&] { manager->ZdeviceClockingDetailUpdateHandler("Stage", 7, true, -4, 9, 2); });
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockServoStateName(), "unknown");
    report([&] { manager->ZdeviceClockingStateUpdateHandler("Stage", 1, 11); });
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockStateName(1), "unknown");
}

TEST_F(DantePhysicalDevice, AWrongInterfaceIsLoggedOnlyWithADanteProxy)
{
    const struct
    {
        const char* line;
        std::function<bool(ZPhysicalDevice&, int)> neutral;
    } cases[] = {
        {"ZPhysicalDevice->ZgetDanteDeviceClockState: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceClockState(n) == 0; }},
        {"ZPhysicalDevice->ZgetDanteDeviceClockStateName: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceClockStateName(n).isEmpty(); }},
        {"ZDanteDevice->ZgetDanteInterfaceOnline: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return !d.ZgetNetworkAudio()->ZgetDanteInterfaceOnline(n); }},
        {"ZDanteDevice->ZgetDanteDeviceIp: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceIp(n) == nullptr; }},
        {"ZDanteDevice->ZgetDanteDeviceSubnetMask: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceSubnetMask(n) == nullptr; }},
        {"ZDanteDevice->ZgetDanteDeviceGateway: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceGateway(n) == nullptr; }},
        {"ZDanteDevice->ZgetDanteDeviceDNS: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceDNS(n) == nullptr; }},
        {"ZDanteDevice->ZgetDanteDeviceDHCP: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return !d.ZgetNetworkAudio()->ZgetDanteDeviceDHCP(n); }},
        {"ZDanteDevice->ZgetDanteDeviceMac: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteDeviceMac(n) == nullptr; }},
        {"ZDanteDevice->ZgetDanteInterfaceSpeed: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceSpeed(n) == 0; }},
        {"ZDanteDevice->ZgetDanteInterfaceTxUtil: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceTxUtil(n) == 0; }},
        {"ZDanteDevice->ZgetDanteInterfaceTxError: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceTxError(n) == 0; }},
        {"ZDanteDevice->ZgetDanteInterfaceRxUtil: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceRxUtil(n) == 0; }},
        {"ZDanteDevice->ZgetDanteInterfaceRxError: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceRxError(n) == 0; }},
        {"ZDanteDevice->ZgetDanteInterfaceFlags: Invalid interface Number ",
         [](ZPhysicalDevice& d, int n) { return d.ZgetNetworkAudio()->ZgetDanteInterfaceFlags(n) == 0; }},
    };
    ZDeviceProxy other(nullptr);
    ZDantePhysicalDevice foreign(&other);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        {
            ztest::LogCapture log(ZLOG_ERROR);
            for (int n : {2, -1})
                EXPECT_TRUE(c.neutral(*device, n));
            EXPECT_TRUE(log.contains(juce::String(c.line) + "2"));
            EXPECT_TRUE(log.contains(juce::String(c.line) + "-1"));
            // The proxy is not asked: only the device's line.
            EXPECT_FALSE(log.contains("ZDanteDeviceProxy->"));
        }
        ztest::LogCapture quiet(ZLOG_ERROR);
        EXPECT_TRUE(c.neutral(foreign, 2));
        EXPECT_TRUE(quiet.text().isEmpty());
    }
}

TEST_F(DantePhysicalDevice, WithoutADanteProxyTheGettersAreNeutralAndRequestsDoNothing)
{
    ZDeviceProxy other(nullptr);
    ZDantePhysicalDevice d(&other);
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteProxy(), nullptr);
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteDeviceClockServoState(), 6);
    EXPECT_TRUE(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelMuteState(0));
    EXPECT_TRUE(d.ZgetNetworkAudio()->ZgetDanteReceiveChannelMuteState(0));
    EXPECT_FALSE(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelEnableState(0));
    EXPECT_TRUE(d.ZgetNetworkAudio()->ZgetDanteDeviceAvailableSRate().isEmpty());
    EXPECT_EQ(d.ZgetNetworkAudio()->ZgetDanteTransmitChannelMuteStates(), nullptr);
    d.ZgetNetworkAudio()->ZcleanupAndDisconnectDevice();
    d.ZgetNetworkAudio()->ZsendDeviceIfstatQuery();
    d.ZgetNetworkAudio()->ZconfigSetDeviceName("New");
    d.ZgetNetworkAudio()->ZenableDanteIfstatPeriodicQuery(true);
    EXPECT_TRUE(log.text().isEmpty());

    // A Dante proxy without identity: the two name look-ups are logged.
    ZDanteDeviceProxy bare(nullptr);
    ZDantePhysicalDevice unidentified(&bare);
    unidentified.ZgetNetworkAudio()->ZcleanupAndDisconnectDevice();
    unidentified.ZgetNetworkAudio()->ZsendDeviceIfstatQuery();
    unidentified.ZgetNetworkAudio()->ZenableDanteIfstatPeriodicQuery(true);
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZcleanupAndDisconnectDevice: Error getting Dante Device name."));
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZsendDeviceIfstatQuery: Error getting Dante Device name."));
    EXPECT_TRUE(bare.ifstatPeriodicQueryEnabled);
}

// The Varnello physical devices: set-up requests reach the loopback processor in order with
// their values, firmware upgrades and USB recoveries check before anything is queued, and a
// device without a Varnello proxy answers neutral values.
#include "ZVarnelloProxyTestSupport.h"

#include "ZProxyTestDoubles.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "texts/ZLiteral.h"

#include <algorithm>

using namespace zvarnelloproxy;

namespace
{
class VarnelloPhysicalDeviceRoad : public VarnelloProxyFixture
{
protected:
    // The fields of each request of the command the peer received, in order.
    std::vector<Bytes> fieldsOf(juce::uint16 command)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        std::vector<Bytes> found;
        for (const auto& [code, fields] : peer.requestFields)
            if (code == command)
                found.push_back(fields);
        return found;
    }
    // The set-up commands the peer received, in order.
    std::vector<juce::uint16> setUpCommands()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        std::vector<juce::uint16> found;
        for (const auto& [code, fields] : peer.requestFields)
            if (code == 3 || code == 12 || code == 76 || code == 77)
                found.push_back(code);
        return found;
    }
};

bool contains(const Bytes& bytes, const Bytes& part)
{
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// One interface as the network request carries it: address, gateway, mask, DHCP.
Bytes interfaceBytes(Bytes ip, const Bytes& gateway, const Bytes& mask, unsigned char dhcp)
{
    ip.insert(ip.end(), gateway.begin(), gateway.end());
    ip.insert(ip.end(), mask.begin(), mask.end());
    ip.push_back(dhcp);
    return ip;
}
} // namespace

TEST_F(VarnelloPhysicalDeviceRoad, SetUpRequestsReachTheProcessorInOrderAndKeepTheReportedDanteAddressing)
{
    // The processor reports its two Dante interfaces; no Dante proxy is paired.
    const unsigned char dante1[4] = {10, 0, 0, 5}, dante1Mask[4] = {255, 0, 0, 0}, dante1Gateway[4] = {10, 0, 0, 1};
    const unsigned char dante2[4] = {10, 1, 0, 6}, dante2Mask[4] = {255, 255, 0, 0}, dante2Gateway[4] = {10, 1, 0, 1};
    std::unique_lock<std::mutex> identityGuard(peer.lock); // the peer's threads read its identity
    std::memcpy(peer.identity.deviceDante1IPAddress, dante1, 4);
    std::memcpy(peer.identity.deviceDante1SubnetMaskAddress, dante1Mask, 4);
    std::memcpy(peer.identity.deviceDante1GatewayAddress, dante1Gateway, 4);
    peer.identity.deviceDante1DHCPEnableFlag = 0;
    std::memcpy(peer.identity.deviceDante2IPAddress, dante2, 4);
    std::memcpy(peer.identity.deviceDante2SubnetMaskAddress, dante2Mask, 4);
    std::memcpy(peer.identity.deviceDante2GatewayAddress, dante2Gateway, 4);
    peer.identity.deviceDante2DHCPEnableFlag = 1;
    identityGuard.unlock();
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetDeviceDante1IPAddress()[0] == 10; }));
    ZVarnelloDSPPhysicalDevice device(proxy);

    // Without a Dante proxy the Dante getters answer the first interface, whatever the index.
    EXPECT_EQ(0, std::memcmp(device.ZgetNetworkAudio()->ZgetDanteDeviceIp(1), dante1, 4));
    EXPECT_EQ(0, std::memcmp(device.ZgetNetworkAudio()->ZgetDanteDeviceGateway(0), dante1Gateway, 4));
    EXPECT_FALSE(device.ZgetNetworkAudio()->ZgetDanteDeviceDHCP(0));

    const unsigned char dns[4] = {192, 168, 1, 10};
    const unsigned char ip[4] = {192, 168, 1, 50}, mask[4] = {255, 255, 255, 0}, gateway[4] = {192, 168, 1, 1};
    const unsigned char otherDNS[4] = {8, 8, 4, 4};
    ASSERT_TRUE(device.ZsetDeviceDNS(dns));
    ASSERT_TRUE(device.ZsetDeviceEthernet(ip, mask, gateway, false, otherDNS));
    ASSERT_TRUE(device.ZsetTimeZone(true, "Europe/Rome"));
    ASSERT_TRUE(device.ZsetDevicePassword("sesame"));
    ASSERT_TRUE(device.ZsetDeviceDNS(nullptr));
    ASSERT_TRUE(eventually([&] { return fieldsOf(76).size() == 2; }));

    EXPECT_EQ(setUpCommands(), (std::vector<juce::uint16>{76, 12, 77, 3, 76}));
    const auto dnsRequests = fieldsOf(76);
    EXPECT_TRUE(contains(dnsRequests[0], {192, 168, 1, 10}));
    EXPECT_EQ(Bytes(dnsRequests[1].begin(), dnsRequests[1].begin() + 4), (Bytes{0, 0, 0, 0}));

    // The control interface as given, then both Dante interfaces as the processor reported them.
    const Bytes network = fieldsOf(12).at(0);
    Bytes expected = interfaceBytes({192, 168, 1, 50}, {192, 168, 1, 1}, {255, 255, 255, 0}, 0);
    const Bytes first = interfaceBytes({10, 0, 0, 5}, {10, 0, 0, 1}, {255, 0, 0, 0}, 0);
    const Bytes second = interfaceBytes({10, 1, 0, 6}, {10, 1, 0, 1}, {255, 255, 0, 0}, 1);
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(contains(network, expected));
    ASSERT_NE(device.ZgetNetworkConfig(), nullptr);
    EXPECT_EQ(0, std::memcmp(device.ZgetNetworkConfig()->dnsServerAddress, otherDNS, 4));

    EXPECT_TRUE(contains(fieldsOf(77).at(0), {'E', 'u', 'r', 'o', 'p', 'e', '/', 'R', 'o', 'm', 'e'}));
    EXPECT_TRUE(contains(fieldsOf(3).at(0), {'s', 'e', 's', 'a', 'm', 'e'}));
}

TEST_F(VarnelloPhysicalDeviceRoad, DanteSetUpKeepsTheControlInterfaceTheProcessorReports)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ZVarnelloDSPPhysicalDevice device(proxy);
    const unsigned char ip1[4] = {172, 16, 0, 9}, mask1[4] = {255, 255, 0, 0}, gateway1[4] = {172, 16, 0, 1};
    const unsigned char ip2[4] = {172, 17, 0, 9}, mask2[4] = {255, 255, 255, 0}, gateway2[4] = {172, 17, 0, 1};
    ASSERT_TRUE(device.ZsetDeviceDanteEthernet(ip1, mask1, gateway1, true, ip2, mask2, gateway2, false));
    ASSERT_TRUE(eventually([&] { return fieldsOf(12).size() == 1; }));

    const unsigned char* control = proxy->ZgetDeviceIPAddress();
    Bytes expected = interfaceBytes(Bytes(control, control + 4),
                                    Bytes(proxy->ZgetDeviceGatewayAddress(), proxy->ZgetDeviceGatewayAddress() + 4),
                                    Bytes(proxy->ZgetDeviceSubnetMaskAddress(),
                                          proxy->ZgetDeviceSubnetMaskAddress() + 4),
                                    proxy->ZgetDeviceDHCPEnableFlag() ? 1 : 0);
    const Bytes first = interfaceBytes({172, 16, 0, 9}, {172, 16, 0, 1}, {255, 255, 0, 0}, 1);
    const Bytes second = interfaceBytes({172, 17, 0, 9}, {172, 17, 0, 1}, {255, 255, 255, 0}, 0);
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(contains(fieldsOf(12).at(0), expected));
    EXPECT_EQ(0, std::memcmp(device.ZgetNetworkConfig()->dnsServerAddress, "\0\0\0\0", 4));
}

namespace
{
using VarnelloProxyDouble = ztest::RecordingProxyDouble<ZVarnelloDeviceProxy>;

// A Varnello processor of a model with the given boot ID, online, whose commands are recorded.
struct RecordedProcessor
{
    explicit RecordedProcessor(juce::uint16 bootID)
    {
        definition.bootID = bootID;
        definition.manufacturer = "Acme";
        proxy.ZsetDeviceDefinitionCache(&definition);
        proxy.ZsetProxyOnlineStatus(true);
    }
    ZTolmarDeviceDefinition definition;
    VarnelloProxyDouble proxy{ztest::makeVarnelloIdentity(0x5020000000000041ull, "Lobby"), 300001};
    ZVarnelloPhysicalDevice device{&proxy};
};

// A firmware file whose trailer names the boot ID and type code 0.
juce::File firmwareFile(const juce::TemporaryFile& temp, juce::uint16 bootID)
{
    const juce::File file = temp.getFile();
    file.replaceWithText("IMAGEDATA" + juce::String::toHexString((int) bootID).paddedLeft('0', 4) + "00");
    return file;
}

juce::String trailerOf(ZZorvanFirmware& firmware)
{
    const auto* data = reinterpret_cast<const char*>(firmware.ZgetFirmwareData());
    return juce::String(data + firmware.ZgetFirmwareSize() - 6, 6);
}
} // namespace

TEST(VarnelloPhysicalDeviceFirmware, UpgradeChecksOnlineStateAndBootIDBeforeQueuing)
{
    juce::TemporaryFile temp(".img");
    juce::String error;

    // Offline: message 210, nothing created.
    {
        RecordedProcessor processor(0x2020);
        processor.proxy.ZsetProxyOnlineStatus(false);
        EXPECT_FALSE(processor.device.ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_VARNELLO_IMG,
                                                                    Z_TOLMAR_FW_UPGRADE_MAIN_BOARD,
                                                                    firmwareFile(temp, 0x2020), error));
        EXPECT_EQ(error, ZLiteral::ZgetLiteral(210));
        EXPECT_EQ(processor.device.ZgetCurrentFirmware(), nullptr);
        EXPECT_TRUE(processor.proxy.commands.empty());
    }
    struct Case
    {
        const char* what;
        juce::uint16 modelBootID, imageBootID;
        ZorvanFirmwareType type;
        bool queued;
    };
    const Case cases[] = {
        {"image of the model", 0x2020, 0x2020, Z_FIRMWARE_VARNELLO_IMG, true},
        {"image of another model", 0x2020, 0x3030, Z_FIRMWARE_VARNELLO_IMG, false},
        {"model without boot ID", 0, 0, Z_FIRMWARE_VARNELLO_IMG, false},
        {"other kinds are not checked", 0x2020, 0x3030, Z_FIRMWARE_VARNELLO_ZIP, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordedProcessor processor(c.modelBootID);
        error = "untouched";
        EXPECT_EQ(processor.device.ZperformDeviceFirmwareUpgrade(c.type, Z_TOLMAR_FW_UPGRADE_MAIN_BOARD,
                                                                 firmwareFile(temp, c.imageBootID), error),
                  c.queued);
        if (c.queued)
        {
            ASSERT_EQ(processor.proxy.commands.size(), 1u);
            EXPECT_EQ(processor.proxy.commands[0].code, 23);
            EXPECT_EQ(processor.proxy.commands[0].image<ZZorvanFirmware>(0), processor.device.ZgetCurrentFirmware());
        }
        else
        {
            EXPECT_TRUE(processor.proxy.commands.empty());
            EXPECT_EQ(processor.device.ZgetCurrentFirmware(), nullptr);
        }
        if (c.modelBootID == 0)
            EXPECT_EQ(error, "untouched");
    }
}

TEST(VarnelloPhysicalDeviceFirmware, USBRecoveryTakesTheDevicesImageOrStampsTheDiagnosticOne)
{
    juce::TemporaryFile temp(".img");
    juce::String error;
    {
        RecordedProcessor processor(0x2020);
        EXPECT_FALSE(processor.device.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_TOLMAR_MAIN_BOARD, "/dev/ttyUSB0",
                                                                        firmwareFile(temp, 0x2020), error));
        EXPECT_EQ(processor.device.ZgetCurrentFirmware(), nullptr);
        EXPECT_TRUE(processor.proxy.commands.empty());
    }
    {
        RecordedProcessor processor(0x2020);
        ASSERT_TRUE(processor.device.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_VARNELLO_FIRMWARE, "/dev/ttyUSB0",
                                                                       firmwareFile(temp, 0x2020), error));
        ASSERT_EQ(processor.proxy.commands.size(), 1u);
        EXPECT_EQ(processor.proxy.commands[0].code, 24);
        auto* sent = processor.proxy.commands[0].image<ZZorvanFirmware>(0);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->ZgetSerialPortName(), "/dev/ttyUSB0");
    }
    {
        // The diagnostic image carries the generic boot ID and goes out with the device's.
        RecordedProcessor processor(0x2020);
        EXPECT_FALSE(processor.device.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_VARNELLO_DIAGNOSTIC, "/dev/ttyUSB1",
                                                                        firmwareFile(temp, 0x2020), error));
        EXPECT_EQ(processor.device.ZgetCurrentFirmware(), nullptr);
        ASSERT_TRUE(processor.device.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_VARNELLO_DIAGNOSTIC, "/dev/ttyUSB1",
                                                                       firmwareFile(temp, 0x4040), error));
        auto* sent = processor.proxy.commands.at(0).image<ZZorvanFirmware>(0);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(trailerOf(*sent), "202000");
    }
}

TEST(VarnelloPhysicalDeviceFirmware, NetworkRecoveryIsRefusedAndWanReconnectDoesNothing)
{
    RecordedProcessor processor(0x2020);
    juce::String error;
    EXPECT_FALSE(processor.device.ZperformDeviceNetworkRecovery(Z_FIRMWARE_VARNELLO_IMG, juce::File(), error));
    EXPECT_EQ(error, ZLiteral::ZgetLiteral(327));
    EXPECT_FALSE(processor.device.ZreconnectWanDevice());
    EXPECT_TRUE(processor.proxy.commands.empty());
    EXPECT_EQ(processor.device.ZgetDeviceVendor(), "Acme");
    EXPECT_EQ(processor.device.ZgetDeviceBootID(), 0x2020);
}

TEST(VarnelloPhysicalDeviceNeutral, WithoutAVarnelloProxyNothingIsQueuedAndGettersAreNeutral)
{
    ztest::DanteProxyDouble dante(ztest::makeDanteIdentity(0x77, "Dante only"));
    for (ZDeviceProxy* proxy : {(ZDeviceProxy*) nullptr, (ZDeviceProxy*) &dante})
    {
        ZVarnelloDSPPhysicalDevice device(proxy);
        const unsigned char address[4] = {1, 2, 3, 4};
        EXPECT_FALSE(device.ZsetDeviceEthernet(address, address, address, true, address));
        ASSERT_NE(device.ZgetNetworkConfig(), nullptr); // replaced all the same
        EXPECT_FALSE(device.ZsetDeviceDanteEthernet(address, address, address, true, address, address, address, true));
        EXPECT_FALSE(device.ZsetDeviceDNS(address));
        EXPECT_FALSE(device.ZsetTimeZone(false, "UTC"));
        EXPECT_FALSE(device.ZsetDevicePassword("x"));
        EXPECT_FALSE(device.ZremoteResetDevice());
        EXPECT_FALSE(device.ZperformTCPTest());
        EXPECT_FALSE(device.ZrecallDevicePreset(1, "One"));
        EXPECT_FALSE(device.ZloginToDevice("x", true));
        EXPECT_FALSE(device.ZisDanteDefined());
        EXPECT_EQ(device.ZgetDeviceBootID(), 0);
        EXPECT_EQ(device.ZgetDeviceDNSIP(), nullptr);
        EXPECT_TRUE(device.ZgetDevicePassword().isEmpty());
        EXPECT_TRUE(device.ZgetPhysicalDevicePresetHash(3).isEmpty());
        EXPECT_EQ(device.ZgetDeviceVendor(), "Zorvan");
        juce::String error = "untouched";
        EXPECT_FALSE(device.ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_VARNELLO_IMG, Z_TOLMAR_FW_UPGRADE_MAIN_BOARD,
                                                          juce::File(), error));
        EXPECT_EQ(error, "untouched");
    }
    EXPECT_TRUE(dante.calls.empty());
}

TEST(VarnelloPhysicalDeviceNeutral, EachClassAnswersItsOwnTileAndTheUSBLettersReachTheListeners)
{
    EXPECT_EQ(ZVarnelloPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410001);
    EXPECT_EQ(ZVarnelloDSPPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410002);
    EXPECT_EQ(ZVarnelloMiniPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410003);
    EXPECT_EQ(ZVarnelloTouchPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410004);
    EXPECT_EQ(ZVarnelloPCPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410005);
    EXPECT_EQ(ZVarnelloSMPhysicalDevice(nullptr).ZgetNetworkViewGUIObjectID(), 410006);
    EXPECT_EQ(ZVarnelloPhysicalDevice(nullptr).ZgetDeviceImageName(), "device_default_png");

    struct USBListener : ZPhysicalDeviceStatusListener
    {
        void ZdeviceUSBStatusChangedHandler(ZComponent*, bool done, bool failed) override
        {
            calls.add(juce::String((int) done) + juce::String((int) failed));
        }
        juce::StringArray calls;
    } listener;
    RecordedProcessor processor(0x2020);
    processor.device.ZaddStatusListener(&listener);
    for (const char* letter : {"l", "m", "n", "o"})
        processor.device.actionListenerCallback(letter);
    EXPECT_EQ(listener.calls, juce::StringArray({"00", "10", "01"}));
    processor.device.ZremoveStatusListener(&listener);
}

TEST(VarnelloPhysicalDeviceLogin, ARefusedPasswordIsNeitherKeptNorWrittenToTheDeviceList)
{
    ztest::LogCapture folder; // the data folder is a fresh one while it lives
    ZPhysicalDeviceManager* manager = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    manager->ZsetDeviceListSpacingMs(0);
    manager->ZsetDeviceListSaving(true);
    RecordedProcessor processor(0x2020);
    processor.proxy.ZgetVarnelloDeviceID()->devicePassword = "right";
    const auto written = [&]
    {
        manager->ZflushDeviceList();
        return manager->ZgetDeviceListWriteCount();
    };

    // Accepted: kept and written.
    const int before = written();
    EXPECT_TRUE(processor.device.ZloginToDevice("right", false));
    EXPECT_TRUE(eventually([&] { return written() > before; }));
    // Refused: the accepted one stays, nothing is written.
    const int afterAccepted = written();
    EXPECT_FALSE(processor.device.ZloginToDevice("wrong", false));
    EXPECT_EQ(processor.proxy.ZgetDeviceLocalPassword(), "right");
    EXPECT_TRUE(processor.proxy.ZisDevicePasswordValid());
    juce::Thread::sleep(50);
    EXPECT_EQ(written(), afterAccepted);
    // The logout's empty text is kept and written; a forced one is kept.
    EXPECT_FALSE(processor.device.ZloginToDevice({}, false));
    EXPECT_EQ(processor.proxy.ZgetDeviceLocalPassword(), "");
    EXPECT_TRUE(eventually([&] { return written() > afterAccepted; }));
    EXPECT_TRUE(processor.device.ZloginToDevice("wrong", true));
    EXPECT_EQ(processor.proxy.ZgetDeviceLocalPassword(), "wrong");
    EXPECT_EQ(processor.device.ZgetDevicePassword(), "right");
    manager->ZsetDeviceListSaving(false);
    manager->ZsetDeviceListSpacingMs(1000);
}

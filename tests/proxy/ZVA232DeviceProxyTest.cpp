// VA232 gateway proxies: created, announced and kept online by the gateways' answers, taken
// offline by silence, removed only offline; the configuration command on the wire to a loopback
// gateway, then the probe that brings the gateway's new answer.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZVA232TestGateway.h"
#include "core/ZSystemSetting.h"
#include "core/va232/ZVA232ConfigurationCode.h"
#include "ids/ZZorvanFirmware.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"
#include "proxy/va232/ZVA232Family.h"

#include <chrono>
#include <thread>

namespace
{
constexpr juce::uint64 C_gatewayID = 0x001EC0123456ull; // the reply's MAC

struct GatewayActions : juce::ActionListener
{
    explicit GatewayActions(ZDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~GatewayActions() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    juce::String take()
    {
        ztest::pumpMessages();
        return std::exchange(received, {}).joinIntoString(",");
    }
    ZDeviceProxy& proxy;
    juce::StringArray received;
};

struct GatewayProxyRecorder : ZProxyListener
{
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { added.push_back(proxy); }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { removed.push_back(proxy); }
    void ZproxyUpdatedHandler(ZBaseProxy*) override { ++updated; }
    std::vector<ZBaseProxy*> added, removed;
    int updated = 0;
};

bool waitForGateway(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        ztest::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class VA232Gateways : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.5"};
        environment.ports = {{ZVA232Service::C_port, ztest::C_gatewayPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        savedTolerance = ZSystemSetting::C_Singleton.offlineTolerance;
        ZSystemSetting::C_Singleton.offlineTolerance = 3;
        service = ZVA232Family::Zservice();
        manager = ZVA232DeviceProxyManager::ZgetInstance();
        ASSERT_NE(service, nullptr);
        ASSERT_NE(manager, nullptr);
        manager->ZaddProxyAddedListener(&recorder);
        manager->ZaddProxyRemovedListener(&recorder);
    }

    void TearDown() override
    {
        service->ZstopService();
        service->ZsetTimes({});
        if (manager->ZgetDeviceProxy(C_gatewayID) != nullptr)
            manager->zremoveDeviceProxy(C_gatewayID);
        ztest::pumpMessages();
        manager->ZremoveProxyListener(&recorder);
        ZVA232ConfigurationCode::ZsetSetting({});
        ZSystemSetting::C_Singleton.offlineTolerance = savedTolerance;
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    // A gateway's answer as the service hands it over.
    void answer(const ztest::GatewayReply& reply, const juce::String& name = {})
    {
        const auto bytes = reply.bytes();
        ZVA232DeviceID record;
        juce::uint64 key = 0;
        ASSERT_TRUE(ZVA232Service::ZdecodeReply(bytes.data(), bytes.size(), record, key));
        if (name.isNotEmpty())
            record.deviceName = name;
        manager->ZVA232DeviceInfoReceived(key, &record, true);
    }

    ZVA232Service* service = nullptr;
    ZVA232DeviceProxyManager* manager = nullptr;
    GatewayProxyRecorder recorder;
    int savedTolerance = 3;
};
} // namespace

TEST_F(VA232Gateways, AnswersKeepAGatewayOnlineUntilItsFourteenthSilentTick)
{
    ztest::LogCapture log;
    ztest::GatewayReply reply;
    answer(reply);
    auto* proxy = manager->ZgetDeviceProxy(C_gatewayID);
    ASSERT_NE(proxy, nullptr);
    auto actionsHeld = std::make_unique<GatewayActions>(*proxy);
    auto& actions = *actionsHeld;
    ztest::pumpMessages();
    EXPECT_EQ(proxy->objectID, 300010);
    EXPECT_EQ(proxy->ZgetDeviceImageName(), "device_va232_png");
    ASSERT_EQ(recorder.added.size(), 1u);
    EXPECT_EQ(recorder.added[0], proxy);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), 13);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(ZNetworkTimerManager::ZgetInstance()->ZhasTimerListener(proxy));
    // The registry made the gateway's physical device.
    EXPECT_NE(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_gatewayID), nullptr);

    // The same answer again only reloads the heartbeat; a new name is copied and told.
    ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    answer(reply);
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), 13);
    EXPECT_EQ(actions.take(), "");
    answer(reply, "Line 2");
    EXPECT_EQ(actions.take(), "d");
    EXPECT_EQ(proxy->ZgetDeviceIdentity()->deviceName, "Line 2");
    EXPECT_EQ(recorder.added.size(), 1u);

    // Removing an online gateway is refused.
    EXPECT_FALSE(ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(C_gatewayID));
    EXPECT_TRUE(log.contains("ZVA232DeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:" +
                             juce::String(C_gatewayID)));

    // Thirteen silent ticks leave it online; the fourteenth takes it offline.
    for (int tick = 0; tick < 13; ++tick)
        ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), 0);
    ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    EXPECT_FALSE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), -1);
    EXPECT_FALSE(ZNetworkTimerManager::ZgetInstance()->ZhasTimerListener(proxy));
    EXPECT_EQ(actions.take(), "O");
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY); // until the next answer

    // The next answer brings the same proxy back.
    answer(reply, "Line 2");
    EXPECT_EQ(manager->ZgetDeviceProxy(C_gatewayID), proxy);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(actions.take(), "O");

    // Offline again, the user's removal takes it out of the manager and the registry.
    for (int tick = 0; tick < 14; ++tick)
        ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    ASSERT_FALSE(proxy->ZisProxyOnline());
    actionsHeld.reset();
    EXPECT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(C_gatewayID));
    EXPECT_EQ(manager->ZgetDeviceProxy(C_gatewayID), nullptr);
    ztest::pumpMessages();
    EXPECT_EQ(recorder.removed.size(), 1u);
    EXPECT_TRUE(waitForGateway([] { return ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_gatewayID) == nullptr; }));
    // A second removal finds nothing.
    EXPECT_FALSE(ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(C_gatewayID));
    EXPECT_TRUE(log.contains("ZVA232DeviceProxyManager::ZremoveOfflineProxy: Device Not found! Device ID:" +
                             juce::String(C_gatewayID)));
}

TEST_F(VA232Gateways, TheConfigurationGoesOnTheWireThenTheProbeBringsTheNewAnswer)
{
    ZVA232ServiceTimes times;
    times.pauseMs = 20;
    times.probeIntervalMs = 60000; // one probe at the start, then only the command's
    service->ZsetTimes(times);
    ztest::GatewayReply reply;
    ztest::Gateway gateway("127.0.0.5", reply);
    ASSERT_TRUE(gateway.bound);
    ASSERT_TRUE(service->ZstartService());
    ASSERT_TRUE(waitForGateway([&] { return manager->ZgetDeviceProxy(C_gatewayID) != nullptr; }));
    auto* proxy = manager->ZgetDeviceProxy(C_gatewayID);
    const size_t before = gateway.received().size();

    // The new settings travel in an identity of their own; the proxy's stays as the gateway told it.
    ZVA232DeviceID::Ptr settings(new ZVA232DeviceID());
    settings->ZcopyFromIDObject(proxy->ZgetDeviceIdentity(), false);
    const unsigned char ip[4] = {192, 168, 1, 20}, target[4] = {10, 1, 2, 3}, gw[4] = {192, 168, 1, 1},
                        mask[4] = {255, 255, 254, 0};
    std::memcpy(settings->deviceIPAddress, ip, 4);
    std::memcpy(settings->targetIPAddress, target, 4);
    std::memcpy(settings->deviceGatewayAddress, gw, 4);
    std::memcpy(settings->deviceSubnetMaskAddress, mask, 4);
    settings->targetPort = 0x1234;
    settings->devicePort = 4660;
    settings->va232Mode = 1;
    settings->baudRate = 9600;
    settings->serialParameter = 3;
    settings->va232ID = 0x0102;
    settings->va232IDType = 7;
    ZVA232ConfigurationCode::ZsetSetting("314159");
    ztest::LogCapture log(ZLOG_DEBUG);

    EXPECT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 22, settings.get()));
    ASSERT_TRUE(waitForGateway([&] { return gateway.received().size() >= before + 2; }));
    const auto got = gateway.received();
    const std::vector<unsigned char> expected = {
        0x00, 0x1E, 0xC0, 0x12, 0x34, 0x56, // MAC
        '3', '1', '4', '1', '5', '9',       // the code
        3, 2, 1, 10,                        // target address, reversed
        0x34, 0x12,                         // target port
        20, 1, 168, 192,                    // new address, reversed
        0x34, 0x12,                         // device port 4660
        1, 1, 168, 192,                     // gateway
        1,                                  // mode
        0x80, 0x25, 0x00, 0x03,             // 9600 and the line parameter
        0x02, 0x01, 7,                      // ID and its type
        0, 254, 255, 255};                  // mask
    EXPECT_EQ(got[before].bytes, expected);
    EXPECT_EQ(got[before].fromPort, ztest::C_gatewayPort);
    EXPECT_EQ(got[before + 1].bytes, std::vector<unsigned char>(ZVA232Service::C_discoverRequest,
                                                                ZVA232Service::C_discoverRequest + 40));
    EXPECT_GE(got[before + 1].atMs - got[before].atMs, 90.0);
    // The code is a key: no log line shows it.
    EXPECT_FALSE(log.contains("314159"));
    // The gateway's answer to that probe carries its new serial settings into the proxy.
    EXPECT_TRUE(waitForGateway(
        [&]
        {
            return proxy->ZreadDeviceIdentity([](const ZDeviceID* id)
                                              { return static_cast<const ZVA232DeviceID*>(id)->baudRate; }) == 9600u;
        }));
}

TEST_F(VA232Gateways, ConfigurationRefusalsAndTheCodeSetting)
{
    ztest::GatewayReply reply;
    answer(reply);
    auto* proxy = manager->ZgetDeviceProxy(C_gatewayID);
    ASSERT_NE(proxy, nullptr);
    ztest::LogCapture log;

    // No gateway identity in the value: false, nothing logged.
    ZZorvanFirmware::Ptr other(new ZZorvanFirmware());
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 22, juce::var()));
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 22, other.get()));
    EXPECT_EQ(log.text(), "");
    // The service without its socket (not started).
    ZVA232DeviceID::Ptr settings(new ZVA232DeviceID());
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 22, settings.get()));
    EXPECT_TRUE(log.contains("ZVA232Service->ZsendVA232Config: Error sending UDP message to remote"));
    // Another command with one value.
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 7, 1));
    EXPECT_TRUE(log.contains("ZBaseProxy->ZperformRemoteCommand: unknown command with 1 argument :7"));

    // Bytes 6 to 11: the setting when it is six digits, else the built-in code.
    const struct
    {
        const char* setting;
        const char* carried;
    } cases[] = {{"", "000000"}, {"271828", "271828"}, {"12345", "000000"}, {"12a456", "000000"}, {"1234567", "000000"}};
    for (const auto& c : cases)
    {
        ZVA232ConfigurationCode::ZsetSetting(c.setting);
        unsigned char message[40];
        ZVA232DeviceProxy::ZbuildConfiguration(*settings, ZVA232ConfigurationCode::ZgetCode(), message);
        EXPECT_EQ(juce::String((const char*) message + 6, 6), c.carried) << c.setting;
    }
    // The setting is read and written with the settings file, only when set.
    ZVA232ConfigurationCode::ZsetSetting("271828");
    juce::MemoryOutputStream out;
    ASSERT_TRUE(ZSystemSetting::C_Singleton.ZupdateSystemSettingXMLAttribute(&out));
    EXPECT_TRUE(out.toString().contains(" VA232_CONFIG_CODE=\"271828\""));
    ZVA232ConfigurationCode::ZsetSetting({});
    juce::MemoryOutputStream unset;
    ASSERT_TRUE(ZSystemSetting::C_Singleton.ZupdateSystemSettingXMLAttribute(&unset));
    EXPECT_FALSE(unset.toString().contains("VA232_CONFIG_CODE"));
    // Read back from the settings element, and emptied by an element without it.
    juce::XmlElement element("SYSTEM_SETTINGS");
    element.setAttribute("VA232_CONFIG_CODE", "271828");
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(element);
    EXPECT_EQ(ZVA232ConfigurationCode::ZgetSetting(), "271828");
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(juce::XmlElement("SYSTEM_SETTINGS"));
    EXPECT_EQ(ZVA232ConfigurationCode::ZgetSetting(), "");
}

TEST_F(VA232Gateways, ThePhysicalDeviceQueuesNewSettingsOnlyWithAGatewayProxy)
{
    ZVA232ServiceTimes times;
    times.pauseMs = 20;
    times.probeIntervalMs = 60000;
    service->ZsetTimes(times);
    ztest::GatewayReply reply;
    ztest::Gateway gateway("127.0.0.5", reply);
    ASSERT_TRUE(gateway.bound);
    ASSERT_TRUE(service->ZstartService());
    ASSERT_TRUE(waitForGateway([&] { return manager->ZgetDeviceProxy(C_gatewayID) != nullptr; }));
    auto* proxy = manager->ZgetDeviceProxy(C_gatewayID);
    ZVA232PhysicalDevice device(proxy);
    EXPECT_EQ(device.ZgetDeviceVendor(), "Zorvan");
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410010);

    ZVA232DeviceID::Ptr settings(new ZVA232DeviceID());
    settings->ZcopyFromIDObject(proxy->ZgetDeviceIdentity(), false);
    ZRaruzoviruDSPDeviceProxy other(std::make_unique<ZRaruzoviruDeviceID>());
    EXPECT_FALSE(ZVA232PhysicalDevice::ZconfigVA232Device(nullptr, settings.get()));
    EXPECT_FALSE(ZVA232PhysicalDevice::ZconfigVA232Device(&other, settings.get()));

    // Queued: the call does not wait; the worker sends the settings, then the probe.
    const size_t before = gateway.received().size();
    EXPECT_TRUE(ZVA232PhysicalDevice::ZconfigVA232Device(proxy, settings.get()));
    settings = nullptr; // the worker holds its own reference
    ASSERT_TRUE(waitForGateway([&] { return gateway.received().size() >= before + 2; }));
    EXPECT_EQ(gateway.received()[before].bytes.size(), (size_t) ZVA232DeviceProxy::C_configurationSize);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
}

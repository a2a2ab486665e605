// A Raruzoviru processor played by the HTTPS peer, through the program's own service, managers
// and registry: its announcement makes its physical device, its values reach the parameter proxy
// a control holds, a preset recall and design loads reach the device, and after the device went
// away it comes back, reconnects and is read again.
#include <gtest/gtest.h>

#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "proxy/ZDeviceFamily.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

namespace
{
constexpr juce::uint64 C_processorKey = 0x001A2B3C4D62ULL;
const juce::String C_processorHost{"127.0.0.46"};
const juce::String C_processorModel{"RZ-8-701500"};
const juce::String C_gain{"/awdsp/Gain1/gain/0"};

// A control's view of the parameter proxy it holds: what each change message shows.
struct ControlView : juce::ChangeListener
{
    explicit ControlView(ZDSPProxy& held) : proxy(held) { proxy.addChangeListener(this); }
    ~ControlView() override { proxy.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { shown.add((int) proxy.ZgetDSPValue()); }
    bool showed(int value) const { return shown.contains(value); }

    ZDSPProxy& proxy;
    juce::Array<int> shown;
};

class ZRaruzoviruJourneyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ZDefinitionLibraryManager::ZgetDefinition(C_processorModel) == nullptr)
            ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        ZWebTransfer::ZclearPins();
        folder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:4D:62","/system/ip":")" +
                             C_processorHost + R"(","/system/name":"Hall","/system/model":")" + C_processorModel +
                             "\"}}");
        setValue(-6);
        // Each stream sends one value once the test lets it.
        folder.file("sse-script.txt").replaceWithText("wait stream-go\nrecord {\"" + C_gain + "\":-9}\n");
        startPeer(0);
        service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        ZRaruzoviruSettings settings = service->ZgetSettings();
        settings.httpsPort = peer->port;
        settings.discoveryPort = 0;
        settings.discoveryAddress = "127.0.0.1";
        settings.passIntervalMs = 50;
        settings.requestTimeoutMs = 5000;
        service->ZsetSettings(settings);
        service->ZsetLogon({});
        // As the application shell does at its start.
        ZDeviceFamilies::Zraruzoviru().ZlinkDSPProxyManager(*ZDSPProxyManager::ZgetInstance(), true);
        ASSERT_TRUE(service->ZstartService());
    }
    void TearDown() override
    {
        if (service == nullptr)
            return;
        service->ZstopService();
        ZDeviceFamilies::Zraruzoviru().ZlinkDSPProxyManager(*ZDSPProxyManager::ZgetInstance(), false);
        auto* pool = ZProxyProcessorPool::ZgetInstance();
        pool->ZwaitUntilIdle();
        auto* manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
        if (auto* proxy = manager->ZgetDeviceProxy(C_processorKey))
        {
            proxy->ZsetDeviceOnlineStatus(false);
            pool->ZwaitUntilIdle();
            manager->zremoveDeviceProxy((juce::int64) C_processorKey);
        }
        ztest::pumpMessages();
        ZWebTransfer::ZclearPins();
    }

    void startPeer(int port)
    {
        peer = std::make_unique<ZHTTPTestPeer>(
            true, juce::File(), C_processorHost,
            juce::StringArray{"ZHTTP_TEST_RARUZOVIRU=" + folder.dir.getFullPathName(),
                              "ZHTTP_TEST_PORT=" + juce::String(port)});
        ASSERT_TRUE(peer->ZisRunning());
    }
    void setValue(int value)
    {
        folder.file("current-values.json")
            .replaceWithText(R"({"/system/device.currentvalue":{")" + C_gain + "\":" + juce::String(value) + "}}");
    }
    // The device announces itself from its own address, the message thread runs, until the
    // condition holds.
    bool announceUntil(const std::function<bool()>& condition, int ms = 15000)
    {
        const juce::String text = "<RaruzoviruDSP id=\"j\" name=\"RARUZOVIRU_DSP-00:1A:2B:3C:4D:62-" +
                                  C_processorHost + "\" port=\"443\"/>";
        return until(condition, ms,
                     [&] { ztest::sendDatagramFrom(C_processorHost, service->ZgetDiscoveryPort(), text); });
    }
    bool until(const std::function<bool()>& condition, int ms, const std::function<void()>& each = {})
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        for (;;)
        {
            if (each)
                each();
            ztest::pumpMessages();
            if (condition())
                return true;
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep(20);
        }
    }
    int requestCount(const juce::String& start) const
    {
        int n = 0;
        for (const auto& line : juce::StringArray::fromLines(folder.file("requests.log").loadFileAsString()))
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    // A design load through the physical device, as a push makes it: one web file.
    bool load(ZRaruzoviruDSPPhysicalDevice& device)
    {
        folder.file("page.html").replaceWithText("<html/>");
        ZVarnelloWebFileListConfig::Ptr files(new ZVarnelloWebFileListConfig());
        files->ZaddFileNameToList(folder.file("page.html").getFullPathName(), "index.html");
        ZPanelImageConfig::Ptr images(new ZPanelImageConfig());
        ZDSPRaruzoviruNetlist::Ptr netlist(new ZDSPRaruzoviruNetlist());
        ZDSPZorvanSchematic::Ptr schematic(new ZDSPZorvanSchematic());
        ZDSPRaruzoviruPreset::Ptr preset(new ZDSPRaruzoviruPreset());
        ZDSPTolmar3rdPartyControlConfig::Ptr third(new ZDSPTolmar3rdPartyControlConfig());
        return device.ZloadDeviceNetlistSchematic(netlist.get(), preset.get(), schematic.get(), third.get(),
                                                  files.get(), images.get(), false, "Hall", "", true);
    }

    ztest::LogCapture log{ZLOG_ERROR};
    ztest::TempFolder folder;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService* service = nullptr;
};
} // namespace

TEST_F(ZRaruzoviruJourneyTest, AnnouncedProcessorShowsItsValuesTakesARecallAndADesignAndComesBackAfterALoss)
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    auto* manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
    auto* parameters = ZDSPProxyManager::ZgetInstance();
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(manager, nullptr);

    // A control of the design holds its parameter's proxy before the processor is found.
    ZDSPRaruzoviruParameterID parameter;
    parameter.ZsetDevicePhysicalID(C_processorKey);
    ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(C_gain));
    parameter.ZregenerateProxyKey();
    ZDSPProxy* held = parameters->ZholdDSPProxyObject(C_processorKey, &parameter);
    ASSERT_NE(held, nullptr);
    const std::unique_ptr<ZDSPProxy, void (*)(ZDSPProxy*)> use(held, [](ZDSPProxy* p) { p->ZreleaseUse(); });
    EXPECT_FALSE(held->ZisProxyOnline());
    ControlView control(*held);

    // Discovery: the registry gets the processor's physical device over its proxy.
    ASSERT_TRUE(announceUntil([&] { return registry->ZgetDevice(C_processorKey) != nullptr; })) << log.text();
    auto* device = dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(registry->ZgetDevice(C_processorKey));
    ASSERT_NE(device, nullptr);
    auto* proxy = device->ZgetRaruzoviruDSPDeviceProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy, manager->ZgetDeviceProxy(C_processorKey));

    // Going online reads every value: the control shows the device's value.
    ASSERT_TRUE(announceUntil([&] { return control.showed(-6) && proxy->ZgetReadyStatus() == Z_DEVICE_READY; }))
        << log.text();
    EXPECT_TRUE(held->ZisProxyOnline());
    // A value the device's event stream reports reaches the control too.
    control.shown.clear();
    folder.file("stream-go").create();
    ASSERT_TRUE(announceUntil([&] { return control.showed(-9) && (int) held->ZgetDSPValue() == -9; })) << log.text();

    // A preset recall (as the design's device asks for it) reaches the device.
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset, 3,
                                             "Evening"));
    pool->ZwaitUntilIdle();
    EXPECT_TRUE(folder.file("api-bodies.log").loadFileAsString().contains("\"arguments\":[\"Evening\"]"));

    // A design load: not ready while queued, ready once the file is on the device; a refused
    // file leaves the load-error flag and status 2 until a load goes through.
    struct Case
    {
        const char* statuses;
        ZorvanDeviceReadyStatus after;
        bool loadError;
    };
    const Case cases[] = {{R"({"/files/index.html": 500})", Z_DEVICE_READY_CHECK_FAILED, true},
                          {"{}", Z_DEVICE_READY, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.statuses);
        folder.file("statuses.json").replaceWithText(c.statuses);
        ASSERT_TRUE(load(*device));
        EXPECT_EQ(device->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        pool->ZwaitUntilIdle();
        ztest::pumpMessages();
        EXPECT_EQ(proxy->ZgetReadyStatus(), c.after);
        EXPECT_EQ(device->ZgetReadyStatus(), c.after);
        const bool flagged = proxy->ZreadDeviceIdentity(
            [](const ZDeviceID* identity)
            { return (identity->deviceLocalStatusFlag & ZRaruzoviruDSPDeviceProxy::C_localLoadErrorFlag) != 0; });
        EXPECT_EQ(flagged, c.loadError);
    }
    EXPECT_EQ(requestCount("POST /files/index.html"), 2);

    // The device goes away: no more announcements, its heartbeat runs out, the control's
    // parameter goes offline.
    const int port = peer->port;
    peer.reset();
    auto* timer = ZNetworkTimerManager::ZgetInstance();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(until(
        [&]
        {
            timer->ZtickNow();
            pool->ZwaitUntilIdle();
            return !proxy->ZisProxyOnline() && !held->ZisProxyOnline();
        },
        15000));
    EXPECT_EQ(registry->ZgetDevice(C_processorKey), device); // kept, offline

    // It comes back where it was with a new value: a new stream, the identity asked again and
    // every value read again.
    const int streams = requestCount("GET /sse"), identities = requestCount("GET /system/device.info");
    folder.file("stream-go").deleteFile();
    setValue(-12);
    // The stand-in makes a new key at each start, where a device keeps its own: the pin goes.
    ZWebTransfer::ZclearPins();
    startPeer(port);
    control.shown.clear();
    ASSERT_TRUE(announceUntil([&] { return control.showed(-12) && held->ZisProxyOnline(); })) << log.text();
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(registry->ZgetDevice(C_processorKey), device);
    // The stream is asked for on its own connection, which may come after the values.
    EXPECT_TRUE(until([&] { return requestCount("GET /sse") >= streams + 1; }, 10000));
    EXPECT_EQ(requestCount("GET /sse"), streams + 1);
    EXPECT_EQ(requestCount("GET /system/device.info"), identities + 1);
    // The new stream carries values as the first did.
    control.shown.clear();
    folder.file("stream-go").create();
    ASSERT_TRUE(announceUntil([&] { return control.showed(-9) && (int) held->ZgetDSPValue() == -9; })) << log.text();
}

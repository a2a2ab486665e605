// The Raruzoviru parameter proxies against a Raruzoviru device played by the HTTPS peer: writes
// as JSON set actions, reads with a get action of the proxy's own, the local proxy's refusals, and
// the maker proxy's Raruzoviru writes.
#include <gtest/gtest.h>

#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZDSPRaruzoviruProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

namespace
{
constexpr juce::uint64 C_raruzoviruKey = 0x001A2B3C4D5EULL;
const char* const C_raruzoviruHost = "127.0.0.41";
const char* const C_control = "/awdsp/Gain1/gain/0";

// Stands in for the Raruzoviru device-proxy manager: knows one device.
struct RaruzoviruFinder : ZDeviceProxyFinder
{
    RaruzoviruFinder(const ZDeviceFamily& f, ZDeviceID& device) : family(f), identity(device)
    {
        Zregister(family, this);
    }
    ~RaruzoviruFinder() override { Zunregister(family, this); }
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        if (deviceID != identity.deviceID)
            return false;
        found = &identity;
        online = true;
        return true;
    }
    const ZDeviceFamily& family;
    ZDeviceID& identity;
};

// The device on the HTTPS peer, the service pointed at it, a manager that knows it; the
// service's settings and the device's connection are given back afterwards.
class ZDSPRaruzoviruProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZWebTransfer::ZclearPins();
        identity.deviceID = C_raruzoviruKey;
        identity.deviceIPAddressString = C_raruzoviruHost;
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, C_raruzoviruHost);
        ASSERT_TRUE(peer->ZisRunning());
        service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        savedSettings = service->ZgetSettings();
        ZRaruzoviruSettings settings = savedSettings;
        settings.httpsPort = peer->port;
        settings.requestTimeoutMs = 5000;
        service->ZsetSettings(settings);
    }
    void TearDown() override
    {
        if (service != nullptr)
        {
            service->ZdisconnectRemoteDevice(&identity);
            service->ZsetSettings(savedSettings);
        }
        ZWebTransfer::ZclearPins();
    }

    template <class Proxy, class Parameter = ZDSPRaruzoviruParameterID>
    std::unique_ptr<Proxy> makeRaruzoviruProxy(const juce::String& control = C_control)
    {
        Parameter id;
        id.ZsetDevicePhysicalID(C_raruzoviruKey);
        id.controlString = control;
        auto proxy = std::make_unique<Proxy>();
        proxy->ZobjectInitialize();
        proxy->ZinitializeDSPProxyObject(&id);
        return proxy;
    }

    // Runs one write (value given) or read on a worker and lets its pauses pass.
    void run(ZDSPProxy& proxy, const juce::var* value)
    {
        if (value != nullptr)
        {
            juce::var copy(*value);
            proxy.ZupdateNetwork(copy, false);
        }
        else
            proxy.ZreadProxyDSPValueFromNetwork();
        auto* pool = ZProxyProcessorPool::ZgetInstance();
        for (int i = 0; i < 2000 && pool->ZgetNumBusyWorkers() + pool->ZgetNumQueuedCommands() > 0; ++i)
        {
            if (clock->ZgetSleeperCount() > 0)
                clock->ZadvanceMs(200);
            juce::Thread::sleep(2);
        }
        pool->ZwaitUntilIdle();
    }

    juce::String bodies() const { return folder.file("api-bodies.log").loadFileAsString(); }
    void answerGetWith(const juce::String& json) { folder.file("api-get.json").replaceWithText(json); }
    void answerStatus(int status)
    {
        folder.file("statuses.json").replaceWithText("{\"/api\": " + juce::String(status) + "}");
    }

    ZScopedManualProxyClock clock;
    ztest::TempFolder folder;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService* service = nullptr;
    ZRaruzoviruSettings savedSettings;
    ZRaruzoviruDeviceID identity;
};
} // namespace

TEST_F(ZDSPRaruzoviruProxyTest, WritesGoOutAsSetActionsAndAFailedOneStaysUnconfirmed)
{
    ztest::LogCapture log(ZLOG_ERROR);
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>();
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), &identity);

    const juce::var twelve(12), text(juce::String("on"));
    run(*proxy, &twelve);
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    run(*proxy, &text);
    EXPECT_TRUE(bodies().contains("{\"/awdsp/Gain1/gain/0\":12}")) << bodies();
    EXPECT_TRUE(bodies().contains("{\"/awdsp/Gain1/gain/0\":\"on\"}")) << bodies();

    answerStatus(500);
    const juce::var three(3);
    run(*proxy, &three);
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruProxy->zDSPWrite: Error sending Raruzoviru DSP write command"));
}

// Tuning a processor that stops answering: a write and a read each end at the request time-out,
// the write told and left unconfirmed; answering again, the next write reaches the processor.
TEST_F(ZDSPRaruzoviruProxyTest, WritesAndReadsOfASilentProcessorEndAtTheRequestTimeOut)
{
    ztest::LogCapture log(ZLOG_ERROR);
    constexpr int timeoutMs = 800;
    auto settings = service->ZgetSettings();
    settings.requestTimeoutMs = timeoutMs;
    service->ZsetSettings(settings);
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>();
    folder.file("delays.json").replaceWithText(R"({"/api": 10000})");

    const juce::var five(5);
    auto started = juce::Time::getMillisecondCounter();
    run(*proxy, &five);
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, (juce::uint32) (timeoutMs + 5000));
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruProxy->zDSPWrite: Error sending Raruzoviru DSP write command")) << log.text();
    started = juce::Time::getMillisecondCounter();
    run(*proxy, nullptr);
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, (juce::uint32) (timeoutMs + 5000));
    EXPECT_FALSE(proxy->ZisValueReceived());

    folder.file("delays.json").deleteFile();
    // Answering again, with the fixture's time-out: a new connection's handshake can take longer
    // than the short one on a loaded machine under the sanitizers.
    settings.requestTimeoutMs = 5000;
    service->ZsetSettings(settings);
    const juce::var six(6);
    // A request still held by the silent device may take its time-out first.
    bool reached = false;
    for (const auto until = juce::Time::getMillisecondCounter() + 15000;
         !reached && juce::Time::getMillisecondCounter() < until;)
    {
        run(*proxy, &six);
        reached = bodies().contains("{\"/awdsp/Gain1/gain/0\":6}");
    }
    EXPECT_TRUE(reached) << bodies();
}

TEST_F(ZDSPRaruzoviruProxyTest, ReadsTakeTheControlsMemberAsText)
{
    ztest::LogCapture log(ZLOG_ERROR);
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>();

    answerGetWith("{\"/awdsp/Gain1/gain/0\": 12}");
    run(*proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(juce::String("12")));
    EXPECT_TRUE(proxy->ZisValueReceived());
    EXPECT_TRUE(bodies().contains("{\n\"action\":\"get\",\n\"resource\":[\"/awdsp/Gain1/gain/0\"]\n}")) << bodies();
    // A text 12 is not the integer 12: the write goes out.
    const juce::var twelve(12);
    run(*proxy, &twelve);
    EXPECT_TRUE(bodies().contains("{\"/awdsp/Gain1/gain/0\":12}"));

    // A reply without the member: an empty value, still a read.
    answerGetWith("{\"/awdsp/Other/gain/0\": 5}");
    run(*proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(juce::String()));
    EXPECT_FALSE(log.contains("Error sending Raruzoviru DSP read command"));

    struct Case
    {
        const char* what;
        int status;
        juce::String reply;
        bool parserLine;
    };
    const Case cases[] = {
        {"status 500", 500, "{\"/awdsp/Gain1/gain/0\": 9}", false},
        {"not JSON", 200, "{\"/awdsp/Gain1/gain/0\": ", true},
        {"60,000 brackets", 200, juce::String::repeatedString("[", 60000), true},
        {"60,000 braces", 200, juce::String::repeatedString("{\"a\":", 60000), true},
    };
    for (const auto& c : cases)
    {
        ztest::LogCapture caseLog(ZLOG_ERROR);
        answerStatus(c.status);
        answerGetWith(c.reply);
        run(*proxy, nullptr);
        EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(juce::String())) << c.what;
        EXPECT_TRUE(caseLog.contains("ZDSPRaruzoviruProxy->zDSPRead: Error sending Raruzoviru DSP read command"))
            << c.what;
        EXPECT_EQ(caseLog.contains("ZRaruzoviruDSPDeviceProxy->ZsendDSPRead: invalid value format: "), c.parserLine)
            << c.what;
    }
}

TEST_F(ZDSPRaruzoviruProxyTest, TheGetBodyEscapesTheControl)
{
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>("/awdsp/A\"],\"x\":[\"/b/0");
    run(*proxy, nullptr);
    EXPECT_TRUE(bodies().contains("\"resource\":[\"/awdsp/A\\\"],\\\"x\\\":[\\\"/b/0\"]")) << bodies();
}

TEST_F(ZDSPRaruzoviruProxyTest, WithoutAKnownDeviceNothingIsWrittenOrRead)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>();
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), nullptr);
    const juce::var one(1);
    run(*proxy, &one);
    run(*proxy, nullptr);
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruProxy->zDSPWrite: Null device ID object or Null parameter ID."));
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruProxy->zDSPRead: Null device ID object or Null parameter ID."));
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_FALSE(proxy->ZisValueReceived());
    EXPECT_TRUE(bodies().isEmpty());

    juce::String text("kept");
    proxy->ZobtainDSPReadCommandString(text);
    EXPECT_TRUE(text.isEmpty());
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    text = "kept";
    proxy->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_EQ(text, "kept") << "no command text of its own: left as passed";
}

TEST_F(ZDSPRaruzoviruProxyTest, TheLocalProxyRefusesBothAndKeepsTakingDeviceValues)
{
    ztest::LogCapture log(ZLOG_ERROR);
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruLocalProxy, ZDSPRaruzoviruLocalParameterID>();
    ASSERT_NE(dynamic_cast<ZDSPRaruzoviruLocalParameterID*>(proxy->ZgetParameterID()), nullptr);

    const juce::var five(5);
    run(*proxy, &five);
    run(*proxy, nullptr);
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruLocalProxy->zDSPWrite: Unexpected DSP write for local proxy."));
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruLocalProxy->zDSPRead: Unexpected DSP read for local proxy."));
    EXPECT_TRUE(bodies().isEmpty());
    // Nothing to send ends the cycle: a value from the device side is taken again.
    EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    juce::var fromDevice(9);
    proxy->ZupdateUIObject(fromDevice);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(9));

    // A plain Raruzoviru parameter is no local one.
    auto wrong = makeRaruzoviruProxy<ZDSPRaruzoviruLocalProxy, ZDSPRaruzoviruParameterID>();
    EXPECT_TRUE(log.contains("ZDSPRaruzoviruLocalProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter."));
}

TEST_F(ZDSPRaruzoviruProxyTest, MakerParametersOfTheRaruzoviruTypeAreWrittenThroughTheService)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // The maker's managers are asked for the device of a maker parameter.
    RaruzoviruFinder finder(ZDeviceFamilies::Ztolmar(), identity);
    ZDSPZorvanParameterID id;
    id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id.ZsetDSPParamID(1);
    id.ZsetDevicePhysicalID(C_raruzoviruKey);
    id.dspType = ZORVAN_DSP_TYPE_RARUZOVIRU;
    id.tolmarProcessType = ZTOLMAR_PROCESS_DSP;
    id.ZregenerateProxyKey();
    ZDSPZorvanProxy proxy;
    proxy.ZobjectInitialize();
    proxy.ZinitializeDSPProxyObject(&id);
    const auto control = dynamic_cast<ZDSPZorvanParameterID*>(proxy.ZgetParameterID())->controlString;

    const juce::var seven(7);
    run(proxy, &seven);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
    EXPECT_TRUE(bodies().contains("{\"" + control + "\":7}")) << bodies();

    answerStatus(500);
    const juce::var eight(8);
    run(proxy, &eight);
    EXPECT_EQ(proxy.ZgetProxyState(), Z_DSP_PROXY_SENDING);
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: Error sending Raruzoviru DSP write command"));
}

TEST_F(ZDSPRaruzoviruProxyTest, AReplyOfManyMembersIsReadWholeWithARepeatedNamesLastValue)
{
    RaruzoviruFinder finder(ZDeviceFamilies::Zraruzoviru(), identity);
    auto proxy = makeRaruzoviruProxy<ZDSPRaruzoviruProxy>();
    juce::MemoryOutputStream reply;
    reply << "{\"/awdsp/Gain1/gain/0\": 1";
    for (int i = 0; i < 200000; ++i)
        reply << ",\"/awdsp/M" << (200000 - i) << "/gain/0\": " << i;
    reply << ",\"/awdsp/Gain1/gain/0\": 7}";
    answerGetWith(reply.toString());
    run(*proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(juce::String("7")));
    EXPECT_TRUE(proxy->ZisValueReceived());
}

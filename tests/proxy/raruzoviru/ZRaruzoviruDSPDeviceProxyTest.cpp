// The Raruzoviru DSP device proxy and its manager against a Raruzoviru device played by the
// HTTPS peer: discovery to proxy, current values to parameter proxies, preset recall, the
// gated design upload with its load-error flag, and the reconnection on a status change.
#include <gtest/gtest.h>

#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

namespace
{
// The key is the same number as the MAC address in the device info of the discovery test, so the
// two have to be changed together.
constexpr juce::uint64 C_key = 0x001A2B3C4D61ULL;
const char* const C_host = "127.0.0.44";
const char* const C_model = "RZ-8-701500";

// Polls the condition on the calling thread every 5 ms. The condition is tested before the clock,
// so one that already holds returns at once, and false means that it failed and the time was then
// found to be over.
bool eventually(const std::function<bool()>& condition, int ms = 30000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

// Each call makes a new identity, so a test can change its hashes or hand it to a second proxy
// without touching the one the fixture's proxy owns.
std::unique_ptr<ZRaruzoviruDeviceID> makeIdentity()
{
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = C_key;
    identity->deviceIPAddressString = C_host;
    identity->deviceName = "Hall";
    identity->deviceModelName = C_model;
    return identity;
}

// Each test gets a new folder, peer and proxy, but the service, the parameter proxy manager, the
// processor pool and the pins are shared by all of them. The tests steer the peer through files in
// the folder (current-values.json, statuses.json, delays.json) and read what it received from its
// logs there.
class ZRaruzoviruDSPDeviceProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZWebTransfer::ZclearPins();
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, C_host);
        ASSERT_TRUE(peer->ZisRunning());
        service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        // The service outlives the test, so its settings are kept here and put back in TearDown.
        // Otherwise later tests would go on using the port of a peer that is gone.
        savedSettings = service->ZgetSettings();
        ZRaruzoviruSettings settings = savedSettings;
        settings.httpsPort = peer->port;
        // This has to stay above the 4000 ms stall in the stalled read test, where the late answer
        // must still arrive.
        settings.requestTimeoutMs = 5000;
        service->ZsetSettings(settings);
        proxy = std::make_unique<ZRaruzoviruDSPDeviceProxy>(makeIdentity());
        proxy->ZobjectInitialize();
    }
    void TearDown() override
    {
        // Work still queued in the pool may use the proxy, so the pool is emptied before anything
        // is taken apart.
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
        // The service is null when SetUp stopped at one of its assertions; the proxy was then not
        // made either, and there is nothing to disconnect.
        if (service != nullptr)
        {
            // The disconnect needs the proxy's identity, so it comes before the proxy is reset.
            service->ZdisconnectRemoteDevice(proxy->ZgetDeviceIdentity());
            service->ZsetSettings(savedSettings);
        }
        proxy.reset();
        if (auto* manager = ZDSPProxyManager::ZgetInstance()) // parameter proxies no test still uses
            manager->ZremoveUnusedProxies();
        ZWebTransfer::ZclearPins();
    }

    juce::StringArray lines(const char* name) const
    {
        // Without the trim, the newline at the end of a log would add an empty last line and make
        // size() one too many. A file that does not exist loads as empty text and gives no lines.
        return juce::StringArray::fromLines(folder.file(name).loadFileAsString().trimEnd());
    }
    // Counts the logged requests that begin with the given text, so "POST /files/" takes in every
    // file upload and a full path just that one. The count runs from the last time the test
    // deleted requests.log.
    int requestCount(const juce::String& start) const
    {
        int n = 0;
        for (const auto& line : lines("requests.log"))
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    // Tests the load error bit alone; other bits of the local status do not matter here.
    bool loadError() const
    {
        return (proxy->ZgetDeviceIdentity()->deviceLocalStatusFlag & ZRaruzoviruDSPDeviceProxy::C_localLoadErrorFlag) !=
               0;
    }
    // Sends the load command with its nine arguments in the order the proxy expects. Netlist,
    // schematic, preset and third-party configuration are new, empty objects, so the web files and
    // images are what a test varies. The Ptr locals keep the objects alive until the command has
    // returned.
    bool upload(ZVarnelloWebFileListConfig* files, ZPanelImageConfig* images,
                ZProxyCommandType command = ZRaruzoviruDSPDeviceProxy::C_commandLoadDesignForce)
    {
        ZDSPRaruzoviruNetlist::Ptr netlist(new ZDSPRaruzoviruNetlist());
        ZDSPZorvanSchematic::Ptr schematic(new ZDSPZorvanSchematic());
        ZDSPRaruzoviruPreset::Ptr preset(new ZDSPRaruzoviruPreset());
        ZDSPTolmar3rdPartyControlConfig::Ptr third(new ZDSPTolmar3rdPartyControlConfig());
        return proxy->ZperformRemoteCommand(command, {juce::var(netlist.get()), juce::var(schematic.get()),
                                                      juce::var(preset.get()), juce::var(third.get()),
                                                      juce::var(files), juce::var(images), false, "Hall", ""});
    }

    // Members are destroyed in reverse order, so the folder goes last, after the peer and the
    // proxy that work with its files.
    ztest::TempFolder folder;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService* service = nullptr;
    ZRaruzoviruSettings savedSettings;
    std::unique_ptr<ZRaruzoviruDSPDeviceProxy> proxy;
};
} // namespace

TEST_F(ZRaruzoviruDSPDeviceProxyTest, CurrentValuesReachTheirParameterProxiesAndABadDocumentChangesNothing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // The same control also stands under "other" with the value 1. Reading -6 later shows that
    // values are taken from the "/system/device.currentvalue" member and not from wherever the
    // name turns up.
    folder.file("current-values.json")
        .replaceWithText(R"({"other":{"/awdsp/Gain1/gain/0":1},)"
                         R"("/system/device.currentvalue":{"/awdsp/Gain1/gain/0":-6}})");
    ASSERT_TRUE(proxy->ZupdateAllDSPValueFromNetwork());
    ZDSPRaruzoviruParameterID parameter;
    parameter.ZsetDevicePhysicalID(C_key);
    ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(juce::String("/awdsp/Gain1/gain/0")));
    parameter.ZregenerateProxyKey();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    // The proxy must exist before the hold below, so that it is the read, and not this test, that
    // made it.
    ASSERT_TRUE(manager->ZhasDSPProxy(C_key, &parameter));
    // This use is kept until the end of the test, so the later reads are checked on this very
    // object.
    ZDSPProxy* held = manager->ZholdDSPProxyObject(C_key, &parameter);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((int) held->ZgetDSPValue(), -6);
    EXPECT_EQ(proxy->ZgetNumHeldDSPProxies(), 1);

    // A second read updates the same proxy and holds it no more often.
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{"/awdsp/Gain1/gain/0":2}})");
    ASSERT_TRUE(proxy->ZupdateAllDSPValueFromNetwork());
    EXPECT_EQ((int) held->ZgetDSPValue(), 2);
    EXPECT_EQ(proxy->ZgetNumHeldDSPProxies(), 1);

    // A document as sent: quotes around it are not taken off, so it is no object and fails.
    for (const char* bad : {"not json", "\"{\\\"/system/device.currentvalue\\\":{\\\"/awdsp/Gain1/gain/0\\\":9}}"})
    {
        SCOPED_TRACE(bad);
        folder.file("current-values.json").replaceWithText(bad);
        const bool read = proxy->ZupdateAllDSPValueFromNetwork();
        EXPECT_EQ((int) held->ZgetDSPValue(), 2);
        // The result and the log line are checked for the first document; for both, the held proxy
        // must still show the 2 of the last good read.
        if (juce::String(bad).startsWith("not"))
        {
            EXPECT_FALSE(read);
            EXPECT_TRUE(log.contains("invalid current value format: "));
        }
    }
    // No member of that name, or an empty one: success, nothing applied.
    for (const char* empty : {"{}", R"({"/system/device.currentvalue":{}})", R"({"/system/device.currentvalue":5})"})
    {
        folder.file("current-values.json").replaceWithText(empty);
        // The text is applied directly here, without a request to the device.
        EXPECT_TRUE(proxy->zapplyDeviceCurrentValueToDSPProxy(empty)) << empty;
    }
    held->ZreleaseUse();
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, AStalledValueReadLeavesTheImagesFreeAndAMovedDeviceDropsItsAnswer)
{
    ztest::LogCapture log(ZLOG_ERROR); // a data folder of its own for the cache reload
    // Shorter than the fixture's 5000 ms request time-out, so the answer comes late but does come,
    // and long enough to tell waiting from not waiting.
    constexpr int stallMs = 4000;
    folder.file("delays.json").replaceWithText(R"({"/system/device.currentvalue": )" + juce::String(stallMs) + "}");
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ZTolmarDeviceDefinition definition;
    struct Case
    {
        const char* control;
        const char* movedTo; // the address the device has when the answer comes; null: unchanged
    };
    // The unmoved case has to come first: the log is shared by both, and once the moved case has
    // written its line, a check that the line is absent could no longer pass. Each case has its
    // own control, so the second can show that no proxy was made for it.
    const Case cases[] = {{"/awdsp/Gain1/gain/0", nullptr}, {"/awdsp/Gain2/gain/0", "127.0.0.45"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.control);
        folder.file("requests.log").deleteFile();
        folder.file("current-values.json")
            .replaceWithText(R"({"/system/device.currentvalue":{")" + juce::String(c.control) + R"(":-6}})");
        // Written by the worker while this thread reads them, hence atomic.
        std::atomic<bool> read{false}, done{false};
        std::thread worker(
            [&]
            {
                read = proxy->ZupdateAllDSPValueFromNetwork();
                done = true;
            });
        // Once the request is in the peer's log, the worker is inside the stall. Without this wait
        // the cache reload might run before the read had begun and prove nothing.
        if (!eventually([&] { return requestCount("GET /system/device.currentvalue") == 1; }))
        {
            // A std::thread destroyed while still joinable ends the whole program, so it is joined
            // before FAIL returns.
            worker.join();
            FAIL() << "the value request never reached the device";
        }
        // The image reload takes the image lock: it does not wait for the device.
        const auto start = juce::Time::getMillisecondCounter();
        proxy->ZsetDeviceDefinitionCache(&definition);
        // Waiting for the device would take nearly the full 4000 ms; 2000 ms leaves a slow machine
        // room and still tells the two apart.
        EXPECT_LT((int) (juce::Time::getMillisecondCounter() - start), stallMs / 2);
        // The read must still be running, or the time above was not measured during the stall.
        EXPECT_FALSE(done.load());
        if (c.movedTo != nullptr)
        {
            // The worker's read is still open and also deals with the identity, so the address is
            // changed under the identity lock. The change falls between the request and its
            // answer, which is the moment this case is about.
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            proxy->ZgetRaruzoviruDeviceID()->deviceIPAddressString = c.movedTo;
        }
        worker.join();

        ZDSPRaruzoviruParameterID parameter;
        parameter.ZsetDevicePhysicalID(C_key);
        ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(juce::String(c.control)));
        parameter.ZregenerateProxyKey();
        EXPECT_EQ(read.load(), c.movedTo == nullptr);
        EXPECT_EQ(log.contains("device changed during the read; values not applied."), c.movedTo != nullptr);
        // In the moved case the read must fail and leave no parameter proxy behind, so there is no
        // value to compare.
        if (c.movedTo != nullptr)
        {
            EXPECT_FALSE(manager->ZhasDSPProxy(C_key, &parameter));
            continue;
        }
        ZDSPProxy* held = manager->ZholdDSPProxyObject(C_key, &parameter);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ((int) held->ZgetDSPValue(), -6);
        held->ZreleaseUse();
    }
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, OnlineReadMakesTheDeviceReadyAndAFailedOneRetriesThreeTimes)
{
    ztest::LogCapture log(ZLOG_ERROR);
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandCameOnline, {}));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    // Taken offline again, so that the failing command below is a new change to online.
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandWentOffline, {}));

    ZScopedManualProxyClock clock;
    proxy->ZobjectInitialize();
    folder.file("statuses.json").replaceWithText(R"({"/system/device.currentvalue": 500})");
    bool result = true;
    std::atomic<bool> done{false};
    // The command pauses between its attempts on the manual clock, which moves just when a test
    // advances it. It therefore runs on a worker while this thread keeps the clock going.
    std::thread worker(
        [&]
        {
            result = proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandCameOnline, {});
            done = true;
        });
    while (!done.load())
    {
        // The clock is advanced only while somebody sleeps on it, one pause at a time, so the
        // pauses pass without real waiting.
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_onlineReadPauseMs);
        juce::Thread::sleep(1);
    }
    // The result is a plain bool; the join makes the worker's write visible before it is read.
    worker.join();
    EXPECT_FALSE(result);
    // requests.log is not deleted in this test, so the 4 counts from its start and takes in the
    // successful online read as well as the failed ones.
    EXPECT_EQ(requestCount("GET /system/device.currentvalue"), 4);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NOT_READY);
    EXPECT_TRUE(log.contains("Online Full Read action failed after all retry."));
}

// Going online against a processor that stops answering its value read: each attempt ends at the
// request time-out, the read gives up after its attempts and says so, and the processor is not
// ready; answering again, the next online read makes it ready.
TEST_F(ZRaruzoviruDSPDeviceProxyTest, GoingOnlineWithASilentProcessorEndsWithinItsAttemptsTimeOuts)
{
    ztest::LogCapture log(ZLOG_ERROR);
    constexpr int timeoutMs = 800;
    auto settings = service->ZgetSettings();
    settings.requestTimeoutMs = timeoutMs;
    service->ZsetSettings(settings);
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
    // At 10000 ms the answer comes far later than the 800 ms time-out, so an attempt ends by
    // timing out and not by being answered.
    folder.file("delays.json").replaceWithText(R"({"/system/device.currentvalue": 10000})");
    ZScopedManualProxyClock clock;
    bool result = true;
    std::atomic<bool> done{false};
    const auto started = juce::Time::getMillisecondCounter();
    std::thread worker(
        [&]
        {
            result = proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandCameOnline, {});
            done = true;
        });
    while (!done.load())
    {
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_onlineReadPauseMs);
        juce::Thread::sleep(1);
    }
    worker.join();
    // Four attempts, one time-out each at most (the pauses between pass at once).
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, (juce::uint32) (4 * timeoutMs + 5000));
    EXPECT_FALSE(result);
    EXPECT_GE(requestCount("GET /system/device.currentvalue"), 1);
    EXPECT_NE(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(log.contains("Online Full Read action failed after all retry.")) << log.text();

    // Without the file the peer answers without the delay again. One online read may still fail on
    // what the stall left behind, so the command is repeated until the device is ready.
    folder.file("delays.json").deleteFile();
    EXPECT_TRUE(eventually(
        [&]
        {
            std::atomic<bool> again{false};
            // Each try needs a thread of its own: run on this one, the command could sleep on the
            // manual clock with nobody left to advance it. The limit of 15000 ms is looked at
            // between tries, not during one.
            std::thread next(
                [&]
                {
                    proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandCameOnline, {});
                    again = true;
                });
            while (!again.load())
            {
                if (clock->ZgetSleeperCount() > 0)
                    clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_onlineReadPauseMs);
                juce::Thread::sleep(1);
            }
            next.join();
            return proxy->ZgetReadyStatus() == Z_DEVICE_READY;
        },
        15000))
        << log.text();
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, PresetRecallSendsTheNameEscapedAndNeedsARaruzoviruIdentity)
{
    // The name holds quotes and a newline, both of which would break the JSON body if sent raw. In
    // the body they must appear as backslash-quote and backslash-n.
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset,
                                             {7, "Evening \"late\"\n"}));
    const juce::String bodies = folder.file("api-bodies.log").loadFileAsString();
    EXPECT_TRUE(bodies.contains("\"arguments\":[\"Evening \\\"late\\\"\\n\"]")) << bodies;
    EXPECT_TRUE(bodies.startsWith("{\n\"action\":\"command\",\n\"resource\":[")) << bodies;

    // A recall the device answers with 500 must be reported as failed.
    folder.file("statuses.json").replaceWithText(R"({"/api": 500})");
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset, {1, "x"}));

    // This proxy has a plain ZDeviceID. The recall must fail without a request, and the getters
    // for Raruzoviru data must return null and false.
    ZRaruzoviruDSPDeviceProxy foreign(std::make_unique<ZDeviceID>());
    foreign.ZobjectInitialize();
    EXPECT_FALSE(foreign.ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset, {1, "x"}));
    EXPECT_EQ(foreign.ZgetDeviceDante1MacAddress(), nullptr);
    EXPECT_FALSE(foreign.ZgetDeviceDante1DHCPEnableFlag());
    // Two requests in all: the recall that worked and the one answered with 500. The foreign proxy
    // added none.
    EXPECT_EQ(requestCount("POST /api"), 2);
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, UploadSendsWebFilesAsTheyAreAndImagesByListPosition)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const juce::File page = folder.file("page.html");
    // Two bytes of UTF-8, a zero byte and a letter. The length of 4 logged below shows that the
    // content is neither cut at the zero nor converted as text.
    const char bytes[] = {'\xC3', '\xA9', '\0', 'A'};
    page.replaceWithData(bytes, sizeof(bytes));
    ZVarnelloWebFileListConfig::Ptr files(new ZVarnelloWebFileListConfig());
    files->ZaddFileNameToList(page.getFullPathName(), "web/page one.html");
    files->ZaddFileNameToList(folder.dir.getFullPathName(), "web/dir");         // a folder: skipped
    files->ZaddFileNameToList(folder.file("missing").getFullPathName(), "web/m"); // missing: skipped
    ZPanelImageConfig::Ptr images(new ZPanelImageConfig());
    // The null image takes position 1 in the list and is not sent. The next keeps position 2 and
    // arrives as PanelImage_2.img; the gap is not closed up.
    images->ZsetNextImage(nullptr);
    const juce::MemoryBlock picture("PNG", 3);
    images->ZsetNextImage(&picture);

    EXPECT_TRUE(upload(files.get(), images.get()));
    const juce::StringArray uploads = lines("uploads.log");
    // Of three listed files and two images, one of each is sent. The space in the target name goes
    // out as %20.
    ASSERT_EQ(uploads.size(), 2) << uploads.joinIntoString("\n");
    EXPECT_TRUE(uploads[0].startsWith("/web/page%20one.html 4 ")) << uploads[0];
    EXPECT_TRUE(uploads[1].startsWith("/images/PanelImage_2.img 3 ")) << uploads[1];
    EXPECT_TRUE(lines("requests.log").joinIntoString("\n").contains("POST /files/web/page%20one.html cookie=0 len=4 type=text/plain"));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_FALSE(loadError());
    EXPECT_FALSE(proxy->ZisLoading());
    // The upload must give its place at the gate back; one kept would count against all later
    // uploads in the process.
    EXPECT_EQ(ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing(), 0);

    // Command 13 does the same; an empty design sends nothing and succeeds.
    ZVarnelloWebFileListConfig::Ptr none(new ZVarnelloWebFileListConfig());
    ZPanelImageConfig::Ptr noImages(new ZPanelImageConfig());
    EXPECT_TRUE(upload(none.get(), noImages.get(), ZRaruzoviruDSPDeviceProxy::C_commandLoadDesign));
    // The log was not cleared, so a size that is still 2 means the empty design sent nothing.
    EXPECT_EQ(lines("uploads.log").size(), 2);

    // Wrong arguments: nothing sent, no flag.
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZRaruzoviruDSPDeviceProxy::C_commandLoadDesignForce,
                                              {juce::var(), juce::var(), juce::var(), juce::var(), juce::var(files.get()),
                                               juce::var(images.get()), false, "", ""}));
    EXPECT_FALSE(loadError());
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, AFailedOrRefusedUploadStopsThereAndSetsTheLoadError)
{
    ztest::LogCapture log(ZLOG_ERROR);
    for (int i = 0; i < 3; ++i)
        folder.file("f" + juce::String(i)).replaceWithText("file " + juce::String(i));
    struct Case
    {
        const char* failingTarget; // target of the second file
        const char* statuses;
        bool requestSent;
    };
    // In the first case the request goes out and the device answers 500. The others are refused
    // before sending: a parent folder step, an absolute path, a backslash and a real newline in
    // the target (the C++ escapes stand for one character each).
    const Case cases[] = {
        {"b.html", R"({"/files/b.html": 500})", true},
        {"../b.html", "{}", false},
        {"/etc/b", "{}", false},
        {"a\\b", "{}", false},
        {"a\nb", "{}", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.failingTarget);
        folder.file("uploads.log").deleteFile();
        // The logs are deleted for each case, so the counts below belong to it alone.
        folder.file("requests.log").deleteFile();
        folder.file("statuses.json").replaceWithText(c.statuses);
        ZVarnelloWebFileListConfig::Ptr files(new ZVarnelloWebFileListConfig());
        files->ZaddFileNameToList(folder.file("f0").getFullPathName(), "a.html");
        files->ZaddFileNameToList(folder.file("f1").getFullPathName(), c.failingTarget);
        files->ZaddFileNameToList(folder.file("f2").getFullPathName(), "c.html");
        ZPanelImageConfig::Ptr images(new ZPanelImageConfig());
        const juce::MemoryBlock picture("PNG", 3);
        images->ZsetNextImage(&picture);
        // The case before left the status at Z_DEVICE_READY_CHECK_FAILED. Setting another value
        // first means that the check below sees what this upload did.
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(upload(files.get(), images.get()));
        EXPECT_TRUE(loadError());
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        EXPECT_FALSE(proxy->ZisLoading());
        // a.html is sent in every case and the second file only when its name is accepted, which
        // makes 2 requests or 1. The third file and the image come after the failure and must not
        // be sent.
        EXPECT_EQ(requestCount("POST /files/"), c.requestSent ? 2 : 1);
        EXPECT_EQ(requestCount("POST /files/c.html"), 0);
        EXPECT_EQ(requestCount("POST /files/images"), 0);
        EXPECT_TRUE(log.contains("error loading files to device!"));
    }
    // Failed uploads have to leave the gate too, so after five of them the count is back at 0.
    EXPECT_EQ(ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing(), 0);
}

// The device stops answering at the second file: that upload ends with the request time-out, the
// load fails there with the load error and a failed ready check, so nobody waits for it.
TEST_F(ZRaruzoviruDSPDeviceProxyTest, AnUploadTheDeviceStopsAnsweringEndsAtTheRequestTimeOut)
{
    ztest::LogCapture log(ZLOG_ERROR);
    for (int i = 0; i < 3; ++i)
        folder.file("f" + juce::String(i)).replaceWithText("file " + juce::String(i));
    // The three times belong together: the answer is held back for 4000 ms, the request gives up
    // at 600 ms, and the upload must be over within 3000 ms. That limit lies below the delay, so
    // an upload that waited for the answer would not pass.
    folder.file("delays.json").replaceWithText(R"({"/files/b.html": 4000})");
    // Logged on first, with the fixture's time-out: the short one is for the files, not for the
    // handshake and log-on (slow on a loaded machine under the sanitizers).
    int status = 0;
    juce::String reply;
    ASSERT_TRUE(service->ZreadDeviceCurrentValue(makeIdentity().get(), reply, status)) << status;
    ZRaruzoviruSettings settings = service->ZgetSettings();
    settings.requestTimeoutMs = 600;
    service->ZsetSettings(settings);
    ZVarnelloWebFileListConfig::Ptr files(new ZVarnelloWebFileListConfig());
    files->ZaddFileNameToList(folder.file("f0").getFullPathName(), "a.html");
    files->ZaddFileNameToList(folder.file("f1").getFullPathName(), "b.html");
    files->ZaddFileNameToList(folder.file("f2").getFullPathName(), "c.html");
    ZPanelImageConfig::Ptr images(new ZPanelImageConfig());
    proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE(upload(files.get(), images.get()));
    EXPECT_LT((int) (juce::Time::getMillisecondCounter() - start), 3000) << "the upload waited past its time-out";
    EXPECT_TRUE(loadError());
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    EXPECT_FALSE(proxy->ZisLoading());
    // The client gives up by its own clock, independently of when the peer writes its log, so the
    // entry is waited for.
    EXPECT_TRUE(eventually([&] { return requestCount("POST /files/b.html") == 1; }));
    EXPECT_EQ(requestCount("POST /files/c.html"), 0);
    EXPECT_TRUE(log.contains("error loading files to device!"));
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, TheGateAdmitsFiftyAndTheNextWaitsForOneToLeave)
{
    // The pauses at the gate run on this clock. Until it is advanced, callers stay in their first
    // pause.
    ZScopedManualProxyClock clock;
    std::vector<std::thread> admitted;
    std::atomic<int> through{0};
    for (int i = 0; i < ZRaruzoviruDSPDeviceProxy::C_maxConcurrentUploads; ++i)
        admitted.emplace_back(
            [&]
            {
                ZRaruzoviruDSPDeviceProxy::ZstartConcurrentProcessing();
                ++through;
            });
    // The clock has not moved yet, so a count of 50 here shows that callers are counted on entry,
    // before their pause is over.
    ASSERT_TRUE(eventually([&] { return ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing() == 50; }));
    // Each admitted caller still takes its one pause, whenever its thread gets to it.
    while (through.load() < ZRaruzoviruDSPDeviceProxy::C_maxConcurrentUploads)
    {
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_gatePauseMs);
        juce::Thread::sleep(1);
    }
    // All fifty are through and none has released, so the gate is full when the next caller
    // arrives.
    EXPECT_EQ(ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing(), 50);
    for (auto& t : admitted)
        t.join();
    std::atomic<bool> in{false};
    std::thread late(
        [&]
        {
            ZRaruzoviruDSPDeviceProxy::ZstartConcurrentProcessing();
            in = true;
        });
    // Three full pauses pass and the caller is still outside, so it keeps waiting and is not let
    // in after some number of tries. Waiting for a sleeper first makes sure that each advance
    // really ends a pause.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(eventually([&] { return clock->ZgetSleeperCount() > 0; }));
        clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_gatePauseMs);
    }
    EXPECT_FALSE(in.load());
    // One place comes free, 50 becomes 49, and the waiting caller takes it, which is why the count
    // is 50 again further down.
    ZRaruzoviruDSPDeviceProxy::ZreleaseConcurrentProcessing();
    while (!in.load())
    {
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(ZRaruzoviruDSPDeviceProxy::C_gatePauseMs);
        juce::Thread::sleep(1);
    }
    late.join();
    EXPECT_EQ(ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing(), 50);
    // The count is static and outlasts the test. These releases stand for the 49 remaining first
    // callers and the late one; without them later uploads would find the gate full.
    for (int i = 0; i < 50; ++i)
        ZRaruzoviruDSPDeviceProxy::ZreleaseConcurrentProcessing();
    EXPECT_EQ(ZRaruzoviruDSPDeviceProxy::ZgetConcurrentProcessing(), 0);
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, ClearedStatusBitsReconnectAndReReadOnAWorker)
{
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
    struct Case
    {
        juce::uint32 from;
        int reads; // current-value reads the change causes
    };
    // The change clears exactly the bits in "from", because 0x1 is set before and after it.
    // Clearing 0x20 causes one read and clearing 0x80 closes the connections; 0xA0 holds both, so
    // it does both. 0x02 does neither.
    const Case cases[] = {{0x20, 1}, {0x80, 0}, {0xA0, 1}, {0x02, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from);
        folder.file("requests.log").deleteFile();
        proxy->ZsetDeviceIDStatusFlag(c.from | 0x1);
        // The status change is worked off in the pool, so results are looked at only once it is
        // idle.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        EXPECT_FALSE(proxy->ZsetDeviceIDStatusFlag(c.from | 0x1)); // unchanged: nothing
        // Deleted a second time, so that requests caused by setting the bits are not counted as
        // caused by clearing them.
        folder.file("requests.log").deleteFile();
        // There must be a connection before the change, or finding none afterwards would say
        // nothing about 0x80.
        ASSERT_NE(service->zgetHTTPClientConnection(C_key, C_host), nullptr);
        EXPECT_TRUE(proxy->ZsetDeviceIDStatusFlag(0x1));
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        EXPECT_EQ(requestCount("GET /system/device.currentvalue"), c.reads);
        // 0x80 cleared last leaves the connections closed.
        EXPECT_EQ(service->ZhasHTTPConnection(C_key), c.from != 0x80 && c.from != 0xA0);
    }
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, DiscoveryMakesTheModelsProxyThroughTheManager)
{
    // The definitions are shared by all tests and loaded only if no earlier test did, so this test
    // also runs by itself.
    if (ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_model)) == nullptr)
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    auto* manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ztest::LogCapture log(ZLOG_ERROR);
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
    folder.file("device-info.json")
        .replaceWithText(juce::String(R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:4D:61","/system/ip":")") +
                         C_host + R"(","/system/name":"Hall","/system/model":")" + C_model + "\"}}");

    bool unknown = false;
    // The second argument is set by the call: true for a key the manager has no proxy for, and
    // false once there is one, as checked further down.
    manager->ZDeviceHeartBeatReceived(C_key, unknown);
    EXPECT_TRUE(unknown);
    manager->ZNewDeviceHeartBeatReceived(C_key, "", C_host, "", "", true);
    // A heartbeat without a model name makes no proxy, and one with an unknown model only adds a
    // log line.
    EXPECT_EQ(manager->ZgetDeviceProxy(C_key), nullptr);
    manager->ZNewDeviceHeartBeatReceived(C_key, "NO-SUCH-MODEL", C_host, "", "", true);
    EXPECT_TRUE(log.contains("Unknown device model proxy object NOT created!"));
    // A model of another family makes no proxy here (and frees what it made once).
    manager->ZNewDeviceHeartBeatReceived(C_key, "TD-6-700700", C_host, "", "", true);
    EXPECT_EQ(manager->ZgetDeviceProxy(C_key), nullptr);

    // The service's report of the device makes its proxy, which goes online and reads.
    service->zrequestDeviceInfo(C_key, C_host);
    auto* found = manager->ZgetDeviceProxy(C_key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->objectID, ZRaruzoviruDSPDeviceProxy::C_objectID);
    manager->ZDeviceHeartBeatReceived(C_key, unknown);
    EXPECT_FALSE(unknown);
    manager->ZupdateDeviceOnlineCount(C_key);
    EXPECT_TRUE(found->ZisProxyOnline());
    // The online read runs in the background after the device went online, so the ready status is
    // waited for.
    ASSERT_TRUE(eventually([&] { return found->ZgetReadyStatus() == Z_DEVICE_READY; }));
    ZDeviceID* identity = nullptr;
    bool online = false;
    EXPECT_TRUE(ZDeviceProxyFinder::Zfind(ZDeviceFamilies::Zraruzoviru(), C_key, identity, online));
    EXPECT_TRUE(online);

    // The order counts: the online read must be finished before the device goes offline, the work
    // that causes must be finished too, and the connection is closed while the proxy and its
    // identity still exist. Only then is the proxy removed.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    found->ZsetDeviceOnlineStatus(false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    service->ZdisconnectRemoteDevice(found->ZgetDeviceIdentity());
    manager->zremoveDeviceProxy((juce::int64) C_key);
    ztest::pumpMessages();
    EXPECT_EQ(manager->ZgetDeviceProxy(C_key), nullptr);
}

// The broadcast address is worked out once the mask is known, not from the address alone.
TEST_F(ZRaruzoviruDSPDeviceProxyTest, AHeartbeatOfANewDeviceGivesItsProxyTheBroadcastAddressOfItsMask)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_model)) == nullptr)
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    auto* manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    manager->ZNewDeviceHeartBeatReceived(C_key, C_model, C_host, "127.0.0.1", "255.255.255.0", false);
    auto* found = manager->ZgetDeviceProxy(C_key);
    ASSERT_NE(found, nullptr);
    // With this mask the first three parts of the device address stay and the last, 44, becomes
    // 255.
    EXPECT_EQ(found->ZgetDeviceIdentity()->deviceBroadcastAddressString, "127.0.0.255");
    manager->zremoveDeviceProxy((juce::int64) C_key);
    ztest::pumpMessages();
    EXPECT_EQ(manager->ZgetDeviceProxy(C_key), nullptr);
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, TheDefinitionKeepsOnlyHashesItsCacheFilesMatch)
{
    ztest::LogCapture log(ZLOG_ERROR); // a data folder of its own
    ZDSPRaruzoviruNetlist netlist;
    netlist.ZinitializeNetlistHeader(C_key, 1);
    netlist.ZwriteBinaryDataArray(0, 0x1234);
    netlist.ZupdateNetlistSize();
    ASSERT_TRUE(netlist.ZwriteToCacheFile());
    // The hash is taken from a second netlist loaded from the cache file, so it belongs to what
    // the file gives back and not to the object that wrote it.
    ZDSPRaruzoviruNetlist cachedNetlist;
    cachedNetlist.ZinitializeNetlistHeader(C_key, 1);
    ASSERT_TRUE(cachedNetlist.ZloadFromCacheFile());
    const juce::String netlistHash = cachedNetlist.ZgenerateHash();
    ZDSPZorvanSchematic schematic;
    schematic.ZsetDeviceID(C_key, {}, ZDSPZorvanSchematic::C_noPowerOnPreset);
    // The buffer is filled before it is written and hashed. Its 40 bytes are the size the cases
    // below give as matching.
    std::memset(schematic.ZcreateSchematicBuffer(40), 'S', 40);
    ASSERT_TRUE(schematic.ZwriteToCacheFile());
    const juce::String schematicHash = schematic.ZgenerateHash();

    struct Case
    {
        const char* what;
        juce::String netlistHash, schematicHash;
        juce::uint32 schematicSize;
        bool keepsNetlist, keepsSchematic;
    };
    // Each case spoils at most one thing. The last has the right schematic hash but says 41 bytes
    // where the cache has 40, so a matching hash alone is not enough. A mismatch on one side must
    // not touch the other.
    const Case cases[] = {
        {"all match", netlistHash, schematicHash, 40, true, true},
        {"netlist hash differs", "0123", schematicHash, 40, false, true},
        {"schematic hash differs", netlistHash, "0123", 40, true, false},
        {"schematic size differs", netlistHash, schematicHash, 41, true, false},
    };
    const juce::String netlistLine = "ZRaruzoviruDSPDeviceProxy::ZsetDeviceDefinitionCache: netlist local cache and "
                                     "hash mismatch. Device : Hall";
    const juce::String schematicLine = "ZRaruzoviruDSPDeviceProxy::ZsetDeviceDefinitionCache: schematic local cache "
                                       "and hash mismatch. Device : Hall";
    ZTolmarDeviceDefinition definition;
    for (const auto& c : cases)
    {
        // The log collects over all cases, so each compares the counts before and after its own
        // check: one new line for a hash that was dropped, none for one that was kept.
        const int netlistLines = log.count(netlistLine), schematicLines = log.count(schematicLine);
        auto identity = makeIdentity();
        identity->deviceNetlistHash = c.netlistHash;
        identity->deviceSchematicHash = c.schematicHash;
        identity->deviceSchematicSize = c.schematicSize;
        // Every case has a proxy of its own, because the check clears hashes in the identity it is
        // given.
        ZRaruzoviruDSPDeviceProxy checked(std::move(identity));
        checked.ZsetDeviceDefinitionCache(&definition);
        const auto* held = checked.ZgetRaruzoviruDeviceID();
        EXPECT_EQ(held->deviceNetlistHash, c.keepsNetlist ? c.netlistHash : juce::String()) << c.what;
        EXPECT_EQ(held->deviceSchematicHash, c.keepsSchematic ? c.schematicHash : juce::String()) << c.what;
        EXPECT_EQ(log.count(netlistLine) - netlistLines, c.keepsNetlist ? 0 : 1) << c.what;
        EXPECT_EQ(log.count(schematicLine) - schematicLines, c.keepsSchematic ? 0 : 1) << c.what;
        // A schematic that matched is also loaded into the proxy, with all its 40 bytes.
        if (c.keepsSchematic)
            EXPECT_EQ(checked.ZgetSchematicImage().ZgetBufferSize(), 40u) << c.what;
    }

    // Without cache files nothing matches; the missing presets are logged and the check goes on.
    ASSERT_TRUE(ZDeviceFiles::ZgetDeviceFile(C_key, "_Netlist.dat").deleteFile());
    auto identity = makeIdentity();
    identity->deviceNetlistHash = netlistHash;
    ZRaruzoviruDSPDeviceProxy bare(std::move(identity));
    bare.ZsetDeviceDefinitionCache(&definition);
    EXPECT_TRUE(bare.ZgetRaruzoviruDeviceID()->deviceNetlistHash.isEmpty());
    EXPECT_TRUE(log.contains("ZRaruzoviruDSPDeviceProxy::ZsetDeviceDefinitionCache: Error loading preset local cache"));
}

TEST_F(ZRaruzoviruDSPDeviceProxyTest, TheUsersRemovalOfAnOfflineProcessorReachesItsManager)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_model)) == nullptr)
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    auto* manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(registry, nullptr);
    ztest::LogCapture log;
    folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");

    auto identity = makeIdentity();
    // Reporting the device makes both its proxy and its entry in the registry, and both must be
    // there before removal can be tested.
    manager->ZDeviceInfoReceived(C_key, identity.get(), false);
    ztest::pumpMessages();
    ASSERT_NE(manager->ZgetDeviceProxy(C_key), nullptr);
    ASSERT_NE(registry->ZgetDevice(C_key), nullptr);

    // Online: kept, and the manager says why.
    manager->ZupdateDeviceOnlineCount(C_key);
    // The call goes to the registry, but the log line checked next comes from the device proxy
    // manager, which shows that the request was passed on and refused there.
    EXPECT_FALSE(registry->ZremoveOfflinePhysicalDevice(C_key));
    EXPECT_TRUE(log.contains("ZRaruzoviruDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:" +
                             juce::String(C_key)));
    EXPECT_NE(manager->ZgetDeviceProxy(C_key), nullptr);

    // Offline: the proxy and its physical device go.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    // This name hides the fixture's own proxy. The one meant here is looked up from the manager,
    // is gone after the removal, and is not used again after that.
    auto* proxy = manager->ZgetDeviceProxy(C_key);
    proxy->ZsetDeviceOnlineStatus(false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    service->ZdisconnectRemoteDevice(proxy->ZgetDeviceIdentity());
    EXPECT_TRUE(registry->ZremoveOfflinePhysicalDevice(C_key));
    ztest::pumpMessages();
    EXPECT_EQ(manager->ZgetDeviceProxy(C_key), nullptr);
    EXPECT_EQ(registry->ZgetDevice(C_key), nullptr);
    // With the device already gone from the registry, a second removal finds nothing and returns
    // false.
    EXPECT_FALSE(registry->ZremoveOfflinePhysicalDevice(C_key));
}

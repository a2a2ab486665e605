// The Varnello DSP proxy end to end against the stateful loopback peer: discovery and online
// life, design push, verification and read-back, re-push, failed steps, reads that must not
// overlap, and sizes a processor reports.
#include "ZVarnelloProxyTestSupport.h"
#include "ZScopedSetting.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxyManager.h"

#include <thread>

using namespace zvarnelloproxy;

namespace
{
bool push(ZVarnelloDSPDeviceProxy& proxy, const Design& design, bool force, const juce::String& name = "Stage Left")
{
    return proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT,
                                       force ? ZVarnelloDSPDeviceProxy::C_commandLoadDesignForce
                                             : ZVarnelloDSPDeviceProxy::C_commandLoadDesign,
                                       juce::var(design.netlist.get()), juce::var(design.schematic.get()),
                                       juce::var(design.preset.get()), juce::var(design.config.get()), name);
}

// The value the registry's proxy of design entry i holds, or void.
juce::var registryValue(juce::uint64 deviceID, const ZDSPVarnelloNetlist& netlist, int entry)
{
    ZDSPZorvanParameterID parameter;
    if (!netlist.ZobtainParamIDFromIndex((juce::uint32) entry, parameter))
        return {};
    ZDSPProxy* proxy = ZDSPProxyManager::ZgetInstance()->ZfindDSPProxyObject(deviceID, parameter.ZgetCachedProxyKey());
    if (proxy == nullptr)
        return {};
    const juce::var value = proxy->ZgetDSPValue();
    proxy->ZreleaseUse();
    return value;
}

class VarnelloDSPProxyRoad : public VarnelloProxyFixture
{
};
} // namespace

TEST_F(VarnelloDSPProxyRoad, DeviceInformationMakesTheModelsProxyAnnouncedOnceAndSilenceTakesItOffline)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr); // the model's PROXY_ID 300002
    ASSERT_TRUE(eventually([&] { return listener.added.size() == 1; }));
    EXPECT_TRUE(listener.onMessageThread);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetDeviceModelDescription(), proxy->ZgetDeviceDefinitionCache()->description);

    // A second reply refreshes the same proxy: no second proxy, no second announcement.
    const int infos = infoCounter.infos.load();
    service->ZsendDeviceInfoRequest();
    ASSERT_TRUE(eventually([&] { return infoCounter.infos.load() > infos; }));
    ztest::pumpMessages();
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    EXPECT_EQ(listener.added.size(), 1u);

    // Going online read the (empty) processor: it holds no configuration.
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));

    // Silence: the countdown runs out on the tick after it reaches 0 (the test ticks alone, and
    // the manager hears no heartbeat of the peer meanwhile).
    ZNetworkTimerManager::ZgetInstance()->ZremoveTimerListener(proxy);
    service->deviceListeners.remove(manager.get());
    const int reload = proxy->ZgetHeartbeatReload();
    for (int tick = 0; tick < reload; ++tick)
        proxy->ZtimerCallback();
    EXPECT_TRUE(proxy->ZisProxyOnline());
    proxy->ZtimerCallback();
    EXPECT_FALSE(proxy->ZisProxyOnline());

    // A heartbeat brings it back.
    service->deviceListeners.add(manager.get());
    manager->ZDeviceHeartBeatReceived(deviceID(), 0);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetHeartbeatCountdown(), reload);
}

TEST_F(VarnelloDSPProxyRoad, PushedDesignIsVerifiedAndReadBackIdenticalByAFreshProxy)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.ZstorePreset(70, currentValueImage(5000));
    }

    Design design(deviceID(), {0, 2, 5});
    ASSERT_TRUE(push(*proxy, design, false));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_EQ(peer.stores[20], design.netlistBytes());
        EXPECT_EQ(peer.stores[28], design.schematicBytes());
        EXPECT_EQ(peer.presets[2], design.presetBytes(2));
        EXPECT_EQ(peer.loadedPresets, (std::vector<int>{0, 2, 5}));
        EXPECT_EQ(peer.netlistHash, design.netlist->ZgetHash());
        EXPECT_EQ(peer.schematicSize, design.schematic->ZgetBufferSize());
        EXPECT_EQ(peer.name, "Stage Left");
        ASSERT_EQ(peer.presetMask.size(), 70u);
        EXPECT_EQ(peer.presetMask[5], 0);
        EXPECT_EQ(peer.presetMask[1], 0xFF);
        EXPECT_NE(std::find(peer.commands.begin(), peer.commands.end(), 39), peer.commands.end()); // started
        EXPECT_EQ(peer.actions.back(), 1);                                                         // initialised
    }
    // The identity and the cache files hold the verified design; the values reached the registry.
    {
        // The device's reports rewrite the identity on a network thread meanwhile.
        std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
        const auto* identity = proxy->ZgetVarnelloDeviceID();
        EXPECT_EQ(identity->deviceNetlistHash, design.netlist->ZgetHash());
        EXPECT_EQ(identity->deviceSchematicHash, design.schematic->ZgetHash());
        EXPECT_EQ(identity->deviceSchematicSize, design.schematic->ZgetBufferSize());
    }
    const Bytes netlistFile = fileBytes(cacheFile(ZDSPZorvanNetlist::C_cacheFileSuffix));
    const Bytes schematicFile = fileBytes(cacheFile(ZDSPZorvanSchematic::C_cacheFileSuffix));
    const Bytes presetFile = fileBytes(cacheFile(ZDSPZorvanPreset::C_cacheFileSuffix));
    const Bytes configFile = fileBytes(cacheFile(ZDSPZorvan3rdPartyControlConfig::C_cacheFileSuffix));
    EXPECT_EQ(netlistFile, design.netlistBytes());
    EXPECT_EQ(schematicFile, design.schematicBytes());
    EXPECT_FALSE(presetFile.empty());
    EXPECT_EQ(Bytes(configFile.begin(), configFile.begin() + 70),
              Bytes(design.config->ZgetBuffer(), design.config->ZgetBuffer() + 70));
    EXPECT_EQ(registryValue(deviceID(), *design.netlist, 3), juce::var(5003));
    EXPECT_EQ(proxy->ZgetNumDSPProxies(), C_designEntries);
    const juce::String presetHash2 = proxy->ZgetPresetHash(2);

    // A fresh proxy from an empty data folder reads the same design back from the processor.
    stopManager();
    useDataFolder("second");
    startManager();
    proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));
    EXPECT_EQ(blockBytes(proxy->ZgetNetlistBytes()), design.netlistBytes());
    EXPECT_EQ(blockBytes(proxy->ZgetSchematicBytes()), design.schematicBytes());
    for (int slot : {0, 2, 5})
        EXPECT_EQ(blockBytes(proxy->ZgetPresetBytes((juce::uint16) slot)), design.presetBytes(slot)) << slot;
    EXPECT_TRUE(proxy->ZgetPresetBytes(1).isEmpty());
    EXPECT_EQ(proxy->ZgetNetlistHash(), design.netlist->ZgetHash());
    EXPECT_EQ(proxy->ZgetPresetHash(2), presetHash2);
    EXPECT_EQ(fileBytes(cacheFile(ZDSPZorvanNetlist::C_cacheFileSuffix)), netlistFile);
    EXPECT_EQ(fileBytes(cacheFile(ZDSPZorvanSchematic::C_cacheFileSuffix)), schematicFile);
    EXPECT_EQ(fileBytes(cacheFile(ZDSPZorvanPreset::C_cacheFileSuffix)), presetFile);
    std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
    EXPECT_EQ(proxy->ZgetVarnelloDeviceID()->devicePresetHashMap.size(), 3u);
}

TEST_F(VarnelloDSPProxyRoad, RepushSendsOnlyChangedPresetsAndKeepsTheRunningNetlist)
{
    Design design(deviceID(), {0, 2, 5});
    holdDesign(design);
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));
    ASSERT_TRUE(push(*proxy, design, false));
    size_t mark = 0;
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_TRUE(peer.loadedPresets.empty()); // nothing changed: nothing sent
        mark = peer.commands.size();
    }

    Design changed(deviceID(), {0, 2, 5});
    changed.setPreset(2, 9);
    ASSERT_TRUE(push(*proxy, changed, false));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.loadedPresets, std::vector<int>{2});
    const std::vector<juce::uint16> sent(peer.commands.begin() + (long) mark, peer.commands.end());
    for (juce::uint16 command : {20, 28, 39}) // no netlist, no schematic, no restart
        EXPECT_EQ(std::count(sent.begin(), sent.end(), command), 0) << command;
    EXPECT_EQ(peer.presets[2], changed.presetBytes(2));
}

TEST_F(VarnelloDSPProxyRoad, AFailedStepReturnsFalse)
{
    struct Case
    {
        int failCommand; // the processor answers this request with an error
        bool force;
        bool valuesEnabled;
        const char* log;
    };
    const Case cases[] = {
        {17, false, true, "error reading Netlist or Schematic info!"},
        {20, true, true, "error updating device Netlist/Schematic!"},
        {44, true, true, "error loading preset data for Preset ID:0"},
        {81, true, true, "error updating device 3rd Party Config!"},
        {15, true, true, "Netlist verification error"},
        {16, true, true, "error loading preset mask"},
        {11, true, true, "error setting device name!"},
        {80, true, true, "error initializing device!"},
        {39, true, true, "error issuing netlist run command to device!"},
        {-1, true, false, "error reading back current value from device!"},
    };
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));
    int seed = 0;
    for (const Case& c : cases)
    {
        Design design(deviceID(), {0}, ++seed); // preset 0 differs every time
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.script.failCommand = c.failCommand;
            Bytes values = currentValueImage(0);
            values[0] = c.valuesEnabled ? 0 : 0xFF;
            peer.ZstorePreset(70, values);
        }
        ztest::LogCapture log(ZLOG_ERROR);
        EXPECT_FALSE(push(*proxy, design, c.force)) << c.failCommand;
        EXPECT_TRUE(log.contains(c.log)) << c.failCommand;
        EXPECT_EQ(proxy->ZgetDeviceIdentity()->deviceLocalStatusFlag & 1, 0u) << c.failCommand;
        // Nobody waits for a load that ended without success to make the processor ready.
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED) << c.failCommand;
    }
    Design design(deviceID(), {0}, ++seed);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.script.failCommand = -1;
        peer.ZstorePreset(70, currentValueImage(0));
        peer.script.busy = 1; // a busy processor is waited for
    }
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_TRUE(push(*proxy, design, true)) << log.text();
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.script.closeMidReply = 1; // the link drops during the first request
    }
    EXPECT_FALSE(push(*proxy, design, false));
    EXPECT_TRUE(push(*proxy, design, false));
}

// The processor stops answering at one step: that request ends with the reply budget and the load
// with a failed ready check.
TEST_F(VarnelloDSPProxyRoad, AProcessorThatStopsAnsweringEndsTheLoadAtTheReplyBudget)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));
    auto times = ZNetworkTime::Zget();
    times.replyBudgetMs = 500;
    ZNetworkTime::Zset(times);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.ZstorePreset(70, currentValueImage(0));
        peer.script.silentFromCommand = 80; // the initialisation after the load
    }
    Design design(deviceID(), {0}, 1);
    ztest::LogCapture log(ZLOG_ERROR);
    const auto start = juce::Time::getMillisecondCounter();
    const bool loaded = push(*proxy, design, true);
    const auto took = juce::Time::getMillisecondCounter() - start;
    ZNetworkTime::Zrestore();
    EXPECT_FALSE(loaded);
    EXPECT_LT(took, 5000u);
    EXPECT_TRUE(log.contains("error initializing device!")) << log.text();
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    EXPECT_FALSE(proxy->ZisLoading());
    std::lock_guard<std::mutex> g(peer.lock);
    peer.script.silentFromCommand = -1;
    peer.script.silent = 0;
}

TEST_F(VarnelloDSPProxyRoad, LoadsOnlineReadsAndValueReadsNeverOverlap)
{
    Design design(deviceID(), {0, 1, 2, 3});
    holdDesign(design);
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));

    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back(
            [&, r]
            {
                while (!stop)
                    proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT,
                                                 r == 0 ? ZVarnelloDSPDeviceProxy::C_commandReadCurrentValues
                                                        : ZVarnelloDSPDeviceProxy::C_commandOnlineRead);
            });
    for (int round = 0; round < 3; ++round)
    {
        Design next(deviceID(), {0, 1, 2, 3}, round + 1);
        EXPECT_TRUE(push(*proxy, next, true)) << round;
        EXPECT_EQ(proxy->ZgetPresetHash(1), next.preset->ZgetHash(1));
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.interruptedTransfers, 0);
}

TEST_F(VarnelloDSPProxyRoad, ReportedSizesAreBoundedAndEmptyProcessorsReportNoConfiguration)
{
    Design design(deviceID(), {0});
    holdDesign(design);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.schematicSize = 0xFFFFFFF0; // no schematic is that large
    }
    // The retry stays queued for the whole test, however slow the machine.
    ztest::ZScopedSetting<int> retryPause{ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs, 600000};
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // The read on coming online failed and waits, queued, to retry; nothing else of the proxy
    // runs or waits to run (a read still running would make the direct read below a skipped one).
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    ASSERT_TRUE(eventually(
        [&]
        {
            return pool->ZgetNumDelayedCommands() >= 1 && pool->ZgetNumBusyWorkers() == 0 &&
                   pool->ZgetNumQueuedCommands() == 0 && !proxy->ZisOnlineCheckInProgress();
        },
        60000));
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDSPDeviceProxy::C_commandOnlineRead));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    EXPECT_TRUE(log.contains("error reading Schematic Data from Device!"));

    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.netlistSize = ZVarnelloDSPDeviceProxy::C_emptySize;
        peer.commands.clear();
    }
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDSPDeviceProxy::C_commandOnlineRead));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.commands, (std::vector<juce::uint16>{17, 25})); // the two information requests only
}

TEST_F(VarnelloDSPProxyRoad, CommandsWithValuesOfTheWrongClassSendNothing)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));
    Design design(deviceID(), {0});
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.commands.clear();
    }
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDSPDeviceProxy::C_commandLoadDesign,
                                              juce::var(design.netlist.get()), juce::var(design.schematic.get()),
                                              juce::var(design.schematic.get()), juce::var(design.config.get()), "x"));
    EXPECT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDSPDeviceProxy::C_commandRecallPreset, 4,
                                             "ignored"));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.commands, std::vector<juce::uint16>{49});
}

// Identity reports rewrite the proxy's identity on the service thread while a design push and
// plain commands go out on this one: each command hands its service a copy, so the sanitizer run
// sees no race, and every request still reaches the device.
TEST_F(VarnelloDSPProxyRoad, CommandsGoOutWhileReportsRewriteTheIdentity)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION; }));
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.ZstorePreset(70, currentValueImage(5000));
        peer.actions.clear();
    }

    std::atomic<bool> done{false};
    std::atomic<int> reports{0};
    std::thread reporter(
        [&]
        {
            // Each report renames the device; the next goes once the service handed this one on.
            for (int i = 0; !done.load() && i < 100000; ++i)
            {
                Bytes frame;
                {
                    std::lock_guard<std::mutex> g(peer.lock);
                    peer.identity.deviceName = "Renamed " + juce::String(i);
                    frame = peer.ZdeviceInfoFrame();
                }
                const int before = infoCounter.infos.load();
                if (!peer.ZsendToComputer(frame, C_udpPort))
                    break;
                const auto until = juce::Time::getMillisecondCounter() + 10000;
                while (!done.load() && infoCounter.infos.load() == before &&
                       juce::Time::getMillisecondCounter() < until)
                    std::this_thread::yield();
                ++reports;
            }
        });

    Design design(deviceID(), {0, 3});
    const bool pushed = push(*proxy, design, true);
    int sent = 0;
    for (int k = 0; k < 20; ++k)
    {
        sent += proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandFlashPanel, k % 2 == 0)
                    ? 1
                    : 0;
        sent +=
            proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandMute, k % 2 == 1) ? 1 : 0;
    }
    // Reports go on after the last command (so after the push's own rename).
    const int seen = reports.load();
    EXPECT_TRUE(eventually([&] { return reports.load() >= seen + 2; }));
    done = true;
    reporter.join();

    EXPECT_TRUE(pushed);
    EXPECT_EQ(sent, 40);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_EQ(peer.stores[20], design.netlistBytes());
        EXPECT_EQ(peer.presets[3], design.presetBytes(3));
        // The push's initialise action, then the forty flash and mute actions in order.
        ASSERT_EQ(peer.actions.size(), 41u);
        for (int k = 0; k < 20; ++k)
        {
            EXPECT_EQ(peer.actions[1 + 2 * (size_t) k], k % 2 == 0 ? 1 : 0) << k;
            EXPECT_EQ(peer.actions[2 + 2 * (size_t) k], k % 2 == 1 ? 1 : 0) << k;
        }
    }
    // The name of the last report handed on is the identity's.
    const juce::String last = [&]
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return peer.identity.deviceName;
    }();
    EXPECT_TRUE(eventually(
        [&] { return proxy->ZreadDeviceIdentity([](const ZDeviceID* id) { return id->deviceName; }) == last; }));
}

#include "ZTolmarProxyFixture.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPProxyManager.h"

#include <future>
#include <map>
#include <set>
#include <thread>

using namespace ztest;

namespace
{
class ZTolmarDSPDeviceProxyTest : public TolmarProxyFixture
{
protected:
    int cores() const { return definition->ZgetNumOfDSPCore(); }
    TolmarDesign design(int seed, const std::vector<std::pair<int, int>>& slots) const
    {
        return TolmarDesign(peer->macKey(), cores(), seed, slots);
    }
    static int countStarting(const juce::StringArray& frames, const juce::String& head)
    {
        int n = 0;
        for (const auto& frame : frames)
            n += frame.startsWith(head) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(ZTolmarDSPDeviceProxyTest, LoadVerifiesAndAFreshProxyReadsTheSameDesignBack)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // A processor that holds nothing is found empty.
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);

    const auto d = design(1, {{0, 5}, {4, -3}});
    ASSERT_TRUE(d.load(*proxy, true)) << log->text();
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & ZTolmarDeviceProxy::C_designLoadFailed, 0u);

    // What the peer holds is the design.
    const auto* netlistBytes = d.netlist->ZgetBuffer();
    EXPECT_EQ(peer->image("/Dev/Netlist"),
              std::vector<juce::uint8>(netlistBytes, netlistBytes + d.netlist->ZgetFilledSize()));
    const auto* schematicBytes = d.schematic->ZgetBuffer();
    EXPECT_EQ(peer->image("/Dev/Schematic"),
              std::vector<juce::uint8>(schematicBytes, schematicBytes + d.schematic->ZgetBufferSize()));
    EXPECT_EQ(peer->presetSlots(), std::vector<int>({0, 4}));
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), d.netlist->ZgetHash());
    EXPECT_EQ(peer->value("/Dev/Schematic/Hash"), d.schematic->ZgetHash());
    EXPECT_EQ(peer->value("/Dev/Name"), "Main");
    EXPECT_EQ(peer->image("/Dev/GroupID"), std::vector<juce::uint8>({0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 8}));

    // The identity and the cache files hold the verified design.
    auto* identity = proxy->ZgetTolmarDeviceID();
    EXPECT_EQ(identity->deviceNetlistHash, d.netlist->ZgetHash());
    EXPECT_EQ(identity->deviceSchematicHash, d.schematic->ZgetHash());
    EXPECT_EQ(identity->deviceSchematicSize, 3000u);
    const juce::StringArray suffixes{"_Netlist.dat", "_Schematic.xml", "_Preset.dat"};
    std::vector<std::vector<juce::uint8>> cached;
    for (const auto& suffix : suffixes)
    {
        cached.push_back(fileBytes(cacheFile(suffix)));
        EXPECT_FALSE(cached.back().empty()) << suffix;
    }
    EXPECT_TRUE(cacheFile("_3rdParty.dat").existsAsFile());

    // The current values read at the end reached their parameter proxy on the message thread.
    settle();
    ZDSPZorvanParameterID parameter;
    parameter.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    parameter.ZsetDevicePhysicalID(peer->macKey());
    ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(juce::String("/DSP/Gain/1/2/0/0/1")));
    auto* value = ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(peer->macKey(), &parameter);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->ZisValueReceived());
    EXPECT_EQ((int) value->ZgetDSPValue(), -12);
    EXPECT_EQ(proxy->ZgetNumListedDSPProxies(), 1);

    // A fresh proxy from an emptied data folder reads the same design back. The folder stays:
    // the service's threads read the setting.
    manager->zremoveDeviceProxy((juce::int64) peer->macKey());
    for (const auto& child : juce::File(ZSystemSetting::C_Singleton.dataFolder)
                                 .findChildFiles(juce::File::findFilesAndDirectories, false))
        ASSERT_TRUE(child.deleteRecursively());
    auto* fresh = discover();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();
    EXPECT_EQ(fresh->ZgetNetlistImage().ZgetHash(), d.netlist->ZgetHash());
    EXPECT_EQ(fresh->ZgetTolmarDeviceID()->deviceSchematicHash, d.schematic->ZgetHash());
    for (int slot : {0, 4})
        EXPECT_EQ(fresh->ZgetPresetImage().ZgetHash((juce::uint16) slot), d.preset->ZgetHash((juce::uint16) slot));
    EXPECT_FALSE(fresh->ZgetPresetImage().ZhasPreset(1));
    for (int i = 0; i < suffixes.size(); ++i)
        EXPECT_EQ(fileBytes(cacheFile(suffixes[i])), cached[(size_t) i]) << suffixes[i];
}

TEST_F(ZTolmarDSPDeviceProxyTest, ARepushSendsOnlyWhatChanged)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(design(2, {{0, 1}, {1, 2}, {2, 3}}).load(*proxy, true)) << log->text();

    // Same netlist and schematic, preset 1 changed, preset 2 dropped, preset 9 new.
    const int first = peer->requests().size();
    ASSERT_TRUE(design(2, {{0, 1}, {1, 20}, {9, 4}}).load(*proxy, false)) << log->text();
    const auto sent = requestsSince(first);
    EXPECT_EQ(countStarting(sent, "Upload /Dev/Netlist"), 0);
    EXPECT_EQ(countStarting(sent, "Upload /Dev/Schematic"), 0);
    EXPECT_EQ(countStarting(sent, "Run /Dev/NetlistRun"), 0);
    EXPECT_EQ(countStarting(sent, "Upload /Dev/Preset/2"), 1);
    EXPECT_EQ(countStarting(sent, "Upload /Dev/Preset/10"), 1);
    EXPECT_EQ(countStarting(sent, "Upload /Dev/Preset/"), 2);
    EXPECT_EQ(countStarting(sent, "Set /Dev/PresetDelete:2"), 1);
    EXPECT_EQ(peer->presetSlots(), std::vector<int>({0, 1, 9}));

    // A forced load sends netlist and schematic again.
    const int second = peer->requests().size();
    ASSERT_TRUE(design(2, {{0, 1}, {1, 20}, {9, 4}}).load(*proxy, true));
    EXPECT_EQ(countStarting(requestsSince(second), "Upload /Dev/Netlist"), 1);
    EXPECT_EQ(countStarting(requestsSince(second), "Run /Dev/NetlistRun"), 1);
}

TEST_F(ZTolmarDSPDeviceProxyTest, AFailedStepFailsTheLoadAndRaisesTheLoadFailedFlag)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    const auto d = design(3, {{0, 1}});
    const auto flag = [&] { return proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & 0x40u; };

    // One failing step each (a new preset value each time, so the preset is sent); the next
    // good load clears the flag.
    int round = 0;
    for (const char* target : {"/Dev/Netlist", "/Dev/Preset/1", "/Dev/3rdPartyConfig", "/Dev/GroupID",
                               "/Dev/Scheduler/Enable", "/Dev/PowerOnPreset"})
    {
        SCOPED_TRACE(target);
        const auto step = design(3, {{0, 100 + ++round}});
        peer->failTargetOnce(target);
        EXPECT_FALSE(step.load(*proxy, true));
        EXPECT_EQ(flag(), 0x40u);
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        ASSERT_TRUE(step.load(*proxy, true)) << log->text();
        EXPECT_EQ(flag(), 0u);
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    }

    // A schematic without project group IDs fails after presets and third-party data went out.
    const auto noGroups = design(4, {{0, 1}});
    noGroups.schematic->ZsetProjectGroupID({});
    EXPECT_FALSE(noGroups.load(*proxy, true));
    EXPECT_TRUE(log->contains("error updating empty device group ID!"));
    EXPECT_EQ(flag(), 0x40u);

    // A peer that drops the link mid-load.
    peer->dropAtRequest = peer->requestCount.load() + 3;
    EXPECT_FALSE(d.load(*proxy, true));
    peer->dropAtRequest = -1;
    // The client renews the link on the network tick.
    EXPECT_TRUE(waitFor(
        [&]
        {
            tick();
            return d.load(*proxy, true);
        },
        10000))
        << log->text();

    // A peer answering busy is waited for.
    peer->busyReplies = 1;
    EXPECT_TRUE(d.load(*proxy, false)) << log->text();
}

TEST_F(ZTolmarDSPDeviceProxyTest, LoadSendsTheCachedLuaDriversAndRenewsARemoteDevicesUpdateLink)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    const auto cached = [](juce::uint32 id, const char* text)
    {
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText(text);
    };
    ASSERT_TRUE(cached(4000001, "<driver one/>"));
    ASSERT_TRUE(cached(4000002, "<driver two/>"));
    const auto driverFile = [&](juce::uint32 id)
    { return peer->file("/root/data/LuaDriverCache/" + ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id)); };

    // Blanks, tabs and line ends split the list; a driver not cached here and a token that is no
    // number are left out.
    const auto d = design(6, {{0, 1}});
    d.netlist->ZsetLuaDriverList("4000001\n4000002\t 4000003\r\n../4000001");
    const int linksBefore = peer->acceptedUpdate();
    ASSERT_TRUE(d.load(*proxy, true)) << log->text();
    EXPECT_EQ(driverFile(4000001), bytesOf("<driver one/>"));
    EXPECT_EQ(driverFile(4000002), bytesOf("<driver two/>"));
    EXPECT_TRUE(driverFile(4000003).empty());
    // A device on the local network keeps its update link.
    EXPECT_EQ(peer->acceptedUpdate(), linksBefore);

    // A device reached over a wide-area network gets its update link anew.
    proxy->ZsetDeviceAsWanBased(true);
    ASSERT_TRUE(d.load(*proxy, false)) << log->text();
    EXPECT_TRUE(waitFor([&] { return peer->acceptedUpdate() == linksBefore + 1; })) << log->text();

    // A driver file the device refuses fails the load.
    const auto flag = [&] { return proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & 0x40u; };
    peer->failTargetOnce("/root/data/LuaDriverCache/Lua_4000002.xml");
    EXPECT_FALSE(d.load(*proxy, false));
    EXPECT_TRUE(log->contains("error updating Lua device driver definition!"));
    EXPECT_EQ(flag(), 0x40u);
    EXPECT_FALSE(proxy->ZisLoading());

    // So does an update link that cannot be made again.
    peer->closeUpdatePort();
    EXPECT_FALSE(d.load(*proxy, false));
    EXPECT_TRUE(log->contains("error reconnecting device update connection!"));
    EXPECT_EQ(flag(), 0x40u);
}

TEST_F(ZTolmarDSPDeviceProxyTest, LoadsReadsAndValueReadsNeverOverlap)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    const auto d = design(5, {{0, 1}, {3, 2}});
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    // Value reads and online reads on other threads while loads run.
    std::thread reader(
        [&]
        {
            while (!stop)
            {
                proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadCurrentValues, {});
                proxy->zcheckDSPDeviceOnlineAction(false, false, false);
                ++reads;
            }
        });
    bool all = true;
    for (int i = 0; i < 4; ++i)
        all = d.load(*proxy, i % 2 == 0) && all;
    while (reads.load() < 2)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_TRUE(all) << log->text();
    EXPECT_FALSE(log->contains("verification error"));
    EXPECT_EQ(proxy->ZgetNetlistImage().ZgetHash(), d.netlist->ZgetHash());
}

TEST_F(ZTolmarDSPDeviceProxyTest, CommandsGiveTruthfulResults)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // Three to six values: the base's result (unknown there: false, logged).
    EXPECT_FALSE(proxy->ZperformRemoteCommand(99, {1, 2, 3}));
    EXPECT_TRUE(log->contains("unknown command with 3 argument"));
    // USB firmware without firmware fails.
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandUSBFirmware, {juce::var()}));
    // Resource usage: stored from a good reply, refused on an unparsable one.
    peer->setValue("/CPU/Temperature", "41");
    peer->setValue("/CPU/DMDA/Used/2", "7");
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandResourceUsage, {}));
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceTemperature, 41);
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceDMDAUsed2, 7);
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->devicePMDAUsed1, 0);
    peer->failTargetOnce("/CPU/PMDA/Used/1");
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandResourceUsage, {}));
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceTemperature, 41);
    // Preset recall and sampling rate.
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandRecallPreset, {4, "name"}));
    EXPECT_EQ(peer->value("/Dev/CurrentPreset"), "4");
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandSetSamplingRate, {96000}));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_TRUE(waitFor([&] { return peer->value("/Dev/SamplingRate") == "96000"; }));
}

TEST_F(ZTolmarDSPDeviceProxyTest, DeviceFilesAreCopiedThroughATemporaryFileAndFailuresReported)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    TempFolder folder;
    const auto report = folder.file("report.txt");
    // No such file on the device.
    EXPECT_FALSE(
        proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport, {report.getFullPathName()}));
    EXPECT_FALSE(report.exists());

    peer->setImage("file:/root/report", bytesOf("all good"));
    report.replaceWithText("old");
    EXPECT_TRUE(
        proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport, {report.getFullPathName()}));
    EXPECT_EQ(report.loadFileAsString(), "all good");

    // A folder in the way: reported, the folder left alone.
    const auto blocked = folder.file("blocked");
    blocked.getChildFile("inside").create();
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport,
                                              {blocked.getFullPathName()}));
    EXPECT_TRUE(blocked.getChildFile("inside").existsAsFile());
    // An empty or relative path is refused.
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport, {""}));
    EXPECT_FALSE(proxy->ZperformRemoteCommand(ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport, {"x/y"}));
}

TEST(ZTolmarDSPCurrentValues, EntriesSplitAsTheBufferLayoutSays)
{
    struct Case
    {
        std::string buffer;
        std::vector<std::string> entries; // target=value
    };
    const Case cases[] = {
        {"/a:1;/b:2;\r", {"/a=1", "/b=2"}},
        {"/a:1\r/b:2;", {"/a=1"}},
        // Control-logic and byte-string values run to the NUL byte and may hold ";".
        {std::string("/CTL/x:a;b\0;/c:3;", 17), {"/CTL/x=a;b", "/c=3"}},
        {std::string("/D_B/y:\x01;\x02", 10), {"/D_B/y=\x01;"}},
        {"x/a:1;", {}},
        {"/a", {}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> seen;
        ZTolmarDSPDeviceProxy::ZforEachCurrentValue(
            (const unsigned char*) c.buffer.data(), (unsigned int) c.buffer.size(),
            [&](const char* t, unsigned int tl, const char* v, unsigned int vl)
            { seen.push_back(std::string(t, tl) + "=" + std::string(v != nullptr ? v : "", vl)); });
        EXPECT_EQ(seen, c.entries) << c.buffer;
    }
}

// A buffer of several hundred entries: every decodable entry reaches its proxy in the buffer's
// order (a repeated target ends with its last value), whether its proxy was there before or is
// made by this buffer; each proxy made is handed over once and no use is left behind.
TEST(ZTolmarDSPCurrentValues, ValuesReachOldAndNewProxiesInTheBuffersOrder)
{
    constexpr juce::uint64 key = 0x5020000000C0DEull;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    const auto target = [](int i) { return "/DSP/Gain" + std::to_string(i % 7) + "/" + std::to_string(i) + "/2/0/0/1"; };
    std::map<std::string, int> expected;
    std::string before, buffer;
    for (int i = 0; i < 700; ++i)
    {
        if (i % 3 == 0)
            before += target(i) + ":1;";
        buffer += target(i) + ":" + std::to_string(i - 300) + ";";
        expected[target(i)] = i - 300;
        if (i == 4 || i == 300)
        {
            buffer += target(i) + ":" + std::to_string(-i) + ";"; // again, at once
            expected[target(i)] = -i;
        }
        if (i == 10)
            buffer += "/DSP:9;"; // no parameter: skipped
    }
    for (int i : {3, 5, 9})
    {
        buffer += target(i) + ":" + std::to_string(1000 + i) + ";"; // again, batches later
        expected[target(i)] = 1000 + i;
    }
    buffer += '\r';

    std::vector<ZDSPProxy*> made;
    const auto keep = [&](ZDSPProxy* proxy) { made.push_back(proxy); };
    const auto apply = [&](const std::string& text)
    {
        return ZTolmarDSPDeviceProxy::ZapplyCurrentValues(key, (const unsigned char*) text.data(),
                                                           (unsigned int) text.size(), keep);
    };
    ASSERT_EQ(apply(before), 234);
    ASSERT_EQ(made.size(), 234u);
    EXPECT_EQ(apply(buffer), 700 + 2 + 3);
    // Only the entries without a proxy before made one, each once.
    ASSERT_EQ(made.size(), 700u);
    EXPECT_EQ(std::set<ZDSPProxy*>(made.begin(), made.end()).size(), 700u);

    for (const auto& [name, value] : expected)
    {
        SCOPED_TRACE(name);
        ZDSPZorvanParameterID parameter;
        parameter.dspType = ZORVAN_DSP_TYPE_TOLMAR;
        parameter.ZsetDevicePhysicalID(key);
        ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(juce::String(name)));
        parameter.ZregenerateProxyKey();
        ZDSPProxy* held = manager->ZholdDSPProxyObject(key, &parameter);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ((int) held->ZgetDSPValue(), value);
        EXPECT_TRUE(held->ZisValueReceived());
        // The handed-over use and this one.
        EXPECT_EQ(held->useCount.load(), 2);
        held->ZreleaseUse();
    }
    for (auto* proxy : made)
        proxy->ZreleaseUse();
}

// The coming-online read's device is asked off the workers with the read's own first request,
// the clock read, on the control port: a processor that answers is told from one that holds
// the request, which runs out within the wait.
TEST_F(ZTolmarDSPDeviceProxyTest, TheComingOnlineReadIsProbedWithItsClockRequestOnTheControlPort)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->ZisContactCommand(ZTolmarDSPDeviceProxy::C_commandCameOnline));
    ZContactProbe::ZTarget target;
    ASSERT_TRUE(proxy->ZgetContactProbe(target));
    EXPECT_EQ(target.address, peer->options.address);
    EXPECT_EQ(target.port, peer->options.controlPort);

    ZContactProbe probe;
    const auto ask = [&](int waitMs)
    {
        std::promise<ZContactProbe::ZOutcome> outcome;
        probe.Zstart(target, waitMs, [&](juce::uint64, ZContactProbe::ZOutcome o) { outcome.set_value(o); });
        return outcome.get_future().get();
    };
    const int accepted = peer->acceptedControl();
    const int first = peer->requests().size();
    EXPECT_EQ(ask(1500), ZContactProbe::ZOutcome::Zanswered);
    EXPECT_EQ(peer->acceptedControl(), accepted + 1) << "a connection of its own";
    const auto sent = requestsSince(first);
    ASSERT_EQ(sent.size(), 1) << sent.joinIntoString(" | ");
    EXPECT_TRUE(sent[0].startsWith("GetStr /Sys/Clock")) << sent[0];

    peer->silent = true;
    const auto asked = juce::Time::getMillisecondCounter();
    EXPECT_EQ(ask(300), ZContactProbe::ZOutcome::ZranOut);
    EXPECT_LT((int) (juce::Time::getMillisecondCounter() - asked), 1400) << "less than the 1.5 s wait asked before";
    peer->silent = false;
}

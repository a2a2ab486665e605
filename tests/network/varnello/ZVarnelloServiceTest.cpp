// The Varnello service end to end against loopback test peers: discovery, notices, DSP broadcasts,
// requests with replies and every bulk load and read, with busy, silent, broken and noisy peers.
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZRepeatedLogLines.h"
#include "ZVarnelloTestPeer.h"
#include "ZVarnelloTestSupport.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloService.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>

using namespace zvarnello;

namespace
{
constexpr int C_tcpPort = 41001, C_udpPort = 41002, C_udpPort3 = 41003, C_broadcastPort = 41006;

// Waits up to ms for the condition.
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

struct Progress
{
    bool first, last;
    juce::String text;
    double progress;
};

// Stands in for the device proxy manager.
struct RecordingDevices : ZVarnelloDeviceServiceListener
{
    std::mutex lock;
    std::vector<std::pair<juce::uint64, unsigned short>> heartbeats;
    std::map<juce::uint64, juce::String> infos; // device -> name
    std::map<juce::uint64, juce::String> infoAddresses;
    std::vector<juce::uint64> recalled, renewed, udpTests;
    std::vector<Progress> progress;

    void ZDeviceHeartBeatReceived(juce::uint64 id, unsigned short status) override
    {
        std::lock_guard<std::mutex> g(lock);
        heartbeats.emplace_back(id, status);
    }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool first, bool last, const juce::String& text,
                                    double value) override
    {
        std::lock_guard<std::mutex> g(lock);
        progress.push_back({first, last, text, value});
    }
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID* identity, bool) override
    {
        std::lock_guard<std::mutex> g(lock);
        infos[id] = identity->deviceName;
        infoAddresses[id] = identity->deviceIPAddressString;
    }
    void ZDevicePresetRecalled(juce::uint64 id) override
    {
        std::lock_guard<std::mutex> g(lock);
        recalled.push_back(id);
    }
    void ZDeviceNetlistRenewed(juce::uint64 id) override
    {
        std::lock_guard<std::mutex> g(lock);
        renewed.push_back(id);
    }
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64 id) override
    {
        std::lock_guard<std::mutex> g(lock);
        udpTests.push_back(id);
    }
    template <typename F>
    auto read(F&& f)
    {
        std::lock_guard<std::mutex> g(lock);
        return f();
    }
};

// Stands in for the DSP proxy manager.
struct RecordingDSP : ZVarnelloDSPServiceListener
{
    std::mutex lock;
    std::set<juce::uint64> interested;
    std::vector<std::tuple<juce::uint64, int, int, juce::int64>> values; // device, parameter, value, proxy key

    void ZDSPVarnelloDataUpdated(juce::uint64 id, ZDSPZorvanParameterID* parameter, int value) override
    {
        std::lock_guard<std::mutex> g(lock);
        values.emplace_back(id, parameter->ZgetDSPParamID(), value, parameter->ZgetCachedProxyKey());
    }
    void ZDSPQueryInterestedInDevice(juce::uint64 id, bool& result) override
    {
        std::lock_guard<std::mutex> g(lock);
        result = interested.count(id) > 0;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> g(lock);
        return values.size();
    }
    // The UDP threads ask meanwhile.
    void setInterested(juce::uint64 id, bool yes)
    {
        std::lock_guard<std::mutex> g(lock);
        yes ? (void) interested.insert(id) : (void) interested.erase(id);
    }
};

Bytes pattern(size_t size, int seed)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = (unsigned char) ((i * 31 + (size_t) seed * 7 + i / 251) & 0xFF);
    return data;
}

class VarnelloService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.2"};
        environment.ports = {{10001, C_tcpPort}, {10002, C_udpPort}, {10003, C_udpPort3}, {10006, C_broadcastPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        ZVarnelloServiceTimes times;
        times.busyPauseMs = 50;
        times.heartbeatMs = 50;
        times.replyBudgetMs = 1500;
        service->ZsetTimes(times);

        setMac(system, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
        system.deviceName = "Console";
        ASSERT_TRUE(peer.Zstart());
        ASSERT_NE(service, nullptr);
        EXPECT_TRUE(service->ZstartService(&system).isEmpty());
        service->deviceListeners.add(&devices);
        service->dspListeners.add(&dsp);
        device.deviceIPAddressString = peer.address;
        std::memcpy(device.deviceMacAddress, peer.identity.deviceMacAddress, 6);
        device.deviceID = peer.identity.deviceID;
    }

    // The peer answered the program before: its heartbeats are heard at once (one of a device that
    // has not answered is held while the device is asked).
    void peerAnsweredBefore() { ZSenderAdmission::ZconfirmIdentity(peer.identity.deviceID); }

    void TearDown() override
    {
        // A set-up that stopped early (a port taken) has no service to leave.
        if (service != nullptr)
        {
            service->deviceListeners.remove(&devices);
            service->dspListeners.remove(&dsp);
        }
        service->ZstopService();
        service->ZremoveInterestedDSPBroadcastDeviceID(peer.identity.deviceID);
        peer.Zstop();
        service->ZsetTimes({});
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ZVarnelloMessage::C_systemDevice = nullptr;
    }

    ZVarnelloDeviceID system;
    VarnelloTestPeer peer{"127.0.0.2", C_tcpPort, C_udpPort};
    // The test's own service, as the family's descriptor makes it.
    std::unique_ptr<ZVarnelloService> owned = std::make_unique<ZVarnelloService>();
    ZVarnelloService* service = owned.get();
    RecordingDevices devices;
    RecordingDSP dsp;
    ZDeviceID device;
};
} // namespace

TEST_F(VarnelloService, DiscoveryYieldsIdentities)
{
    service->ZsendDeviceInfoRequest();
    ASSERT_TRUE(eventually([&] { return devices.read([&] { return devices.infos.size(); }) == 1; }));
    EXPECT_EQ(devices.read([&] { return devices.infos[peer.identity.deviceID]; }), "Peer 2");
    EXPECT_EQ(devices.read([&] { return devices.infoAddresses[peer.identity.deviceID]; }), "127.0.0.2");
    std::lock_guard<std::mutex> g(peer.lock);
    ASSERT_FALSE(peer.udpCommands.empty());
    EXPECT_EQ(peer.udpCommands[0], 14);
}

// Unknown devices each ask for identities; asks close together leave as one broadcast, and the
// ones held back are sent at the gap's end rather than lost.
TEST_F(VarnelloService, InformationRequestsCloseTogetherLeaveAsOneBroadcast)
{
    auto requests = [&]
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return std::count(peer.udpCommands.begin(), peer.udpCommands.end(), (juce::uint16) 14);
    };
    auto markers = [&]
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return std::count(peer.udpCommands.begin(), peer.udpCommands.end(), (juce::uint16) 0x8037);
    };
    // A device heard before: its answers bring no request of its own (asked at its address).
    peerAnsweredBefore();
    ZVarnelloServiceTimes times = service->ZgetTimes();
    times.infoRequestGapMs = 0;
    service->ZsetTimes(times);
    // A frame sent after the requests on the same way arrives after them.
    service->ZsendDeviceInfoRequest();
    service->ZsendDeviceUDPTestResponse(nullptr);
    ASSERT_TRUE(eventually([&] { return markers() == 1; }));
    const auto oneBroadcast = requests();
    ASSERT_GE(oneBroadcast, 1);
    times.infoRequestGapMs = 60000;
    service->ZsetTimes(times);
    for (int i = 0; i < 4; ++i)
        service->ZsendDeviceInfoRequest();
    service->ZsendDeviceUDPTestResponse(nullptr);
    ASSERT_TRUE(eventually([&] { return markers() == 2; }));
    EXPECT_EQ(requests(), oneBroadcast);
    times.infoRequestGapMs = 0;
    service->ZsetTimes(times);
    EXPECT_TRUE(eventually([&] { return requests() == 2 * oneBroadcast; }));
}

TEST_F(VarnelloService, NoticesReachListeners)
{
    peerAnsweredBefore();
    peer.ZsendToComputer(peer.ZcpuFrame(0x8000, 0, 7), C_udpPort);
    peer.ZsendToComputer(peer.ZcpuFrame(0x8000, 0, 9, 20), C_udpPort); // failed: no notice
    peer.ZsendToComputer(peer.ZcpuFrame(0x8002), C_udpPort3);
    peer.ZsendToComputer(peer.ZcpuFrame(0x8035), C_udpPort);
    peer.ZsendToComputer(peer.ZcpuFrame(0x8037), C_udpPort);
    ASSERT_TRUE(eventually(
        [&]
        {
            return devices.read(
                [&]
                {
                    return !devices.heartbeats.empty() && !devices.recalled.empty() && !devices.renewed.empty() &&
                           !devices.udpTests.empty();
                });
        }));
    juce::Thread::sleep(50);
    {
        std::lock_guard<std::mutex> g(devices.lock);
        ASSERT_EQ(devices.heartbeats.size(), 1u);
        EXPECT_EQ(devices.heartbeats[0].first, peer.identity.deviceID);
        EXPECT_EQ(devices.heartbeats[0].second, 7);
    }
    // A UDP test request is answered to everyone.
    peer.ZsendToComputer(peer.ZcpuFrame(55), C_udpPort);
    EXPECT_TRUE(eventually(
        [&]
        {
            std::lock_guard<std::mutex> g(peer.lock);
            return std::count(peer.udpCommands.begin(), peer.udpCommands.end(), 0x8037) == 1;
        }));
}

TEST_F(VarnelloService, DSPBroadcastsPassOnlyForInterestedDevices)
{
    dsp.setInterested(peer.identity.deviceID, true);
    peer.ZsendToComputer(peer.ZmultiWriteFrame(3), C_broadcastPort);
    juce::Thread::sleep(200);
    EXPECT_EQ(dsp.count(), 0u); // the filter drops devices nobody asked for

    service->ZaddInterestedDSPBroadcastDeviceID(peer.identity.deviceID);
    peer.ZsendToComputer(peer.ZmultiWriteFrame(3), C_broadcastPort);
    ASSERT_TRUE(eventually([&] { return dsp.count() == 3; }));
    {
        std::lock_guard<std::mutex> g(dsp.lock);
        EXPECT_EQ(std::get<2>(dsp.values[2]), 1002);
        EXPECT_NE(std::get<3>(dsp.values[2]), -1); // the proxy key is regenerated per value
        EXPECT_NE(std::get<3>(dsp.values[0]), std::get<3>(dsp.values[2]));
    }

    // On the other ports the listeners decide; nobody interested means nothing reported.
    dsp.setInterested(peer.identity.deviceID, false);
    peer.ZsendToComputer(peer.ZmultiWriteFrame(2), C_udpPort);
    juce::Thread::sleep(200);
    EXPECT_EQ(dsp.count(), 3u);
    service->ZremoveInterestedDSPBroadcastDeviceID(peer.identity.deviceID);
    dsp.setInterested(peer.identity.deviceID, true);
    peer.ZsendToComputer(peer.ZmultiWriteFrame(3), C_broadcastPort);
    juce::Thread::sleep(200);
    EXPECT_EQ(dsp.count(), 3u);
}

TEST_F(VarnelloService, SingleRequests)
{
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.netlistSize = 4242;
        peer.netlistHash = "0123456789abcdef0123456789abcdef";
        peer.presetStates[3] = 0;
        peer.presetNames[3] = "Evening";
        peer.presetHashes[69] = "last";
    }
    unsigned int size = 0;
    juce::String hash;
    ASSERT_TRUE(service->ZsendNetlistInfoRequest(&device, &size, hash));
    EXPECT_EQ(size, 4242u);
    EXPECT_EQ(hash, "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(service->ZsendSchematicInfoRequest(&device, &size, hash));
    EXPECT_EQ(size, 0xFFFFFFFFu);

    unsigned char states[70];
    juce::String names[70], hashes[70];
    ASSERT_TRUE(service->ZsendPresetInfoRequest(&device, states, names, hashes));
    EXPECT_EQ(states[3], 0);
    EXPECT_EQ(states[4], 0xFF);
    EXPECT_EQ(names[3], "Evening");
    EXPECT_EQ(hashes[69], "last");

    juce::String clock;
    ASSERT_TRUE(service->ZreadDeviceRTClock(&device, clock));
    EXPECT_EQ(clock, "2026-01-02 03:04:05");
    ASSERT_TRUE(service->ZsendDeviceNameChangeRequest(&device, "Main Hall"));
    ASSERT_TRUE(service->ztcpSendSimpleCPUActionCommandMessage(&device, 42, 1));
    ASSERT_TRUE(service->ZsendDeviceNetlistRunRequest(&device));
    ASSERT_TRUE(service->ZloadNetlistInfoToDevice(&device, 99, "abc"));
    ASSERT_TRUE(service->ZsendRemoteResetRequest(&device, true));
    ASSERT_TRUE(service->ZsendDeviceFirmwareUpgradeRunRequest(&device));
    ASSERT_TRUE(eventually(
        [&]
        {
            std::lock_guard<std::mutex> g(peer.lock);
            return !peer.commands.empty() && peer.commands.back() == 41;
        }));
    EXPECT_TRUE(eventually(
        [&]
        {
            std::lock_guard<std::mutex> g(peer.lock);
            return std::find(peer.udpCommands.begin(), peer.udpCommands.end(), 1) != peer.udpCommands.end();
        }));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.name, "Main Hall");
    EXPECT_EQ(peer.actions, std::vector<int>{1});
    EXPECT_EQ(peer.netlistSize, 99u);
}

TEST_F(VarnelloService, BulkLoadsMatchThePeerByteForByte)
{
    // Loads, each with a short last segment.
    const Bytes schematic = pattern(1500, 1), netlist = pattern(3000, 2), preset = pattern(700, 3),
                thirdParty = pattern(513, 4), mini = pattern(1025, 5), firmware = pattern(2000, 6),
                file = pattern(10000, 7), panel = pattern(7000, 8);
    ASSERT_TRUE(service->ZloadSchematicToDevice(&device, schematic.data(), (juce::uint32) schematic.size()));

    auto load = [&](auto message, int begin, int data, int end, unsigned short segment, const Bytes& bytes,
                    juce::uint16 presetNumber = 0)
    {
        message.ZinitializeMessage();
        message.ZloadCommand((juce::uint16) data, presetNumber, 0);
        Bytes copy = bytes;
        return service->ztcpSendCommandSequenceAndGetReply(&device, ZVARNELLO_SEQUENCE_LOAD, (juce::uint16) begin,
                                                           (juce::uint16) end, ZVARNELLO_LOAD_TYPE_DEFAULT, segment,
                                                           &message, copy.data(), (juce::uint32) copy.size(), false,
                                                           257);
    };
    ASSERT_TRUE(load(ZVarnelloCPUNetlistLoadMessage(), 20, 22, 24, 1024, netlist));
    ASSERT_TRUE(load(ZVarnelloCPUPresetLoadMessage(), 44, 46, 48, 512, preset, 5));
    ASSERT_TRUE(load(ZVarnelloCPU3rdPartyConfigLoadMessage(), 81, 83, 85, 512, thirdParty));
    ASSERT_TRUE(load(ZVarnelloCPUPanelMiniLoadMessage(), 57, 51, 59, 1024, mini));
    ASSERT_TRUE(load(ZVarnelloCPUFirmwareLoadMessage(), 34, 36, 37, 512, firmware));
    ASSERT_TRUE(service->ZloadFileToDevice(&device, "/www/index.html", "d41d8cd98f00b204e9800998ecf8427e", file.data(),
                                           (juce::uint32) file.size()));
    ASSERT_TRUE(service->ZloadPCPanelConfigToDevice(&device, "ControlPanelConfig.xml", panel.data(),
                                                    (juce::uint32) panel.size()));
    ASSERT_TRUE(service->ZloadPCImageFileToDevice(&device, "logo.png", mini.data(), (juce::uint32) mini.size()));
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_EQ(peer.stores[28], schematic);
        EXPECT_EQ(peer.stores[20], netlist);
        EXPECT_EQ(peer.presets[5], preset);
        EXPECT_EQ(peer.stores[81], thirdParty);
        EXPECT_EQ(peer.stores[57], mini);
        EXPECT_EQ(peer.stores[34], firmware);
        EXPECT_EQ(peer.files["/www/index.html"], file);
        EXPECT_EQ(peer.panelFiles["ControlPanelConfig.xml"], panel);
        EXPECT_EQ(peer.panelFiles["logo.png"], mini);
    }
    juce::String digest;
    unsigned int fileSize = 0;
    ASSERT_TRUE(service->ZreadFileInfoFromDevice(&device, "/www/index.html", digest, &fileSize));
    EXPECT_EQ(digest, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(fileSize, 10000u);

    // Reads give back what the device holds.
    Bytes back(netlist.size());
    ASSERT_TRUE(service->ZreadNetlistFromDevice(&device, back.data(), (juce::uint32) back.size()));
    EXPECT_EQ(back, netlist);
    back.assign(schematic.size(), 0);
    ASSERT_TRUE(service->ZreadSchematicFromDevice(&device, back.data(), (juce::uint32) back.size()));
    EXPECT_EQ(back, schematic);
    back.assign(preset.size(), 0);
    ASSERT_TRUE(service->ZreadPresetDataFromDevice(&device, 5, back.data(), (juce::uint32) back.size()));
    EXPECT_EQ(back, preset);
    back.assign(thirdParty.size(), 0);
    ASSERT_TRUE(service->Zread3rdPartyConfigFromDevice(&device, back.data(), (juce::uint32) back.size()));
    EXPECT_EQ(back, thirdParty);

    // Firmware read-back for verification: a message sized for 4096-byte segments, replies fitted to 512.
    ZVarnelloCPUZipFirmwareLoadMessage readBack;
    readBack.ZinitializeMessage();
    readBack.ZloadCommand(35);
    back.assign(firmware.size(), 0);
    ASSERT_TRUE(service->ztcpSendCommandSequenceAndGetReply(&device, ZVARNELLO_SEQUENCE_READ, 33, 37,
                                                            ZVARNELLO_LOAD_TYPE_DEFAULT, 512, &readBack, back.data(),
                                                            (juce::uint32) back.size(), true, 623));
    EXPECT_EQ(back, firmware);
    EXPECT_EQ(readBack.ZgetBufferSize(), 24u + (2000 - 3 * 512) + 2); // refitted for the short last segment
}

TEST_F(VarnelloService, ProgressIsReportedPerSegment)
{
    const Bytes schematic = pattern(1100, 9);
    ASSERT_TRUE(service->ZloadSchematicToDevice(&device, schematic.data(), (juce::uint32) schematic.size()));
    const Bytes one = pattern(100, 1);
    ASSERT_TRUE(service->ZloadSchematicToDevice(&device, one.data(), (juce::uint32) one.size()));
    std::lock_guard<std::mutex> g(devices.lock);
    ASSERT_EQ(devices.progress.size(), 4u);
    EXPECT_TRUE(devices.progress[0].first);
    EXPECT_FALSE(devices.progress[0].last);
    EXPECT_DOUBLE_EQ(devices.progress[1].progress, 0.5);
    EXPECT_TRUE(devices.progress[2].last);
    EXPECT_EQ(devices.progress[2].text, "Loading Schematic");
    EXPECT_TRUE(devices.progress[3].first && devices.progress[3].last);
    EXPECT_DOUBLE_EQ(devices.progress[3].progress, 0.0);
}

TEST_F(VarnelloService, EmptyOrOversizedTransfersSendNothing)
{
    ztest::LogCapture log;
    unsigned char byte = 0;
    EXPECT_FALSE(service->ZloadSchematicToDevice(&device, &byte, 0));
    EXPECT_FALSE(service->ZloadFileToDevice(&device, "/x", "", &byte, 0));
    EXPECT_TRUE(log.contains("ztcpSendCommandSequenceAndGetReply: Number of segment is less than or equal zero"));
    EXPECT_TRUE(
        log.contains("ztcpSendFileLoadCommandSequenceAndGetReply: Number of segment is less than or equal zero"));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_TRUE(peer.commands.empty());
}

TEST_F(VarnelloService, BusyDevicesAreAskedOnceMore)
{
    ztest::LogCapture log(ZLOG_WARNING);
    peer.Zscript([&](zvarnello::PeerScript& s) { s.busy = 1; });
    unsigned int size = 0;
    juce::String hash;
    EXPECT_TRUE(service->ZsendNetlistInfoRequest(&device, &size, hash));
    peer.Zscript([&](zvarnello::PeerScript& s) { s.busy = 2; });
    EXPECT_FALSE(service->ZsendNetlistInfoRequest(&device, &size, hash));
    EXPECT_EQ(log.count("ztcpSendCommandAndGetReply: Device Busy waiting to retry"), 3);
    EXPECT_EQ(log.count("ztcpSendCommandAndGetReply: Failed after all retry"), 1);
    // A busy extended load succeeds on its second try.
    peer.Zscript([&](zvarnello::PeerScript& s) { s.busy = 1; });
    const Bytes panel = pattern(300, 3);
    EXPECT_TRUE(service->ZloadPCPanelConfigToDevice(&device, "a.xml", panel.data(), 300));
}

TEST_F(VarnelloService, BrokenRepliesFailWithoutWaitingAndTheNextRequestWorks)
{
    ztest::LogCapture log;
    unsigned int size = 0;
    juce::String hash;
    const auto timed = [&](auto request)
    {
        const auto start = juce::Time::getMillisecondCounter();
        const bool ok = request();
        return std::make_pair(ok, juce::Time::getMillisecondCounter() - start);
    };
    const auto ask = [&] { return service->ZsendNetlistInfoRequest(&device, &size, hash); };

    // An error reply ends at its header's length: no reply time-out.
    peer.Zscript([&](zvarnello::PeerScript& s) { s.errorCode = 7; });
    auto [ok, ms] = timed(ask);
    EXPECT_FALSE(ok);
    EXPECT_LT(ms, ztest::ZatPace(1000u));
    EXPECT_TRUE(log.contains("ztcpSendCommandAndGetReply: Error in reply result code :7"));

    peer.Zscript([&](zvarnello::PeerScript& s) { s.silent = 1; });
    std::tie(ok, ms) = timed(ask);
    EXPECT_FALSE(ok); // the reply budget (1.5 s here) passed
    EXPECT_GE(ms, 1400u);

    peer.Zscript([&](zvarnello::PeerScript& s) { s.closeMidReply = 1; });
    EXPECT_FALSE(ask());
    peer.Zscript([&](zvarnello::PeerScript& s) { s.wrongCommand = 1; });
    EXPECT_FALSE(ask());
    EXPECT_TRUE(log.contains("does not answer command"));

    // Split replies are put together; junk after a reply is dropped before the next request.
    peer.Zscript([&](zvarnello::PeerScript& s) { s.splitWrites = true; });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(ask());
    peer.Zscript([](zvarnello::PeerScript& s) { s = {}; });
    peer.Zscript([&](zvarnello::PeerScript& s) { s.garbageAfterReply = true; });
    EXPECT_TRUE(ask());
    juce::Thread::sleep(100);
    peer.Zscript([](zvarnello::PeerScript& s) { s = {}; });
    EXPECT_TRUE(ask());

    // A read reply naming another segment fails the read there.
    const Bytes netlist = pattern(2500, 4);
    peer.ZsetReadData(19, netlist);
    peer.Zscript([&](zvarnello::PeerScript& s) { s.wrongSegmentAt = 1; });
    Bytes back(netlist.size());
    EXPECT_FALSE(service->ZreadNetlistFromDevice(&device, back.data(), (juce::uint32) back.size()));
    EXPECT_TRUE(log.contains("ztcpSendCommandSequenceAndGetReply: return buffer wrong at segment:1"));
}

TEST_F(VarnelloService, GarbageAtEveryPortLeavesDiscoveryWorking)
{
    juce::Random random(42);
    for (int i = 0; i < 300; ++i)
    {
        Bytes junk((size_t) random.nextInt(300));
        for (auto& b : junk)
            b = (unsigned char) random.nextInt(256);
        if (!junk.empty() && i % 3 == 0)
            junk[0] = 0x04;
        peer.ZsendToComputer(junk, i % 2 == 0 ? C_udpPort : (i % 3 == 0 ? C_udpPort3 : C_broadcastPort));
    }
    // Datagrams beyond the servers' bounded queues are dropped, so the request is repeated as the
    // proxy manager repeats it.
    bool found = false;
    for (int attempt = 0; attempt < 5 && !found; ++attempt)
    {
        service->ZsendDeviceInfoRequest();
        found = eventually([&] { return devices.read([&] { return devices.infos.size(); }) == 1; }, 1000);
    }
    EXPECT_TRUE(found);
}

TEST_F(VarnelloService, UDPHandlerResults)
{
    ztest::LogCapture log;
    auto handle = [&](Bytes frame)
    {
        juce::MemoryBlock block(frame.data(), frame.size());
        unsigned char result = 0x55;
        service->ZudpMessageHandler(block, (unsigned int) frame.size(), &result);
        return (int) result;
    };
    EXPECT_EQ(handle(Bytes(10, 0x04)), 0x82);
    EXPECT_EQ(handle(peer.ZcpuFrame(0x8000, 0, 0, 20)), 0x80);
    EXPECT_EQ(handle(peer.ZcpuFrame(0x1234)), 0x83);
    EXPECT_TRUE(log.contains("Unexpected CPU command received :0x1234"));
    Bytes info = peer.ZdeviceInfoFrame();
    info[25 + 114 + 5] ^= 1; // MAC field differs from the source
    EXPECT_EQ(handle(info), 0x81);
    EXPECT_TRUE(log.contains("Not match with Device Info Data! Skipping Device Info"));
    Bytes own = peer.ZcpuFrame(0x8000);
    std::memcpy(own.data() + 5, system.deviceMacAddress, 6);
    EXPECT_EQ(handle(own), 0x55); // the computer's own broadcast
    Bytes truncated = peer.ZdeviceInfoFrame();
    truncated.resize(200);
    EXPECT_NE(handle(truncated), 0); // never decoded past the received bytes
    EXPECT_EQ(handle(peer.ZmultiWriteFrame(0)), 0);
}

TEST(VarnelloEndpoints, DatagramChecks)
{
    ztest::LogCapture log(ZLOG_DEBUG);
    Bytes frame = bytes("04 00 18 6E 02 0A 0B 0C 0D 0E 0F FF FF FF FF FF FF 01 00 00 0E 00 00 00 00 05");
    EXPECT_EQ(ZUDPVarnelloServer::ZcheckDatagram(frame.data(), 26), 26u);
    frame.push_back(0x77);
    EXPECT_EQ(ZUDPVarnelloServer::ZcheckDatagram(frame.data(), 27), 26u);
    frame[25] = 0x06;
    EXPECT_EQ(ZUDPVarnelloServer::ZcheckDatagram(frame.data(), 27), 0u);
    EXPECT_TRUE(log.contains("shorter than expected message size \"26\". Ignore message."));
    frame[0] = 0xFF;
    EXPECT_EQ(ZUDPVarnelloServer::ZcheckDatagram(frame.data(), 27), 0u);
    EXPECT_TRUE(log.contains("Invalid Start Byte Read \"-1\". Ignore message."));
}

// Two hosts flood the UDP port with frames of a command the computer does not know: the line is
// kept, its first copy as it is, then counted once a second per sender.
TEST_F(VarnelloService, AGarbageFloodIsLoggedWithItsCountOnceASecondPerSender)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const juce::StringArray senders{"127.0.0.3", "127.0.0.4"};
    const auto garbage = peer.ZcpuFrame(0x1234);
    const int sent = ztest::floodDatagrams(senders, C_udpPort, garbage.data(), (int) garbage.size(), 1300);
    juce::Thread::sleep(300);
    ZLogger::ZflushRepeatedLines(); // as the shutdown does
    const auto copies = ztest::expectCountedOncePerSecond(
        log.text(), "ZVarnelloService->zhandleUDPCPUMessage: Unexpected CPU command received :0x1234", senders,
        "Varnello UDP");
    // A busy machine's kernel drops datagrams before they are read: a part of them is counted.
    EXPECT_GE(copies, sent / 50) << "the copies are counted";
}

#include "ZTolmarServiceFixture.h"

#include "ZListenQueueHold.h"
#include "ZLogCapture.h"

using ztest::waitFor;

namespace
{
long long hashOf(const char* text)
{
    return (long long) ZTolmarMessage::ZtargetHash(juce::String(text));
}

std::vector<juce::uint8> pattern(size_t size, int seed)
{
    std::vector<juce::uint8> bytes(size);
    juce::Random random(seed);
    for (auto& b : bytes)
        b = (juce::uint8)(random.nextInt(4) == 0 ? 0 : random.nextInt(256));
    return bytes;
}
} // namespace

class ZTolmarServiceTest : public ztest::TolmarServiceFixture
{
};

TEST_F(ZTolmarServiceTest, HeartbeatingPeerIsAskedAnnouncedSubscribedAndPushesValues)
{
    dsp.startup = {"/a/b", "/c/d"};
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor([&] { return devices.announcedCount() == 1; }));
    {
        std::lock_guard<std::mutex> lock(devices.mutex);
        EXPECT_EQ(devices.newDevices, juce::StringArray("TolmarDSP@" + peerAddress()));
        const auto& announced = *devices.announced.at(peer->macKey());
        EXPECT_EQ(announced.deviceModelName, "TolmarDSP");
        EXPECT_EQ(announced.deviceName, "Peer");
        EXPECT_EQ(announced.deviceIPAddressString, peerAddress());
        EXPECT_EQ(announced.deviceControlPort, 19150u);
        EXPECT_EQ(announced.deviceUpdatePort, 19152u);
        EXPECT_EQ(announced.deviceSerialNumber, "SN-1");
    }
    EXPECT_TRUE(
        peer->controlFrames().contains("DevInfo /Int/SrcMac:00-11-22-33-44-55|;/Int/DestMac:00-00-00-00-00-00|"));

    // The update connection opens with one "Subscribe" for every start-up target.
    ASSERT_TRUE(waitFor([&] { return peer->updateFrames().size() >= 1; }));
    EXPECT_EQ(peer->updateFrames()[0], "Subscribe /a/b:;/c/d:");

    // A second heartbeat of the known device asks nothing and subscribes nothing again.
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(devices.mutex);
            return devices.heartbeats == 2;
        }));

    peer->pushUpdate({{"/a/b", "12"}, {"/c/d", "-3"}});
    ASSERT_TRUE(waitFor([&] { return dsp.received().size() == 2; }));
    const auto values = dsp.received();
    EXPECT_EQ(values[0], std::make_pair(hashOf("/a/b"), juce::String("12")));
    EXPECT_EQ(values[1], std::make_pair(hashOf("/c/d"), juce::String("-3")));
    EXPECT_EQ(devices.allowUpdates, 1);
    int subscribes = 0;
    for (const auto& frame : peer->updateFrames())
        subscribes += frame.startsWith("Subscribe") ? 1 : 0;
    EXPECT_EQ(subscribes, 1);
    EXPECT_EQ(peer->acceptedUpdate(), 1);
}

// A model no proxy is made for: the listener calls every heartbeat a new device's. It answers, so it
// is not asked again at each heartbeat (300 such devices asked every second fill the exchanges of
// devices not asked yet); from another address or port it is asked again.
TEST_F(ZTolmarServiceTest, ADeviceNoListenerTakesIsNotAskedAtEveryHeartbeatWhileItAnswers)
{
    struct NoProxyListener : ztest::RecordingDeviceListener
    {
        void ZDeviceHeartBeatReceived(juce::uint64 key, bool& ignore, bool& newDevice, bool& needInfo) override
        {
            bool known = false;
            RecordingDeviceListener::ZDeviceHeartBeatReceived(key, ignore, known, known);
            newDevice = needInfo = true;
        }
    } noProxy;
    service->ZremoveDeviceServiceListener(&devices);
    service->ZaddDeviceServiceListener(&noProxy);
    const auto heartbeatsHandled = [&](int n)
    {
        return waitFor(
            [&]
            {
                std::lock_guard<std::mutex> lock(noProxy.mutex);
                return noProxy.heartbeats == n;
            });
    };
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor([&] { return noProxy.announcedCount() == 1; }));
    for (int n = 2; n <= 5; ++n)
    {
        ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
        ASSERT_TRUE(heartbeatsHandled(n));
    }
    juce::Thread::sleep(200);
    EXPECT_EQ(peer->requests().size(), 1) << peer->requests().joinIntoString(" | ");
    EXPECT_EQ(noProxy.newDevices.size(), 5); // each heartbeat still tells the listener

    // The same device heartbeating with another control port is asked there at once.
    auto options = peer->options;
    options.controlPort += 10;
    options.updatePort += 10;
    ztest::TolmarTestPeer moved(options);
    ASSERT_TRUE(moved.start());
    ASSERT_TRUE(moved.sendDatagram(moved.heartbeatFrame(), "127.0.0.1", discoveryPort()));
    EXPECT_TRUE(waitFor([&] { return moved.requests().size() == 1; }));
    service->ZstopService();
    service->ZremoveDeviceServiceListener(&noProxy);
}

// Each field of a device-information reply reaches the announced identity; a reply that is not
// another device's answer to the computer, or lacks an address or port, announces nothing.
TEST_F(ZTolmarServiceTest, ADeviceInformationReplyFillsEveryFieldItCarries)
{
    struct Capture : ztest::RecordingDeviceListener
    {
        void ZDeviceInfoReceived(juce::uint64 key, ZDeviceID* identity, bool online, bool wan) override
        {
            const auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(identity);
            ASSERT_NE(tolmar, nullptr);
            const auto ip = [](const unsigned char* a) { return ZUtility::ZconvertIpAddressToString(a); };
            const auto mac = [](const unsigned char* a) { return ZUtility::ZconvertMacAddressToString(a); };
            fields = {juce::String::toHexString((juce::int64) key),
                      juce::String::toHexString((juce::int64) tolmar->deviceID),
                      tolmar->deviceIPAddressString,
                      ip(tolmar->deviceGatewayAddress),
                      ip(tolmar->deviceSubnetMaskAddress),
                      tolmar->deviceBroadcastAddressString,
                      juce::String(tolmar->deviceDHCPEnableFlag),
                      juce::String(tolmar->deviceControlPort) + "/" + juce::String(tolmar->deviceUpdatePort),
                      mac(tolmar->deviceMacAddress),
                      tolmar->deviceVersion,
                      mac(tolmar->deviceDante1MacAddress) + " " + mac(tolmar->deviceDante2MacAddress),
                      ip(tolmar->deviceDNSIP),
                      tolmar->deviceTimeZone + (tolmar->deviceNTPEnabled ? " ntp" : ""),
                      tolmar->deviceModelName + "/" + tolmar->deviceName + "/" + tolmar->devicePassword,
                      juce::String(tolmar->deviceSamplingRate),
                      tolmar->deviceSerialNumber + (tolmar->deviceAllOptionsInstalled ? " options" : ""),
                      tolmar->deviceCardVersion[0] + " " + tolmar->deviceCardVersion[3] + " " +
                          tolmar->deviceCardVersion[24],
                      juce::String(tolmar->deviceCardID[0]) + " " + juce::String(tolmar->deviceCardID[3]) + " " +
                          juce::String(tolmar->deviceCardID[24]),
                      juce::String(tolmar->deviceVrangRecovery ? "vrang " : "") +
                          (tolmar->device3rdPartyControl ? "3rd" : "")};
            RecordingDeviceListener::ZDeviceInfoReceived(key, identity, online, wan);
        }
        juce::StringArray fields;
    } capture;
    service->ZremoveDeviceServiceListener(&devices);
    service->ZaddDeviceServiceListener(&capture);

    const juce::String source = "0A-1B-2C-3D-4E-5F";
    const std::vector<std::pair<int, juce::String>> segments = {
        {TOLMAR_INT_SRCMAC, source},
        {TOLMAR_INT_DESTMAC, "00-00-00-00-00-00"},
        {TOLMAR_SYS_IP, peer->options.address},
        {TOLMAR_SYS_GATEWAY, "127.0.0.1"},
        {TOLMAR_SYS_SUBNET, "255.255.0.0"},
        {TOLMAR_SYS_DHCP, "1"},
        {TOLMAR_SYS_CTRLPORT, juce::String(peer->options.controlPort)},
        {TOLMAR_SYS_UPDATEPORT, juce::String(peer->options.updatePort)},
        {TOLMAR_SYS_MAC, source},
        {TOLMAR_SYS_VERSION, "2.4-1"},
        {TOLMAR_SYS_DANTE1_MAC, "01-02-03-04-05-06"},
        {TOLMAR_SYS_DANTE2_MAC, "01-02-03-04-05-07"},
        {TOLMAR_SYS_DNSIP, "127.0.0.53"},
        {TOLMAR_SYS_TIMEZONE, "UTC+2"},
        {TOLMAR_SYS_NTPENABLE, "1"},
        {TOLMAR_DEV_MODEL, "TolmarDSP"},
        {TOLMAR_DEV_NAME, "Hall"},
        {TOLMAR_DEV_PASSWORD, "pw"},
        {TOLMAR_DEV_SAMPLINGRATE, "96000"},
        {TOLMAR_DEV_SERIALNUMBER, "SN-9"},
        {TOLMAR_DEV_OPTION_INSTALLED, "1"},
        {TOLMAR_DEV_MAINBOARDVERSION, "7-8"},
        {TOLMAR_DEV_CARDID_DANTE, "5"},
        {TOLMAR_DEV_CARDID_FIRST + 2, "31"},
        {TOLMAR_DEV_CARDID_FIRST + 23, "32"},
        {TOLMAR_DEV_CARDVERSION_FIRST + 2, "c3"},
        {TOLMAR_DEV_CARDVERSION_FIRST + 23, "c24"},
        {TOLMAR_DEV_VRANGRECOVERY, "1"},
        {TOLMAR_DEV_3RDPARTYCTL, "1"},
    };
    // The reply with one segment's value changed (or left out when the value is "-").
    const auto announce = [&](int changed, const juce::String& value)
    {
        ZTolmarStringMessage built;
        built.ZinitializeMessage(TOLMAR_CMD_DEVINFO);
        for (const auto& [target, text] : segments)
            if (target != changed || value != "-")
                built.ZaddSegment(TOLMAR_CMD_DEVINFO, ZTolmarMessage::ZgetSystemTargetString(target),
                                  target == changed ? value : text);
        ZTolmarStringMessage reply;
        EXPECT_TRUE(reply.ZinterpretMessageBuffer(built.ZgetMessageBuffer(), built.ZgetMessageLength()));
        capture.fields.clear();
        service->zhandleDeviceInfoReplyMessage(&reply);
        return capture.fields;
    };

    EXPECT_EQ(announce(-1, {}).joinIntoString(" | "),
              "a1b2c3d4e5f | a1b2c3d4e5f | " + peer->options.address +
                  " | 127.0.0.1 | 255.255.0.0 | 127.0.255.255 | 1 | " + juce::String(peer->options.controlPort) +
                  "/" + juce::String(peer->options.updatePort) +
                  " | 0A-1B-2C-3D-4E-5F | 2.4-1 | 01-02-03-04-05-06 01-02-03-04-05-07 | 127.0.0.53 | UTC+2 ntp"
                  " | TolmarDSP/Hall/pw | 96000 | SN-9 options | 7-8 c3 c24 | 5 31 32 | vrang 3rd");
    const struct
    {
        int target;
        const char* value;
    } refused[] = {
        {TOLMAR_INT_SRCMAC, C_systemMac},         // the computer's own
        {TOLMAR_INT_DESTMAC, "AA-BB-CC-DD-EE-FF"}, // another computer's
        {TOLMAR_INT_DESTMAC, "-"},
        {TOLMAR_SYS_IP, "-"},
        {TOLMAR_SYS_CTRLPORT, "0"},
        {TOLMAR_SYS_UPDATEPORT, "-"},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(announce(c.target, c.value).isEmpty()) << c.target << " " << c.value;
    service->ZremoveDeviceServiceListener(&capture);
}

TEST_F(ZTolmarServiceTest, UpdateConnectionWithoutStartupListOpensWithKeepAlive)
{
    ASSERT_TRUE(service->control.ZsendDeviceInfoRequest(&device));
    ASSERT_TRUE(waitFor([&] { return peer->updateFrames().size() >= 1; }));
    EXPECT_EQ(peer->updateFrames()[0], "KeepAlive ");
    EXPECT_EQ(devices.announcedCount(), 1);
}

// A device whose update port holds the connect (its listen queue full) is announced, and the
// information of a device heartbeating meanwhile comes at once, not after that connect; the held
// device's keep-alive goes out once its port takes connections again.
TEST_F(ZTolmarServiceTest, AnUpdateConnectHeldByOneDeviceDelaysNoOtherDevicesInformation)
{
    auto times = ZNetworkTime::Zget();
    times.connectMs = 120000; // past the waits below: the held connect lasts until released
    ZNetworkTime::Zset(times);
    juce::StreamingSocket heldPort;
    ASSERT_TRUE(heldPort.createListener(0, peerAddress()));
    ztest::ListenQueueHold hold;
    ASSERT_TRUE(hold.Zhold(heldPort, peerAddress(), heldPort.getBoundPort()));
    peer->setInfo("/Sys/UpdatePort", juce::String(heldPort.getBoundPort()));
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor([&] { return devices.announcedCount() == 1; }));

    auto options = peer->options;
    options.address = "127.0.0.230";
    options.mac = "00-1A-2B-3C-4D-6F";
    ztest::TolmarTestPeer other(options);
    ASSERT_TRUE(other.start());
    ASSERT_TRUE(other.sendDatagram(other.heartbeatFrame(), "127.0.0.1", discoveryPort()));
    EXPECT_TRUE(waitFor([&] { return devices.announcedCount() == 2; }, 30000));
    EXPECT_TRUE(waitFor([&] { return other.updateFrames().size() == 1; }, 30000));

    // The held connect gets in at its next resend (its waits double: up to a minute here).
    hold.Zrelease();
    ASSERT_EQ(heldPort.waitUntilReady(true, 90000), 1);
    std::unique_ptr<juce::StreamingSocket> held(heldPort.waitForNextConnection());
    ASSERT_NE(held, nullptr);
    char bytes[32] = {};
    ASSERT_EQ(held->waitUntilReady(true, 30000), 1);
    const int got = held->read(bytes, (int) sizeof(bytes), false);
    EXPECT_EQ(juce::String(bytes, (size_t) juce::jmax(0, got)).removeCharacters("\x1b\r"), "KeepAlive ");
}

TEST_F(ZTolmarServiceTest, DiscoveryDropsWhatIsNotForItOrNotFromItsSender)
{
    // Addressed to another computer, sent by the computer itself, or naming another address than
    // its sender's: never asked.
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame("AA-BB-CC-DD-EE-FF"), "127.0.0.1", discoveryPort()));
    ztest::TolmarTestPeer::Options other = peer->options;
    other.address = "127.0.0.254";
    other.mac = C_systemMac;
    ztest::TolmarTestPeer self(other);
    ASSERT_TRUE(self.sendDatagram(self.heartbeatFrame(), "127.0.0.1", discoveryPort()));
    other.mac = "00-1A-2B-3C-4D-5F";
    ztest::TolmarTestPeer liar(other);
    auto lie = liar.heartbeatFrame();
    ASSERT_TRUE(peer->sendDatagram(lie, "127.0.0.1", discoveryPort())); // names another address than its sender's
    // Garbage at the port changes nothing.
    juce::MemoryBlock garbage("\x1b\x1bHeartBeat /Int/SrcMac\r\x00\xff", 26);
    ASSERT_TRUE(peer->sendDatagram(garbage, "127.0.0.1", discoveryPort()));
    juce::Thread::sleep(300);
    EXPECT_EQ(devices.announcedCount(), 0);
    EXPECT_EQ(peer->requestCount.load(), 0);
    {
        std::lock_guard<std::mutex> lock(devices.mutex);
        EXPECT_EQ(devices.heartbeats, 1); // only the liar's heartbeat reached the listener
    }
    // Discovery still works.
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    EXPECT_TRUE(waitFor([&] { return devices.announcedCount() == 1; }));
}

TEST_F(ZTolmarServiceTest, DeviceOperations)
{
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_TRUE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "1"));
    EXPECT_EQ(peer->requests().strings.getLast(), "Set /Dev/Mute:1");
    EXPECT_TRUE(service->control.ZsendTCPStringCommand(&device, TOLMAR_CMD_SETSTR, "/Dev/Name",
                                                       juce::CharPointer_UTF8("Caf\xc3\xa9")));
    EXPECT_EQ(peer->value("/Dev/Name"), juce::String(juce::CharPointer_UTF8("Caf\xc3\xa9")));

    // Sent without waiting: the reply still comes and is dropped, so the next request gets its own.
    EXPECT_TRUE(service->control.ZsendDeviceFirmwareUpgradeSetRequest(&device, 3));
    EXPECT_FALSE(service->control.ZsendDeviceFirmwareUpgradeSetRequest(&device, 9));
    EXPECT_TRUE(service->control.ZsendDeviceFirmwareUpgradeRunRequest(&device));
    EXPECT_TRUE(service->control.ZsendDevicePowerOnPresetRequest(&device, 65535));
    EXPECT_EQ(peer->value("/Dev/PowerOnPreset"), "65535");
    EXPECT_EQ(peer->value("/Dev/FirmwareRun"), "/root/tmp/Firmware.zip");
    EXPECT_TRUE(peer->controlFrames().contains("SetStr /Dev/FirmwareRun:3|"));

    EXPECT_TRUE(service->control.ZsetDeviceConfigInfo(&device, "P1", "abc", 1234, "def", 56));
    EXPECT_TRUE(
        peer->controlFrames().contains("SetStr /Dev/ProjectID:P1|;/Dev/Netlist/Hash:abc|;/Dev/Netlist/Size:1234|;"
                                       "/Dev/Schematic/Hash:def|;/Dev/Schematic/Size:56|"));
    juce::String projectID, netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;
    EXPECT_TRUE(service->files.ZreadDeviceConfigInfo(&device, projectID, netlistHash, netlistSize, schematicHash,
                                                     schematicSize));
    EXPECT_EQ(projectID, "P1");
    EXPECT_EQ(netlistHash, "abc");
    EXPECT_EQ(netlistSize, 1234u);
    EXPECT_EQ(schematicHash, "def");
    EXPECT_EQ(schematicSize, 56u);

    EXPECT_TRUE(service->control.ZremoveDevicePreset(&device, {3, 17}));
    EXPECT_EQ(peer->requests().strings.getLast(), "Set /Dev/PresetDelete:3;/Dev/PresetDelete:17");
    EXPECT_TRUE(service->parameters.ZsendDSPWrite(&device, "/a/b", -12));
    EXPECT_EQ(peer->value("/a/b"), "-12");

    peer->setValue("/CTL/x", "on");
    juce::String value;
    EXPECT_TRUE(service->parameters.ZsendCTLRead(&device, "/CTL/x", hashOf("/CTL/x"), value));
    EXPECT_EQ(value, "on");
    EXPECT_FALSE(service->parameters.ZsendCTLRead(&device, "/CTL/x", hashOf("/CTL/y"), value));

    peer->setValue("/Sys/Clock", "2026-12-13 17:00:00");
    juce::String clock;
    EXPECT_TRUE(service->files.ZreadDeviceRTClock(&device, clock));
    EXPECT_EQ(clock, "2026-12-13 17:00:00");

    // Refused values never reach the wire.
    EXPECT_FALSE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "1;/Dev/Reset:1"));
    EXPECT_FALSE(service->control.ZsendTCPStringCommand(&device, TOLMAR_CMD_SETSTR, "/Dev/Name", "a\rb"));
    EXPECT_FALSE(service->control.ZsendTCPCommand(&device, "/a:b", "1"));

    // An "Error" reply fails; another family's identity is refused.
    peer->failRequest = peer->requestCount.load();
    EXPECT_FALSE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "0"));
    ZVarnelloDeviceID varnello;
    EXPECT_FALSE(service->control.ZsendTCPCommand(&varnello, "/Dev/Mute", "0"));
    EXPECT_TRUE(
        log.contains("ZTolmarService::ztcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!"));
}

TEST_F(ZTolmarServiceTest, BusyDeviceIsAskedAgainOnce)
{
    ztest::LogCapture log(ZLOG_ERROR);
    peer->busyReplies = 1;
    EXPECT_TRUE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "1"));
    EXPECT_TRUE(log.contains("Detect device busy"));
    // Still busy after the pause: the busy answer is the answer.
    peer->busyReplies = 100;
    EXPECT_FALSE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "1"));
    EXPECT_EQ(peer->busyReplies.load(), 98);
}

TEST_F(ZTolmarServiceTest, SubscriptionsAndDisconnect)
{
    ztest::LogCapture log(ZLOG_ERROR);
    juce::String ab("/a/b"), cd("/c/d");
    juce::Array<juce::String*> targets{&ab, &cd};
    service->parameters.ZsendDSPSubscriptionMessage(&device, targets);
    // The connection opens with a keep-alive (no start-up list), then the subscription goes.
    ASSERT_TRUE(waitFor([&] { return peer->updateFrames().contains("Subscribe /a/b:;/c/d:"); }));
    EXPECT_EQ(peer->updateFrames()[0], "KeepAlive ");
    juce::Array<juce::String*> none;
    service->parameters.ZsendDSPUnsubscriptionMessage(&device, none);
    EXPECT_TRUE(
        log.contains("ZTolmarService::ZsendDSPUnsubscriptionMessage: empty subscription list! Operation aborted!"));

    dsp.startup = {"/a/b", "/c/d"};
    ASSERT_TRUE(service->control.ZsendTCPCommand(&device, "/Dev/Mute", "1"));
    EXPECT_TRUE(service->control.ZdisconnectRemoteDevice(&device, false));
    ASSERT_TRUE(waitFor([&] { return peer->updateFrames().contains("Unsubscribe /a/b:;/c/d:"); }));
    // Released: the update connection goes with the next tick, the control connection stays.
    EXPECT_TRUE(service->ZgetUpdateClient()->ZcheckTCPConnectionExists(device.deviceID, peerAddress(), 19152));
    EXPECT_TRUE(waitFor(
        [&]
        {
            tick();
            return !service->ZgetUpdateClient()->ZcheckTCPConnectionExists(device.deviceID, peerAddress(), 19152);
        }));
    EXPECT_TRUE(service->ZgetControlClient()->ZcheckTCPConnectionExists(device.deviceID, peerAddress(), 19150));
    service->control.ZreconnectRemoteDeviceUpdateConnection(&device);
    ASSERT_TRUE(waitFor([&] { return peer->acceptedUpdate() == 2; }));
}

TEST_F(ZTolmarServiceTest, ImagesAndFilesMoveBothWays)
{
    const auto netlist = pattern(5000, 1);
    ASSERT_TRUE(service->files.ZloadDeviceNetlist(&device, netlist.data(), (juce::uint32) netlist.size()));
    EXPECT_EQ(peer->image("/Dev/Netlist"), netlist);
    std::vector<juce::uint8> readBack(8000);
    ASSERT_TRUE(service->files.ZreadDeviceNetlist(&device, readBack.data(), (juce::uint32) readBack.size()));
    EXPECT_TRUE(std::equal(netlist.begin(), netlist.end(), readBack.begin()));
    EXPECT_FALSE(service->files.ZreadDeviceNetlist(&device, readBack.data(), 100)); // does not fit

    const auto schematic = pattern(300, 2);
    EXPECT_TRUE(service->files.ZloadDeviceSchematic(&device, schematic.data(), 300));
    EXPECT_TRUE(service->files.ZloadDevice3rdPartyConfig(&device, schematic.data(), 300));
    EXPECT_TRUE(service->files.ZloadDeviceCardConfigInfo(&device, schematic.data(), 300));
    EXPECT_EQ(peer->image("/Dev/SlotInfo"), schematic);
    std::vector<juce::uint8> config(300);
    EXPECT_TRUE(service->files.ZreadDevice3rdPartyConfig(&device, config.data(), 300));
    EXPECT_EQ(config, schematic);

    // A file of three pieces: progress by piece, finished once, then read back equal.
    devices.clearProgress();
    const auto firmware = pattern(2500000, 3);
    const juce::String path = ZTolmarService::C_firmwarePath;
    ASSERT_TRUE(service->files.ZloadDeviceFile(&device, path, firmware.data(), (juce::uint32) firmware.size()));
    juce::StringArray pieces;
    for (const auto& frame : peer->controlFrames())
        if (frame.startsWith("UploadFile "))
            pieces.add(frame.upToFirstOccurrenceOf(":", false, false));
    EXPECT_EQ(pieces, juce::StringArray({"UploadFile /root/tmp/Firmware.zip[0 1048576 2500000]",
                                         "UploadFile /root/tmp/Firmware.zip[1048576 2097152 2500000]",
                                         "UploadFile /root/tmp/Firmware.zip[2097152 2500000 2500000]"}));
    const auto reports = devices.progress();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_TRUE(reports[0].started);
    EXPECT_EQ(reports[0].text, "Loading File");
    EXPECT_DOUBLE_EQ(reports[1].progress, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(reports[3].progress, 1.0);
    EXPECT_TRUE(reports[4].finished);
    EXPECT_EQ(peer->file(path), firmware);
    std::vector<juce::uint8> downloaded(firmware.size());
    ASSERT_TRUE(service->files.ZreadDeviceFile(&device, path, downloaded.data(), (juce::uint32) downloaded.size()));
    EXPECT_EQ(downloaded, firmware);

    juce::uint32 size = 0;
    juce::String hash;
    EXPECT_TRUE(service->files.ZreadDeviceFileInfo(&device, path, size, hash));
    EXPECT_EQ(size, 2500000u);
    EXPECT_EQ(hash, juce::String::toHexString(
                        (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(firmware.data(), firmware.size())));
    EXPECT_TRUE(service->files.ZdeleteDeviceFile(&device, path));
    EXPECT_FALSE(service->files.ZreadDeviceFileInfo(&device, path, size, hash));

    // An empty file sends nothing and finishes.
    devices.clearProgress();
    const int before = peer->requestCount;
    EXPECT_TRUE(service->files.ZloadDeviceFile(&device, "/tmp/empty", nullptr, 0));
    EXPECT_EQ(peer->requestCount.load(), before);
    EXPECT_EQ(devices.progress().size(), 2u);
}

TEST_F(ZTolmarServiceTest, FailedPieceStopsTheTransferWithoutFinished)
{
    ztest::LogCapture log(ZLOG_ERROR);
    devices.clearProgress();
    peer->failRequest = peer->requestCount.load() + 1;
    const auto data = pattern(2200000, 4);
    EXPECT_FALSE(service->files.ZloadDeviceFile(&device, "/f", data.data(), (juce::uint32) data.size()));
    EXPECT_TRUE(log.contains("ZTolmarService->ZloadDeviceFile: Error sending message"));
    for (const auto& report : devices.progress())
        EXPECT_FALSE(report.finished);

    // A read whose piece comes back short fails, and so does an image load the device refuses.
    peer->failRequest = -1;
    ASSERT_TRUE(service->files.ZloadDeviceFile(&device, "/g", data.data(), 1000));
    std::vector<juce::uint8> buffer(2000);
    devices.clearProgress();
    EXPECT_FALSE(service->files.ZreadDeviceFile(&device, "/g", buffer.data(), 2000));
    peer->failRequest = peer->requestCount.load();
    EXPECT_FALSE(service->files.ZloadDeviceNetlist(&device, data.data(), 100));
    for (const auto& report : devices.progress())
        EXPECT_FALSE(report.finished);
}

TEST_F(ZTolmarServiceTest, PresetInformationAndCurrentValues)
{
    std::vector<juce::uint8> records(240, 0);
    auto record = [&](int index, int number, juce::uint32 size, const char* name)
    {
        auto* r = records.data() + index * 80;
        r[0] = (juce::uint8)(number >> 8);
        r[1] = (juce::uint8) number;
        for (int i = 0; i < 4; ++i)
            r[2 + i] = (juce::uint8)(size >> (24 - 8 * i));
        std::memcpy(r + 7, name, strlen(name));
        std::memset(r + 39, 'a', 32);
    };
    record(0, 2, 100, "Two");
    record(1, 0, 50, "Zero");
    record(2, 250, 9, "Far");
    peer->setImage("/Dev/PresetInfo", records);
    juce::uint8 present[200];
    juce::int32 sizes[200];
    juce::String names[200], hashes[200];
    ASSERT_TRUE(service->files.ZreadDevicePresetInfo(&device, present, sizes, names, hashes));
    EXPECT_EQ(present[2], 0);
    EXPECT_EQ(sizes[2], 100);
    EXPECT_EQ(names[2], "Two");
    EXPECT_EQ(hashes[0], juce::String::repeatedString("a", 32));
    EXPECT_EQ(present[1], 0xFF);

    juce::uint8 block[16];
    juce::uint32 length = sizeof(block);
    EXPECT_FALSE(service->files.ZreadDeviceCurrentDSPValue(&device, block, length)); // empty
    EXPECT_EQ(length, 0u);
    peer->setImage("/Dev/CurrentValue", {1, 2, 3});
    length = sizeof(block);
    EXPECT_TRUE(service->files.ZreadDeviceCurrentDSPValue(&device, block, length));
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(block[2], 3);
}

TEST_F(ZTolmarServiceTest, CommandTextsAndTheComputersOwnFrames)
{
    juce::String command;
    ZobtainTolmarDSPWriteCommandString("/a/b", -12, command);
    EXPECT_EQ(command, "Set /a/b:-12");
    ZobtainTolmarDSPReadCommandString("/a/b", command);
    EXPECT_EQ(command, "Get /a/b:");

    const auto& info = service->ZgetSystemDeviceInfoMessage();
    std::string raw((const char*) info.ZgetMessageBuffer() + 1, info.ZgetMessageLength() - 2);
    std::replace(raw.begin(), raw.end(), '\0', '|');
    const juce::String text(raw);
    EXPECT_TRUE(text.startsWith("Ok /Int/SrcMac:00-11-22-33-44-55"));
    EXPECT_TRUE(text.contains("/Sys/CtrlPort:19150"));
    EXPECT_FALSE(text.contains("/Dev/Password"));
    EXPECT_FALSE(text.contains("/Dev/CardID")); // the computer's record is not a Tolmar one

    const auto& keepAlive = service->ZgetKeepAliveReplyMessage();
    EXPECT_EQ(juce::String((const char*) keepAlive.ZgetMessageBuffer(), keepAlive.ZgetMessageLength()),
              "\x1bKeepAlive /Sys/UpdatePort:19151;/Sys/Status:0\r");
    EXPECT_FALSE(service->heartbeatEnabled.load());
}

TEST_F(ZTolmarServiceTest, ResetAndNetworkSettingsAddressedToTheComputer)
{
    struct Commands : ZTolmarControlCommandListener
    {
        void ZDeviceResetReceived() override { ++resets; }
        void ZDeviceEthernetSetupReceived(const juce::uint8* ip, const juce::uint8*, const juce::uint8*, bool dhcp,
                                          const juce::uint8* dns) override
        {
            address = ZUtility::ZconvertIpAddressToString(ip) + (dhcp ? " dhcp " : " fixed ") +
                      ZUtility::ZconvertIpAddressToString(dns);
            ++setups;
        }
        std::atomic<int> resets{0}, setups{0};
        juce::String address;
    } commands;
    service->ZaddControlCommandListener(&commands);
    auto frame = [&](ZorvanTolmarCommandID command, std::vector<std::pair<const char*, juce::String>> segments)
    {
        ZTolmarStringMessage m;
        m.ZinitializeMessage(command);
        for (const auto& s : segments)
            m.ZaddSegment(command, s.first, s.second);
        return juce::MemoryBlock(m.ZgetMessageBuffer(), m.ZgetMessageLength());
    };
    const juce::String mac = peer->options.mac;
    ASSERT_TRUE(peer->sendDatagram(
        frame(TOLMAR_CMD_SETETHERNET,
              {{"/Int/SrcMac", mac}, {"/Int/DestMac", C_systemMac}, {"/Sys/Ip", "10.0.0.9"}, {"/Sys/Dhcp", "0"}}),
        "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor([&] { return commands.setups.load() == 1; }));
    EXPECT_EQ(commands.address, "10.0.0.9 fixed 0.0.0.0");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(
            peer->sendDatagram(frame(TOLMAR_CMD_RESET, {{"/Int/SrcMac", mac}, {"/Int/DestMac", "00-00-00-00-00-00"}}),
                               "127.0.0.1", discoveryPort()));
    ASSERT_TRUE(waitFor([&] { return service->ZisResetRequested(); }));
    juce::Thread::sleep(200);
    EXPECT_EQ(commands.resets.load(), 1);
    service->ZremoveControlCommandListener(&commands);
}

// Two hosts flood the discovery port with frames of no known command for over a second: the
// line is kept, its first copy as it is, then one line with the count a second per sender, so
// the log stays a few hundred bytes where every copy made a line before.
TEST_F(ZTolmarServiceTest, AGarbageFloodIsLoggedWithItsCountOnceASecondPerSender)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const char* line = "ZTolmarService->ZudpMessageHandler: Invalid command. Skipping message";
    const juce::MemoryBlock garbage("\x1bNoSuchCommand /Int/SrcMac:00-1A-2B-3C-4D-5E\r", 45);
    const juce::String senders[] = {peerAddress(), "127.0.0.199"};
    std::vector<std::unique_ptr<juce::DatagramSocket>> sockets;
    for (const auto& address : senders)
    {
        sockets.push_back(std::make_unique<juce::DatagramSocket>(false));
        ASSERT_TRUE(sockets.back()->bindToPort(0, address));
    }
    int sent = 0;
    const auto end = juce::Time::getMillisecondCounter() + 1300;
    while (juce::Time::getMillisecondCounter() < end)
    {
        for (auto& socket : sockets)
            sent += socket->write("127.0.0.1", discoveryPort(), garbage.getData(), (int) garbage.getSize()) > 0;
        if (sent % 64 == 0)
            juce::Thread::sleep(1); // a pace the receive loop keeps up with
    }
    juce::Thread::sleep(300);
    ZLogger::ZflushRepeatedLines(); // as the shutdown does

    const auto text = log.text();
    // Datagrams the receive queue had no room for are the UDP server's own counted line.
    juce::StringArray lines;
    for (const auto& l : juce::StringArray::fromLines(text.trimEnd()))
        if (!l.contains("Queue full on port"))
            lines.add(l);
    juce::int64 copies = 0;
    for (const auto& sender : senders)
    {
        int verbatim = 0, counted = 0;
        for (const auto& l : lines)
        {
            if (l.endsWith(line))
                ++verbatim;
            const juce::String tail = " from " + sender + "]";
            if (l.contains(juce::String(line) + " [repeated ") && l.endsWith(tail))
            {
                ++counted;
                copies += l.fromLastOccurrenceOf("[repeated ", false, false).getLargeIntValue();
            }
        }
        EXPECT_GE(counted, 1) << sender;
        EXPECT_LE(counted, 3) << sender << " more than one count line a second";
    }
    // Counted in the one reading of the log above: a late count line may follow it.
    int floodLines = 0;
    for (const auto& l : lines)
        floodLines += l.contains(line) ? 1 : 0;
    EXPECT_EQ(floodLines, lines.size()) << "only the flood's line was logged";
    EXPECT_LE(lines.size(), 2 + 2 * 3);
    // A busy machine's kernel drops datagrams before they are read: a part of them is counted.
    EXPECT_GE(copies, sent / 50) << "the copies are counted";
    std::cout << "garbage flood: " << sent << " datagrams sent, log " << text.getNumBytesAsUTF8() << " bytes in "
              << lines.size() << " lines\n";
}

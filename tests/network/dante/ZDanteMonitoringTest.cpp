// Dante monitoring on the loopback stand-in: registrations, the status and change decoders
// filling the records, keep-alive changes, interface-manager events and the interface choice,
// and the control requests arriving with their arguments.
#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "network/dante/ZDanteBase.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
using Kind = ZDanteWireMessage::Kind;
namespace cm = ztest::conmon;

// Every report of the hub as a short text, in order (processing thread).
struct Reports : ZDanteNetworkListener, ZDanteCMMNetworkListener, ZDanteSystemErrorListener
{
    void add(const std::string& text)
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(text);
    }
    std::vector<std::string> take()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(events, {});
    }
    void ZdeviceOnlineStatusUpdateHandler(const juce::String&, bool) override {}
    void ZdeviceIdentityUpdateHandler(const juce::String&, const juce::String&, juce::uint64, const juce::String&,
                                      juce::uint64, const juce::String&) override
    {
        add("identity");
    }
    void ZdeviceInterfaceUpdateHandler(const juce::String&, juce::int64, int, int i, const juce::uint8*,
                                       juce::uint32) override
    {
        add("interface " + std::to_string(i));
    }
    void ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String&, juce::int64, int i, bool up,
                                                   juce::uint32 speed) override
    {
        add("link " + std::to_string(i) + (up ? " up " : " down ") + std::to_string(speed));
    }
    void ZdeviceInterfaceDetailUpdateHandler(const juce::String&, int i, juce::uint32, juce::uint32, juce::uint32,
                                             bool dhcp) override
    {
        add("detail " + std::to_string(i) + (dhcp ? " dhcp" : " static"));
    }
    void ZdeviceVersionUpdateHandler(const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                                     juce::uint32) override
    {
        add("versions");
    }
    void ZdeviceSamplingRateUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override
    {
        add("rate");
    }
    void ZdeviceEncodingUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override
    {
        add("encoding");
    }
    void ZdeviceClockingDetailUpdateHandler(const juce::String&, ZorvanDanteClockServoState, bool, int, int,
                                            juce::uint16) override
    {
        add("clocking");
    }
    void ZdeviceClockingStateUpdateHandler(const juce::String&, int i, ZorvanDanteClockState state) override
    {
        add("port " + std::to_string(i) + " " + std::to_string(state));
    }
    void ZdeviceIfstatUpdateHandler(const juce::String&, int i, juce::uint64, juce::uint64, juce::uint16) override
    {
        add("ifstat " + std::to_string(i));
    }
    void ZdeviceUnicastLatencyUpdateHandler(const juce::String&, juce::uint64, juce::uint64, juce::uint64) override {}
    void ZdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int, int) override {}
    void ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String&, int, const juce::String&,
                                                       const juce::String&) override
    {
    }
    void ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String&, int, int, bool, bool) override {}
    void ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String&, int, int, bool) override {}
    void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& name) override
    {
        add("current " + name.toStdString());
    }
    void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& names) override
    {
        add("available " + names.joinIntoString(",").toStdString());
    }
    void ZdanteSystemErrorHandler(ZorvanDanteErrorType, juce::String text) override
    {
        add("system error " + text.toStdString());
    }

    std::mutex lock;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class DanteMonitoringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        hub->ZaddDanteNetworkListener(&reports);
        hub->ZaddDanteCMMNetworkListener(&reports);
        hub->ZaddDanteSystemErrorListener(&reports);
    }

    void TearDown() override
    {
        hub->ZremoveDanteNetworkListener(&reports);
        hub->ZremoveDanteCMMNetworkListener(&reports);
        hub->ZremoveDanteSystemErrorListener(&reports);
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        ztest::pumpMessages();
        ZDanteEnvironment::ZsetEmptyNetwork();
    }

    template <typename T>
    T onThread(std::function<T()> call)
    {
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        if (!hub->ZpostToProcessingThread([promise, call] { promise->set_value(call()); }))
            return T{};
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return future.get();
    }

    // Starts with the devices and waits until each is keep-alive registered.
    void startWith(const std::vector<ztest::DanteStandIn::Device>& devices)
    {
        ASSERT_TRUE(standIn.start());
        for (const auto& d : devices)
            standIn.addDevice(d);
        ASSERT_TRUE(hub->ZstartDanteProcessing());
        for (const auto& d : devices)
            ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
                [&]
                {
                    return onThread<bool>(
                        [&]
                        {
                            auto* r = hub->ZgetDeviceList().ZfindByName(d.name);
                            return r != nullptr && r->keepAliveRegistered;
                        });
                }));
        settle();
        reports.take();
    }

    // Sends a monitoring message and waits until the processing thread has handled it (a
    // second, marker message from the stand-in's same socket comes after it).
    void send(const std::string& name, const std::vector<uint8_t>& body)
    {
        standIn.sendMonitoring(name, body);
        settle();
    }

    // Lets what the stand-in sent so far be handled: a keep-alive change for a name without a
    // record is dropped, so waiting for the pass after it is enough.
    void settle()
    {
        const auto passes = hub->ZgetBrowseProcessor().passes.load();
        juce::Thread::sleep(20);
        ztest::DanteStandIn::waitUntil([&] { return hub->ZgetBrowseProcessor().passes.load() > passes + 2; });
        onThread<int>([] { return 0; });
    }

    template <typename T>
    T read(const std::string& name, std::function<T(const ZDanteProcessDevice&)> f)
    {
        return onThread<T>(
            [this, name, f]
            {
                auto* r = hub->ZgetDeviceList().ZfindByName(name);
                return r != nullptr ? f(*r) : T{};
            });
    }

    ZDanteBase* hub = nullptr;
    Reports reports;
    ztest::DanteStandIn standIn;
};

cm::Interface zinterface(uint16_t flags, std::vector<uint8_t> mac, uint8_t lastOctet)
{
    cm::Interface i;
    i.flags = flags;
    i.mac = std::move(mac);
    const uint8_t ip[4] = {192, 168, 1, lastOctet};
    std::copy(ip, ip + 4, i.ip);
    const uint8_t mask[4] = {255, 255, 255, 0};
    std::copy(mask, mask + 4, i.mask);
    return i;
}
} // namespace

TEST_F(DanteMonitoringTest, ConnectingRegistersEveryChannelOnceAndARefusedOneIsFatal)
{
    startWith({});
    // The registrations are datagrams to the stand-in: wait for the last of them.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::subscribeGlobal) == 1; }));
    std::vector<std::pair<int, int>> registered;
    for (const auto& r : standIn.requests())
        if (r.kind == Kind::registerMonitoring)
            registered.emplace_back(r.channel, r.direction);
    EXPECT_EQ(registered, (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}, {6, 1}}));
    EXPECT_EQ(standIn.count(Kind::subscribeGlobal), 1);
    for (const auto& r : standIn.requests())
        if (r.kind == Kind::subscribeGlobal)
            EXPECT_EQ(r.channel, 2);
    hub->ZstopDanteProcessing();
    standIn.stop();

    // A refused registration is one fatal error per refused request, and processing ends.
    ztest::LogCapture log(ZLOG_ERROR);
    ztest::DanteStandIn refusing("127.0.0.4");
    refusing.setRegisterResult(AUD_ERR_REFUSED);
    ASSERT_TRUE(refusing.start());
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return !hub->ZgetBrowseProcessor().isThreadRunning(); }));
    for (int i = 0; i < 20; ++i)
    {
        ztest::pumpMessages();
        juce::Thread::sleep(5);
    }
    const auto events = reports.take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "system error refused");
    EXPECT_TRUE(log.contains("ZDanteCommonProcessor->ZdanteConmonStatusRegisterResultHandler: Failed to subscribe to "
                             "ConMon status channel: refused Result code:7"));
    hub->ZstopDanteProcessing();
}

TEST_F(DanteMonitoringTest, QueriedDeviceGetsIdentityVersionsAndItsMacAsID)
{
    ztest::DanteStandIn::Device amp{"Amp"};
    amp.queryAnswers[0xC1] = cm::manfVersionsStatus("Maker", "Amp8", 0x0102000A, 0x1122334455667788ull, 42);
    const uint8_t software[4] = {4, 2, 0, 1}, firmware[4] = {1, 0, 0, 7};
    amp.queryAnswers[0x61] = cm::versionsStatus(software, 3, firmware, 9, 0x55, "Brooklyn");
    amp.queryAnswers[0x13] = cm::interfaceStatus({zinterface(1, {0x00, 0x1d, 0xc1, 0x01, 0x02, 0x55}, 5)});
    startWith({amp});
    // The answers arrive in turn: identity, then the two queries it queues.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&] { return read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; }) == 0x001dc1010255ll; }));
    struct Seen
    {
        juce::String manufacturer, model, modelVersion, software, firmware, danteModel;
        juce::uint64 manufacturerID, modelID;
        bool received;
        juce::int64 due;
        bool byID;
    };
    const auto seen = onThread<Seen>(
        [this]
        {
            auto& list = hub->ZgetDeviceList();
            const auto& d = *list.ZfindByName("Amp");
            return Seen{d.manufacturerName, d.modelName,       d.modelVersion, d.softwareVersion,
                        d.firmwareVersion,  d.danteModelName,  d.manufacturerID, d.modelID,
                        d.manfVersionsReceived, d.manfQueryDueTime, list.ZfindByID(0x001dc1010255ll) == &d};
        });
    EXPECT_EQ(seen.manufacturer, "Maker");
    EXPECT_EQ(seen.model, "Amp8");
    EXPECT_EQ(seen.modelVersion, "1.2.10");
    EXPECT_EQ(seen.manufacturerID, 0x1122334455667788ull);
    EXPECT_EQ(seen.modelID, 42u);
    EXPECT_EQ(seen.software, "4.2.1.3");
    EXPECT_EQ(seen.firmware, "1.0.7.9");
    EXPECT_EQ(seen.danteModel, "Brooklyn");
    EXPECT_TRUE(seen.received);
    EXPECT_EQ(seen.due, 0);
    EXPECT_TRUE(seen.byID);
    // The identity query went once; it queued the versions and interface queries in that order.
    std::vector<int> queries;
    for (const auto& r : standIn.requests())
        if (r.kind == Kind::control && r.body.size() == 4 && r.body[1] == 1)
            queries.push_back((r.body[2] << 8) | r.body[3]);
    EXPECT_EQ(queries, (std::vector<int>{0xC1, 0x61, 0x13}));

    // Repeating the same identity tells nobody but queues both queries again.
    reports.take();
    send("Amp", amp.queryAnswers[0xC1]);
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control, "Amp") == 5; }));
    settle();
    const auto events = reports.take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "identity"), 0);
}

TEST_F(DanteMonitoringTest, InterfaceMessagesStoreChangesAndReportLinksEveryTime)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({{"Amp"}});
    const auto two = cm::interfaceStatus(
        {zinterface(0x0001, {0, 0x1d, 0xc1, 0, 0, 0x55}, 5), zinterface(0x0002, {0, 0x1d, 0xc1, 0, 0, 0x56}, 6)});
    send("Amp", two);
    EXPECT_EQ(reports.take(), (Events{"interface 0", "link 0 up 1000", "detail 0 dhcp", "interface 1",
                                      "link 1 down 1000", "detail 1 static"}));
    EXPECT_EQ(read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; }), 0x001dc1000055ll);
    EXPECT_EQ(read<int>("Amp", [](const ZDanteProcessDevice& d) { return d.numInterfaces; }), 2);
    // Addresses are kept as carried: the first octet in the lowest byte of memory.
    EXPECT_EQ(read<juce::uint32>("Amp", [](const ZDanteProcessDevice& d) { return d.interfaceIP[1]; }),
              juce::ByteOrder::littleEndianInt("\xc0\xa8\x01\x06"));

    // The same message again: only the links.
    send("Amp", two);
    EXPECT_EQ(reports.take(), (Events{"link 0 up 1000", "link 1 down 1000"}));

    // A third interface is reported as a link only; its values are refused by the setters.
    send("Amp", cm::interfaceStatus({zinterface(0x0001, {0, 0x1d, 0xc1, 0, 0, 0x55}, 5),
                                     zinterface(0x0002, {0, 0x1d, 0xc1, 0, 0, 0x56}, 6),
                                     zinterface(0x0001, {0, 0x1d, 0xc1, 0, 0, 0x57}, 7)}));
    EXPECT_EQ(reports.take(), (Events{"interface 0", "link 0 up 1000", "link 1 down 1000", "link 2 up 1000"}));
    for (const char* setter : {"ZsetDanteDeviceInterfaceMac", "ZsetDanteDeviceInterfaceIP",
                               "ZsetDanteDeviceInterfaceSubnet", "ZsetDanteDeviceInterfaceGateway",
                               "ZsetDanteDeviceInterfaceDNS", "ZsetDanteDeviceInterfaceDHCP"})
        EXPECT_EQ(log.count(juce::String("ZDanteProcessDevice->") + setter + ": Invalid interface Number 2"), 1)
            << setter;

    // Another MAC on interface 0 keeps the ID, once per interface of the message.
    send("Amp", cm::interfaceStatus({zinterface(0x0001, {0, 0x1d, 0xc1, 0, 0, 0x99}, 5),
                                     zinterface(0x0002, {0, 0x1d, 0xc1, 0, 0, 0x56}, 6)}));
    EXPECT_EQ(read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; }), 0x001dc1000055ll);
    EXPECT_EQ(log.count("ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Already has a different Mac address for "
                        "device:Amp"),
              2);
}

TEST_F(DanteMonitoringTest, AnInterfaceWithoutAnAddressLeavesTheProvisionalIDAndBogusCountsAreBounded)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({{"Amp"}});
    const auto provisional = read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; });
    // A count far above the entries the message can hold, and no MAC.
    send("Amp", cm::interfaceStatus({zinterface(1, {0, 0, 0, 0, 0, 0}, 5)}, 65535));
    EXPECT_EQ(read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; }), provisional);
    EXPECT_LE(read<int>("Amp", [](const ZDanteProcessDevice& d) { return d.numInterfaces; }), 8);
    EXPECT_LE(log.count("Invalid interface Number"), 6 * 6);
    // A later message with the address takes it.
    send("Amp", cm::interfaceStatus({zinterface(1, {0, 0x1d, 0xc1, 0, 0, 1}, 5)}));
    EXPECT_EQ(read<juce::int64>("Amp", [](const ZDanteProcessDevice& d) { return d.deviceID; }), 0x001dc1000001ll);
}

TEST_F(DanteMonitoringTest, StatusDecodersStoreWhatChangedAndTellOnlyThen)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({{"Amp"}});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        Events reported;
    };
    const Case cases[] = {
        {"clocking first", cm::clockingStatus(3, true, -5, 100, 7, {9, 6}), {"clocking", "port 0 9", "port 1 6"}},
        {"clocking again", cm::clockingStatus(3, true, -5, 100, 7, {9, 6}), {}},
        {"port 1 only", cm::clockingStatus(3, true, -5, 100, 7, {9, 4}), {"port 1 4"}},
        {"ifstats", cm::ifstatsStatus({{0x1234, 0xFFFFFFFF, 3, 4, 1}}), {"ifstat 0"}},
        {"ifstats again", cm::ifstatsStatus({{0x1234, 0xFFFFFFFF, 3, 4, 1}}), {}},
        {"rates", cm::srateStatus(48000, {44100, 48000, 96000}), {"rate"}},
        {"rates again", cm::srateStatus(48000, {44100, 48000, 96000}), {}},
        {"rates reordered", cm::srateStatus(48000, {48000, 44100, 96000}), {"rate"}},
        {"encodings", cm::encStatus(24, {16, 24, 32}), {"encoding"}},
        {"encodings again", cm::encStatus(24, {16, 24, 32}), {}},
        {"unhandled 0x104", cm::change(0x104), {}},
        {"unhandled 0x62", cm::change(0x62), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        send("Amp", c.body);
        EXPECT_EQ(reports.take(), c.reported);
    }
    EXPECT_EQ(read<juce::uint32>("Amp", [](const ZDanteProcessDevice& d) { return d.ifTxUtil[0]; }), 36u);
    EXPECT_EQ(read<juce::uint32>("Amp", [](const ZDanteProcessDevice& d) { return d.ifRxUtil[0]; }), 0x3FFFFFu);
    EXPECT_EQ(read<int>("Amp", [](const ZDanteProcessDevice& d) { return d.clockDrift; }), -5);
    EXPECT_EQ(read<juce::uint64>("Amp", [](const ZDanteProcessDevice& d) { return d.availableSampleRates[0]; }),
              48000u);
    EXPECT_EQ(read<juce::uint64>("Amp", [](const ZDanteProcessDevice& d) { return d.encoding; }), 24u);

    // A third clock port and a third statistics interface are refused by their setters.
    send("Amp", cm::clockingStatus(3, true, -5, 100, 7, {9, 4, 2}));
    send("Amp", cm::ifstatsStatus({{0x1234, 0xFFFFFFFF, 3, 4, 1}, {}, {1, 1, 1, 1, 1}}));
    EXPECT_EQ(log.count("ZDanteProcessDevice->ZsetDanteDeviceClockState: Invalid interface Number 2"), 1);
    EXPECT_EQ(log.count("ZDanteProcessDevice->ZsetDanteDevieIfFlags: Invalid interface Number 2"), 1);
    EXPECT_EQ(reports.take(), Events{});

    // Messages for a name without a record change nothing.
    send("Nobody", cm::srateStatus(96000, {96000}));
    EXPECT_EQ(reports.take(), Events{});
}

TEST_F(DanteMonitoringTest, ChangeMessagesWithoutARoutingConnectionAreLoggedAndDropped)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({{"Amp"}});
    const std::pair<uint16_t, const char*> changes[] = {{0x101, "zhandleTX_CHANNEL_CHANGE"},
                                                        {0x102, "zhandleRX_CHANNEL_CHANGE"},
                                                        {0x103, "zhandleTX_LABEL_CHANGE"},
                                                        {0x105, "zhandleRX_FLOW_CHANGE"},
                                                        {0x106, "zhandleTX_PROPERTY_CHANGE"}};
    for (const auto& [type, decoder] : changes)
    {
        send("Amp", cm::change(type));
        EXPECT_EQ(log.count(juce::String("ZDanteConmonProcessor->") + decoder + ": Route Device Not Connected :Amp"),
                  1)
            << decoder;
    }
}

TEST_F(DanteMonitoringTest, KeepAliveChangesReachTheHubForKnownDevicesOnly)
{
    ztest::LogCapture log(ZLOG_DEBUG);
    startWith({{"Amp"}});
    standIn.sendKeepAlive("Amp", 259);
    standIn.sendKeepAlive("Nobody", 259);
    standIn.sendKeepAlive("Amp", 1);
    settle();
    EXPECT_EQ(log.count("ZDanteConmonProcessor->KeepAliveHandler: --> Number of Changes:1"), 3);
    EXPECT_EQ(log.count("NODE UNKNOWN STATUS Detected name:\"Amp\" Status:\"RX STATUS INVALID REPLY\""), 1);
    EXPECT_EQ(log.count("Detected name:\"Nobody\""), 0);
}

TEST_F(DanteMonitoringTest, ControlRequestsReturnAtOnceAndArriveWithTheirArguments)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({{"Amp"}});
    const auto before = standIn.count(Kind::control, "Amp");
    using B = std::vector<uint8_t>;
    struct Case
    {
        const char* what;
        std::function<void()> call;
        B body;
    };
    const Case cases[] = {
        {"soft reset", [&] { hub->ZsendDeviceSoftReset("Amp"); }, B{0x00, 0x91, 0x00}},
        {"identify", [&] { hub->ZsendDeviceIdentify("Amp"); }, B{0x00, 0x01, 0x00, 0x63}},
        {"clear errors", [&] { hub->ZsendDeviceIfstatClearError("Amp"); }, B{0x00, 0x40, 0x01}},
        {"preferred", [&] { hub->ZconfigClockingPerferredMaster("Amp", true); }, B{0x00, 0x21, 0x01, 0x01, 0x00}},
        {"slave only", [&] { hub->ZconfigClockingSlaveOnly("Amp", true); }, B{0x00, 0x21, 0x02, 0x00, 0x01}},
        {"rate", [&] { hub->ZconfigSamplingRate("Amp", 0x10000BB80ull); }, B{0x00, 0x81, 0x00, 0x00, 0xBB, 0x80}},
        {"encoding", [&] { hub->ZconfigEncodingFormat("Amp", 0x10018); }, B{0x00, 0x83, 0x00, 0x18}},
        {"dynamic", [&] { hub->ZconfigDeviceInterfaceDynamic("Amp", 1); },
         B{0x00, 0x13, 0x00, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"static",
         [&] { hub->ZconfigDeviceInterfaceStatic("Amp", 0, (int) 0xC0A80105u, (int) 0xFFFFFF00u, 0, (int) 0xC0A80101u); },
         B{0x00, 0x13, 0x00, 0x00, 0x02, 192, 168, 1, 5, 255, 255, 255, 0, 0, 0, 0, 0, 192, 168, 1, 1}},
    };
    int expected = before;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.call();
        ++expected;
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control, "Amp") == expected; }));
        const auto all = standIn.requests();
        const auto last = std::find_if(all.rbegin(), all.rend(), [](const ZDanteWireMessage& m)
                                       { return m.kind == Kind::control && m.name == "Amp"; });
        EXPECT_EQ(last->classID, 0xFFFF);
        EXPECT_EQ(last->body, c.body);
    }
    // A name without a record sends nothing and names the request.
    hub->ZconfigSamplingRate("Nobody", 48000);
    hub->ZsendDeviceIdentify("");
    settle();
    EXPECT_EQ(standIn.count(Kind::control), standIn.count(Kind::control, "Amp"));
    EXPECT_TRUE(log.contains("ZDanteBase::ZconfigSamplingRate: Cannot obtain destination device :Nobody"));
    EXPECT_TRUE(log.contains("ZDanteBase::ZsendDeviceIdentify: Cannot obtain destination device :"));
    // Every request's slot was freed by its answer.
    EXPECT_EQ(onThread<int>([this] { return hub->ZgetConmonProcessor().slots.ZgetBusyCount(); }), 0);
}

TEST_F(DanteMonitoringTest, InterfaceManagerEventsKeepTheListsAndTheChoiceSendsAConfiguration)
{
    ztest::LogCapture log(ZLOG_ERROR);
    startWith({});
    // Options without state: the list; 0x18 is handled as options only.
    standIn.sendCMM(0x18, true, {"eth0", "LAN \xc3\xbc"}, "eth0");
    settle();
    EXPECT_EQ(reports.take(), Events{"available eth0,LAN \xc3\xbc"});
    standIn.sendCMM(0x10, true, {"eth0", "LAN \xc3\xbc"}, "eth0");
    standIn.sendCMM(0x11, true, {"eth9"}, "eth9"); // low bits: nothing
    standIn.sendCMM(0x08, false, {}, "eth0");      // options absent: nothing read
    standIn.sendCMM(0x10, true, {"eth0", "LAN \xc3\xbc"}, ""); // no configuration: nothing
    settle();
    EXPECT_EQ(reports.take(), Events{"current eth0"});

    // Choosing the current one sends nothing; another sends one configuration.
    hub->ZsetConmonManagerInterface(0);
    settle();
    EXPECT_TRUE(log.contains("ZDanteConmonProcessor::ZsetConmonManagerInterface: interface name : eth0 is already "
                             "active. No need to set interface!"));
    EXPECT_EQ(standIn.count(Kind::cmmConfig), 0);
    hub->ZsetConmonManagerInterface(1);
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::cmmConfig) == 1; }));
    // With two Dante networks a null interface follows.
    standIn.sendCMM(0x08, true, {"eth0", "LAN \xc3\xbc"}, "eth0", 2);
    settle();
    hub->ZsetConmonManagerInterface(1);
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::cmmConfig) == 2; }));
    std::vector<std::pair<std::string, int>> configs;
    for (const auto& r : standIn.requests())
        if (r.kind == Kind::cmmConfig)
            configs.emplace_back(r.name, r.networks);
    EXPECT_EQ(configs, (std::vector<std::pair<std::string, int>>{{"LAN \xc3\xbc", 0}, {"LAN \xc3\xbc", 1}}));

    // An index outside the list is logged with the list.
    hub->ZsetConmonManagerInterface(5);
    settle();
    EXPECT_TRUE(log.contains("ZDanteConmonProcessor::ZsetConmonManagerInterface: invalid interface index : 5"));
    EXPECT_TRUE(log.contains(juce::String::fromUTF8(
        "ZDanteConmonProcessor::ZsetConmonManagerInterface: interface index : 1 - name : LAN \xc3\xbc")));
    EXPECT_EQ(standIn.count(Kind::cmmConfig), 2);
}

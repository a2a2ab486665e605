// The Dante device proxy manager's state reports: values stored on the message thread, changed
// and confirmed letters, pending bits cleared by confirming reports, interface and channel
// bounds. Reports come from a thread standing in for the Dante thread, and through the hub
// from the loopback stand-in.
#include <gtest/gtest.h>

#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "network/dante/ZDanteBase.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include <functional>
#include <thread>

namespace
{
// Collects the action messages of one proxy in the order they arrive. It registers in its
// constructor and unregisters in its destructor, so it has to be destroyed while the proxy still
// exists.
struct Letters : juce::ActionListener
{
    explicit Letters(ZDanteDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~Letters() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    juce::StringArray take()
    {
        // Action messages arrive through the message queue and not inside the call that sends
        // them. Without pumping first, letters already sent would be missed here and counted in
        // the next take.
        ztest::pumpMessages();
        // The exchange leaves the list empty, so the next take covers just the letters that came
        // after this one.
        return std::exchange(received, {});
    }
    ZDanteDeviceProxy& proxy;
    juce::StringArray received;
};

// Builds the expected list for a comparison with take(). StringArray equality looks at order and
// case, so the texts must be given in the order of sending.
juce::StringArray letters(std::initializer_list<const char*> texts)
{
    juce::StringArray a;
    for (const auto* t : texts)
        a.add(t);
    return a;
}

class DanteProxyReports : public ::testing::Test
{
protected:
    // A device known with two interfaces, 8 receive and 8 transmit channels.
    void SetUp() override
    {
        manager = std::make_unique<ZDanteDeviceProxyManager>();
        // The same bytes as in the id 0x1dc1000007 passed below, with a leading zero byte.
        const juce::uint8 mac[6] = {0, 0x1d, 0xc1, 0, 0, 7};
        report(
            [&]
            {
                // The device is announced online before its details are given, because reports for
                // a name without a proxy are dropped, as the tests with "Nobody" show.
                manager->ZdeviceOnlineStatusUpdateHandler("Stage", true);
                manager->ZdeviceInterfaceUpdateHandler("Stage", 0x1dc1000007, 2, 0, mac, 0x0a01a8c0);
                manager->ZdeviceNumberOfDanteIOUpdateHandler("Stage", 8, 8);
            });
        // The lookup comes after report() has pumped the queue, since the reports take effect on
        // the message thread. The manager owns the proxy, and this pointer is valid until the
        // manager is reset.
        proxy = manager->ZgetProxyByName("Stage");
        ASSERT_NE(proxy, nullptr);
        // Attached last, so the letters sent while the device was being set up are not in the
        // first take of a test.
        sent = std::make_unique<Letters>(*proxy);
    }

    void TearDown() override
    {
        // The listener goes first, because its destructor calls into the proxy, which is destroyed
        // with the manager.
        sent.reset();
        manager.reset();
        // Runs whatever is still queued, so that nothing posted in this test is delivered during
        // the next one.
        ztest::pumpMessages();
    }

    // Runs the calls on a thread of its own, as the Dante thread would, then lets the message
    // thread apply them.
    void report(const std::function<void()>& calls)
    {
        std::thread dante(calls);
        // After the join all calls have been made and their results queued, so one pump applies
        // the whole batch. It also keeps the locals that the calls capture by reference alive for
        // as long as the thread uses them.
        dante.join();
        ztest::pumpMessages();
    }

    std::unique_ptr<ZDanteDeviceProxyManager> manager;
    ZDanteDeviceProxy* proxy = nullptr;
    // Declared after the manager, so that it is destroyed before it even when TearDown has not
    // reset them.
    std::unique_ptr<Letters> sent;
};
} // namespace

namespace
{
using P = ZDanteDeviceProxy;

// One channel report on channel 2 after a baseline report of the same kind: the pending bits
// set in between, the letters and the pending bits after, and what the table holds.
struct ChannelCase
{
    const char* what;
    // Puts a known value into the table, so that the report under test is either a repeat or a
    // change. The int is the zero-based channel index.
    std::function<void(ZDanteDeviceProxyManager&, int)> baseline;
    // Written straight into the proxy's flags in place of a real request, which would also change
    // the stored value.
    juce::uint16 pendingBefore;
    std::function<void(ZDanteDeviceProxyManager&, int)> reported;
    // The letters in order of sending, as letter, "@" and channel index: "E@2" is the letter E for
    // channel 2.
    juce::StringArray expected;
    juce::uint16 pendingAfter;
    // Looks at the tables after the report. Cases that are about the letters and bits alone answer
    // true.
    std::function<bool(const P&, int)> stored;
};

// Name and label travel in one report, so a case that changes one of them has to repeat the
// baseline value of the other.
void txName(ZDanteDeviceProxyManager& m, int c, const char* name, const char* label)
{
    m.ZdeviceDanteTransmitChannelNameChangedHandler("Stage", c, name, label);
}
} // namespace

// The rule behind the table, value by value: a repeat of the stored value with its bit pending
// sends the confirming letter and clears the bit, and a repeat with no bit pending is silent. A
// different value is stored and sends the changed letter, while its pending bit stays set.
TEST_F(DanteProxyReports, ChannelReportsSendChangedLettersAndConfirmPendingValues)
{
    const auto baseTxName = [](ZDanteDeviceProxyManager& m, int c) { txName(m, c, "Out 3", "Lab"); };
    const auto baseTxInfo = [](ZDanteDeviceProxyManager& m, int c)
    { m.ZdeviceDanteTransmitChannelInfoChangedHandler("Stage", c, 48000, true, false); };
    const auto baseRxName = [](ZDanteDeviceProxyManager& m, int c)
    { m.ZdeviceDanteReceiveChannelNameChangedHandler("Stage", c, "In 3"); };
    const auto baseRxConnection = [](ZDanteDeviceProxyManager& m, int c)
    { m.ZdeviceDanteReceiveChannelConnectionChangedHandler("Stage", c, "Out 1@Desk"); };
    const auto baseRxInfo = [](ZDanteDeviceProxyManager& m, int c)
    { m.ZdeviceDanteReceiveChannelInfoChangedHandler("Stage", c, 48000, false); };

    // Traced for "a new label, the name confirmed": both bits are pending and the report brings
    // "Out 3" and "Other". The name equals the baseline, so "E@2" goes out and its bit is cleared.
    // The label differs from "Lab", so "w@2" goes out, "Other" is stored and PENDING_TX_LABEL
    // remains.
    const ChannelCase cases[] = {
        {"the same transmit name and label again",
         baseTxName,
         0,
         baseTxName,
         {},
         0,
         [](const P& p, int c) { return p.transmitChannelNames[c] == "Out 3" && p.transmitChannelLabels[c] == "Lab"; }},
        {"transmit name and label confirmed", baseTxName, P::PENDING_TX_NAME | P::PENDING_TX_LABEL, baseTxName,
         letters({"E@2", "F@2"}), 0, [](const P&, int) { return true; }},
        {"a new transmit name keeps its pending bit", baseTxName, P::PENDING_TX_NAME,
         [](ZDanteDeviceProxyManager& m, int c) { txName(m, c, "New", "Lab"); }, letters({"v@2"}), P::PENDING_TX_NAME,
         [](const P& p, int c) { return p.transmitChannelNames[c] == "New"; }},
        {"a new label, the name confirmed", baseTxName, P::PENDING_TX_NAME | P::PENDING_TX_LABEL,
         [](ZDanteDeviceProxyManager& m, int c) { txName(m, c, "Out 3", "Other"); }, letters({"E@2", "w@2"}),
         P::PENDING_TX_LABEL, [](const P& p, int c) { return p.transmitChannelLabels[c] == "Other"; }},
        {"labels compare case included", baseTxName, 0,
         [](ZDanteDeviceProxyManager& m, int c) { txName(m, c, "Out 3", "lab"); }, letters({"w@2"}), 0,
         [](const P& p, int c) { return p.transmitChannelLabels[c] == "lab"; }},
        {"only the transmit mute changes", baseTxInfo, 0,
         [](ZDanteDeviceProxyManager& m, int c)
         { m.ZdeviceDanteTransmitChannelInfoChangedHandler("Stage", c, 48000, true, true); },
         letters({"y@2"}), 0, [](const P& p, int c) { return p.transmitChannelMuteStates[c]; }},
        {"transmit enable and mute confirmed, enable first", baseTxInfo, P::PENDING_TX_ENABLE | P::PENDING_TX_MUTE,
         baseTxInfo, letters({"H@2", "G@2"}), 0, [](const P&, int) { return true; }},
        {"every transmit info value changes, in row order", baseTxInfo, 0,
         [](ZDanteDeviceProxyManager& m, int c)
         { m.ZdeviceDanteTransmitChannelInfoChangedHandler("Stage", c, 96000, false, true); },
         letters({"x@2", "z@2", "y@2"}), 0,
         [](const P& p, int c)
         { return p.transmitChannelSamplingRates[c] == 96000 && !p.transmitChannelEnableStates[c]; }},
        {"receive name confirmed", baseRxName, P::PENDING_RX_NAME, baseRxName, letters({"I@2"}), 0,
         [](const P& p, int c) { return p.receiveChannelNames[c] == "In 3"; }},
        {"a new receive name", baseRxName, P::PENDING_RX_NAME,
         [](ZDanteDeviceProxyManager& m, int c) { m.ZdeviceDanteReceiveChannelNameChangedHandler("Stage", c, "Mic"); },
         letters({"A@2"}), P::PENDING_RX_NAME, [](const P& p, int c) { return p.receiveChannelNames[c] == "Mic"; }},
        {"subscription confirmed", baseRxConnection, P::PENDING_RX_CONNECTION, baseRxConnection, letters({"K@2"}), 0,
         [](const P& p, int c) { return p.receiveConnectionNames[c] == "Out 1@Desk"; }},
        {"subscription dropped by the device", baseRxConnection, P::PENDING_RX_CONNECTION,
         [](ZDanteDeviceProxyManager& m, int c)
         { m.ZdeviceDanteReceiveChannelConnectionChangedHandler("Stage", c, ""); },
         letters({"D@2"}), P::PENDING_RX_CONNECTION,
         [](const P& p, int c) { return p.receiveConnectionNames[c].isEmpty(); }},
        {"receive mute confirmed", baseRxInfo, P::PENDING_RX_MUTE, baseRxInfo, letters({"J@2"}), 0,
         [](const P& p, int c) { return !p.receiveChannelMuteStates[c]; }},
        {"receive rate and mute change", baseRxInfo, 0,
         [](ZDanteDeviceProxyManager& m, int c)
         { m.ZdeviceDanteReceiveChannelInfoChangedHandler("Stage", c, 44100, true); },
         letters({"B@2", "C@2"}), 0,
         [](const P& p, int c) { return p.receiveChannelSamplingRates[c] == 44100 && p.receiveChannelMuteStates[c]; }},
        {"a report leaves the other side's bits of the index",
         baseTxInfo,
         P::PENDING_RX_MUTE | P::PENDING_RX_NAME,
         baseTxInfo,
         {},
         P::PENDING_RX_MUTE | P::PENDING_RX_NAME,
         [](const P&, int) { return true; }},
    };
    constexpr int c = 2;
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.what);
        // The cases share one proxy. Bits left by the previous case would otherwise be confirmed
        // by this baseline or show up in the final comparison.
        proxy->channelPendingFlags[c] = 0;
        report([&] { k.baseline(*manager, c); });
        // The baseline may itself have changed values left by the previous case, so its letters
        // are thrown away.
        sent->take();
        // Set after the baseline. Set earlier, the baseline could confirm the bits before the
        // report under test arrives.
        proxy->channelPendingFlags[c] = k.pendingBefore;
        report([&] { k.reported(*manager, c); });
        EXPECT_EQ(sent->take(), k.expected);
        EXPECT_EQ(proxy->channelPendingFlags[c], k.pendingAfter);
        EXPECT_TRUE(k.stored(*proxy, c));
        // The neighbouring channel shows that no bit is written one index too far.
        EXPECT_EQ(proxy->channelPendingFlags[c + 1], 0);
    }
}

// Two layers refuse a report: the manager logs a name it has no proxy for, and the proxy logs an
// index outside its tables. In both cases no letter is sent.
TEST_F(DanteProxyReports, ChannelsOutsideTheTablesAndUnknownDevicesAreLoggedAndChangeNothing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const struct
    {
        // The part of the handler's name that differs between the kinds. Both expected log lines
        // are built from it, so it must match the handler called beside it.
        const char* text;
        std::function<void(const juce::String&, int)> call;
    } kinds[] = {
        {"TransmitChannelNameChanged",
         [&](const juce::String& n, int c) { manager->ZdeviceDanteTransmitChannelNameChangedHandler(n, c, "X", "Y"); }},
        {"TransmitChannelInfoChanged", [&](const juce::String& n, int c)
         { manager->ZdeviceDanteTransmitChannelInfoChangedHandler(n, c, 1, true, false); }},
        {"ReceiveChannelNameChanged",
         [&](const juce::String& n, int c) { manager->ZdeviceDanteReceiveChannelNameChangedHandler(n, c, "X"); }},
        {"ReceiveChannelConnectionChanged", [&](const juce::String& n, int c)
         { manager->ZdeviceDanteReceiveChannelConnectionChangedHandler(n, c, "a@b"); }},
        {"ReceiveChannelInfoChanged",
         [&](const juce::String& n, int c) { manager->ZdeviceDanteReceiveChannelInfoChangedHandler(n, c, 1, false); }},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.text);
        report(
            [&]
            {
                // 128 is the first index past the end and -1 the first below zero. The unknown
                // name comes with a valid index, so the name alone is the reason for refusing it.
                k.call("Stage", 128);
                k.call("Stage", -1);
                k.call("Nobody", 0);
            });
        // The wording "Invalid Out Channel" is expected for the receive reports as well as for the
        // transmit ones.
        const juce::String bad =
            juce::String("ZDanteDeviceProxy->Zdevice") + "Dante" + k.text + ": Invalid Out Channel ";
        EXPECT_EQ(log.count(bad + "128"), 1);
        EXPECT_EQ(log.count(bad + "-1"), 1);
        EXPECT_EQ(log.count(juce::String("ZDanteDeviceProxyManager->ZdeviceDante") + k.text +
                            "Handler: Cannot find device Proxy: Nobody"),
                  1);
        EXPECT_TRUE(sent->take().isEmpty());
    }
    // Channel 127 is the last entry of the tables.
    report([&] { kinds[0].call("Stage", 127); });
    // The entry was empty, so both the name "X" and the label "Y" count as changes and send a
    // letter each.
    EXPECT_EQ(sent->take(), letters({"v@127", "w@127"}));
    EXPECT_EQ(proxy->transmitChannelNames[127], "X");
}

// The first report of a set of values stores it and sends one letter, and the same report again
// sends none. An interface number the device does not have is logged and stores nothing.
TEST_F(DanteProxyReports, InterfaceDetailsAndStatisticsStoreWhatChangedOnKnownInterfaces)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const auto details = [&]
    { manager->ZdeviceInterfaceDetailUpdateHandler("Stage", 1, 0x00ffffff, 0x0101a8c0, 0x0801a8c0, true); };
    report(details);
    // Mask, gateway, DNS and DHCP all change in this report, yet it sends a single letter without
    // an interface number.
    EXPECT_EQ(sent->take(), letters({"t"}));
    const auto* identity = proxy->ZgetDanteIdentity();
    // The numbers passed above hold the first byte of the address in their lowest byte: 0x00ffffff
    // is stored as 255, 255, 255, 0.
    const unsigned char mask[4] = {255, 255, 255, 0}, gateway[4] = {192, 168, 1, 1}, dns[4] = {192, 168, 1, 8};
    EXPECT_EQ(std::memcmp(identity->danteDeviceSubnetMask[1], mask, 4), 0);
    EXPECT_EQ(std::memcmp(identity->danteDeviceGateway[1], gateway, 4), 0);
    EXPECT_EQ(std::memcmp(identity->danteDeviceDNS[1], dns, 4), 0);
    EXPECT_TRUE(identity->danteDeviceDHCP[1]);
    report(details);
    EXPECT_TRUE(sent->take().isEmpty());

    // Transmit and receive values: utilisation in the upper half, errors in the lower.
    const auto stats = [&]
    { manager->ZdeviceIfstatUpdateHandler("Stage", 1, (5ull << 32) | 2, (7ull << 32) | 3, 0x11); };
    report(stats);
    EXPECT_EQ(sent->take(), letters({"N@1"}));
    // Transmit was passed as (5ull << 32) | 2, so 5 is the utilisation and 2 the error count.
    // Receive splits the same way into 7 and 3.
    EXPECT_EQ(proxy->interfaceTxUtil[1], 5u);
    EXPECT_EQ(proxy->interfaceTxError[1], 2u);
    EXPECT_EQ(proxy->interfaceRxUtil[1], 7u);
    EXPECT_EQ(proxy->interfaceRxError[1], 3u);
    EXPECT_EQ(proxy->interfaceFlags[1], 0x11);
    report(stats);
    EXPECT_TRUE(sent->take().isEmpty());

    // Interfaces 2 and -1 never exist; 1 does not on a device with one interface.
    const juce::uint8 mac[6] = {0, 0x1d, 0xc1, 0, 0, 9};
    report(
        [&]
        {
            manager->ZdeviceOnlineStatusUpdateHandler("Solo", true);
            manager->ZdeviceInterfaceUpdateHandler("Solo", 0x1dc1000009, 1, 0, mac, 0);
            // The table has an entry 1, but "Solo" was reported with one interface, so the index
            // is checked against the device's own count and not against the size of the table.
            manager->ZdeviceIfstatUpdateHandler("Solo", 1, 1ull << 32, 0, 0);
            manager->ZdeviceInterfaceDetailUpdateHandler("Stage", 2, 1, 1, 1, false);
            manager->ZdeviceClockingStateUpdateHandler("Stage", -1, 9);
        });
    EXPECT_EQ(log.count(
                  "ZDanteDeviceProxy->ZdeviceIfstatUpdate: trying to set non-exists interface number : 1. Aborted!"),
              1);
    EXPECT_EQ(
        log.count(
            "ZDanteDeviceProxy->ZdeviceInterfaceDetailUpdate: trying to set non-exists interface number : 2. Aborted!"),
        1);
    EXPECT_EQ(
        log.count(
            "ZDanteDeviceProxy->ZdeviceClockingStateUpdate: trying to set non-exists interface number : -1. Aborted!"),
        1);
    auto* solo = manager->ZgetProxyByName("Solo");
    ASSERT_NE(solo, nullptr);
    // Still zero: the refused report carried a utilisation of 1 and did not reach the table.
    EXPECT_EQ(solo->interfaceTxUtil[1], 0u);
    EXPECT_TRUE(sent->take().isEmpty());
}

TEST_F(DanteProxyReports, VersionsRatesEncodingsClockingAndLatencyEachSendTheirLetterOnceWhenChanged)
{
    // Captures from debug level up, so the comparison of the log text at the end also notices a
    // debug line.
    ztest::LogCapture log(ZLOG_DEBUG);
    // The lambda below takes these lists by reference, so a later assignment to them changes what
    // a further call of it would report.
    juce::Array<juce::uint64> rates{44100, 48000}, encodings{24, 32};
    const auto all = [&]
    {
        manager->ZdeviceVersionUpdateHandler("Stage", "Brooklyn", "4.2.1", "4.1.0", 0x33);
        manager->ZdeviceSamplingRateUpdateHandler("Stage", 48000, rates);
        manager->ZdeviceEncodingUpdateHandler("Stage", 24, encodings);
        manager->ZdeviceClockingDetailUpdateHandler("Stage", 3, true, -4, 9, 2);
        manager->ZdeviceClockingStateUpdateHandler("Stage", 1, 9);
        manager->ZdeviceUnicastLatencyUpdateHandler("Stage", 1000, 16, 2000);
    };
    report(all);
    // One letter for each of the six reports, in the order of the calls: version, rate and
    // encoding send "t", the two clocking reports "M" and the latency "L". The five version values
    // share their one letter.
    EXPECT_EQ(sent->take(), letters({"t", "t", "t", "M", "M", "L"}));
    const auto* identity = proxy->ZgetDanteIdentity();
    EXPECT_EQ(identity->danteDeviceModelName, "Brooklyn");
    EXPECT_EQ(identity->danteDeviceSWVersion, "4.2.1");
    EXPECT_EQ(identity->danteDeviceFWVersion, "4.1.0");
    EXPECT_EQ(identity->danteDeviceCapability, 0x33u);
    EXPECT_EQ(identity->danteDeviceSRate, 48000u);
    EXPECT_EQ(identity->danteDeviceAvailableSRate, rates);
    EXPECT_EQ(identity->danteDeviceEnc, 24u);
    EXPECT_TRUE(identity->danteDeviceClockPreferredMaster);
    EXPECT_EQ(proxy->clockServoState, 3);
    // The proxy derives the state names from the numbers: servo state 3 reads "SYNC" here, and 5
    // reads "DELAY RESET" further down.
    EXPECT_EQ(proxy->clockServoStateName, "SYNC");
    EXPECT_EQ(proxy->clockDrift, -4);
    EXPECT_EQ(proxy->clockMaxDrift, 9);
    EXPECT_EQ(proxy->clockCapabilityFlag, 2);
    EXPECT_EQ(proxy->clockState[1], 9);
    EXPECT_EQ(proxy->clockStateName[1], "SLAVE");
    // The clocking state was reported for interface 1, so the name for interface 0 stays empty.
    EXPECT_EQ(proxy->clockStateName[0], "");
    EXPECT_EQ(proxy->unicastLatency, 1000u);
    EXPECT_EQ(proxy->latencyFPP, 16u);
    EXPECT_EQ(proxy->latencyMin, 2000u);

    // The same reports change nothing.
    report(all);
    EXPECT_TRUE(sent->take().isEmpty());

    // The same rate with a new list stores the list and tells nobody.
    rates = {48000, 96000};
    report([&] { manager->ZdeviceSamplingRateUpdateHandler("Stage", 48000, rates); });
    EXPECT_TRUE(sent->take().isEmpty());
    EXPECT_EQ(proxy->ZgetDanteIdentity()->danteDeviceAvailableSRate, rates);

    // A new servo state with new drift and capabilities: one "M".
    report([&] { manager->ZdeviceClockingDetailUpdateHandler("Stage", 5, true, 1, 2, 3); });
    EXPECT_EQ(sent->take(), letters({"M"}));
    EXPECT_EQ(proxy->clockServoStateName, "DELAY RESET");

    // Reports for a name without a proxy: nothing happens, nothing is logged.
    const auto before = log.text();
    report(
        [&]
        {
            manager->ZdeviceVersionUpdateHandler("Nobody", "M", "1", "1", 1);
            manager->ZdeviceSamplingRateUpdateHandler("Nobody", 1, rates);
            manager->ZdeviceUnicastLatencyUpdateHandler("Nobody", 1, 1, 1);
            manager->ZdeviceClockingDetailUpdateHandler("Nobody", 1, false, 1, 1, 1);
        });
    // The whole text is compared, so a line with any wording would fail the test.
    EXPECT_EQ(log.text(), before);
}

// ---- the whole road: stand-in, hub, manager ----

TEST(DanteProxyReportsOnStandIn, TheDevicesChannelTablesReachTheProxyAndARepeatedRefreshSendsNoLetter)
{
    namespace cm = ztest::conmon;
    // This setting belongs to the whole process, so it is reset here in case an earlier test left
    // a failing call behind.
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
    ZDanteBase::ZcreateInstance();
    ZDanteBase* hub = ZDanteBase::ZgetInstance();
    ZDanteDeviceProxyManager manager;
    // Registered before processing starts, so the manager hears the first report about the device.
    hub->ZaddDanteNetworkListener(&manager);

    ztest::DanteStandIn standIn("127.0.0.6");
    ztest::DanteStandIn::Device amp{"Amp"};
    amp.queryAnswers[0xC1] = cm::manfVersionsStatus("Maker", "Amp8", 0x0102000A, 7, 42);
    cm::Interface primary;
    primary.mac = {0x00, 0x1d, 0xc1, 0x01, 0x02, 0x66};
    // Without this answer there would be no interface report, and so nothing here to open the
    // routing connection.
    amp.queryAnswers[0x13] = cm::interfaceStatus({primary});
    // Four transmit and three receive channels, so rx[2] is the last receive channel.
    auto script = ztest::DanteStandInRouting::withChannels(4, 3);
    script.tx[1].label = "Left";
    script.tx[2].muted = true;
    script.rx[0].subChannel = "Out 1";
    script.rx[0].subDevice = "Desk";
    // A rate that differs from the other channels' serves as the mark that the receive table has
    // reached the proxy.
    script.rx[2].rate = 96000;
    standIn.routing.script("Amp", script);
    ASSERT_TRUE(standIn.start());
    standIn.addDevice(amp);
    ASSERT_TRUE(hub->ZstartDanteProcessing());

    // The interface report opens the routing connection; its refresh reads seven components.
    const auto refreshed = [&](int updates)
    {
        return ztest::DanteStandIn::waitUntil(
            [&]
            {
                ztest::pumpMessages();
                auto* proxy = manager.ZgetProxyByName("Amp");
                return proxy != nullptr && standIn.routing.count("update", "Amp") >= updates &&
                       proxy->receiveChannelSamplingRates[2] == 96000;
            });
    };
    ASSERT_TRUE(refreshed(7));
    // The wait ends on a single value. The pause lets reports still on their way arrive before the
    // other values are checked.
    juce::Thread::sleep(100);
    ztest::pumpMessages();
    ZDanteDeviceProxy* proxy = manager.ZgetProxyByName("Amp");
    EXPECT_EQ(proxy->transmitChannelNames[0], "Tx 1");
    EXPECT_EQ(proxy->transmitChannelLabels[1], "Left");
    EXPECT_TRUE(proxy->transmitChannelMuteStates[2]);
    EXPECT_FALSE(proxy->transmitChannelMuteStates[1]);
    EXPECT_TRUE(proxy->transmitChannelEnableStates[0]);
    EXPECT_EQ(proxy->receiveChannelNames[2], "Rx 3");
    // The scripted channel and device are stored as one text, channel first, joined by "@".
    EXPECT_EQ(proxy->receiveConnectionNames[0], "Out 1@Desk");
    EXPECT_EQ(proxy->unicastLatency, 1000u);

    // The device entering the active state again refreshes everything: nothing changed, no letter.
    Letters letters(*proxy);
    standIn.routing.reportState("Amp", DR_DEVICE_STATE_QUERYING);
    // Seven updates from the first refresh and seven from this one make 14. Without this wait the
    // list could be empty simply because nothing had happened yet.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&]
        {
            ztest::pumpMessages();
            return standIn.routing.count("update", "Amp") >= 14;
        }));
    // Gives an unwanted letter time to show up.
    juce::Thread::sleep(100);
    ztest::pumpMessages();
    EXPECT_TRUE(letters.take().isEmpty()) << letters.received.joinIntoString(" ").toStdString();

    // Processing stops before the listener is removed and the hub deleted. The manager is a local
    // and outlives these steps, and the last pump runs while it still exists.
    hub->ZstopDanteProcessing();
    hub->ZremoveDanteNetworkListener(&manager);
    ZDanteBase::ZdeleteInstance();
    standIn.stop();
    ztest::pumpMessages();
    // Puts the process-wide environment back for the tests that follow.
    ZDanteEnvironment::ZsetEmptyNetwork();
}

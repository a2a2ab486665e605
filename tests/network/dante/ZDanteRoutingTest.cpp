// Dante routing on the loopback stand-in: opening the routing connection, capability query,
// ping and online, the channel refresh into the records, the routing requests of the device
// proxies with their arguments, and failures: refusals, re-opens, removals and a full table.
#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZMessagePump.h"
#include "network/dante/ZDanteBase.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
using Kind = ZDanteWireMessage::Kind;
using Routing = ztest::DanteStandInRouting;

// Hears online states and transmit-name reports (on the processing thread).
struct RoutingRecorder : ZDanteNetworkListener
{
    // Each handler that records turns its call into one line of text, here "Amp online" or "Amp
    // offline". The tests look for these exact strings, so a change of wording here must be made
    // in their expectations too.
    void ZdeviceOnlineStatusUpdateHandler(const juce::String& name, bool online) override
    {
        // The processing thread appends while the test thread searches, so each access to events
        // takes this lock.
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(name + (online ? " online" : " offline"));
    }
    // The channel goes in as the zero-based index while the name is the device's own text: the
    // second channel labelled Left gives "Amp tx 1 Tx 2/Left".
    void ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                       const juce::String& channelName,
                                                       const juce::String& label) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(name + " tx " + juce::String(channel) + " " + channelName + "/" + label);
    }
    // The numbers keep the order of the arguments, so 2000, 32 and 3000 give "Amp latency 2000 32
    // 3000".
    void ZdeviceUnicastLatencyUpdateHandler(const juce::String& name, juce::uint64 tx, juce::uint64 fpp,
                                            juce::uint64 rx) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(name + " latency " + juce::String(tx) + " " + juce::String(fpp) + " " + juce::String(rx));
    }
    // Matches a whole line. Events are not cleared during a test, so this stays true once the line
    // has been heard, even if a later event reverses it.
    bool has(const juce::String& event) const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Give the prefix its closing space: "Amp tx 1" would also count channels 10 to 19, "Amp tx 1
    // " counts channel 1 alone.
    int countPrefix(const juce::String& prefix) const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return (int) std::count_if(events.begin(), events.end(),
                                   [&](const juce::String& e) { return e.startsWith(prefix); });
    }

    // From here down to the fields the handlers drop what they are told, so events holds nothing
    // but online states, transmit names and latencies.
    void ZdeviceIdentityUpdateHandler(const juce::String&, const juce::String&, juce::uint64, const juce::String&,
                                      juce::uint64, const juce::String&) override
    {
    }
    void ZdeviceInterfaceUpdateHandler(const juce::String&, juce::int64, int, int, const juce::uint8*,
                                       juce::uint32) override
    {
    }
    void ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String&, juce::int64, int, bool, juce::uint32) override
    {
    }
    void ZdeviceInterfaceDetailUpdateHandler(const juce::String&, int, juce::uint32, juce::uint32, juce::uint32,
                                             bool) override
    {
    }
    void ZdeviceVersionUpdateHandler(const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                                     juce::uint32) override
    {
    }
    void ZdeviceSamplingRateUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override {}
    void ZdeviceEncodingUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override {}
    void ZdeviceClockingDetailUpdateHandler(const juce::String&, ZorvanDanteClockServoState, bool, int, int,
                                            juce::uint16) override
    {
    }
    void ZdeviceClockingStateUpdateHandler(const juce::String&, int, ZorvanDanteClockState) override {}
    void ZdeviceIfstatUpdateHandler(const juce::String&, int, juce::uint64, juce::uint64, juce::uint16) override {}
    void ZdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int, int) override {}
    void ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String&, int, int, bool, bool) override {}
    void ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String&, int, int, bool) override {}

    // Mutable so that the const searches can lock it.
    mutable std::mutex lock;
    std::vector<juce::String> events;
};

class DanteRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The failing call is a setting of the environment, not of the fixture, so a value from an
        // earlier test would still apply without this reset.
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        hub->ZaddDanteNetworkListener(&recorder);
    }

    void TearDown() override
    {
        hub->ZremoveDanteNetworkListener(&recorder);
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        ztest::pumpMessages();
        // The refusal test switches to a manual clock; left in place it would stand still for the
        // next test.
        ZDanteEnvironment::ZuseSystemClock();
        ZDanteEnvironment::ZsetEmptyNetwork();
    }

    // Runs the call on the processing thread and waits for it.
    template <typename T>
    T onThread(std::function<T()> call)
    {
        // A std::promise cannot be copied, so the posted lambda holds it through a shared pointer.
        // That makes the lambda copyable and keeps the promise alive for as long as either side
        // needs it.
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        // When the post is refused nothing will ever set the promise, so the default value comes
        // back at once: false, 0 or a null pointer. A check on a hub that is not running therefore
        // reads as false.
        if (!hub->ZpostToProcessingThread([promise, call] { promise->set_value(call()); }))
            return T{};
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return future.get();
    }

    // Runs the check on the record of the name (false without one) on the processing thread.
    bool onRecord(const juce::String& name, std::function<bool(ZDanteProcessDevice&)> check)
    {
        // Post and wait: call this from the test thread, since on the processing thread it would
        // wait for itself. The record is looked up and checked in the same posted call, so it
        // cannot change between the two.
        return onThread<bool>(
            [this, name, check]
            {
                auto* d = hub->ZgetDeviceList().ZfindByName(name);
                return d != nullptr && check(*d);
            });
    }

    // Polls with a posted check each time. As a missing record reads as false, this also waits for
    // the record to appear.
    bool waitRecord(const juce::String& name, std::function<bool(ZDanteProcessDevice&)> check, int ms = 5000)
    {
        return ztest::DanteStandIn::waitUntil([&] { return onRecord(name, check); }, ms);
    }

    // What the interface report does when it first sees a device: its routing connection opens.
    void queueOpen(const juce::String& name)
    {
        // The lookup result is passed on unchecked, so callers first wait until the record exists;
        // they do so by waiting for keepAliveRegistered.
        onThread<int>(
            [this, name]
            {
                hub->ZgetBrowseProcessor().ZaddBackgroundRoutingQueryList(hub->ZgetDeviceList().ZfindByName(name),
                                                                          DANTE_ROUTING_OPEN_DEVICE);
                return 0;
            });
    }

    // The device is browsed, its connection opened, pinged and its tables read.
    void bringUp(const std::string& name, const Routing::Device& script)
    {
        // The script is set before the device is announced, so it is in place when the first open
        // arrives. The assertions below end bringUp, not the test that called it.
        standIn.routing.script(name, script);
        standIn.addDevice({name});
        ASSERT_TRUE(waitRecord(name, [](ZDanteProcessDevice& d) { return d.keepAliveRegistered; }));
        queueOpen(name);
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return recorder.has(juce::String(name) + " online"); }));
        // One update request for each of the components 0 to 6 makes seven.
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("update", name) == 7; }));
        // Seven requests sent does not mean seven answers handled. Waiting for no pending update
        // and no busy slot lets the tests count requests and slots from a settled state. The check
        // already runs on the processing thread, so it uses zbusy; busy would post to that thread
        // and wait for itself.
        ASSERT_TRUE(waitRecord(name, [&](ZDanteProcessDevice& d)
                               { return d.pendingUpdateRequestId == 0 && zbusy() == 0; }));
    }

    // Reads the slots directly, so it belongs on the processing thread; busy is the same count for
    // the test thread.
    int zbusy() { return hub->ZgetRouteProcessor().slots.ZgetBusyCount(); }
    int busy()
    {
        return onThread<int>([this] { return zbusy(); });
    }

    // Moves the clock one second and waits for the tick it brings.
    void tick()
    {
        // Read before the clock moves, otherwise a quick tick could be counted already and the
        // wait below would look for one more.
        const auto before = hub->ZgetBrowseProcessor().ticks.load();
        ZDanteEnvironment::Zadvance(1000);
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return hub->ZgetBrowseProcessor().ticks.load() > before; }));
        // The count may rise while the tick is still at work. An empty call posted behind it
        // returns when the thread is free again.
        onThread<int>([] { return 0; });
    }

    // With the clock driven by hand: moves it 60 ms at a time until the condition holds.
    bool advanceUntil(const std::function<bool()>& condition)
    {
        // At most 200 steps of 60 ms, which is 12 seconds on the manual clock but about 2 seconds
        // of real time. The sleep gives the other threads real time to react to each step.
        for (int i = 0; i < 200 && !condition(); ++i)
        {
            ZDanteEnvironment::Zadvance(60);
            juce::Thread::sleep(10);
        }
        // Asked once more, so a condition met by the last step still counts.
        return condition();
    }

    ZDanteBase* hub = nullptr;
    RoutingRecorder recorder;
    ztest::DanteStandIn standIn;
};
} // namespace

TEST_F(DanteRoutingTest, OpenCapabilitiesPingAndRefreshFillTheRecordAndReportChanges)
{
    ASSERT_TRUE(standIn.start());
    // Four transmit and three receive channels. Indices count from 0 and the default names from 1,
    // so tx[0] is "Tx 1" and rx[2] is "Rx 3".
    auto script = Routing::withChannels(4, 3);
    script.tx[1].label = "Left";
    script.tx[2].muted = true;
    script.tx[3].named = false; // the network gives no texts: read as empty
    script.rx[0].subChannel = "Out 1";
    script.rx[0].subDevice = "Desk";
    script.rx[2].rate = 96000;
    script.txLatencyUs = 2000;
    script.framesPerPacket = 32;
    script.rxLatencyUs = 3000;
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    bringUp("Amp", script);

    // One open, one capability query, one ping, then components 0 to 6 in order.
    EXPECT_EQ(standIn.routing.count("open", "Amp"), 1);
    EXPECT_EQ(standIn.routing.count("caps", "Amp"), 1);
    EXPECT_EQ(standIn.routing.count("ping", "Amp"), 1);
    std::vector<std::string> components;
    // The requests are kept in order of arrival and the component number stands in a as text, so
    // the comparison checks the order as well as the set.
    for (const auto& r : standIn.routing.requests())
        if (r.operation == "update")
            components.push_back(r.a);
    EXPECT_EQ(components, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    // The full refresh ends with the sample-rate, encoding and clocking controls, in that order.
    const auto controlTypes = [&]
    {
        // Other controls to the device are passed over, and the length is checked before the type
        // is read from the second byte. A type sent twice would show up twice and fail the
        // comparison below.
        std::vector<int> types;
        for (const auto& m : standIn.requests())
            if (m.kind == Kind::control && m.name == "Amp" && m.body.size() >= 2 &&
                (m.body[1] == 0x81 || m.body[1] == 0x83 || m.body[1] == 0x21))
                types.push_back(m.body[1]);
        return types;
    };
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return controlTypes().size() >= 3; }));
    EXPECT_EQ(controlTypes(), (std::vector<int>{0x81, 0x83, 0x21}));

    // The expectations inside name the field that differs. The lambda itself returns true, so the
    // outer one fails just when the record is missing.
    EXPECT_TRUE(onRecord("Amp",
                         [](ZDanteProcessDevice& d)
                         {
                             EXPECT_TRUE(d.online);
                             EXPECT_TRUE(d.routingOpen);
                             // An open connection has routingOpen set and the pending flag
                             // cleared; the refusal test shows the opposite pair.
                             EXPECT_FALSE(d.routingOpenPending);
                             EXPECT_EQ(d.numTxChannels, 4);
                             EXPECT_EQ(d.numRxChannels, 3);
                             EXPECT_EQ(d.txChannelName[0], "Tx 1");
                             EXPECT_EQ(d.txChannelLabel[1], "Left");
                             EXPECT_TRUE(d.txChannelMuted[2]);
                             EXPECT_TRUE(d.txChannelEnabled[0]);
                             EXPECT_EQ(d.txChannelName[3], "");
                             EXPECT_EQ(d.txChannelSampleRate[0], 48000);
                             EXPECT_EQ(d.rxChannelName[2], "Rx 3");
                             EXPECT_EQ(d.rxChannelSubscription[0], "Out 1@Desk");
                             // A channel without a subscription reads as an empty text, not as a
                             // lone "@".
                             EXPECT_EQ(d.rxChannelSubscription[1], "");
                             EXPECT_EQ(d.rxChannelSampleRate[2], 96000);
                             EXPECT_EQ(d.txLatencyMinUs, 2000u);
                             EXPECT_EQ(d.txFramesPerPacket, 32u);
                             EXPECT_EQ(d.rxLatencyMinUs, 3000u);
                             return true;
                         }));
    EXPECT_TRUE(recorder.has("Amp tx 1 Tx 2/Left"));
    EXPECT_TRUE(recorder.has("Amp latency 2000 32 3000"));
    // Components 0 and 2 both carry the names: the second answer changes nothing.
    EXPECT_EQ(recorder.countPrefix("Amp tx 0 "), 1);

    // A conmon change announcement refreshes one component; a changed label is reported.
    standIn.routing.change("Amp", [](Routing::Device& d) { d.tx[0].label = "Main"; });
    // The handler is called by hand in place of an announcement from the network. It takes the
    // record, so the lookup and the call both run on the processing thread.
    onThread<int>(
        [this]
        {
            hub->ZdanteConmonTransmitLabelChangedHandler(hub->ZgetDeviceList().ZfindByName("Amp"));
            return 0;
        });
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return recorder.has("Amp tx 0 Tx 1/Main"); }));
    // One component was enough: the latest update asked for component 2, which carries the labels.
    EXPECT_EQ(standIn.routing.last("update").a, "2");
    // The device entering the active state again queues one full refresh.
    standIn.routing.reportState("Amp", DR_DEVICE_STATE_QUERYING);
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("caps", "Amp") == 2; }));
    // Seven updates from bringUp, one for the label and seven from this refresh make 15.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("update", "Amp") == 15; }));
}

TEST_F(DanteRoutingTest, ChannelsPastTheRecordsTableAreCountedButNotStored)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(standIn.start());
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    // The table holds 128 channels, indices 0 to 127, so 130 leaves two over: indices 128 and 129.
    bringUp("Big", Routing::withChannels(130, 130));
    EXPECT_TRUE(onRecord("Big",
                         [](ZDanteProcessDevice& d)
                         {
                             EXPECT_EQ(d.numTxChannels, 130);
                             EXPECT_EQ(d.numRxChannels, 130);
                             EXPECT_EQ(d.txChannelName[127], "Tx 128");
                             EXPECT_EQ(d.rxChannelName[127], "Rx 128");
                             return true;
                         }));
    // The texts must match the log letter for letter, odd spellings included. Between them the
    // lines cover names, info and connections, and both of the indices that do not fit.
    for (const char* line : {"ZDanteProcessDevice->ZupdateTransmitChannelName: Invalid Out Channel 129",
                             "ZDanteProcessDevice->ZupdateTransmitChannelInfo: Invalid Out Channel 128",
                             "ZDanteProcessDevice->ZupdateReceiveChannelName: Invalid Input Channel 129",
                             "ZDanteProcessDevice->ZupdateReceiveChannelConnectionName: Invalid Input Channel 128",
                             "ZDanteProcessDevice->ZudpateReceiveChannelInfo: Invalid Input Channel 129"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The number in the log is the zero-based index, so 130 channels end at 129.
    EXPECT_FALSE(log.contains("Invalid Out Channel 130"));

    // A device claiming more channels than it describes: the undescribed ones read as empty.
    auto claimed = Routing::withChannels(2, 0);
    // The count is raised apart from the descriptions, so the device reports 65535 transmit
    // channels but describes two.
    claimed.txCount = 65535;
    bringUp("Huge", claimed);
    EXPECT_TRUE(onRecord("Huge", [](ZDanteProcessDevice& d)
                         { return d.numTxChannels == 65535 && d.txChannelName[1] == "Tx 2" && d.txChannelName[2] == ""; }));
    // 65535 channels less the 128 stored leave 65407. The closing line speaks for 65391 of them,
    // so 16 are not part of its total, and the log does not grow by a line for each of the many
    // thousand channels.
    EXPECT_TRUE(log.contains("ZDanteProcessDevice->ZupdateTransmitChannelInfo: 65391 further Out Channels not stored"));
}

TEST_F(DanteRoutingTest, EachRoutingRequestArrivesWithItsArguments)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(standIn.start());
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    auto script = Routing::withChannels(4, 6);
    // Gives the label case below an old label to remove.
    script.tx[2].label = "Old";
    bringUp("Amp", script);

    struct Case
    {
        std::function<void()> request;
        std::string operation, a, b, c;
    };
    // The cases run in this order on one device and build on each other, as when the channel is
    // subscribed and then cleared. Two rows change the value on the way: 0x10020 arrives as 32,
    // its low 16 bits (0x0020), and an empty name for receive channel 4 arrives as "05", its
    // number counted from 1 in two digits.
    const std::vector<Case> cases = {
        {[&] { hub->ZconfigDeviceUnicastPerformance("Amp", 4000, 0x10020); }, "performance", "4000", "32", ""},
        {[&] { hub->ZconfigConnectDeviceReceiveChannel("Amp", 1, "Desk", "Out 3"); }, "subscribe", "1", "Desk",
         "Out 3"},
        {[&] { hub->ZconfigClearDeviceReceiveChannel("Amp", 1); }, "unsubscribe", "1", "", ""},
        {[&] { hub->ZconfigSetDeviceReceiveChannelName("Amp", 2, "Vocal"); }, "rxname", "2", "Vocal", ""},
        {[&] { hub->ZconfigSetDeviceReceiveChannelName("Amp", 4, ""); }, "rxname", "4", "05", ""},
        {[&] { hub->ZconfigSetDeviceReceiveChannelMute("Amp", 5, true); }, "rxmute", "5", "1", ""},
        {[&] { hub->ZconfigSetDeviceTransmitChannelMute("Amp", 3, true); }, "txmute", "3", "1", ""},
        {[&] { hub->ZconfigSetDeviceTransmitChannelEnable("Amp", 0, false); }, "txenable", "0", "0", ""},
        {[&] { hub->ZconfigSetDeviceTransmitChannelLabel("Amp", 2, "Old", "New"); }, "addlabel", "2", "New", "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation + " " + c.b);
        // Taken before the call, so the wait below cannot be satisfied by a request of an earlier
        // case.
        const int before = (int) standIn.routing.requests().size();
        // Called from another thread: it returns at once and the request follows.
        std::thread caller(c.request);
        // The join shows that the call has returned, not that the request has gone out, hence the
        // wait that follows.
        caller.join();
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
            [&]
            {
                const auto all = standIn.routing.requests();
                // The newest request must be the expected one. The label case sends a removal
                // first, and this waits past it until the new label has been sent.
                return (int) all.size() > before && all.back().operation == c.operation;
            }));
        const auto got = standIn.routing.last(c.operation);
        EXPECT_EQ(got.name, "Amp");
        EXPECT_EQ(got.a, c.a);
        EXPECT_EQ(got.b, c.b);
        EXPECT_EQ(got.c, c.c);
    }
    // The label change removed the old label first.
    EXPECT_EQ(standIn.routing.last("removelabel").b, "Old");
    // Every answer freed its slot.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return busy() == 0; }));

    // An empty new label only removes: two slots, one left to expire.
    hub->ZconfigSetDeviceTransmitChannelLabel("Amp", 2, "New", "");
    // The first removal was that of "Old" in the table above, so this one is the second.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("removelabel") == 2; }));
    onThread<int>([] { return 0; });
    // Still the single add from the table: an empty new label leads to no add.
    EXPECT_EQ(standIn.routing.count("addlabel"), 1);
    // This one slot stays taken and is the starting count for the refused requests below.
    EXPECT_EQ(busy(), 1);

    // Bounds and unknown names send nothing and reserve nothing.
    const auto sent = standIn.routing.requests().size();
    // Six receive channels have the indices 0 to 5 and four transmit channels 0 to 3, so 6 and 4
    // are the first values out of range. The route processor refuses those two, while the unknown
    // and the empty name are turned away in ZDanteBase, as the log prefixes show.
    hub->ZconfigConnectDeviceReceiveChannel("Amp", 6, "Desk", "Out 1");
    hub->ZconfigSetDeviceTransmitChannelMute("Amp", 4, true);
    hub->ZconfigConnectDeviceReceiveChannel("Nobody", 2, "Desk", "Out 1");
    hub->ZconfigSetDeviceTransmitChannelEnable("", 0, true);
    // The calls above just post their work. This empty call is queued behind them, so the counts
    // below are read after they have been handled.
    onThread<int>([] { return 0; });
    EXPECT_EQ(standIn.routing.requests().size(), sent);
    EXPECT_EQ(busy(), 1);
    EXPECT_TRUE(log.contains("ZDanteRouteProcessor->ZsubscribeReceiveChannel: Channel number :6 over device max rx "
                             "channels :6"));
    EXPECT_TRUE(log.contains("ZDanteRouteProcessor->ZsetTransmitChannelMute: Channel number :4 over device max tx "
                             "channels :4"));
    EXPECT_TRUE(log.contains("ZDanteBase::ZconfigConnectDeviceReceiveChannel: Cannot obtain destination device "
                             ":Nobody Or Channel Number:2"));
    EXPECT_TRUE(log.contains("ZDanteBase::ZconfigSetDeviceTransmitChannelEnable: Cannot obtain dante device:"));

    // The device answers changes in the next refresh.
    onThread<int>(
        [this]
        {
            hub->ZgetRouteProcessor().ZupdateReceiveChannelInfo(hub->ZgetDeviceList().ZfindByName("Amp"));
            return 0;
        });
    ASSERT_TRUE(waitRecord("Amp", [](ZDanteProcessDevice& d)
                           { return d.rxChannelName[2] == "Vocal" && d.rxChannelName[4] == "05" && d.rxChannelMuted[5]; }));

    // A rename closes the routing connection, goes under the old name and comes under the new.
    hub->ZconfigSetDeviceName("Amp", "Amp-2");
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("rename") == 1; }));
    EXPECT_EQ(standIn.routing.last("rename").a, "Amp-2");
    // The check accepts whatever it is given, so this waits for nothing more than a record under
    // the new name.
    ASSERT_TRUE(waitRecord("Amp-2", [](ZDanteProcessDevice&) { return true; }));
    EXPECT_FALSE(onRecord("Amp", [](ZDanteProcessDevice&) { return true; }));
    EXPECT_TRUE(log.contains("ZDanteBase::ZconfigSetDeviceName: Device Renamed to :Amp-2"));
    EXPECT_TRUE(recorder.has("Amp offline"));
    // Not running: nothing is posted, the caller hears of it in the log.
    hub->ZstopDanteProcessing();
    // The log is read straight after the call with no wait, so the message has to be written on
    // the calling thread.
    hub->ZconfigSetDeviceTransmitChannelMute("Amp-2", 0, true);
    EXPECT_TRUE(log.contains("ZDanteBase::ZconfigSetDeviceTransmitChannelMute: Dante processing is not running"));
}

TEST_F(DanteRoutingTest, RefusalsReopensAndRemovalsLeaveNothingBehind)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // Set before the processing starts, so the whole test runs on a clock that stands still until
    // Zadvance moves it. A wait for something timed needs the clock moved as well.
    ZDanteEnvironment::ZuseManualClock(1000000);
    ASSERT_TRUE(standIn.start());
    Routing::Device refusing;
    refusing.opens = false;
    standIn.routing.script("Dead", refusing);
    Routing::Device noCaps;
    noCaps.capsResult = AUD_ERR_REFUSED;
    standIn.routing.script("Shy", noCaps);
    standIn.addDevice({"Dead"});
    standIn.addDevice({"Shy"});
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(waitRecord("Dead", [](ZDanteProcessDevice& d) { return d.keepAliveRegistered; }));
    ZDanteEnvironment::Zadvance(100); // the second subscription waits for the pacing
    ASSERT_TRUE(waitRecord("Shy", [](ZDanteProcessDevice& d) { return d.keepAliveRegistered; }));

    // An open in the error state stays pending; an open while one is pending closes the old one.
    queueOpen("Dead");
    ZDanteEnvironment::Zadvance(200);
    // The text is matched as it is logged, including its uneven quote and bracket.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&] { return log.contains("Device has entered the ERROR state: action='close)'"); }));
    // The routing device is kept although the open failed; the next open has to close it first,
    // which is what the counts below show.
    EXPECT_TRUE(onRecord("Dead", [](ZDanteProcessDevice& d)
                         { return d.routingOpenPending && !d.routingOpen && d.routingDevice != nullptr; }));
    queueOpen("Dead");
    ZDanteEnvironment::Zadvance(200);
    // The second open closed the first connection, so two opens go with one close.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("open", "Dead") == 2; }));
    EXPECT_EQ(standIn.routing.count("close", "Dead"), 1);
    // The re-open tick closes and opens again on the seventh tick, while re-opens are left.
    for (int t = 0; t < 7; ++t)
        tick();
    // The automatic re-open adds one of each, three opens and two closes, and leaves 4 re-opens.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("open", "Dead") == 3; }));
    EXPECT_EQ(standIn.routing.count("close", "Dead"), 2);
    EXPECT_TRUE(onRecord("Dead", [](ZDanteProcessDevice& d) { return d.reopensLeft == 4; }));

    // A refused capability query leaves the connection not open and sends no ping.
    queueOpen("Shy");
    // The clock is moved in steps here because a plain wait would leave it standing. The log text
    // is matched with its spelling as it is.
    ASSERT_TRUE(advanceUntil([&] { return log.contains("Error reading devie Capability for Device:Shy"); }));
    EXPECT_EQ(standIn.routing.count("caps", "Shy"), 1);
    EXPECT_TRUE(onRecord("Shy", [](ZDanteProcessDevice& d) { return !d.routingOpen && d.routingOpenPending; }));
    EXPECT_EQ(standIn.routing.count("ping", "Shy"), 0);

    // A device removed with requests and a refresh outstanding leaves every slot and queue.
    Routing::Device quiet = Routing::withChannels(2, 2);
    standIn.routing.script("Quiet", quiet);
    standIn.addDevice({"Quiet"});
    ZDanteEnvironment::Zadvance(100);
    ASSERT_TRUE(waitRecord("Quiet", [](ZDanteProcessDevice& d) { return d.keepAliveRegistered; }));
    // Without a routing connection the unicast performance goes nowhere.
    hub->ZconfigDeviceUnicastPerformance("Quiet", 1000, 16);
    onThread<int>([] { return 0; });
    EXPECT_EQ(standIn.routing.count("performance"), 0);
    EXPECT_TRUE(log.contains("ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Route Device Not Connected :Quiet"));
    queueOpen("Quiet");
    ASSERT_TRUE(advanceUntil([&] { return recorder.has("Quiet online"); }));
    // Made silent after it came online: the connection is open, but the requests that follow get
    // no answers and keep their slots.
    standIn.routing.change("Quiet", [](Routing::Device& d) { d.silent = true; });
    // All three calls go in one posted call, so the processing thread handles nothing else between
    // them.
    onThread<int>(
        [this]
        {
            auto* d = hub->ZgetDeviceList().ZfindByName("Quiet");
            hub->ZgetRouteProcessor().ZupdateAllChannelInfo(d);
            hub->ZgetRouteProcessor().ZupdateTransmitLabel(d);
            hub->ZgetRouteProcessor().ZsetTransmitChannelMute(d, 0, true);
            return 0;
        });
    EXPECT_EQ(onThread<int>([this] { return hub->ZgetRouteProcessor().ZgetRefreshQueued(); }), 1);
    // Kept to be compared with the slots' entries. It is not dereferenced afterwards, so it still
    // serves when the record is gone.
    const auto* gone = onThread<ZDanteProcessDevice*>([this] { return hub->ZgetDeviceList().ZfindByName("Quiet"); });
    // Adds the queued refreshes to the slots that still name this device, so one number tells
    // whether anything is left over.
    const auto held = [&]
    {
        return onThread<int>(
            [this, gone]
            {
                auto& slots = hub->ZgetRouteProcessor().slots;
                int n = hub->ZgetRouteProcessor().ZgetRefreshQueued();
                for (int i = 0; i < ZDanteRequestSlots::C_slots; ++i)
                    n += slots.ZgetDevice(i) == gone ? 1 : 0;
                return n;
            });
    };
    // At least three, for example one queued refresh and two slots. The exact number depends on
    // how far the first refresh had come when the device fell silent.
    EXPECT_GE(held(), 3);
    standIn.removeDevice("Quiet");
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return recorder.has("Quiet offline"); }));
    // Checked without a wait: by the time the offline event is heard, the slots and the queue must
    // already be clear of the device.
    EXPECT_EQ(held(), 0);
    // The close is a datagram to the stand-in: it may arrive after the report.
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("close", "Quiet") == 1; }));
}

TEST_F(DanteRoutingTest, AFullTableFailsAtOnceWithoutHoldingTheProcessingThread)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(standIn.start());
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    bringUp("Amp", Routing::withChannels(2, 2));
    // Without answers no slot is freed, so the table can be filled.
    standIn.routing.change("Amp", [](Routing::Device& d) { d.silent = true; });
    // The whole burst runs inside one posted call. The processing thread cannot handle answers or
    // timeouts meanwhile, and the time taken is the time that thread was held.
    const auto took = onThread<juce::int64>(
        [this]
        {
            auto* d = hub->ZgetDeviceList().ZfindByName("Amp");
            auto& route = hub->ZgetRouteProcessor();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            // One more than there are slots: the last mute finds the table full, and so does the
            // ping after the loop.
            for (int i = 0; i < ZDanteRequestSlots::C_slots + 1; ++i)
                route.ZsetTransmitChannelMute(d, 0, (i & 1) != 0);
            route.ZpingDevice(d, false);
            return (juce::int64) (juce::Time::getMillisecondCounterHiRes() - start);
        });
    // A request that waited for a free slot would show here as lost time. The limit goes through
    // ZatPace and is not a bare 1000 ms.
    EXPECT_LT(took, ztest::ZatPace(1000));
    // The refused mute and the refused ping took no slot, and the count of mutes below shows that
    // the extra one was not sent.
    EXPECT_EQ(busy(), ZDanteRequestSlots::C_slots);
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
        [&] { return standIn.routing.count("txmute") == ZDanteRequestSlots::C_slots; }));
    EXPECT_TRUE(log.contains("ZDanteRouteProcessor->ZsetTransmitChannelMute: Too many outstanding requests! Abort!"));
    EXPECT_TRUE(log.contains("ZDanteRouteProcessor->ZpingDevice: Too many outstanding requests! Abort!"));
}

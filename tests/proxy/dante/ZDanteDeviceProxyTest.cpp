// The Dante device proxy: its tables and getter bounds, online status and the interface
// statistics tick, the identity update, and its requests reaching a device on the stand-in.
#include <gtest/gtest.h>

#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "network/dante/ZDanteBase.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/dante/ZDantePhysicalDevice.h"

#include <functional>
#include <future>

namespace
{
using Kind = ZDanteWireMessage::Kind;
using Proxy = ZDanteDeviceProxy;

// Records the action messages of one proxy for as long as it exists. The proxy has to outlive it,
// because the destructor unregisters from it.
struct Actions : juce::ActionListener
{
    explicit Actions(Proxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~Actions() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    juce::StringArray take()
    {
        // The messages wait in the queue until they are pumped, so a take without this could
        // return too few.
        ztest::pumpMessages();
        return std::exchange(received, {});
    }
    Proxy& proxy;
    juce::StringArray received;
};

// Builds a proxy with an identity of its own and two interfaces. No manager knows it, so the tests
// change its tables directly.
std::unique_ptr<Proxy> makeProxy(const juce::String& name, int inputs, int outputs)
{
    auto identity = std::make_unique<ZDanteDeviceID>();
    identity->deviceID = 7;
    identity->deviceName = name;
    // Inputs bound the receive channels and outputs the transmit channels: with 4 and 8, the valid
    // indices are 0 to 3 and 0 to 7.
    identity->danteNumOfInput = inputs;
    identity->danteNumOfOutput = outputs;
    identity->danteNumOfInterface = 2;
    // The proxy takes over the identity, so tests reach it afterwards through ZgetDanteIdentity().
    auto proxy = std::make_unique<Proxy>(std::move(identity));
    proxy->ZobjectInitialize();
    return proxy;
}

// A proxy with a null identity has neither a device name nor channel counts. The tests use it to
// follow the paths that have to do without them.
std::unique_ptr<Proxy> makeProxyWithoutIdentity()
{
    auto proxy = std::make_unique<Proxy>(nullptr);
    proxy->ZobjectInitialize();
    return proxy;
}
} // namespace

TEST(ZDanteDeviceProxy, AFreshProxyIsMutedDisabledAndEmpty)
{
    auto proxy = makeProxy("Amp", 128, 128);
    // The first, a middle and the last index of the 128-entry tables.
    for (int c : {0, 64, 127})
    {
        // True also shows that the index was accepted, since the mute getters answer false for a
        // refused index.
        EXPECT_TRUE(proxy->ZgetDanteTransmitChannelMuteState(c));
        EXPECT_TRUE(proxy->ZgetDanteReceiveChannelMuteState(c));
        EXPECT_FALSE(proxy->ZgetDanteTransmitChannelEnableState(c));
        EXPECT_EQ(proxy->ZgetDanteTransmitChannelName(c), "");
        EXPECT_EQ(proxy->ZgetDanteReceiveConnectionName(c), "");
        EXPECT_EQ(proxy->channelPendingFlags[(size_t) c], 0);
    }
    EXPECT_EQ(proxy->clockServoState, 6);
    EXPECT_EQ(proxy->ZgetDeviceImageName(), "device_dante_png");
    EXPECT_EQ(proxy->ZgetNetworkViewGUIObjectID(), 410007);
}

// With an identity, the getters check an index against the device's own counts. Without one, the
// size of the table is the limit for the channels. A refused index gives null, zero, false or an
// empty text, and a log line with the getter's name and the index.
TEST(ZDanteDeviceProxy, GettersCheckTheirBoundsAndLogTheRefusedIndex)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeProxy("Amp", 4, 8);
    proxy->transmitChannelLabels[7] = "Eighth";
    // Entry 8 exists in the table but lies past the 8 outputs. The text placed there would come
    // back if the getter checked the table size alone.
    proxy->transmitChannelLabels[8] = "beyond";
    proxy->receiveChannelNames[3] = "Vox";
    proxy->interfaceSpeed[1] = 1000;
    proxy->ZgetDanteIdentity()->danteDeviceIP[1][3] = 9;

    struct Case
    {
        const char* what;
        // True when the getter gave its failure value. The accepted cases use "!=" on the expected
        // value, so they turn true when the reading is wrong.
        std::function<bool()> answersFailure;
        const char* line; // null: accepted, no log
    };
    const Case cases[] = {
        {"ip 2", [&] { return proxy->ZgetDanteDeviceIp(2) == nullptr; },
         "ZDanteDeviceProxy->ZgetDanteDeviceIp: Invalid interface Number 2"},
        {"speed -1", [&] { return proxy->ZgetDanteInterfaceSpeed(-1) == 0; },
         "ZDanteDeviceProxy->ZgetDanteInterfaceSpeed: Invalid interface Number -1"},
        {"mac 2", [&] { return proxy->ZgetDanteDeviceMac(2) == nullptr; },
         "ZDanteDeviceProxy->ZgetDanteDeviceMac: Invalid interface Number 2"},
        {"dhcp 5", [&] { return !proxy->ZgetDanteDeviceDHCP(5); },
         "ZDanteDeviceProxy->ZgetDanteDeviceDHCP: Invalid interface Number 5"},
        {"label 8", [&] { return proxy->ZgetDanteTransmitChannelLabel(8).isEmpty(); },
         "ZDanteDeviceProxy->ZgetDanteTransmitChannelLabel: Invalid Output Channel Number 8"},
        {"tx mute -1", [&] { return !proxy->ZgetDanteTransmitChannelMuteState(-1); },
         "ZDanteDeviceProxy->ZgetDanteTransmitChannelMuteState: Invalid Output Channel Number -1"},
        {"rx mute 4", [&] { return !proxy->ZgetDanteReceiveChannelMuteState(4); },
         "ZDanteDeviceProxy->ZgetDanteReceiveChannelMuteState: Invalid Input Channel Number 4"},
        {"connection 200", [&] { return proxy->ZgetDanteReceiveConnectionName(200).isEmpty(); },
         "ZDanteDeviceProxy->ZgetDanteReceiveConnectionName: Invalid Input Channel Number 200"},
        {"label 7", [&] { return proxy->ZgetDanteTransmitChannelLabel(7) != "Eighth"; }, nullptr},
        {"rx name 3", [&] { return proxy->ZgetDanteReceiveChannelName(3) != "Vox"; }, nullptr},
        {"speed 1", [&] { return proxy->ZgetDanteInterfaceSpeed(1) != 1000; }, nullptr},
        {"ip 1", [&] { return proxy->ZgetDanteDeviceIp(1)[3] != 9; }, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int before = log.count("Invalid");
        // For "label 8" the getter returns an empty text and a line is expected, so both sides are
        // true. For "label 7" it returns "Eighth", the "!=" is false and no line is expected, so
        // both sides are false.
        EXPECT_EQ(c.answersFailure(), c.line != nullptr);
        // A refusal must have logged its own line. An accepted index must leave the number of
        // "Invalid" lines as it was.
        if (c.line != nullptr)
            EXPECT_TRUE(log.contains(c.line));
        else
            EXPECT_EQ(log.count("Invalid"), before);
    }

    // Without identity: counts 0, addresses null without a log, channels bounded by the tables.
    auto bare = makeProxyWithoutIdentity();
    const int before = log.count("Invalid");
    EXPECT_EQ(bare->ZgetDanteNumOfOutput(), 0);
    EXPECT_EQ(bare->ZgetDanteDeviceMac(0), nullptr);
    EXPECT_EQ(bare->ZgetDeviceMacAddress(), nullptr);
    // Index 5 would be out of range for a count of 0. It is readable here because the table size
    // is the limit when there is no identity.
    bare->receiveChannelNames[5] = "sixth";
    EXPECT_EQ(bare->ZgetDanteReceiveChannelName(5), "sixth");
    EXPECT_EQ(log.count("Invalid"), before);
    // The first index past the table is refused and logged even without an identity.
    EXPECT_EQ(bare->ZgetDanteReceiveChannelName(128), "");
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZgetDanteReceiveChannelName: Invalid Input Channel Number 128"));

    // Network audio points are the identity's counts; other types have none.
    EXPECT_EQ(proxy->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_INPUT), 4);
    EXPECT_EQ(proxy->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT), 8);
    EXPECT_EQ(proxy->ZgetNumIOPoints((ZorvanIOType) 1, Z_IO_INPUT), 0);
}

// The return value of the status setter tells whether the status changed. Just a change sends "q"
// and moves the proxy on or off the network timer, and a repeated status does neither.
TEST(ZDanteDeviceProxy, OnlineChangesTellAndFollowTheTimerAndTheIdentityUpdateTellsOnChange)
{
    auto& timer = *ZNetworkTimerManager::ZgetInstance();
    auto proxy = makeProxy("Amp", 2, 2);
    Actions actions(*proxy);

    EXPECT_TRUE(proxy->ZsetProxyOnlineStatus(true));
    EXPECT_FALSE(proxy->ZsetProxyOnlineStatus(true));
    // Two calls went before this, but the second repeated the status, so there is one letter.
    EXPECT_EQ(actions.take(), juce::StringArray({"q"}));
    EXPECT_TRUE(timer.ZhasTimerListener(proxy.get()));
    EXPECT_TRUE(proxy->ZsetProxyOnlineStatus(false));
    // Going offline takes the proxy off the timer. The test makes no further status change, so no
    // timer entry is left when the proxy is destroyed.
    EXPECT_FALSE(timer.ZhasTimerListener(proxy.get()));
    EXPECT_EQ(actions.take(), juce::StringArray({"q"}));

    // The same values change nothing; a new version alone tells once.
    proxy->ZdeviceIdentityUpdate("Amp", "Vendor", 3, "Type", 4, "1.0");
    // Several identity values change in this one update, and they share a single letter.
    EXPECT_EQ(actions.take(), juce::StringArray({"p"}));
    proxy->ZdeviceIdentityUpdate("Amp", "Vendor", 3, "Type", 4, "1.0");
    EXPECT_TRUE(actions.take().isEmpty());
    proxy->ZdeviceIdentityUpdate("Amp", "Vendor", 3, "Type", 4, "1.1");
    EXPECT_EQ(actions.take(), juce::StringArray({"p"}));
    const auto* identity = proxy->ZgetDanteIdentity();
    EXPECT_EQ(identity->danteDeviceVendor, "Vendor");
    EXPECT_EQ(identity->danteDeviceProductType, "Type");
    EXPECT_EQ(identity->danteManufacturerID, 3u);
    EXPECT_EQ(identity->danteModelID, 4u);
    EXPECT_EQ(identity->danteDeviceProductVersion, "1.1");
}

namespace
{
// A device "Amp" on the stand-in with its routing connection open, a proxy of it of the test's
// own, and the manager's proxy of it.
class DanteDeviceProxyOnStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        // The manager has to listen before processing starts, or it could miss the first reports
        // about the device.
        hub->ZaddDanteNetworkListener(&manager);
        ASSERT_TRUE(standIn.start());
        ASSERT_TRUE(hub->ZstartDanteProcessing());
        // The channel tables are in place before the device appears, so its first refresh already
        // reads them.
        standIn.routing.script("Amp", ztest::DanteStandInRouting::withChannels(4, 6));
        ztest::DanteStandIn::Device amp;
        amp.name = "Amp";
        standIn.addDevice(amp);
        // The device must have a record in the hub before a routing query can be queued for it
        // below.
        ASSERT_TRUE(waitRecord([](ZDanteProcessDevice& d) { return d.keepAliveRegistered; }));
        onThread(
            [this]
            {
                // This device is given no answer to the interface query, so the test queues the
                // opening of the routing connection itself. The list and the queue are touched on
                // the processing thread, which works with them.
                hub->ZgetBrowseProcessor().ZaddBackgroundRoutingQueryList(hub->ZgetDeviceList().ZfindByName("Amp"),
                                                                          DANTE_ROUTING_OPEN_DEVICE);
                return true;
            });
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("update", "Amp") == 7; }));
        // The requests having arrived is not enough: the answers must be in and the slots free
        // again. Tests that count requests would otherwise start while the refresh is still
        // running.
        ASSERT_TRUE(
            waitRecord([this](ZDanteProcessDevice& d) { return d.pendingUpdateRequestId == 0 && busy() == 0; }));
        // Six inputs and four outputs match withChannels(4, 6), which takes the transmit count
        // first. This proxy is not the manager's, so the device's reports do not clear its pending
        // bits.
        proxy = makeProxy("Amp", 6, 4);
    }

    void TearDown() override
    {
        proxy.reset();
        // Processing stops first, then the listener goes and the hub is deleted. The manager is a
        // member of the fixture, so it still exists when the queue is pumped.
        hub->ZstopDanteProcessing();
        hub->ZremoveDanteNetworkListener(&manager);
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        ztest::pumpMessages();
        ZDanteEnvironment::ZsetEmptyNetwork();
    }

    // Runs a call on the processing thread and brings back its answer. It must not be used from
    // that thread, which would then wait for itself.
    bool onThread(std::function<bool()> call)
    {
        // Shared between this function and the posted task, because either of them may be the last
        // to use it.
        auto promise = std::make_shared<std::promise<bool>>();
        auto future = promise->get_future();
        // If the hub does not accept the task, the call will not run and there is nothing to wait
        // for, so the answer is false.
        if (!hub->ZpostToProcessingThread([promise, call] { promise->set_value(call()); }))
            return false;
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // Blocks until the call has delivered its value, even after the five-second check above
        // has failed. The callers pass lambdas that refer to their own locals, which therefore
        // remain valid while the call runs.
        return future.get();
    }

    // Polls until the hub's record of "Amp" passes the check. The check runs on the processing
    // thread, so it can read the record directly but must not call onThread itself.
    bool waitRecord(std::function<bool(ZDanteProcessDevice&)> check)
    {
        return ztest::DanteStandIn::waitUntil(
            [&]
            {
                return onThread(
                    [&]
                    {
                        // Looked up anew on each poll, so no pointer to a record is kept between
                        // polls. A record that is not there yet counts as not passed, and the
                        // polling goes on.
                        auto* d = hub->ZgetDeviceList().ZfindByName("Amp");
                        return d != nullptr && check(*d);
                    });
            });
    }

    // Reads the slots without changing threads, so it is meant for calls from the processing
    // thread, as in the check in SetUp.
    int busy() { return hub->ZgetRouteProcessor().slots.ZgetBusyCount(); }

    // Lets every request posted so far reach the processing thread and be sent.
    void settle()
    {
        // The tasks run in the order they were posted, so once this empty one has answered, the
        // earlier ones are done.
        onThread([] { return true; });
    }

    // The process-wide instance. It is created in SetUp and deleted in TearDown, not owned by this
    // pointer.
    ZDanteBase* hub = nullptr;
    ZDanteDeviceProxyManager manager;
    ztest::DanteStandIn standIn;
    std::unique_ptr<Proxy> proxy;
};
} // namespace

// A request changes the proxy's own table and sets the pending bit at once, before the device has
// answered. Asking for the value already stored does nothing, so repeated input causes no traffic.
TEST_F(DanteDeviceProxyOnStandIn, EachChannelRequestMirrorsSetsItsPendingBitAndReachesTheDevice)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // Written directly into the table, so that the label request has a previous label to take off.
    proxy->transmitChannelLabels[2] = "Old";
    struct Case
    {
        const char* what;
        std::function<void()> request;
        std::function<bool()> mirrored;
        int channel;
        juce::uint16 bit;
        std::string operation, a, b, c;
    };
    // The order matters, since a request for the stored value is not sent: "unsubscribe" needs the
    // subscription made before it, and "empty rx name" needs the name "Vocal". The subscription is
    // mirrored as "Out 3@Desk" but reaches the device as channel 2, device "Desk" and channel name
    // "Out 3". The empty name stays empty in the mirror, while the device receives "02" for index
    // 1.
    const std::vector<Case> cases = {
        {"subscribe", [&] { proxy->ZconfigConnectDeviceReceiveChannel(2, "Desk", "Out 3"); },
         [&] { return proxy->receiveConnectionNames[2] == "Out 3@Desk"; }, 2, Proxy::PENDING_RX_CONNECTION, "subscribe",
         "2", "Desk", "Out 3"},
        {"unsubscribe", [&] { proxy->ZconfigClearDeviceReceiveChannel(2); },
         [&] { return proxy->receiveConnectionNames[2].isEmpty(); }, 2, Proxy::PENDING_RX_CONNECTION, "unsubscribe",
         "2", "", ""},
        {"rx name", [&] { proxy->ZconfigSetDeviceReceiveChannelName(1, "Vocal"); },
         [&] { return proxy->receiveChannelNames[1] == "Vocal"; }, 1, Proxy::PENDING_RX_NAME, "rxname", "1", "Vocal",
         ""},
        {"empty rx name", [&] { proxy->ZconfigSetDeviceReceiveChannelName(1, ""); },
         [&] { return proxy->receiveChannelNames[1].isEmpty(); }, 1, Proxy::PENDING_RX_NAME, "rxname", "1", "02", ""},
        {"rx mute", [&] { proxy->ZconfigSetDeviceReceiveChannelMute(5, false); },
         [&] { return !proxy->receiveChannelMuteStates[5]; }, 5, Proxy::PENDING_RX_MUTE, "rxmute", "5", "0", ""},
        {"tx mute", [&] { proxy->ZconfigSetDeviceTransmitChannelMute(3, false); },
         [&] { return !proxy->transmitChannelMuteStates[3]; }, 3, Proxy::PENDING_TX_MUTE, "txmute", "3", "0", ""},
        {"tx enable", [&] { proxy->ZconfigSetDeviceTransmitChannelEnable(0, true); },
         [&] { return proxy->transmitChannelEnableStates[0]; }, 0, Proxy::PENDING_TX_ENABLE, "txenable", "0", "1", ""},
        {"label", [&] { proxy->ZconfigSetDeviceTransmitChannelLabel(2, "New"); },
         [&] { return proxy->transmitChannelLabels[2] == "New"; }, 2, Proxy::PENDING_TX_LABEL, "addlabel", "2", "New",
         "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // With all bits cleared, the comparison below shows that the request set its own bit and
        // no other on that channel.
        proxy->channelPendingFlags.fill(0);
        const int before = standIn.routing.count(c.operation);
        c.request();
        // Checked before waiting for the device: the mirror does not depend on an answer.
        EXPECT_TRUE(c.mirrored());
        EXPECT_EQ(proxy->channelPendingFlags[(size_t) c.channel], c.bit);
        // Waits for exactly one more request of this operation than before, so the record read
        // next belongs to this case.
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count(c.operation) == before + 1; }));
        const auto got = standIn.routing.last(c.operation);
        EXPECT_EQ(got.name, "Amp");
        EXPECT_EQ(got.a, c.a);
        EXPECT_EQ(got.b, c.b);
        EXPECT_EQ(got.c, c.c);

        // The same value again: nothing sent, the pending bits untouched.
        proxy->channelPendingFlags.fill(0);
        const auto sent = standIn.routing.requests().size();
        c.request();
        // That nothing was sent can be said only after the processing thread has worked through
        // what was posted.
        settle();
        EXPECT_EQ(standIn.routing.requests().size(), sent);
        EXPECT_EQ(proxy->channelPendingFlags[(size_t) c.channel], 0);
    }
    // The label change took the previous label off first.
    EXPECT_EQ(standIn.routing.last("removelabel").b, "Old");

    // Channels beyond the tables change nothing and send nothing.
    const auto sent = standIn.routing.requests().size();
    // The limit here is the table size of 128, and the second call tries an index far past it.
    // Both changes are dropped before anything is posted.
    proxy->ZconfigSetDeviceTransmitChannelMute(128, false);
    proxy->ZconfigConnectDeviceReceiveChannel(500, "Desk", "Out 1");
    settle();
    EXPECT_EQ(standIn.routing.requests().size(), sent);
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZconfigSetDeviceTransmitChannelMute: Invalid Channel Number 128"));
}

TEST_F(DanteDeviceProxyOnStandIn, DeviceRequestsReachTheDeviceAndTheTickQueriesOnlyWhileOnlineAndEnabled)
{
    // These requests leave as control messages. The test checks that a message goes out for each,
    // not what is in it.
    const struct
    {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"soft reset", [&] { proxy->ZsendDeviceSoftReset(); }},
        {"identify", [&] { proxy->ZsendDeviceIdentify(); }},
        {"clear errors", [&] { proxy->ZsendDeviceIfstatClearError(); }},
        {"preferred", [&] { proxy->ZconfigDeviceClockingPerferredMaster(true); }},
        {"slave only", [&] { proxy->ZconfigDeviceClockingSlaveOnly(true); }},
        {"rate", [&] { proxy->ZconfigDeviceSamplingRate(48000); }},
        {"encoding", [&] { proxy->ZconfigDeviceEncodingFormat(24); }},
        {"dynamic", [&] { proxy->ZconfigDeviceInterfaceDynamic(0); }},
        {"static", [&] { proxy->ZconfigDeviceInterfaceStatic(0, (int) 0xC0A80105u, (int) 0xFFFFFF00u, 0, 0); }},
        {"interface statistics", [&] { proxy->ZsendDeviceIfstatQuery(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The request adds a control message; one the hub sends of its own may come in the same wait.
        const int before = standIn.count(Kind::control, "Amp");
        c.request();
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control, "Amp") > before; }));
    }
    // The latency setting goes over the routing connection and not as a control message, so it is
    // counted separately.
    const int performances = standIn.routing.count("performance");
    proxy->ZconfigDeviceUnicastPerformance(4000, 0x10020);
    EXPECT_TRUE(
        ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("performance") == performances + 1; }));
    EXPECT_EQ(standIn.routing.last("performance").a, "4000");

    // The tick asks for statistics only while online and enabled.
    const auto ticks = [&](bool online, bool enabled)
    {
        proxy->ZsetProxyOnlineStatus(online);
        proxy->ifstatPeriodicQueryEnabled = enabled;
        // Lets work posted by the change of status finish first, so that it is not counted as the
        // tick's query.
        settle();
        const int before = standIn.count(Kind::control, "Amp");
        // Calls the tick directly, so the test does not have to wait for the timer's period.
        proxy->ZtimerCallback();
        settle();
        // A short limit of 300 milliseconds, because two of the three uses expect no message and
        // wait the full time.
        return ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control, "Amp") > before; }, 300);
    };
    EXPECT_FALSE(ticks(false, true));
    EXPECT_FALSE(ticks(true, false));
    EXPECT_TRUE(ticks(true, true));
    // Takes the proxy off the timer again, so that no further ticks reach it during the rest of
    // the test.
    proxy->ZsetProxyOnlineStatus(false);

    // A rename goes out under the current name, which the identity keeps.
    proxy->ZconfigSetDeviceName("Amp-2");
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("rename") == 1; }));
    EXPECT_EQ(standIn.routing.last("rename").a, "Amp-2");
    // A rename request does not touch the identity, so later requests from this proxy would still
    // go out under "Amp".
    EXPECT_EQ(proxy->ZgetDanteIdentity()->deviceName, "Amp");

    // Dropping the device by its proxy removes its record on the processing thread.
    const auto recorded = [this] { return hub->ZgetDeviceList().ZfindByName("Amp-2") != nullptr; };
    // The record has to be there under its new name first. Otherwise the check for its removal
    // would pass at once without showing anything.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return onThread(recorded); }));
    // The temporary proxy is destroyed at the end of this statement, while the record goes later
    // on the processing thread. The removal therefore cannot rely on the proxy still being there.
    makeProxy("Amp-2", 6, 4)->ZcleanupAndDisconnectDevice();
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return !onThread(recorded); }));
}

// The same requests as in the test above, made through the physical device's network audio part,
// to show that they are passed on to the device.
TEST_F(DanteDeviceProxyOnStandIn, TheDantePhysicalDevicesRequestsReachItsDevice)
{
    // The device is handed a plain pointer and the fixture keeps the ownership. As a local it is
    // gone before TearDown resets the proxy.
    ZDantePhysicalDevice device(proxy.get());
    const struct
    {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"soft reset", [&] { device.ZgetNetworkAudio()->ZsendDeviceSoftReset(); }},
        {"identify", [&] { device.ZgetNetworkAudio()->ZsendDeviceIdentify(); }},
        {"clear errors", [&] { device.ZgetNetworkAudio()->ZsendDeviceIfstatClearError(); }},
        {"preferred", [&] { device.ZgetNetworkAudio()->ZconfigDeviceClockingPerferredMaster(true); }},
        {"slave only", [&] { device.ZgetNetworkAudio()->ZconfigDeviceClockingSlaveOnly(false); }},
        {"rate", [&] { device.ZgetNetworkAudio()->ZconfigDeviceSamplingRate(96000); }},
        {"dynamic", [&] { device.ZgetNetworkAudio()->ZconfigDeviceInterfaceDynamic(1); }},
        {"static", [&] { device.ZgetNetworkAudio()->ZconfigDeviceInterfaceStatic(0, (int) 0xC0A80105u, (int) 0xFFFFFF00u, 0, 0); }},
        {"interface statistics", [&] { device.ZgetNetworkAudio()->ZsendDeviceIfstatQuery(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The request adds a control message; one the hub sends of its own may come in the same wait.
        const int before = standIn.count(Kind::control, "Amp");
        c.request();
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control, "Amp") > before; }));
    }
    device.ZgetNetworkAudio()->ZenableDanteIfstatPeriodicQuery(true);
    // The switch is kept in the proxy, where the timer tick reads it.
    EXPECT_TRUE(proxy->ifstatPeriodicQueryEnabled);

    // Channel requests go out through the proxy, which mirrors them.
    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelEnable(1, true);
    device.ZgetNetworkAudio()->ZconfigSetDeviceReceiveChannelMute(2, false);
    // The fresh proxy starts disabled and muted, so both requests are real changes and show in its
    // tables.
    EXPECT_TRUE(proxy->transmitChannelEnableStates[1]);
    EXPECT_FALSE(proxy->receiveChannelMuteStates[2]);

    device.ZgetNetworkAudio()->ZconfigSetDeviceName("Amp-3");
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.count("rename") == 1; }));
    EXPECT_EQ(standIn.routing.last("rename").a, "Amp-3");

    // The clean-up drops the device's record, by the proxy identity's name.
    const auto recorded = [this] { return hub->ZgetDeviceList().ZfindByName("Amp-3") != nullptr; };
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return onThread(recorded); }));
    // The rename left the identity at "Amp". The clean-up goes by the identity's name, so the test
    // sets it to the new one for the right record to be found.
    proxy->ZgetDanteIdentity()->deviceName = "Amp-3";
    device.ZgetNetworkAudio()->ZcleanupAndDisconnectDevice();
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return !onThread(recorded); }));
}

// A request needs the device name from the identity. Without one it stops with a log line before
// the mirror or the pending bits are changed.
TEST(ZDanteDeviceProxy, WithoutIdentityEveryRequestIsLoggedAndNothingChanges)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeProxyWithoutIdentity();
    proxy->ZconfigSetDeviceName("New");
    proxy->ZconfigSetDeviceTransmitChannelMute(0, false);
    proxy->ZsendDeviceIfstatQuery();
    proxy->ZcleanupAndDisconnectDevice();
    proxy->ZsetProxyOnlineStatus(true);
    proxy->ifstatPeriodicQueryEnabled = true;
    // Online and enabled, the tick goes as far as the statistics query and fails there for lack of
    // a name.
    proxy->ZtimerCallback();
    proxy->ZsetProxyOnlineStatus(false);
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZconfigSetDeviceName: Error getting Dante Device name."));
    EXPECT_TRUE(
        log.contains("ZDanteDeviceProxy->ZconfigSetDeviceTransmitChannelMute: Error getting Dante Device name."));
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZcleanupAndDisconnectDevice: Error getting Dante Device name."));
    // One line comes from the direct call and one from the tick.
    EXPECT_EQ(log.count("ZDanteDeviceProxy->ZsendDeviceIfstatQuery: Error getting Dante Device name."), 2);
    // The request asked for unmuted, but the table still holds the muted state of a fresh proxy.
    EXPECT_TRUE(proxy->transmitChannelMuteStates[0]);
    EXPECT_EQ(proxy->channelPendingFlags[0], 0);
}

// Before the Dante processing runs (no event hub), a channel change made through the device is
// still mirrored with its pending bit set; the dropped requests are logged once a run.
TEST(ZDanteDeviceProxy, WithoutTheHubAChannelChangeIsMirroredAndPending)
{
    // The test needs a process without a hub, so tests that create the instance have to delete it
    // when they end.
    ASSERT_EQ(ZDanteBase::ZgetInstance(), nullptr);
    ztest::LogCapture log(ZLOG_WARNING);
    auto proxy = makeProxy("Amp", 4, 4);
    ZDantePhysicalDevice device(proxy.get());
    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelLabel(1, "Stage L");
    // The three requests use different channels, so each pending word compared below holds exactly
    // one bit.
    device.ZgetNetworkAudio()->ZconfigConnectDeviceReceiveChannel(2, "Desk", "Out 1");
    device.ZgetNetworkAudio()->ZconfigSetDeviceReceiveChannelMute(3, false); // a fresh proxy holds every channel muted
    EXPECT_EQ(proxy->transmitChannelLabels[1], "Stage L");
    EXPECT_EQ(proxy->channelPendingFlags[1], Proxy::PENDING_TX_LABEL);
    EXPECT_EQ(proxy->receiveConnectionNames[2], "Out 1@Desk");
    EXPECT_EQ(proxy->channelPendingFlags[2], Proxy::PENDING_RX_CONNECTION);
    EXPECT_FALSE(proxy->receiveChannelMuteStates[3]);
    EXPECT_EQ(proxy->channelPendingFlags[3], Proxy::PENDING_RX_MUTE);
    // The line is written once in a run of the program. An earlier test may already have caused
    // it, so both 0 and 1 are accepted here.
    EXPECT_LE(log.count("ZDanteDeviceProxy: Dante processing is not running; requests are dropped."), 1);
}

// The whole round of a request: the proxy mirrors the value and sets its bit, the device receives
// it, and the device's report of the same value clears the bit. It uses the manager's proxy,
// because that is the one the reports reach.
TEST_F(DanteDeviceProxyOnStandIn, EachChannelRequestIsConfirmedByTheDevicesReport)
{
    Proxy* amp = nullptr;
    // The manager's proxy exists before its channel counts are known, so the wait asks for the
    // scripted 4 outputs and 6 inputs as well.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&]
        {
            ztest::pumpMessages();
            amp = manager.ZgetProxyByName("Amp");
            return amp != nullptr && amp->ZgetDanteNumOfOutput() == 4 && amp->ZgetDanteNumOfInput() == 6;
        }));
    // The current states are read first and their opposites requested, since a request for the
    // stored value would not be sent.
    const bool txMuted = amp->transmitChannelMuteStates[3];
    const bool rxMuted = amp->receiveChannelMuteStates[5];
    const struct
    {
        const char* what;
        std::function<void()> request;
        // Checked after the confirmation. The enable case flips whatever state it finds at the
        // time of the call and keeps no copy of it, so it has nothing to compare and answers true.
        std::function<bool()> stored;
        int channel;
        juce::uint16 bit;
    } cases[] = {
        {"tx mute", [&] { amp->ZconfigSetDeviceTransmitChannelMute(3, !txMuted); },
         [&] { return amp->transmitChannelMuteStates[3] == !txMuted; }, 3, Proxy::PENDING_TX_MUTE},
        {"tx enable", [&] { amp->ZconfigSetDeviceTransmitChannelEnable(0, !amp->transmitChannelEnableStates[0]); },
         [] { return true; }, 0, Proxy::PENDING_TX_ENABLE},
        {"label", [&] { amp->ZconfigSetDeviceTransmitChannelLabel(1, "Main"); },
         [&] { return amp->transmitChannelLabels[1] == "Main"; }, 1, Proxy::PENDING_TX_LABEL},
        {"rx name", [&] { amp->ZconfigSetDeviceReceiveChannelName(2, "Vocal"); },
         [&] { return amp->receiveChannelNames[2] == "Vocal"; }, 2, Proxy::PENDING_RX_NAME},
        {"rx mute", [&] { amp->ZconfigSetDeviceReceiveChannelMute(5, !rxMuted); },
         [&] { return amp->receiveChannelMuteStates[5] == !rxMuted; }, 5, Proxy::PENDING_RX_MUTE},
        {"subscribe", [&] { amp->ZconfigConnectDeviceReceiveChannel(4, "Desk", "Out 1"); },
         [&] { return amp->receiveConnectionNames[4] == "Out 1@Desk"; }, 4, Proxy::PENDING_RX_CONNECTION},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto sent = standIn.routing.requests().size();
        c.request();
        // Masked, so other bits on the same channel do not matter. It is read before this thread
        // pumps again, so no report can have cleared it yet.
        EXPECT_EQ(amp->channelPendingFlags[(size_t) c.channel] & c.bit, c.bit);
        // The refresh below must follow the change at the device, or it could report the old value
        // and leave the bit set.
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.routing.requests().size() > sent; }));
        settle();
        onThread(
            [this]
            {
                // Asks the device for all its channel values, so that a report comes back which
                // can confirm the request.
                hub->ZgetRouteProcessor().ZupdateAllChannelInfo(hub->ZgetDeviceList().ZfindByName("Amp"));
                return true;
            });
        // The reports are applied on the message thread, which is this one, so the condition has
        // to pump for the bit to be cleared.
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
            [&]
            {
                ztest::pumpMessages();
                return (amp->channelPendingFlags[(size_t) c.channel] & c.bit) == 0;
            }));
        // The report that cleared the bit must have left the requested value in the table.
        EXPECT_TRUE(c.stored());
    }
}

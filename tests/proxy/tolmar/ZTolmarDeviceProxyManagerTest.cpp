#include "ZTolmarProxyFixture.h"

#include "definitions/ZDeviceModelDefinition.h"
#include "proxy/ZDeviceListFile.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <atomic>
#include <set>
#include <thread>

using namespace ztest;

namespace
{
// Records what the manager announces, with the thread it was told on.
class RecordingProxyListener : public ZProxyListener
{
public:
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { record("added", proxy); }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { record("removed", proxy); }
    void ZproxyUpdatedHandler(ZBaseProxy* proxy) override { record("updated", proxy); }
    void record(const char* what, ZBaseProxy* proxy)
    {
        events.add(what);
        proxies.push_back(proxy);
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }
    juce::StringArray events;
    std::vector<ZBaseProxy*> proxies;
    bool onMessageThread = true;
};

class ZTolmarDeviceProxyManagerTest : public TolmarProxyFixture
{
protected:
    void SetUp() override
    {
        TolmarProxyFixture::SetUp();
        manager->ZaddProxyAddedListener(&listener);
        manager->ZaddProxyRemovedListener(&listener);
    }
    void TearDown() override
    {
        manager->ZremoveProxyListener(&listener);
        TolmarProxyFixture::TearDown();
    }
    RecordingProxyListener listener;
};
} // namespace

TEST_F(ZTolmarDeviceProxyManagerTest, AReplyCreatesTheModelsProxyAnnouncedOnceAndSilenceTakesItOffline)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->objectID, 300007);
    EXPECT_EQ(proxy->ZgetDeviceDefinitionCache(), definition);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(listener.events, juce::StringArray({"added"}));
    EXPECT_TRUE(listener.onMessageThread);

    // A second reply updates the same proxy.
    ASSERT_TRUE(ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(&device));
    settle();
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), proxy);
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    EXPECT_EQ(listener.events, juce::StringArray({"added", "updated"}));

    // No heartbeat for the offline tolerance and one tick more: offline.
    const int ticks = proxy->ZgetHeartbeatCountdown() + 1;
    tick(ticks - 1);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    tick();
    EXPECT_FALSE(proxy->ZisProxyOnline());
    settle();

    // The registry's removal: told on the message thread, the proxy gone.
    manager->zremoveDeviceProxy((juce::int64) peer->macKey());
    EXPECT_EQ(listener.events.joinIntoString(","), "added,updated,removed");
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), nullptr);
    // Removing an unknown device only logs.
    manager->zremoveDeviceProxy(12345);
    EXPECT_TRUE(log->contains("no device proxy found for ID 12345"));
}

namespace
{
// The device IDs the device cache would hold now.
std::set<juce::uint64> cachedIDs()
{
    juce::MemoryOutputStream out;
    std::set<juce::uint64> ids;
    if (!ZPhysicalDeviceManager::ZgetInstance()->ZwriteDeviceList(out))
        return ids;
    const auto root = juce::parseXML(out.toString());
    if (root == nullptr)
        return ids;
    ZDeviceListFile::ZreadDeviceList(*root, [&ids](const ZDeviceFamily&, ZDeviceID& identity)
                                     { ids.insert(identity.deviceID); });
    return ids;
}
} // namespace

// A device only a heartbeat told of costs no proxy: the service asks it, and only its answer
// makes its proxy, confirmed and in the device cache; one that never answers never appears.
TEST_F(ZTolmarDeviceProxyManagerTest, ADeviceToldOfByAHeartbeatGetsAProxyOnlyOnceItAnswers)
{
    const juce::uint64 answers = peer->macKey(), silent = 0x02F100000002ull;
    manager->ZNewDeviceHeartBeatReceived(answers, C_model, peer->options.address, "127.0.0.1", "255.0.0.0", false);
    manager->ZNewDeviceHeartBeatReceived(silent, C_model, "127.0.0.9", "127.0.0.1", "255.0.0.0", false);
    settle();
    for (auto id : {answers, silent})
    {
        EXPECT_EQ(manager->ZgetDeviceProxy(id), nullptr);
        EXPECT_EQ(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id), nullptr);
    }
    EXPECT_EQ(manager->ZgetNumAwaitingFirstAnswer(), 0);

    // The device's own answer over TCP makes and confirms it.
    ASSERT_NE(discover(), nullptr);
    ASSERT_NE(manager->ZgetDeviceProxy(answers), nullptr);
    EXPECT_FALSE(manager->ZgetDeviceProxy(answers)->ZisAwaitingFirstAnswer());
    EXPECT_EQ(cachedIDs().count(answers), 1u);
    EXPECT_EQ(manager->ZgetDeviceProxy(silent), nullptr);
    EXPECT_EQ(cachedIDs().count(silent), 0u);
}

TEST_F(ZTolmarDeviceProxyManagerTest, RepliesFromManyThreadsKeepOneProxyPerDevice)
{
    ZTolmarDeviceID identity;
    identity.ZcopyFromIDObject(&device, false);
    identity.deviceModelName = C_model;
    identity.deviceName = "Main";
    const juce::uint64 id = peer->macKey();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20; ++i)
                {
                    ZTolmarDeviceID copy;
                    copy.ZcopyFromIDObject(&identity, false);
                    manager->ZDeviceInfoReceived(id, &copy, false, false);
                }
            });
    for (auto& thread : threads)
        thread.join();
    settle();
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    EXPECT_EQ(listener.events.indexOf("added"), 0);
    EXPECT_EQ(listener.events.size(), 80);
    for (auto* announced : listener.proxies)
        EXPECT_EQ(announced, manager->ZgetDeviceProxy(id));
}

TEST_F(ZTolmarDeviceProxyManagerTest, UnknownModelsGetNoProxyAndHeartbeatsAreClassified)
{
    ZTolmarDeviceID identity;
    identity.deviceID = 77;
    identity.deviceName = "Odd";
    identity.deviceModelName = "No-Such-Model";
    manager->ZDeviceInfoReceived(77, &identity, true, false);
    EXPECT_EQ(manager->ZgetDeviceProxy(77), nullptr);
    EXPECT_TRUE(log->contains("Unknown device model proxy object NOT created! Device Name=\"Odd\" device Model "
                              "\"No-Such-Model\""));

    bool repeat = false, unknown = false, refresh = false;
    manager->ZDeviceHeartBeatReceived(78, repeat, unknown, refresh);
    EXPECT_FALSE(repeat);
    EXPECT_TRUE(unknown);
    EXPECT_TRUE(refresh);
    // At once again: a repeat.
    manager->ZDeviceHeartBeatReceived(78, repeat, unknown, refresh);
    EXPECT_TRUE(repeat);
    EXPECT_FALSE(refresh);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(2000), 11);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(2001), 12);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(1), 0);
}

// Two devices with one MAC on two addresses, heartbeating by turns: their heartbeats flip the
// device's address back and forth, which is told once (the log and the proxy's conflict) though
// no identity report moved.
TEST_F(ZTolmarDeviceProxyManagerTest, HeartbeatsFlippingBetweenTwoAddressesAreTwoDevicesWithOneMac)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    auto options = peer->options;
    options.address = "127.0.0.232";
    TolmarTestPeer twin(options);
    ASSERT_TRUE(waitFor([&] { return twin.start(); }, 2000));
    const juce::String line = "ZDeviceProxy: two devices answer with MAC " + peer->options.mac;
    ASSERT_TRUE(waitFor(
        [&]
        {
            for (auto* device : {&twin, peer.get()})
            {
                device->sendDatagram(device->heartbeatFrame(), "127.0.0.1", discoveryPort());
                juce::Thread::sleep(150); // apart, so neither is taken for the other's repeat
            }
            settle();
            return log->contains(line);
        },
        10000))
        << log->text();
    // Both addresses, in text order.
    const juce::String both = juce::jmin(peer->options.address, juce::String("127.0.0.232")) + " " +
                              juce::jmax(peer->options.address, juce::String("127.0.0.232"));
    EXPECT_EQ(proxy->ZgetAddressConflict().joinIntoString(" "), both);
    for (int i = 0; i < 3; ++i)
        for (auto* device : {&twin, peer.get()})
        {
            device->sendDatagram(device->heartbeatFrame(), "127.0.0.1", discoveryPort());
            juce::Thread::sleep(150);
        }
    settle();
    EXPECT_EQ(log->count(line), 1) << "told once";
    twin.stop();
    // Its receiving thread stopped, no heartbeat is still using the proxy when the test removes it.
    service->ZstopService();
}

// Heartbeats keep arriving while the device is removed and asked again: the service threads
// hearing them still use its proxy, which is deleted only once they are done with it.
TEST_F(ZTolmarDeviceProxyManagerTest, ADeviceRemovedWhileItsHeartbeatsArriveIsDeletedAfterTheirUse)
{
    ASSERT_NE(discover(), nullptr);
    // A second device with its MAC too, so heartbeats also move its address.
    auto options = peer->options;
    options.address = "127.0.0.232";
    TolmarTestPeer twin(options);
    ASSERT_TRUE(waitFor([&] { return twin.start(); }, 2000));
    std::atomic<bool> stop{false};
    std::thread beats(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
            {
                auto& from = i % 2 == 0 ? *peer : twin;
                from.sendDatagram(from.heartbeatFrame(), "127.0.0.1", discoveryPort());
                juce::Thread::sleep(110); // apart, so neither is taken for the other's repeat
            }
        });
    const juce::uint64 id = peer->macKey();
    int removed = 0, madeAgain = 0;
    for (int round = 0; round < 30; ++round)
    {
        pumpMessages();
        juce::Thread::sleep(120 + 23 * (round % 7)); // heartbeats land at varying points
        removed += manager->zremoveDeviceProxy((juce::int64) id) ? 1 : 0;
        madeAgain += discover() != nullptr ? 1 : 0;
    }
    stop = true;
    beats.join();
    twin.stop();
    service->ZstopService();
    settle();
    EXPECT_EQ(removed, 30);
    EXPECT_EQ(madeAgain, 30);
}

// A processor heard by its heartbeat goes quiet, goes offline and is removed, as a person removes
// a device that is gone; heartbeating again it is asked for its information and shown again at
// once, not only after the pause that keeps an answered device no listener took from being asked
// at every heartbeat.
namespace
{
// A processor of its own address and MAC, which no earlier test's device shared.
class RemovedDeviceTest : public ZTolmarDeviceProxyManagerTest
{
protected:
    TolmarTestPeer::Options peerOptions() const override
    {
        auto options = ZTolmarDeviceProxyManagerTest::peerOptions();
        options.address = "127.0.0.233";
        options.mac = "02-00-00-00-5A-01";
        return options;
    }
};
} // namespace

TEST_F(RemovedDeviceTest, ARemovedDeviceThatHeartbeatsAgainIsAskedAtOnceAndShownAgain)
{
    const juce::uint64 id = peer->macKey();
    const auto beat = [&] { peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()); };
    const auto asked = [&]
    {
        int n = 0;
        for (const auto& request : peer->requests())
            n += request.startsWith("DevInfo") ? 1 : 0;
        return n;
    };
    const auto shown = [&]
    {
        settle();
        auto* proxy = manager->ZgetDeviceProxy(id);
        return proxy != nullptr && proxy->ZisProxyOnline();
    };
    const auto beatUntil = [&](const std::function<bool()>& done)
    {
        return waitFor(
            [&]
            {
                beat();
                juce::Thread::sleep(120); // apart, so no heartbeat is taken for the last one's repeat
                return done();
            },
            30000);
    };
    ASSERT_TRUE(beatUntil(shown)) << log->text();
    const auto answered = juce::Time::getMillisecondCounter();

    // Quiet past its offline tolerance, then removed through the registry.
    tick(manager->ZgetDeviceProxy(id)->ZgetHeartbeatCountdown() + 1);
    settle();
    ASSERT_FALSE(manager->ZgetDeviceProxy(id)->ZisProxyOnline());
    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(id));
    settle();
    ASSERT_EQ(manager->ZgetDeviceProxy(id), nullptr);

    const int before = asked();
    ASSERT_TRUE(beatUntil([&] { return asked() > before; })) << log->text();
    const int askedAfterMs = (int) (juce::Time::getMillisecondCounter() - answered);
    EXPECT_LT(askedAfterMs, ZTolmarService::C_answeredAskAgainMs / 2) << "asked only once the pause had passed";
    EXPECT_TRUE(beatUntil(shown)) << log->text();
}

namespace
{
// The peer plays a Ztouch panel, a model with no design device class.
class ZtouchDiscoveryTest : public ZTolmarDeviceProxyManagerTest
{
protected:
    TolmarTestPeer::Options peerOptions() const override
    {
        auto options = ZTolmarDeviceProxyManagerTest::peerOptions();
        options.model = "ZT-7";
        return options;
    }
};
} // namespace

TEST_F(ZtouchDiscoveryTest, AHeartbeatMakesTheZtouchProxyAndItsPhysicalDevice)
{
    ASSERT_TRUE(peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()));
    // The heartbeat makes the proxy; the "DevInfo" answer that the service asks for brings it online.
    ZZtouchDeviceProxy* proxy = nullptr;
    ASSERT_TRUE(waitFor(
        [&]
        {
            settle();
            proxy = dynamic_cast<ZZtouchDeviceProxy*>(manager->ZgetDeviceProxy(peer->macKey()));
            return proxy != nullptr && proxy->ZisProxyOnline() && listener.events.contains("added");
        }))
        << log->text();
    settle();
    EXPECT_EQ(proxy->objectID, 300011);
    const auto* panel = proxy->ZgetDeviceDefinitionCache();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "ZT-7");
    EXPECT_EQ((int) panel->bootID, 0x3050);
    // Nobody places a Ztouch in a design: the component library does not offer it.
    EXPECT_TRUE(panel->hidden);

    auto* unit =
        dynamic_cast<ZZtouchPhysicalDevice*>(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer->macKey()));
    ASSERT_NE(unit, nullptr) << log->text();
    EXPECT_EQ(unit->objectID, 320011);
    EXPECT_FALSE(log->contains("NOT created"));
    EXPECT_FALSE(log->contains("Device Definition is null"));
}

// A processor heard by its heartbeat whose first information answer is lost (a lossy link): it
// has no proxy yet, is asked again at the next heartbeat, and is read, on its own port, once an
// answer came.
TEST_F(ZTolmarDeviceProxyManagerTest, AHeartbeatOnlyDeviceIsReadOnlyOnceItsAnswerGaveItsPort)
{
    peer->dropAtRequest = 0; // the first request is lost with its connection
    const auto beat = [&] { peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort()); };
    const auto proxy = [&] { return dynamic_cast<ZTolmarDSPDeviceProxy*>(manager->ZgetDeviceProxy(peer->macKey())); };
    beat();
    ASSERT_TRUE(waitFor(
        [&]
        {
            settle();
            return log->contains("Error processing heartbeat message");
        }))
        << log->text();
    settle();
    EXPECT_EQ(proxy(), nullptr) << "no answer yet: no proxy";

    ASSERT_TRUE(waitFor(
        [&]
        {
            beat();
            juce::Thread::sleep(120);
            settle();
            // The processor holds no design: read, it is found empty.
            return proxy() != nullptr && proxy()->ZisProxyOnline() &&
                   proxy()->ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION;
        },
        8000))
        << log->text();
    EXPECT_EQ(proxy()->ZgetTolmarDeviceID()->deviceControlPort, (juce::uint32) peer->options.controlPort);
    EXPECT_FALSE(log->contains(":0\r\n")) << "a connection to port 0 was tried:\n" << log->text();
    int asked = 0;
    for (const auto& request : peer->requests())
        asked += request.startsWith("DevInfo") ? 1 : 0;
    EXPECT_EQ(asked, 2) << "asked again at the next heartbeat";
}

TEST(ZTolmarDeviceProxy, CardTypesMapThroughTheModelsTableAndUnknownOnesTo9999999)
{
    ZDeviceModelDefinition model;
    model.boardTable[0] = 0;
    model.boardTable[3] = 600102;
    model.boardTable[22] = 600199;
    struct Case
    {
        juce::int32 type;
        juce::int32 expected;
    };
    const Case cases[] = {{3, 600102}, {0, 0}, {22, 600199}, {23, 9999999}, {1000, 9999999}, {-1, 9999999}};
    for (const auto& c : cases)
    {
        ZTolmarDeviceID identity;
        identity.deviceCardID[5] = c.type;
        ZTolmarDeviceProxy::ZmapCardValues(identity, &model);
        EXPECT_EQ(identity.deviceCardDefinitionID[5], c.expected) << c.type;
    }
    ZTolmarDeviceID identity;
    ZTolmarDeviceProxy::ZmapCardValues(identity, nullptr);
    EXPECT_EQ(identity.deviceCardDefinitionID[0], 9999999);
}

TEST(ZTolmarDeviceProxy, PasswordsAndLogins)
{
    struct Case
    {
        const char* device;
        const char* typed;
        bool force;
        bool login;
        bool valid;
    };
    const Case cases[] = {{"", "x", false, true, true},
                          {"secret", "secret", false, true, true},
                          {"secret", "Secret", false, false, false},
                          {"secret", "wrong", true, true, false}};
    for (const auto& c : cases)
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->devicePassword = c.device;
        ZTolmarDeviceProxy proxy(std::move(identity));
        EXPECT_EQ(proxy.ZloginToDevice(c.typed, c.force), c.login) << c.device << "/" << c.typed;
        EXPECT_EQ(proxy.ZisDevicePasswordValid(), c.valid) << c.device << "/" << c.typed;
    }
    ZTolmarDeviceProxy none(nullptr);
    EXPECT_FALSE(none.ZloginToDevice("x", true));
    EXPECT_FALSE(none.ZisDevicePasswordValid());
}

TEST_F(ZTolmarDeviceProxyManagerTest, AWanProbeAnnouncesTheDeviceItReaches)
{
    // The probe holds only the device ID and the typed address.
    auto probeIdentity = std::make_unique<ZTolmarDeviceID>();
    probeIdentity->deviceID = peer->macKey();
    unsigned char address[4] = {};
    ASSERT_TRUE(ZUtility::ZconvertStringToIPAddress(peerAddress(), address));
    probeIdentity->ZsetDeviceIP(address);
    ZTolmarDeviceProxy probe(std::move(probeIdentity));
    EXPECT_TRUE(probe.ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandWanDeviceInfo, {}));
    EXPECT_EQ(probe.ZgetTolmarDeviceID()->deviceModelName, C_model);
    EXPECT_EQ(probe.ZgetTolmarDeviceID()->deviceControlPort, 19150u);
    settle();
    auto* proxy = manager->ZgetDeviceProxy(peer->macKey());
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->ZisWanBasedDevice());
    EXPECT_EQ(listener.events.indexOf("added"), 0);
    // Every listener of the service hears the answer, not only the manager.
    EXPECT_EQ(devices.announcedCount(), 1);

    // An answer naming another device updates the probe and announces nothing.
    manager->zremoveDeviceProxy((juce::int64) peer->macKey());
    auto otherIdentity = std::make_unique<ZTolmarDeviceID>();
    otherIdentity->deviceID = 42;
    otherIdentity->ZsetDeviceIP(address);
    ZTolmarDeviceProxy other(std::move(otherIdentity));
    EXPECT_TRUE(other.ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandWanDeviceInfo, {}));
    settle();
    EXPECT_EQ(other.ZgetTolmarDeviceID()->deviceName, "Main");
    EXPECT_EQ(manager->ZgetNumProxies(), 0);
    EXPECT_EQ(devices.announcedCount(), 1);
    // Without a Tolmar identity: false.
    ZTolmarDeviceProxy none(nullptr);
    EXPECT_FALSE(none.ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandWanDeviceInfo, {}));
}

TEST(ZTolmarDeviceProxy, WanAnswersAreCheckedBeforeTheyAreBelieved)
{
    auto frame = [](const juce::StringArray& pairs)
    {
        ZTolmarStringMessage m;
        m.ZinitializeMessage(TOLMAR_CMD_OK);
        for (const auto& pair : pairs)
            m.ZaddSegment(TOLMAR_CMD_OK, pair.upToFirstOccurrenceOf("=", false, false),
                          pair.fromFirstOccurrenceOf("=", false, false));
        return juce::MemoryBlock(m.ZgetMessageBuffer(), m.ZgetMessageLength());
    };
    const juce::String own = "00-11-22-33-44-55";
    struct Case
    {
        juce::StringArray pairs;
        bool complete;
        juce::String name;
    };
    const juce::StringArray base{"/Sys/Ip=10.0.0.5", "/Sys/CtrlPort=19150", "/Sys/UpdatePort=19152", "/Dev/Name=Far"};
    auto with = [&](juce::StringArray front)
    {
        front.addArray(base);
        return front;
    };
    const Case cases[] = {
        {with({"/Int/SrcMac=00-1A-2B-3C-4D-5E", "/Int/DestMac=00-00-00-00-00-00"}), true, "Far"},
        {with({"/Int/SrcMac=00-1A-2B-3C-4D-5E", "/Int/DestMac=" + own}), true, "Far"},
        // Addressed to another computer: reading stops there.
        {with({"/Int/SrcMac=00-1A-2B-3C-4D-5E", "/Int/DestMac=00-00-00-00-00-01"}), false, ""},
        // From the computer's own MAC.
        {with({"/Int/SrcMac=" + own, "/Int/DestMac=00-00-00-00-00-00"}), false, ""},
        // Another device.
        {with({"/Int/SrcMac=00-1A-2B-3C-4D-5F", "/Int/DestMac=00-00-00-00-00-00"}), false, "Far"},
        // Ports out of range.
        {{"/Int/SrcMac=00-1A-2B-3C-4D-5E", "/Int/DestMac=00-00-00-00-00-00", "/Sys/Ip=10.0.0.5", "/Sys/CtrlPort=70000",
          "/Sys/UpdatePort=19152"},
         false,
         ""},
    };
    for (const auto& c : cases)
    {
        ZTolmarDeviceID identity;
        identity.deviceID = 0x001A2B3C4D5Eull;
        ZTolmarDeviceProxy::WanReply reply;
        const auto bytes = frame(c.pairs);
        ASSERT_TRUE(ZTolmarDeviceProxy::ZreadWanDeviceInfoReply((const juce::uint8*) bytes.getData(),
                                                                (juce::uint32) bytes.getSize(), own, identity, reply));
        EXPECT_EQ(reply.ZisComplete(identity.deviceID), c.complete) << c.pairs.joinIntoString(";");
        EXPECT_EQ(identity.deviceName, c.name) << c.pairs.joinIntoString(";");
    }
    // Card types and versions by slot; slots out of range ignored.
    ZTolmarDeviceID identity;
    ZTolmarDeviceProxy::WanReply reply;
    const auto bytes = frame({"/Dev/CardID/3=7", "/Dev/CardID/25=9", "/Dev/CardID/Dante=2", "/Dev/CardVersion/24=v2"});
    ZTolmarDeviceProxy::ZreadWanDeviceInfoReply((const juce::uint8*) bytes.getData(), (juce::uint32) bytes.getSize(),
                                                own, identity, reply);
    EXPECT_EQ(identity.deviceCardID[3], 7);
    EXPECT_EQ(identity.deviceCardID[0], 2);
    EXPECT_EQ(identity.deviceCardVersion[24], "v2");
}

namespace
{
// The peer plays a Tolmar control panel, a model the Varnello protocol serves.
class VarnelloModelOverTolmarTest : public ZTolmarDeviceProxyManagerTest
{
protected:
    TolmarTestPeer::Options peerOptions() const override
    {
        auto options = ZTolmarDeviceProxyManagerTest::peerOptions();
        options.model = "TC-701012";
        return options;
    }
};
} // namespace

// Its heartbeats and its information answer on the Tolmar ports make no proxy here (the Varnello
// manager makes its proxy) and log one line for the device, not an unknown model at every report.
TEST_F(VarnelloModelOverTolmarTest, AControlPanelsReportsMakeNoTolmarProxyAndOneLine)
{
    ZLogger::ZforgetLoggedOnce();
    const juce::String line = "ZTolmarDeviceProxyManager::ZDeviceInfoReceived: device ID \"" +
                              juce::String(peer->macKey()) +
                              "\" reports model \"TC-701012\", whose proxy (object 300009) belongs to another "
                              "protocol; no proxy made here";
    const auto beat = [&]
    {
        juce::Thread::sleep(150); // past the repeat window of a heartbeat
        return peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", discoveryPort());
    };
    // Heartbeats until one is taken as a new device's (an earlier test's device of this address
    // may still be remembered), then more heartbeats and an information answer.
    bool seen = false;
    for (int attempt = 0; attempt < 10 && !seen; ++attempt)
    {
        ASSERT_TRUE(beat());
        seen = waitFor(
            [&]
            {
                settle();
                return log->contains(line);
            },
            1000);
    }
    ASSERT_TRUE(seen) << log->text();
    for (int more = 0; more < 3; ++more)
        ASSERT_TRUE(beat());
    ASSERT_TRUE(ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(&device));
    juce::Thread::sleep(200);
    settle();
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), nullptr);
    EXPECT_EQ(manager->ZgetNumProxies(), 0);
    EXPECT_EQ(log->count(line), 1) << log->text();
    EXPECT_FALSE(log->contains("Unknown device model")) << log->text();
    EXPECT_TRUE(listener.events.isEmpty());
}

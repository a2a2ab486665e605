// The console's own start-up finds a device of every family that announces itself on the
// loopback network: a Tolmar and a Varnello processor heartbeating, a VA232 gateway answering the
// probe, a Raruzoviru processor announcing its service, and a Dante device on the Dante network;
// a generic-protocol device, which is configured rather than announced, is served once configured.
// Each is a peer of its own speaking its protocol on sockets (the Tolmar and Varnello ones in
// another process, as on a site); the start-up's list of services runs them all, and the shutdown
// stops them all.
#include "ZMessagePump.h"
#include "ZConsoleTestSupport.h"
#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZForgetDevices.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZPeerHost.h"
#include "ZScopedSetting.h"
#include "ZTestSupport.h"
#include "ZVA232TestGateway.h"
#include "network/generic/ZGenericTestPeer.h"
#include "gui/dante/ZDanteNetwork.h"

#include "app/ZDeviceServices.h"
#include "core/ZOpenFiles.h"
#include "core/ZWorkerPool.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/varnello/ZVarnelloMessage.h"
#include "network/varnello/ZVarnelloService.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZURLClient.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <set>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace zapp;

namespace
{
const juce::String C_tolmarHost{"127.0.0.241"}, C_varnelloHost{"127.0.0.242"}, C_gatewayHost{"127.0.0.243"},
    C_raruzoviruHost{"127.0.0.244"}, C_danteHost{"127.0.0.245"}, C_genericHost{"127.0.0.246"},
    C_tolmarModel{"TD-6-700700"};
constexpr juce::uint64 C_raruzoviruKey = 0x001A2B3C6F21ull;

class ConsoleDeviceFamilies : public ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        ZWebTransfer::ZclearPins();

        // Tolmar: a processor on its own address and MAC (an earlier one may still be cached).
        ASSERT_TRUE(peers.ZisRunning());
        const auto tolmarAnswer =
            peers.Zask("tolmar " + C_tolmarHost + " 00-1A-2B-3C-6F-01 " + C_tolmarModel + " Families-Tolmar");
        ASSERT_GT(tolmarAnswer, 0) << peers.lastError;
        tolmarMac = (juce::uint64) tolmarAnswer;

        // Raruzoviru: the HTTPS device, its port standing in for the HTTPS port.
        raruzoviruFolder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:6F:21","/system/ip":")" +
                             C_raruzoviruHost + R"(","/system/name":"Families-Raruzoviru","/system/model":"RZ-8-701500"}})");
        raruzoviruFolder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        raruzoviru = ZHTTPTestPeer::ZraruzoviruDevice(raruzoviruFolder.dir, C_raruzoviruHost);
        ASSERT_TRUE(raruzoviru->ZisRunning());

        // The network as the loopback console has it, with the other families' ports and peers.
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1", C_varnelloHost, C_gatewayHost};
        for (int port : {ZVarnelloService::C_udpPort, ZVarnelloService::C_udpBroadcastPort,
                         ZVarnelloService::C_udpPort3, ZTolmarService::C_discoveryPort})
            environment.ports[port] = ZNetworkEnvironment::Zport(port);
        environment.ports[ZVA232Service::C_port] = ztest::C_gatewayPort;
        environment.ports[443] = raruzoviru->port;
        environment.ports[ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort] = ztest::ZfreeUDPPort();
        {
            juce::StreamingSocket probe;
            ASSERT_TRUE(probe.createListener(0, C_varnelloHost));
            environment.ports[ZVarnelloService::C_tcpPort] = probe.getBoundPort();
        }
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        const auto varnelloAnswer =
            peers.Zask("varnello " + C_varnelloHost + " " +
                       juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_tcpPort)) + " " +
                       juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort)) +
                       " VD-440-700000 Families-Varnello 0");
        ASSERT_GT(varnelloAnswer, 0) << peers.lastError;
        varnelloID = (juce::uint64) varnelloAnswer;

        // A gateway of its own for each test: a proxy of an earlier console may still be kept.
        static int nextGateway = 0;
        ztest::GatewayReply reply;
        reply.mac[3] = 0x57;
        reply.mac[4] = 0x00;
        reply.mac[5] = (unsigned char) (1 + nextGateway++);
        gatewayKey = 0x001EC0570000ull + reply.mac[5];
        for (int i = 0; i < 4; ++i)
            reply.ip[i] = (unsigned char) juce::StringArray::fromTokens(C_gatewayHost, ".", "")[i].getIntValue();
        gateway = std::make_unique<ztest::Gateway>(C_gatewayHost, reply);
        ASSERT_TRUE(gateway->bound);

        ASSERT_TRUE(dante.start());
        danteKey = ztest::DanteNetwork::script(dante, "Families-Dante", 2, 2);
    }

    void TearDown() override
    {
        stopBeats();
        ConsoleTest::TearDown();
        dante.stop();
        gateway.reset();
        raruzoviru.reset();
        ZWebTransfer::ZclearPins();
        // The site's and the lying hosts' devices would still be asked for in later tests.
        ztest::ZforgetDevices();
    }

    // The Tolmar and Varnello processors heartbeat to the computer's discovery ports, or stop.
    void startBeats()
    {
        EXPECT_EQ(peers.Zsend("beat 300 " + juce::String(ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort)) +
                              " " + juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort))),
                  "ok");
    }
    void stopBeats()
    {
        if (peers.ZisRunning())
            peers.Zsend("beat stop");
    }

    static bool online(juce::uint64 key)
    {
        auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key);
        return device != nullptr && device->ZisDeviceOnline();
    }

    // The Raruzoviru processor announces its service from its own address while the console runs.
    void announceRaruzoviru()
    {
        const juce::String text = "<RaruzoviruDSP id=\"f\" name=\"RARUZOVIRU_DSP-00:1A:2B:3C:6F:21-" + C_raruzoviruHost +
                                  "\" port=\"443\"/>";
        const int port = ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort);
        ztest::sendDatagramFrom(C_raruzoviruHost, port, text);
    }

    // A site with forgers: the late devices' addresses hear the computer's broadcasts, and the
    // forger is another process, as on a site; with the ports the forger sends to.
    struct ForgingSite
    {
        std::unique_ptr<ZPeerHost> forger = std::make_unique<ZPeerHost>();
        int tolmarPort = ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort);
        int varnelloTcpPort = ZNetworkEnvironment::Zport(ZVarnelloService::C_tcpPort);
        int varnelloUdpPort = ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort);
    };
    ForgingSite forgingSite(const juce::StringArray& lateHosts)
    {
        environment.broadcastPeers.addArray(lateHosts);
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        return {};
    }

    ZNetworkEnvironment::ZTestEnvironment environment;
    // The genuine Tolmar and Varnello processors, played by another process.
    ZPeerHost peers;
    juce::uint64 tolmarMac = 0, varnelloID = 0;
    std::unique_ptr<ztest::Gateway> gateway;
    ztest::TempFolder raruzoviruFolder;
    std::unique_ptr<ZHTTPTestPeer> raruzoviru;
    ztest::DanteStandIn dante{C_danteHost.toStdString()};
    juce::uint64 danteKey = 0, gatewayKey = 0;
    // The loopback processors answer at once: a failed full read's retry pause would only hold the end.
    ztest::ZScopedSetting<int> varnelloRetryPause{ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs, 10};
};
} // namespace

TEST_F(ConsoleDeviceFamilies, StartupFindsADeviceOfEveryFamilyAndShutdownStopsEveryService)
{
    startToEnd();
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZhasService())
        {
            EXPECT_TRUE(family->ZisServiceRunning()) << family->Zname() << " is not running after the start-up";
        }

    startBeats();
    struct Family
    {
        const char* name;
        juce::uint64 key;
    };
    const Family families[] = {{"Tolmar", tolmarMac},
                               {"Varnello", varnelloID},
                               {"VA232", gatewayKey},
                               {"Raruzoviru", C_raruzoviruKey},
                               {"Dante", danteKey}};
    const auto everyOnline = [&]
    {
        bool all = true;
        for (const auto& family : families)
            all = all && online(family.key);
        return all;
    };
    const auto deadline = juce::Time::getMillisecondCounter() + 15000;
    while (!everyOnline() && juce::Time::getMillisecondCounter() < deadline)
    {
        announceRaruzoviru();
        ztest::ZpumpFor(100);
    }
    for (const auto& family : families)
        EXPECT_TRUE(online(family.key)) << family.name << " device not found";
    EXPECT_GE(gateway->probes(), 1);

    // A generic-protocol device configured on its own address ("HI" on connecting, "P" every
    // second) is served by the service the start-up started.
    zgeneric::TCPPeer generic(C_genericHost);
    ASSERT_TRUE(generic.ok);
    const auto description = zgeneric::protocol(
        "TRANSPORT=\"0\" REMOTE_PORT=\"" + juce::String(generic.port) + "\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"",
        "<MSG ID=\"5\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"48 49 0D\"/></MSG>"
        "<MSG ID=\"6\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"50 0D\"/></MSG>"
        "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"5\"/></TCP_START_MESSAGE>"
        "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"/></TCP_PERIODIC_MESSAGE>");
    auto* genericService = ZGenericDSPService::ZgetInstance();
    ASSERT_NE(genericService, nullptr);
    juce::String error;
    EXPECT_TRUE(genericService->ZregisterGenericProtocolProcessing(C_genericHost, description.get(), nullptr, error))
        << error;
    const auto heard = [&](const char* text)
    {
        const auto got = generic.received(0);
        const auto wanted = zgeneric::text(text);
        return std::search(got.begin(), got.end(), wanted.begin(), wanted.end()) != got.end();
    };
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return heard("HI\r") && heard("P\r"); }, 10000))
        << "generic-protocol device not served";

    stopBeats();
    console.reset();
    EXPECT_FALSE(ZDeviceServices::ZisStarted());
    for (const auto* family : ZDeviceFamily::Zall())
        EXPECT_FALSE(family->ZisServiceRunning()) << family->Zname() << " still runs after the shutdown";
}

namespace
{
// Hosts that announce made-up devices and never answer for them, played by another process:
// Tolmar heartbeats naming a control port that takes the request and stays silent, Varnello
// heartbeats of devices that never answer the identity request, VA232 gateways answering the probe
// for devices at other addresses, and Raruzoviru services whose HTTPS port takes the connection
// and stays silent.
class LyingHosts
{
public:
    // The discovery port is read here, on the message thread: the console reloads the settings.
    LyingHosts(int count, int httpsPort)
    {
        started = peers.ZisRunning() &&
                  peers.Zsend("liars " + juce::String(count) + " " +
                              juce::String(ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort)) + " " +
                              juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort)) + " " +
                              juce::String(ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort)) +
                              " " + juce::String(httpsPort)) == "ok";
    }
    bool started = false;

private:
    ZPeerHost peers;
};
} // namespace

// Twenty hosts announce made-up devices all the time: the genuine Tolmar, Varnello, VA232 and
// Raruzoviru devices are still found within 2 s of announcing themselves, and quitting still takes
// under 2 s.
TEST_F(ConsoleDeviceFamilies, LyingHostsDoNotHoldUpGenuineDevicesOrTheShutdown)
{
    LyingHosts lying(20, raruzoviru->port);
    ASSERT_TRUE(lying.started);
    // The lying gateways hear the probe.
    for (int i = 0; i < 20; ++i)
        environment.broadcastPeers.add("127.0.0." + juce::String(200 + i));
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    startToEnd();
    ztest::ZpumpFor(1500); // the lying hosts' devices are being asked for
    // The bounds below were set on an idle core: this machine's pace now widens them.
    ztest::ZMachinePace pace;
    const auto start = juce::Time::getMillisecondCounter();
    startBeats();
    auto lastAnnounced = start - 1000;
    const auto found = [&]
    {
        if (juce::Time::getMillisecondCounter() - lastAnnounced >= 200)
        {
            lastAnnounced = juce::Time::getMillisecondCounter();
            announceRaruzoviru();
        }
        return online(tolmarMac) && online(varnelloID) && online(gatewayKey) &&
               online(C_raruzoviruKey);
    };
    // Waits for the event; the time limit only bounds a hang.
    const bool allFound = ztest::ZpumpUntil(found, 30000);
    const int foundMs = (int) (juce::Time::getMillisecondCounter() - start);
    pace.Zsample();
    EXPECT_TRUE(allFound && foundMs < pace.Zscaled(2000))
        << "Tolmar " << online(tolmarMac) << ", Varnello " << online(varnelloID) << ", VA232 "
        << online(gatewayKey) << ", Raruzoviru " << online(C_raruzoviruKey) << " after " << foundMs
        << " ms (bound " << pace.Zscaled(2000) << " ms at pace " << pace.Zfactor() << ")";

    stopBeats();
    const auto quit = juce::Time::getMillisecondCounter();
    console.reset();
    const int quitMs = (int) (juce::Time::getMillisecondCounter() - quit);
    pace.Zsample();
    EXPECT_LT(quitMs, pace.Zscaled(2000)) << "at pace " << pace.Zfactor();
}

namespace
{
// Hosts that announce a Varnello processor, answer its device-information request by UDP, and
// then hold the computer's TCP requests: every other one accepts and never answers, the rest
// listen and never accept. Each host is one device, as a processor whose network stack hangs.
// With Tolmar holders too, as many more hosts heartbeat a Tolmar processor, answer its identity
// and then read the requests of its online read, from its first (the clock read), and never
// answer them.
class HoldingHosts
{
public:
    HoldingHosts(int count, bool tolmarToo)
    {
        started = peers.ZisRunning() &&
                  peers.Zsend("holders " + juce::String(count) + (tolmarToo ? " 1 " : " 0 ") +
                              juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_tcpPort)) + " " +
                              juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort)) + " " +
                              juce::String(ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort))) == "ok";
        for (int i = 0; i < count; ++i)
        {
            const juce::String address = "127.0.0." + juce::String(10 + i);
            addresses.add(address);
            const unsigned char mac[6] = {0x02, 0, 0, 0, 0, (unsigned char) (10 + i)};
            varnelloKeys.push_back(ZVarnelloFrame::ZdeviceIDFromMac(mac));
            if (tolmarToo)
                tolmarKeys.push_back(0x020000000200ull + (juce::uint64) i);
        }
        silenced.assign(tolmarKeys.size(), false);
    }

    // Holders that took a TCP request so far (those that accept).
    int contacted() { return (int) peers.Zask("contacted"); }
    int accepting() const { return ((int) varnelloKeys.size() + 1) / 2; }
    // Every holder's device is online (its read queued); a Tolmar holder stops answering then.
    bool allOnline()
    {
        const auto isOnline = [](juce::uint64 key)
        {
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key);
            return device != nullptr && device->ZisDeviceOnline();
        };
        bool all = true;
        // A Varnello holder answers no request: it is never confirmed, so it gets no device at all.
        for (auto key : varnelloKeys)
            all = (isOnline(key) || ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key) == nullptr) && all;
        for (size_t i = 0; i < tolmarKeys.size(); ++i)
        {
            const bool online = isOnline(tolmarKeys[i]);
            if (online && !silenced[i])
                silenced[i] = peers.Zsend("silence " + juce::String((int) i)) == "ok";
            all = online && all;
        }
        return all;
    }

    bool started = false;
    juce::StringArray addresses;

private:
    // Another process plays the holders, as on a site.
    ZPeerHost peers;
    std::vector<juce::uint64> varnelloKeys, tolmarKeys;
    std::vector<bool> silenced;
};

// The program's pool at the size the start-up gives it for this many cores, while it lives.
class PoolSizedFor
{
public:
    explicit PoolSizedFor(int cpus)
    {
        ZProxyProcessorPool::ZdeleteInstance();
        ZProxyProcessorPool::ZcreateInstance(cpus);
    }
    ~PoolSizedFor()
    {
        ZProxyProcessorPool::ZdeleteInstance();
        ZProxyProcessorPool::ZcreateInstance(juce::SystemStats::getNumCpus());
    }
};

class HeldConsole : public ConsoleDeviceFamilies
{
protected:
    static ZorvanDeviceReadyStatus readiness(juce::uint64 key)
    {
        auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key);
        auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        return proxy != nullptr ? proxy->ZgetReadyStatus() : Z_DEVICE_NOT_READY;
    }
    // A processor is read once its online read has come to an end it reports (ready, or no
    // configuration on the device).
    static bool read(juce::uint64 key)
    {
        const auto status = readiness(key);
        return status == Z_DEVICE_READY || status == Z_DEVICE_NO_CONFIGURATION;
    }

    struct Row
    {
        int tolmarMs = -1, varnelloMs = -1, gatewayMs = -1, raruzoviruMs = -1, stopMs = -1;
        int holdersContactedAtVarnello = -1; // holders that had taken a request when it was read
        int busyAtVarnello = -1;             // workers running when it was read
        int probingAtVarnello = -1;          // devices being asked whether they answer then
        int varnelloOnlineMs = -1;           // its proxy online (the read queued)
        int heldMs = -1;                     // from the start until the holders were held
        int poolDeletedMs = -1;              // the pool's deletion after the stop
    };

    // Starts the console with the holders announcing, waits until they hold workers, then lets
    // the genuine devices announce and times each one's read and the stop.
    // With burst, the genuine devices announce themselves with the holders, from the start.
    Row measure(int holders, int cpus, bool tolmarHolders, bool burst = false)
    {
        Row row;
        auto pool = std::make_unique<PoolSizedFor>(cpus);
        HoldingHosts holding(holders, tolmarHolders);
        EXPECT_TRUE(holding.started);
        // The genuine processor hears no broadcast until it announces itself. (The gateway is
        // found by the probe, every 10 s, without the pool: it answers from the start.)
        if (!burst)
            environment.broadcastPeers.removeString(C_varnelloHost);
        for (const auto& address : holding.addresses)
            environment.broadcastPeers.add(address);
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        auto start = juce::Time::getMillisecondCounter();
        if (burst)
        {
            startBeats();
        }
        startToEnd();
        auto* running = ZProxyProcessorPool::ZgetInstance();
        if (!burst)
        {
            // Held: on workers, or being asked whether they answer (before a proxy is made for
            // the Varnello holders, which never answer).
            const int holdable = juce::jmin(holders, ZContactProbe::C_maxInFlight) +
                                 (tolmarHolders ? juce::jmin(holders, running->ZgetMaxWorkersPerFamily()) : 0);
            const auto held = [&]
            {
                return running->ZgetNumBusyWorkers() + running->ZgetNumProbingCommands() +
                       ZSenderAdmission::ZgetInstance()->ZgetProbeCount();
            };
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return holding.allOnline() && held() >= holdable; }, 10000))
                << "the holders hold " << running->ZgetNumBusyWorkers() << " workers";
            row.heldMs = (int) (juce::Time::getMillisecondCounter() - start);
            environment.broadcastPeers.add(C_varnelloHost);
            ZNetworkEnvironment::ZsetTestEnvironment(environment);
            start = juce::Time::getMillisecondCounter();
            startBeats();
        }
        const auto since = [&] { return (int) (juce::Time::getMillisecondCounter() - start); };
        auto lastAnnounced = start - 1000;
        const auto done = [&]
        {
            if (juce::Time::getMillisecondCounter() - lastAnnounced >= 200)
            {
                lastAnnounced = juce::Time::getMillisecondCounter();
                announceRaruzoviru();
            }
            holding.allOnline(); // a Tolmar holder stops answering once online
            if (row.tolmarMs < 0 && read(tolmarMac))
                row.tolmarMs = since();
            if (row.varnelloMs < 0 && read(varnelloID))
            {
                row.varnelloMs = since();
                row.holdersContactedAtVarnello = holding.contacted();
                row.busyAtVarnello = running->ZgetNumBusyWorkers();
                row.probingAtVarnello = running->ZgetNumProbingCommands();
            }
            if (row.varnelloOnlineMs < 0 && online(varnelloID))
                row.varnelloOnlineMs = since();
            if (row.gatewayMs < 0 && online(gatewayKey))
                row.gatewayMs = since();
            if (row.raruzoviruMs < 0 && online(C_raruzoviruKey))
                row.raruzoviruMs = since();
            return row.tolmarMs >= 0 && row.varnelloMs >= 0 && row.gatewayMs >= 0 && row.raruzoviruMs >= 0;
        };
        ztest::ZpumpUntil(done, 60000);
        stopBeats();
        const auto quit = juce::Time::getMillisecondCounter();
        console.reset();
        row.stopMs = (int) (juce::Time::getMillisecondCounter() - quit);
        const auto deleting = juce::Time::getMillisecondCounter();
        pool.reset();
        row.poolDeletedMs = (int) (juce::Time::getMillisecondCounter() - deleting);
        return row;
    }
};
} // namespace

// Eight hosts announce Varnello processors and eight Tolmar processors, and hold every TCP request
// of their reads, on a laptop's pool (two cores): the Tolmar ones hold their family's share of the
// workers, the Varnello ones are asked off the workers whether they answer, and the genuine Tolmar,
// Varnello and Raruzoviru devices are still read within 2 s (the VA232 gateway found) while the
// holders are held; the stop does not wait for them.
TEST_F(HeldConsole, HostsThatHoldTheirConnectionsDoNotHoldUpGenuineDevicesOnTwoCores)
{
    ztest::ZMachinePace pace;
    const Row row = measure(8, 2, true);
    pace.Zsample();
    SCOPED_TRACE("pace " + std::to_string(pace.Zfactor()) + "; " +
                 "Tolmar " + std::to_string(row.tolmarMs) + " ms, Varnello " + std::to_string(row.varnelloMs) +
                 " ms, Raruzoviru " + std::to_string(row.raruzoviruMs) + " ms, stop " + std::to_string(row.stopMs) +
                 " ms, pool deleted in " + std::to_string(row.poolDeletedMs) + " ms; " +
                 std::to_string(row.holdersContactedAtVarnello) + " holders asked, " +
                 std::to_string(row.busyAtVarnello) + " workers busy, " + std::to_string(row.probingAtVarnello) +
                 " asked off the workers");
    RecordProperty("varnelloMs", row.varnelloMs);
    RecordProperty("tolmarMs", row.tolmarMs);
    EXPECT_GE(row.tolmarMs, 0) << "Tolmar processor not read (ready status " << (int) readiness(tolmarMac) << ")";
    EXPECT_GE(row.varnelloMs, 0) << "Varnello processor not read";
    EXPECT_GE(row.gatewayMs, 0) << "VA232 gateway not found";
    EXPECT_GE(row.raruzoviruMs, 0) << "Raruzoviru processor not found";
    // Bounds set on an idle core, at this machine's pace.
    for (int ms : {row.tolmarMs, row.varnelloMs, row.raruzoviruMs})
        EXPECT_LT(ms, pace.Zscaled(2000));
    // Read while holders were still held or asked.
    EXPECT_GE(row.busyAtVarnello + row.probingAtVarnello, 1);
    EXPECT_LT(row.stopMs, pace.Zscaled(1000));
    // The commands still running or pausing then end with the pool's own stop.
    EXPECT_LT(row.poolDeletedMs, pace.Zscaled(1000));
}

// The figures for the notes: Z_HOLDERS hosts (Varnello, and Tolmar with Z_TOLMAR) on a pool for
// Z_CPUS cores, the genuine devices announcing with them with Z_BURST (skipped without them).
TEST_F(HeldConsole, HoldersTable)
{
    const char* holders = std::getenv("Z_HOLDERS");
    const char* cpus = std::getenv("Z_CPUS");
    if (holders == nullptr || cpus == nullptr)
        GTEST_SKIP() << "set Z_HOLDERS and Z_CPUS";
    const Row row = measure(std::atoi(holders), std::atoi(cpus), std::getenv("Z_TOLMAR") != nullptr,
                            std::getenv("Z_BURST") != nullptr);
    std::printf("ROW holders=%s cpus=%s tolmar=%d varnello=%d va232=%d raruzoviru=%d stop=%d contacted=%d busy=%d "
                "probing=%d varnelloOnline=%d held=%d poolDeleted=%d\n",
                holders, cpus, row.tolmarMs, row.varnelloMs, row.gatewayMs, row.raruzoviruMs, row.stopMs,
                row.holdersContactedAtVarnello, row.busyAtVarnello, row.probingAtVarnello, row.varnelloOnlineMs, row.heldMs,
                row.poolDeletedMs);
}

namespace
{
constexpr juce::uint64 C_forgedTolmar = 0x02F100000000ull, C_forgedVarnello = 0x02F200000000ull;
const juce::String C_forgingHost{"127.0.0.230"};

// The registered physical devices whose ID has the two top bytes of either.
int devicesOf(juce::uint64 tolmar, juce::uint64 varnello)
{
    int n = 0;
    ZPhysicalDeviceManager::ZgetInstance()->ZforEachDevice(
        [&](juce::uint64 id, ZPhysicalDevice&) { n += (id >> 32) == (tolmar >> 32) || (id >> 32) == (varnello >> 32); });
    return n;
}

// The registered physical devices a forged MAC names (the two top bytes 02-F1 or 02-F2).
int forgedDevices()
{
    return devicesOf(C_forgedTolmar, C_forgedVarnello);
}

// The resident kB of mappings the size of a thread's stack (8 MiB), which the C library keeps
// for new threads after their threads ended.
long stackResidentKB()
{
    long total = 0, size = 0, rss = 0;
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    while (std::getline(maps, line))
    {
        if (std::sscanf(line.c_str(), "Size: %ld kB", &size) == 1)
            continue;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &rss) == 1 && size >= 8188 && size <= 8196)
            total += rss;
    }
    return total;
}

// "RssAnon" or "RssFile" of the process's status, in kB: what it allocated and the pages of its
// files (code run for the first time stays resident).
long statusKB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    long kb = 0;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            std::sscanf(line.c_str() + std::strlen(field), ": %ld", &kb);
    return kb;
}

long residentKB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
} // namespace

// One host forges 3,000 Tolmar and 3,000 Varnello devices (and Varnello heartbeats of unknown
// devices) in well under a second each: it is asked for no more than one address may (the flood
// logged once, with its address), genuine devices announcing themselves meanwhile are still
// found, the forged ones, which never answer, get no device and never reach the device cache,
// so the next start restores only the genuine ones.
TEST_F(ConsoleDeviceFamilies, OneHostForgingThousandsOfDevicesRegistersNoneOfThem)
{
    ztest::ZScopedSetting<int> wait{ZDeviceProxy::C_firstAnswerTicks, 4};
    // Genuine devices that first announce themselves during the flood (the Varnello one hears
    // the start-up's request only once it runs).
    const juce::String lateVarnelloHost = "127.0.0.248";
    // The forger plays the late devices too.
    const auto site = forgingSite({lateVarnelloHost});
    auto& peers = *site.forger;
    ASSERT_TRUE(peers.ZisRunning());
    const int tolmarPort = site.tolmarPort, varnelloTcpPort = site.varnelloTcpPort,
              varnelloUdpPort = site.varnelloUdpPort;

    startToEnd();
    ztest::LogCapture log(ZLOG_ERROR);
    const long residentBefore = residentKB();

    const auto tolmarMs = peers.Zask("forge tolmar " + C_forgingHost + " 3000 " + juce::String(tolmarPort));
    ASSERT_GE(tolmarMs, 0) << peers.lastError;
    const auto varnelloMs = peers.Zask("forge varnello " + C_forgingHost + " 3000 " + juce::String(0x800E) + " " +
                                       juce::String(varnelloUdpPort));
    ASSERT_GE(varnelloMs, 0) << peers.lastError;
    // Heartbeats of unknown devices ask for their information: the same bound holds.
    ASSERT_GE(peers.Zask("forge varnello " + C_forgingHost + " 3000 " + juce::String(0x8000) + " " +
                         juce::String(varnelloUdpPort)),
              0)
        << peers.lastError;

    // The genuine devices announce themselves while the flood is handled, and are found.
    const auto start = juce::Time::getMillisecondCounter();
    const auto tolmarKey = peers.Zask("tolmar 127.0.0.247 00-1A-2B-3C-6F-02 " + C_tolmarModel +
                                      " Families-Tolmar-Late");
    ASSERT_GT(tolmarKey, 0) << peers.lastError;
    const auto varnelloKey = peers.Zask("varnello " + lateVarnelloHost + " " + juce::String(varnelloTcpPort) + " " +
                                        juce::String(varnelloUdpPort) + " VD-440-700000 Families-Varnello-Late 0");
    ASSERT_GT(varnelloKey, 0) << peers.lastError;
    ASSERT_EQ(peers.Zsend("beat 300 " + juce::String(tolmarPort) + " " + juce::String(varnelloUdpPort)), "ok");
    const auto lateTolmarKey = (juce::uint64) tolmarKey, lateVarnelloKey = (juce::uint64) varnelloKey;
    const auto genuineFound = [&] { return online(lateTolmarKey) && online(lateVarnelloKey); };
    EXPECT_TRUE(ztest::ZpumpUntil(genuineFound, 5000))
        << "Tolmar " << online(lateTolmarKey) << ", Varnello " << online(lateVarnelloKey);
    const int foundMs = (int) (juce::Time::getMillisecondCounter() - start);

    const auto flood = "ZSenderAdmission: flood of new devices from " + C_forgingHost;
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return log.count(flood) >= 1; }, 30000)) << log.text();
    ztest::ZpumpFor(1000);
    ztest::pumpMessages();
    // Nothing forged answered: no forged device is registered at all.
    const int registered = forgedDevices();
    const auto limits = ZSenderAdmission::ZgetInstance()->ZgetLimits();
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(log.count(flood), 1) << log.text();
    EXPECT_LE(log.count("ZVarnelloDeviceProxyManager::ZDeviceHeartBeatReceived: *** Sending missed device info"),
              limits.inAll);
    const long residentFlooded = residentKB();

    // The genuine Varnello processor's online read has read it (its design, or that it has none).
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto* v = ZVarnelloDeviceProxyManager::ZgetInstance()->ZgetDeviceProxy(lateVarnelloKey);
            return v != nullptr && v->ZhasBeenReady();
        },
        5000));

    // The network ticks (a test ticks by hand) confirm the genuine devices once read; none
    // forged is there to be let go.
    auto* genuineTolmar = ZTolmarDeviceProxyManager::ZgetInstance()->ZgetDeviceProxy(lateTolmarKey);
    auto* genuineVarnello = ZVarnelloDeviceProxyManager::ZgetInstance()->ZgetDeviceProxy(lateVarnelloKey);
    ASSERT_NE(genuineTolmar, nullptr);
    ASSERT_NE(genuineVarnello, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            ZNetworkTimerManager::ZgetInstance()->ZtickNow();
            return !genuineTolmar->ZisAwaitingFirstAnswer() && !genuineVarnello->ZisAwaitingFirstAnswer();
        },
        5000));
    EXPECT_EQ(forgedDevices(), 0);
    const int letGoLines = log.count("device(s) let go: they never answered their first exchange");
    EXPECT_EQ(letGoLines, 0);

    // What the next start restores: the genuine devices only.
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    registry->ZrequestDeviceListWrite();
    registry->ZflushDeviceList();
    const auto cached = ZPhysicalDeviceManager::ZparseDeviceListFile(ZPhysicalDeviceManager::ZgetDeviceListFile());
    std::set<juce::uint64> cachedIDs;
    for (const auto& entry : cached.identities)
        cachedIDs.insert(entry.second->deviceID);
    EXPECT_EQ(cachedIDs.count(lateTolmarKey), 1u);
    EXPECT_EQ(cachedIDs.count(lateVarnelloKey), 1u);
    int forgedCached = 0;
    for (auto id : cachedIDs)
        forgedCached += (id >> 32) == (C_forgedTolmar >> 32) || (id >> 32) == (C_forgedVarnello >> 32) ? 1 : 0;
    EXPECT_EQ(forgedCached, 0);

    const juce::String text = log.text();
    if (const char* dump = std::getenv("Z_FLOOD_LOG"))
        juce::File(dump).replaceWithText(text);
    std::cout << "[figures] forged sent 3000 Tolmar in " << (int) tolmarMs << " ms, 3000 Varnello in "
              << (int) varnelloMs << " ms; forged physical devices " << registered << "; resident "
              << residentBefore / 1024 << " -> " << residentFlooded / 1024 << " MB (after let-go "
              << residentKB() / 1024 << " MB); error lines " << juce::StringArray::fromLines(text).size()
              << "; genuine found in " << foundMs << " ms; cache entries " << cached.identities.size()
              << ", forged in cache " << forgedCached << "; let-go lines " << letGoLines << std::endl;
}

namespace
{
constexpr juce::uint64 C_swarmTolmar = 0x02F300000000ull, C_swarmVarnello = 0x02F400000000ull;

// What a minute after the swarm may keep: the genuine devices' addresses, and the memory
// allocated beyond the level before (anonymous resident kB).
constexpr int C_swarmSendersAfter = 8;
constexpr long C_swarmMarginKB = 2560;
// What the late VA232 gateways and Raruzoviru processors found meanwhile add to it (about 1.5 MB
// without a swarm).
constexpr long C_lateOthersKB = 2048;

int swarmDevices()
{
    return devicesOf(C_swarmTolmar, C_swarmVarnello);
}
} // namespace

// More forging addresses than the table of unconfirmed announcements holds, each announcing a
// Tolmar and a Varnello device over and over and never answering: the oldest records go, so the
// genuine devices of every family announcing meanwhile are still asked and found; no forged one
// ever gets a proxy; drops are counted for the person; once the forgers stop, their records go.
TEST_F(ConsoleDeviceFamilies, ForgersOnMoreAddressesThanTheTableHoldsNeitherDeafenNorRegisterAnything)
{
    const juce::String lateVarnelloHost = "127.0.0.248";
    const auto site = forgingSite({lateVarnelloHost});
    auto& swarm = *site.forger;
    ASSERT_TRUE(swarm.ZisRunning());
    const int tolmarPort = site.tolmarPort, varnelloTcpPort = site.varnelloTcpPort,
              varnelloUdpPort = site.varnelloUdpPort;

    startToEnd();
    auto* admission = ZSenderAdmission::ZgetInstance();
    ASSERT_NE(admission, nullptr);
    const auto productLimits = admission->ZgetLimits();
    auto limits = productLimits;
    limits.unconfirmed = 100; // the table, scaled down with the swarm
    limits.forgetAfterMs = 1500;
    admission->ZsetLimits(limits);

    // 300 addresses, two identities each, every 200 ms: six times the table.
    ASSERT_EQ(swarm.Zsend("swarm 300 200 " + juce::String(tolmarPort) + " " + juce::String(varnelloUdpPort)), "ok");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return admission->ZgetDroppedCount() > 600; }, 20000))
        << admission->ZgetDroppedCount() << " dropped";
    EXPECT_TRUE(admission->ZisDropping());

    // Genuine devices of every family come up amid the swarm.
    startBeats();
    const auto tolmarKey =
        peers.Zask("tolmar 127.0.0.247 00-1A-2B-3C-6F-03 " + C_tolmarModel + " Families-Tolmar-Swarm");
    ASSERT_GT(tolmarKey, 0) << peers.lastError;
    const auto varnelloKey = peers.Zask("varnello " + lateVarnelloHost + " " + juce::String(varnelloTcpPort) + " " +
                                        juce::String(varnelloUdpPort) + " VD-440-700000 Families-Varnello-Swarm 0");
    ASSERT_GT(varnelloKey, 0) << peers.lastError;
    const juce::uint64 genuine[] = {
        (juce::uint64) tolmarKey, (juce::uint64) varnelloKey, tolmarMac, varnelloID, gatewayKey, C_raruzoviruKey};
    const auto everyOnline = [&]
    {
        for (auto key : genuine)
            if (!online(key))
                return false;
        return true;
    };
    const auto start = juce::Time::getMillisecondCounter();
    const auto deadline = start + 20000;
    while (!everyOnline() && juce::Time::getMillisecondCounter() < deadline)
    {
        announceRaruzoviru();
        ztest::ZpumpFor(100);
    }
    for (auto key : genuine)
        EXPECT_TRUE(online(key)) << juce::String::toHexString((juce::int64) key) << " not found";
    const int foundMs = (int) (juce::Time::getMillisecondCounter() - start);
    EXPECT_EQ(swarmDevices(), 0);

    // The swarm ends: its records are forgotten after their wait; nothing forged was kept.
    const auto rounds = swarm.Zask("swarm stop");
    EXPECT_GT(rounds, 0) << swarm.lastError;
    const auto swarmHeld = [&]
    {
        int held = 0;
        for (int i = 0; i < 300; ++i)
            held += admission->ZgetAdmittedCount("127.1." + juce::String(i / 250) + "." + juce::String(1 + i % 250));
        return held;
    };
    // What each network tick does forgets them, with nothing announcing any more (a test ticks
    // by hand, and ticks at this pace would take the genuine devices for silent).
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            admission->ZforgetIdle();
            return swarmHeld() == 0;
        },
        20000))
        << swarmHeld() << " still held";
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return admission->ZgetProbeCount() == 0; }, 20000));
    EXPECT_EQ(swarmDevices(), 0);
    for (auto key : genuine)
        EXPECT_TRUE(online(key));
    std::cout << "[figures] swarm rounds " << (int) rounds << ", dropped " << admission->ZgetDroppedCount()
              << ", genuine found in " << foundMs << " ms" << std::endl;
    admission->ZsetLimits(productLimits);
}

// The figures for the notes (skipped without Z_SWARM, the number of forging addresses): with the
// product's bounds, the swarm announcing once a second, how long genuine devices of every family
// take to be found during the attack and after it, and memory and threads before, during and a
// minute after it, when they must be back near their level before.
TEST_F(ConsoleDeviceFamilies, SwarmTable)
{
    const char* hosts = std::getenv("Z_SWARM");
    if (hosts == nullptr)
        GTEST_SKIP() << "set Z_SWARM";
    // The late VA232 gateways hear the computer's probe.
    const auto site = forgingSite({"127.0.0.248", "127.0.0.249", "127.0.0.251", "127.0.0.253"});
    auto& swarm = *site.forger;
    ASSERT_TRUE(swarm.ZisRunning());
    const int tolmarPort = site.tolmarPort, varnelloTcpPort = site.varnelloTcpPort,
              varnelloUdpPort = site.varnelloUdpPort;
    startToEnd();
    auto* admission = ZSenderAdmission::ZgetInstance();
    // The level before is that of the site at work: its own devices found, and the workers
    // their first contacts took idle long enough to end.
    startBeats();
    const std::vector<juce::uint64> siteDevices{tolmarMac, varnelloID, gatewayKey, C_raruzoviruKey};
    const auto siteOnline = [&]
    {
        for (auto key : siteDevices)
            if (!online(key))
                return false;
        return true;
    };
    for (int i = 0; i < 200 && !siteOnline(); ++i)
    {
        announceRaruzoviru();
        ztest::ZpumpFor(100);
    }
    ASSERT_TRUE(siteOnline());
    ztest::ZpumpFor(ZWorkerPool::C_idleEndMs + 2000);
    const long residentBefore = residentKB(), stacksBefore = stackResidentKB();
    const long anonBefore = statusKB("RssAnon"), fileBefore = statusKB("RssFile");
    const int threadsBefore = threadCount();
    const juce::String namesBefore = threadNames();
    const size_t heapBefore = mallinfo2().uordblks;

    // What the attack writes to the log, with logging to file on, from its start to a minute after.
    std::optional<ztest::LogCapture> attackLog(std::in_place, ZLOG_ERROR);
    ASSERT_EQ(swarm.Zsend("swarm " + juce::String(hosts) + " 1000 " + juce::String(tolmarPort) + " " +
                          juce::String(varnelloUdpPort)),
              "ok");
    ztest::ZpumpFor(3000);
    // A VA232 gateway and a Raruzoviru processor that come up with the late devices: the gateway
    // answers the service's probe (every ten seconds), the processor announces itself twice a
    // second on its own address, on the port of the site's one.
    struct LateOthers
    {
        std::unique_ptr<ztest::Gateway> gateway;
        juce::uint64 gatewayKey = 0, raruzoviruKey = 0;
        ztest::TempFolder folder;
        std::unique_ptr<ZHTTPTestPeer> raruzoviru;
        juce::String announcement, raruzoviruHost;
        juce::uint32 lastAnnounced = 0;
    };
    const auto lateOthers = [&](const juce::String& gatewayHost, const juce::String& raruzoviruHost, int n)
    {
        auto late = std::make_unique<LateOthers>();
        ztest::GatewayReply reply;
        reply.mac[3] = 0x57;
        reply.mac[4] = 0x01;
        reply.mac[5] = (unsigned char) n;
        late->gatewayKey = 0x001EC0570100ull + (juce::uint64) n;
        for (int i = 0; i < 4; ++i)
            reply.ip[i] = (unsigned char) juce::StringArray::fromTokens(gatewayHost, ".", "")[i].getIntValue();
        late->gateway = std::make_unique<ztest::Gateway>(gatewayHost, reply);
        const juce::String mac = "00:1A:2B:3C:6F:" + juce::String::toHexString(0x30 + n).toUpperCase();
        late->raruzoviruKey = 0x001A2B3C6F30ull + (juce::uint64) n;
        late->raruzoviruHost = raruzoviruHost;
        late->folder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + mac + R"(","/system/ip":")" +
                             raruzoviruHost + R"(","/system/name":"Swarm-Raruzoviru-)" + juce::String(n) +
                             R"(","/system/model":"RZ-8-701500"}})");
        late->folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        late->raruzoviru = ZHTTPTestPeer::ZraruzoviruDevice(late->folder.dir, raruzoviruHost, raruzoviru->port);
        late->announcement =
            "<RaruzoviruDSP id=\"f\" name=\"RARUZOVIRU_DSP-" + mac + "-" + raruzoviruHost + "\" port=\"443\"/>";
        return late;
    };
    const auto announceLate = [&](LateOthers& late)
    {
        if (late.lastAnnounced != 0 && juce::Time::getMillisecondCounter() - late.lastAnnounced < 500)
            return;
        late.lastAnnounced = juce::Time::getMillisecondCounter();
        ztest::sendDatagramFrom(late.raruzoviruHost,
                                ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort),
                                late.announcement);
    };
    // Genuine devices of every family come up during the attack; each one's time to be found.
    // The VA232 gateway's is also given from the first probe it heard.
    juce::String lateMs;
    int mostOpen = 0; // open files at most while devices were being found
    const auto findAll = [&](const std::vector<juce::uint64>& keys, LateOthers* late)
    {
        const auto start = juce::Time::getMillisecondCounter();
        std::vector<juce::uint64> all = keys;
        if (late != nullptr)
        {
            all.push_back(late->gatewayKey);
            all.push_back(late->raruzoviruKey);
        }
        std::vector<int> ms(all.size(), -1);
        while (juce::Time::getMillisecondCounter() - start < 20000)
        {
            bool every = true;
            for (size_t i = 0; i < all.size(); ++i)
            {
                if (ms[i] < 0 && online(all[i]))
                    ms[i] = (int) (juce::Time::getMillisecondCounter() - start);
                every = every && ms[i] >= 0;
            }
            if (every)
                break;
            mostOpen = juce::jmax(mostOpen, ZOpenFiles::ZcountOpen());
            announceRaruzoviru();
            if (late != nullptr)
                announceLate(*late);
            ztest::ZpumpFor(20);
        }
        juce::String text;
        for (int m : ms)
            text << m << " ";
        if (late != nullptr)
        {
            const auto size = all.size();
            EXPECT_GE(ms[size - 2], 0) << "VA232 gateway not found";
            EXPECT_GE(ms[size - 1], 0) << "Raruzoviru processor not found";
            double probedAt = -1.0;
            for (const auto& got : late->gateway->received())
                if (got.bytes.size() == 40)
                {
                    probedAt = got.atMs;
                    break;
                }
            const int sinceProbe = probedAt < 0 || ms[size - 2] < 0 ? -1 : (int) (start + ms[size - 2] - probedAt);
            lateMs << "VA232 " << ms[size - 2] << " (" << sinceProbe << " after its first probe), Raruzoviru "
                   << ms[size - 1] << "; ";
        }
        return text;
    };
    const auto lateDevices = [&](const juce::String& tolmarHost, const juce::String& mac, const juce::String& varnelloHost,
                                 const juce::String& suffix)
    {
        const auto t = peers.Zask("tolmar " + tolmarHost + " " + mac + " " + C_tolmarModel + " Swarm-Tolmar-" + suffix);
        const auto v = peers.Zask("varnello " + varnelloHost + " " + juce::String(varnelloTcpPort) + " " +
                                  juce::String(varnelloUdpPort) + " VD-440-700000 Swarm-Varnello-" + suffix + " 0");
        return std::vector<juce::uint64>{(juce::uint64) t, (juce::uint64) v};
    };
    auto during = lateDevices("127.0.0.247", "00-1A-2B-3C-6F-04", "127.0.0.248", "During");
    for (auto key : siteDevices)
        during.push_back(key);
    auto othersDuring = lateOthers("127.0.0.251", "127.0.0.252", 1);
    const juce::String duringMs = findAll(during, othersDuring.get());
    ztest::ZpumpFor(5000);
    const long residentDuring = residentKB();
    const int threadsDuring = threadCount();
    const juce::String namesDuring = threadNames();
    const auto droppedDuring = admission->ZgetDroppedCount();
    const bool shownDuring = admission->ZisDropping();

    const auto rounds = swarm.Zask("swarm stop");
    ztest::ZpumpFor(5000);
    const auto after = lateDevices("127.0.0.250", "00-1A-2B-3C-6F-05", "127.0.0.249", "After");
    auto othersAfter = lateOthers("127.0.0.253", "127.0.0.254", 2);
    const juce::String afterMs = findAll(after, othersAfter.get());
    // A minute after the swarm stopped: the network ticking once a second, as the
    // application's timer does.
    // When the swarm's addresses are forgotten (their records' wait is half a minute) is noted.
    const auto stoppedAt = juce::Time::getMillisecondCounter();
    int forgottenMs = -1;
    for (int i = 0; i < 76 && (i < 56 || forgottenMs < 0); ++i)
    {
        ZNetworkTimerManager::ZgetInstance()->ZtickNow();
        ztest::ZpumpFor(1000);
        if (forgottenMs < 0 && admission->ZgetSenderCount() <= C_swarmSendersAfter)
            forgottenMs = (int) (juce::Time::getMillisecondCounter() - stoppedAt);
    }
    const long residentAfter = residentKB(), stacksAfter = stackResidentKB();
    const long anonAfter = statusKB("RssAnon"), fileAfter = statusKB("RssFile");
    const int threadsAfter = threadCount(), heldAfter = admission->ZgetUnconfirmedCount();
    // What the heap holds in use and keeps free (in arenas of threads now ended), and the
    // resident size once the free part is handed back.
    const int logBytes = attackLog->text().getNumBytesAsUTF8();
    if (const char* dump = std::getenv("Z_SWARM_LOG"))
        juce::File(dump).replaceWithText(attackLog->text());
    attackLog.reset();
    const auto heap = mallinfo2();
    malloc_trim(0);
    std::printf("SWARM hosts=%s rounds=%d foundDuringMs=[%s] foundAfterMs=[%s] residentMB before=%ld during=%ld "
                "minuteAfter=%ld afterTrim=%ld stackKB before=%ld minuteAfter=%ld heapKB inUseBefore=%zu inUse=%zu free=%zu arena=%zu threads before=%d "
                "during=%d minuteAfter=%d dropped=%lld shown=%d held=%d swarmDevices=%d\n",
                hosts, (int) rounds, duringMs.toRawUTF8(), afterMs.toRawUTF8(), residentBefore / 1024,
                residentDuring / 1024, residentAfter / 1024, residentKB() / 1024, stacksBefore, stacksAfter, heapBefore >> 10,
                heap.uordblks >> 10, heap.fordblks >> 10, heap.arena >> 10, threadsBefore, threadsDuring, threadsAfter,
                (long long) droppedDuring, shownDuring ? 1 : 0, heldAfter, swarmDevices());
    std::printf("SWARM residentKB anonymous before=%ld minuteAfter=%ld, file pages before=%ld minuteAfter=%ld\n",
                anonBefore, anonAfter, fileBefore, fileAfter);
    // A minute after, the swarm's records and addresses are gone and what it took is back: the
    // memory the process allocated within a small margin (the devices found meanwhile, pages
    // the allocator keeps), the threads within the few the pools keep for the devices.
    std::printf("SWARM addresses forgotten %d ms after the stop; log %d bytes from the start to a minute after\n",
                forgottenMs, logBytes);
    std::printf("SWARM late VA232 and Raruzoviru, during then after (ms): %s open files at most %d of %d\n",
                lateMs.toRawUTF8(), mostOpen, ZOpenFiles::ZgetSoftLimit());
    EXPECT_LE(admission->ZgetSenderCount(), C_swarmSendersAfter);
    EXPECT_LE(anonAfter, anonBefore + C_swarmMarginKB + C_lateOthersKB);
    EXPECT_LE(threadsAfter, threadsBefore + 4) << threadNames();
    std::printf("SWARM threads before: %s\nSWARM threads during: %s\nSWARM threads minute after: %s\n",
                namesBefore.toRawUTF8(), namesDuring.toRawUTF8(), threadNames().toRawUTF8());
}

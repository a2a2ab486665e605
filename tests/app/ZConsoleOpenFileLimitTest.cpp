// The console's own start-up at a desktop's open-file limit: 100 Raruzoviru processors announcing
// their services (one peer process playing them all over HTTPS), then 5 Tolmar and 5 Varnello
// processors (played by another peer process) coming on and heartbeating. Every one is found, and the device cache is still
// rewritten. Below what 100 processors need, the processors past the reserve are refused, said
// once in the log, while the other families and the device cache still work.
#include "ZMessagePump.h"
#include "ZConsoleTestSupport.h"
#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZPeerHost.h"
#include "ZScopedFileLimit.h"
#include "ZScopedSetting.h"
#include "ZTestSupport.h"

#include "core/ZOpenFiles.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZURLClient.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>

using namespace zapp;

namespace
{
constexpr int C_raruzoviruCount = 100, C_familyCount = 5;

juce::String raruzoviruHost(int i) { return "127.0.0." + juce::String(100 + i); }
juce::String tolmarHost(int i) { return "127.0.0." + juce::String(201 + i); }
juce::String varnelloHost(int i) { return "127.0.0." + juce::String(206 + i); }
// Each test's devices have MACs of their own: an earlier console's devices stay registered.
int g_serial = 0;
juce::String raruzoviruMac(int i) { return juce::String::formatted("02:1A:2B:3C:%02X:%02X", g_serial, i); }
juce::uint64 raruzoviruKey(int i) { return 0x021A2B3C0000ull + ((juce::uint64) g_serial << 8) + (juce::uint64) i; }

int openDescriptors()
{
    return ZOpenFiles::ZcountOpen();
}

using ScopedSoftLimit = ztest::ScopedSoftFileLimit;

// Each processor announces its service from its own address, as on a site, until stopped.
class Announcer : public juce::Thread
{
public:
    explicit Announcer(int discoveryPort) : juce::Thread("raruzoviru announcer"), port(discoveryPort)
    {
        startThread();
    }
    ~Announcer() override { stopThread(3000); }
    void run() override
    {
        while (!threadShouldExit())
        {
            for (int i = 0; i < C_raruzoviruCount && !threadShouldExit(); ++i)
                ztest::sendDatagramFrom(raruzoviruHost(i), port,
                                        "<RaruzoviruDSP id=\"" + juce::String(i) + "\" name=\"RARUZOVIRU_DSP-" +
                                            raruzoviruMac(i) + "-" + raruzoviruHost(i) + "\" port=\"443\"/>");
            wait(300);
        }
    }

private:
    const int port;
};

class ConsoleOpenFileLimit : public ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        ++g_serial;
        ZWebTransfer::ZclearPins();
        ZOpenFiles::ZresetGrants();
        // The device cache an earlier test's console wrote.
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();

        // One peer process plays every Raruzoviru processor, each on its own address.
        juce::StringArray hosts;
        for (int i = 0; i < C_raruzoviruCount; ++i)
        {
            hosts.add(raruzoviruHost(i));
            const auto folder = raruzoviruFolder.dir.getChildFile(raruzoviruHost(i));
            ASSERT_TRUE(folder.createDirectory());
            folder.getChildFile("device-info.json")
                .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + raruzoviruMac(i) +
                                 R"(","/system/ip":")" + raruzoviruHost(i) + R"(","/system/name":"Limit-Raruzoviru-)" +
                                 juce::String(i) + R"(","/system/model":"RZ-8-701500"}})");
            folder.getChildFile("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        }
        raruzoviru = std::make_unique<ZHTTPTestPeer>(
            true, juce::File(), hosts[0],
            juce::StringArray{"ZHTTP_TEST_RARUZOVIRU=" + raruzoviruFolder.dir.getFullPathName(),
                              "ZHTTP_TEST_HOSTS=" + hosts.joinIntoString(" ")});
        ASSERT_TRUE(raruzoviru->ZisRunning());

        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        for (int i = 0; i < C_familyCount; ++i)
            environment.broadcastPeers.add(varnelloHost(i));
        for (int port : {ZVarnelloService::C_udpPort, ZVarnelloService::C_udpBroadcastPort,
                         ZVarnelloService::C_udpPort3, ZTolmarService::C_discoveryPort})
            environment.ports[port] = ZNetworkEnvironment::Zport(port);
        environment.ports[443] = raruzoviru->port;
        environment.ports[ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort] = ztest::ZfreeUDPPort();
        {
            juce::StreamingSocket probe;
            ASSERT_TRUE(probe.createListener(0, varnelloHost(0)));
            environment.ports[ZVarnelloService::C_tcpPort] = probe.getBoundPort();
        }
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        // Another peer process plays the Tolmar and Varnello processors.
        peers = std::make_unique<ZPeerHost>();
        ASSERT_TRUE(peers->ZisRunning());
    }

    void TearDown() override
    {
        announcer.reset();
        ConsoleTest::TearDown();
        peers.reset();
        raruzoviru.reset();
        ZWebTransfer::ZclearPins();
    }

    static bool online(juce::uint64 key)
    {
        auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key);
        return device != nullptr && device->ZisDeviceOnline();
    }

    static int raruzoviruOnline()
    {
        int count = 0;
        for (int i = 0; i < C_raruzoviruCount; ++i)
            count += online(raruzoviruKey(i)) ? 1 : 0;
        return count;
    }

    int familiesOnline() const
    {
        int count = 0;
        for (auto key : tolmarKeys)
            count += online(key) ? 1 : 0;
        for (auto key : varnelloKeys)
            count += online(key) ? 1 : 0;
        return count;
    }

    // Whether the device cache holds every Tolmar and Varnello processor and every Raruzoviru
    // processor found, by name.
    // The network timer's tick, once a second as the application's timer gives it (this test
    // program starts no timer): it confirms devices that answered their first exchange.
    static void tickOnceASecond()
    {
        static juce::uint32 last = 0;
        const auto now = juce::Time::getMillisecondCounter();
        if (now - last < 1000)
            return;
        last = now;
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZtickNow();
    }

    static bool cacheHoldsTheFamilies()
    {
        tickOnceASecond();
        const auto text = ZPhysicalDeviceManager::ZgetDeviceListFile().loadFileAsString();
        const auto holds = [&](const juce::String& name) { return text.contains("\"" + name + "\""); };
        for (int i = 0; i < C_familyCount; ++i)
            if (!holds("Limit-Tolmar-" + juce::String(i)) || !holds("Limit-Varnello-" + juce::String(i)))
                return false;
        for (int i = 0; i < C_raruzoviruCount; ++i)
            if (online(raruzoviruKey(i)) && !holds("Limit-Raruzoviru-" + juce::String(i)))
                return false;
        return true;
    }

    // The processors the device cache should name and does not, each with what its proxy is in.
    juce::String cacheMissing() const
    {
        const auto text = ZPhysicalDeviceManager::ZgetDeviceListFile().loadFileAsString();
        juce::StringArray missing;
        const auto check = [&](const juce::String& name, juce::uint64 key = 0)
        {
            if (text.contains("\"" + name + "\""))
                return;
            auto* device = key != 0 ? ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(key) : nullptr;
            auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
            missing.add(proxy == nullptr ? name
                                         : name + " (ready " + juce::String((int) proxy->ZgetReadyStatus()) +
                                               (proxy->ZhasBeenReady() ? ", was ready" : "") +
                                               (proxy->ZisAwaitingFirstAnswer() ? ", awaiting" : "") + ")");
        };
        for (int i = 0; i < C_familyCount; ++i)
        {
            check("Limit-Tolmar-" + juce::String(i), i < (int) tolmarKeys.size() ? tolmarKeys[(size_t) i] : 0);
            check("Limit-Varnello-" + juce::String(i), i < (int) varnelloKeys.size() ? varnelloKeys[(size_t) i] : 0);
        }
        for (int i = 0; i < C_raruzoviruCount; ++i)
            if (online(raruzoviruKey(i)))
                check("Limit-Raruzoviru-" + juce::String(i));
        return missing.joinIntoString(", ");
    }

    // The Tolmar and Varnello processors come on and heartbeat.
    void startFamilies()
    {
        const int tcpPort = ZNetworkEnvironment::Zport(ZVarnelloService::C_tcpPort),
                  udpPort = ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort);
        for (int i = 0; i < C_familyCount; ++i)
        {
            const auto tolmarKey =
                peers->Zask("tolmar " + tolmarHost(i) + " " +
                            juce::String::formatted("02-1A-2B-3D-%02X-%02X", g_serial, i) +
                            " TD-6-700700 Limit-Tolmar-" + juce::String(i));
            ASSERT_GT(tolmarKey, 0) << peers->lastError;
            tolmarKeys.push_back((juce::uint64) tolmarKey);
            const auto varnelloKey = peers->Zask("varnello " + varnelloHost(i) + " " + juce::String(tcpPort) + " " +
                                                 juce::String(udpPort) + " VD-440-700000 Limit-Varnello-" +
                                                 juce::String(i) + " " + juce::String(g_serial));
            ASSERT_GT(varnelloKey, 0) << peers->lastError;
            varnelloKeys.push_back((juce::uint64) varnelloKey);
        }
        ASSERT_EQ(peers->Zsend("beat 300 " + juce::String(ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort)) +
                               " " + juce::String(udpPort)),
                  "ok");
    }

    // How many Varnello processors were sent a command.
    int varnelloAsked() { return (int) peers->Zask("asked"); }

    void startAnnouncing()
    {
        announcer = std::make_unique<Announcer>(
            ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort));
    }

    ZNetworkEnvironment::ZTestEnvironment environment;
    ztest::TempFolder raruzoviruFolder;
    std::unique_ptr<ZHTTPTestPeer> raruzoviru;
    std::unique_ptr<ZPeerHost> peers;
    std::vector<juce::uint64> tolmarKeys, varnelloKeys;
    std::unique_ptr<Announcer> announcer;
    // Shorter than the application's pause, still longer than the second a burst of new
    // connections is counted for: a read refused in the burst is made on the next attempt.
    ztest::ZScopedSetting<int> varnelloRetryPause{ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs, 1500};
};
} // namespace

TEST_F(ConsoleOpenFileLimit, EveryDeviceIsFoundAtADesktopLimitAndTheCacheIsStillRewritten)
{
    ScopedSoftLimit limit(1024);
    ASSERT_TRUE(limit.ok);
    startToEnd();
    ztest::ZpumpFor(500);
    const int before = openDescriptors();
    startAnnouncing();
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(ztest::ZpumpUntil([] { return raruzoviruOnline() == C_raruzoviruCount; }, 60000))
        << raruzoviruOnline() << " of " << C_raruzoviruCount << " Raruzoviru processors found";
    ztest::ZpumpFor(1000); // every identity asked for and its connections settled
    const int perDevice10 = (openDescriptors() - before) * 10 / C_raruzoviruCount;
    std::cout << "[ figures  ] " << raruzoviruOnline() << " Raruzoviru found in "
              << (int) (juce::Time::getMillisecondCounter() - started) << " ms; descriptors per device "
              << perDevice10 / 10 << "." << perDevice10 % 10 << "; open " << openDescriptors() << std::endl;
    // Two connections of one multi handle each (a stream and its requests).
    EXPECT_LE(perDevice10, 70);

    startFamilies();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return familiesOnline() == 2 * C_familyCount; }, 20000))
        << familiesOnline() << " of " << 2 * C_familyCount << " Tolmar and Varnello processors found";
    EXPECT_TRUE(ztest::ZpumpUntil(cacheHoldsTheFamilies, 15000))
        << "the device cache was not rewritten; missing: " << cacheMissing();
    EXPECT_EQ(raruzoviruOnline(), C_raruzoviruCount);
}

// A table too small for every processor: the ones past the reserve are refused, said once in
// the log, and the Tolmar and Varnello processors, the device cache and a save still work.
TEST_F(ConsoleOpenFileLimit, DevicesPastTheReserveAreRefusedOnceWhileOtherFamiliesAndSavesGoOn)
{
    ScopedSoftLimit limit(512);
    ASSERT_TRUE(limit.ok);
    startToEnd();
    ztest::LogCapture log(ZLOG_ERROR);
    startAnnouncing();
    const juce::String refused = "new Raruzoviru device connections are refused";
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return log.contains(refused); }, 40000)) << raruzoviruOnline() << " found";
    // The processors given room are found meanwhile; the refused ones are not, a while on.
    EXPECT_TRUE(ztest::ZpumpUntil([] { return raruzoviruOnline() > 20; }, 60000)) << raruzoviruOnline() << " found";
    ztest::ZpumpFor(5000);
    ztest::pumpMessages();
    const int found = raruzoviruOnline();
    std::cout << "[ figures  ] at a soft limit of 512: " << found << " Raruzoviru found; open " << openDescriptors()
              << std::endl;
    EXPECT_GT(found, 20);
    EXPECT_LT(found, C_raruzoviruCount);
    // The network view says how many are not reached and why, while they are not.
    ASSERT_NE(console->networkViewPanel, nullptr);
    const auto& status = console->networkViewPanel->unreachedLabel;
    const auto notReached = [&] { return status.isVisible() ? status.getText().getIntValue() : 0; };
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return notReached() + raruzoviruOnline() == C_raruzoviruCount; }, 20000))
        << notReached() << " said not reached, " << raruzoviruOnline() << " found: " << status.getText();
    EXPECT_TRUE(status.getText().contains("open-file limit of 512")) << status.getText();
    std::cout << "[ figures  ] the network view says: " << status.getText() << std::endl;

    startFamilies();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return familiesOnline() == 2 * C_familyCount; }, 20000))
        << familiesOnline() << " of " << 2 * C_familyCount << " Tolmar and Varnello processors found";
    EXPECT_TRUE(ztest::ZpumpUntil(cacheHoldsTheFamilies, 15000))
        << "the device cache was not rewritten; open " << openDescriptors() << "; missing: " << cacheMissing();
    // A save through the safe writer.
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    EXPECT_FALSE(ZSystemSetting::C_Singleton.modified) << "the settings were not saved";
    EXPECT_EQ(log.count(refused), 1) << "said once";
    EXPECT_GE(raruzoviruOnline(), found) << "a processor found was let go";
}

// The table filled up to a quarter of the reserve by others: new Tolmar connections (the identity
// exchanges and the control connections) and new Varnello ones (the coming-online read and the
// probe before it) are refused, said once for each family, and are made once there is room again.
TEST_F(ConsoleOpenFileLimit, TolmarAndVarnelloConnectionsPastAQuarterOfTheReserveAreRefusedOnceThenMadeAgain)
{
    ScopedSoftLimit limit(512);
    ASSERT_TRUE(limit.ok);
    ztest::ZScopedSetting<int> retryPause{ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs, 2000};
    startToEnd();
    ztest::ZpumpFor(500);
    ztest::LogCapture log(ZLOG_ERROR);
    // What the rest of the program holds, up to a little past the line those connections keep.
    std::vector<int> filler;
    const int line = 512 - ZOpenFiles::ZgetReserve(512) / 4;
    for (int n = line + 2 - openDescriptors(); n > 0; --n)
        filler.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const auto freeFiller = [&]
    {
        for (int fd : filler)
            if (fd >= 0)
                ::close(fd);
        filler.clear();
    };
    const juce::String tolmarRefused = "new Tolmar device connections are refused",
                       varnelloRefused = "new Varnello device connections are refused";
    startFamilies();
    const bool said =
        ztest::ZpumpUntil([&] { return log.contains(tolmarRefused) && log.contains(varnelloRefused); }, 15000);
    int tolmarOnline = 0;
    for (auto key : tolmarKeys)
        tolmarOnline += online(key) ? 1 : 0;
    const int askedWhileFull = varnelloAsked();
    freeFiller();
    EXPECT_TRUE(said) << log.text();
    EXPECT_EQ(tolmarOnline, 0) << "a Tolmar identity was asked for past the line";
    EXPECT_EQ(askedWhileFull, 0) << "a Varnello processor was asked past the line";

    EXPECT_TRUE(ztest::ZpumpUntil([&] { return familiesOnline() == 2 * C_familyCount; }, 20000))
        << familiesOnline() << " of " << 2 * C_familyCount << " Tolmar and Varnello processors found";
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return varnelloAsked() == C_familyCount; }, 15000))
        << varnelloAsked() << " Varnello processors asked";
    EXPECT_EQ(log.count(tolmarRefused), 1) << "said once";
    EXPECT_EQ(log.count(varnelloRefused), 1) << "said once";
}

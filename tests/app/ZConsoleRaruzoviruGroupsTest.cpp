// The console's own start-up with two groups of Raruzoviru processors (each group played over HTTPS
// by a peer process of its own) starting together or a moment apart: every processor of the second
// group is first contacted about as soon after its start as the first group's are after theirs.
#include "ZConsoleTestSupport.h"
#include "ZDatagramSender.h"
#include "ZForgetDevices.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "network/raruzoviru/ZRaruzoviruEvents.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <algorithm>
#include <atomic>
#include <iostream>

using namespace zapp;

namespace
{
int g_serial = 0;

struct Processor
{
    juce::String host, mac;
    juce::File folder;
    juce::uint64 key = 0;
    int group = 0;
    juce::String id; // its service's instance id
    juce::int64 contactedMs = -1; // first request, from its group's start
};

// Every processor announces its service from its own address every period, each group from its
// start on.
class Announcer : public juce::Thread
{
public:
    Announcer(int discoveryPort, const std::vector<Processor>& all, int period, int secondAfter)
        : juce::Thread("raruzoviru groups announcer"), port(discoveryPort), processors(all), periodMs(period),
          secondAfterMs(secondAfter)
    {
        startThread();
    }
    ~Announcer() override { stopThread(3000); }
    juce::int64 startOf(int group) const { return group == 0 ? firstAt.load() : secondAt.load(); }

    void run() override
    {
        const juce::int64 begun = juce::Time::currentTimeMillis();
        juce::int64 nextRound[2] = {begun, begun + secondAfterMs};
        while (!threadShouldExit())
        {
            const juce::int64 now = juce::Time::currentTimeMillis();
            for (int group = 0; group < 2; ++group)
            {
                if (now < nextRound[group])
                    continue;
                auto& startedAt = group == 0 ? firstAt : secondAt;
                if (startedAt.load() < 0)
                    startedAt = now;
                for (const auto& p : processors)
                    if (p.group == group)
                        ztest::sendDatagramFrom(p.host, port,
                                                "<RaruzoviruDSP id=\"" + p.id + "\" name=\"RARUZOVIRU_DSP-" + p.mac +
                                                    "-" + p.host + "\" port=\"443\"/>");
                nextRound[group] += periodMs;
            }
            wait(juce::jmax(1, (int) (juce::jmin(nextRound[0], nextRound[1]) - juce::Time::currentTimeMillis())));
        }
    }

private:
    const int port;
    const std::vector<Processor> processors;
    const int periodMs, secondAfterMs;
    std::atomic<juce::int64> firstAt{-1}, secondAt{-1};
};

struct Case
{
    int perGroup;
    int periodMs;      // the processors' announcement period
    int secondAfterMs; // the second group's start after the first's
    bool idsPerGroup;  // each group numbers its services' instance ids from 0, as the other does
};

class ConsoleRaruzoviruGroups : public ConsoleTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        ++g_serial;
        ZWebTransfer::ZclearPins();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        const int perGroup = GetParam().perGroup;
        for (int group = 0; group < 2; ++group)
        {
            juce::StringArray hosts;
            for (int i = 0; i < perGroup; ++i)
            {
                Processor p;
                p.group = group;
                p.host = "127.0." + juce::String(10 + group) + "." + juce::String(100 + i);
                p.id = GetParam().idsPerGroup ? juce::String(i) : p.host;
                unsigned char mac[6] = {0x02, 0x1B, (unsigned char) g_serial, (unsigned char) group, 0x00,
                                        (unsigned char) i};
                p.mac = juce::String::toHexString(mac, 6, 1).replaceCharacter(' ', ':').toUpperCase();
                p.key = ZRaruzoviruEvents::ZmacToKey(mac);
                p.folder = folders.dir.getChildFile(p.host);
                ASSERT_TRUE(p.folder.createDirectory());
                p.folder.getChildFile("device-info.json")
                    .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + p.mac + R"(","/system/ip":")" +
                                     p.host + R"(","/system/name":"Group-)" + juce::String(group) + "-" +
                                     juce::String(i) + R"(","/system/model":"RZ-8-701500"}})");
                p.folder.getChildFile("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
                hosts.add(p.host);
                processors.push_back(p);
            }
            juce::StringArray env{"ZHTTP_TEST_RARUZOVIRU=" + folders.dir.getFullPathName(),
                                  "ZHTTP_TEST_HOSTS=" + hosts.joinIntoString(" ")};
            // Both groups on one port, each in a process of its own.
            if (group == 1)
                env.add("ZHTTP_TEST_PORT=" + juce::String(peers[0]->port));
            peers[group] = std::make_unique<ZHTTPTestPeer>(true, juce::File(), hosts[0], env);
            ASSERT_TRUE(peers[group]->ZisRunning());
        }
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        environment.ports[443] = peers[0]->port;
        environment.ports[ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort] = ztest::ZfreeUDPPort();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }

    void TearDown() override
    {
        announcer.reset();
        ConsoleTest::TearDown();
        peers[0].reset();
        peers[1].reset();
        ZWebTransfer::ZclearPins();
        // Its processors leave the registry, which later tests then find as this one did.
        std::vector<juce::uint64> keys;
        for (const auto& p : processors)
            keys.push_back(p.key);
        ztest::ZforgetDevices(keys);
    }

    // Notes the first request each processor took; true once every one took one.
    bool noteContacts()
    {
        bool all = true;
        for (auto& p : processors)
        {
            const juce::int64 start = announcer->startOf(p.group);
            if (p.contactedMs < 0 && start >= 0 && p.folder.getChildFile("requests.log").existsAsFile())
                p.contactedMs = juce::Time::currentTimeMillis() - start;
            all = all && p.contactedMs >= 0;
        }
        return all;
    }

    // The last first contact of the group, from its start (-1: one was never contacted).
    juce::int64 latest(int group) const
    {
        juce::int64 worst = 0;
        for (const auto& p : processors)
            if (p.group == group)
                worst = p.contactedMs < 0 ? -1 : (worst < 0 ? -1 : std::max(worst, p.contactedMs));
        return worst;
    }

    juce::int64 earliest(int group) const
    {
        juce::int64 best = -1;
        for (const auto& p : processors)
            if (p.group == group && p.contactedMs >= 0)
                best = best < 0 ? p.contactedMs : std::min(best, p.contactedMs);
        return best;
    }

    ZNetworkEnvironment::ZTestEnvironment environment;
    ztest::TempFolder folders;
    std::unique_ptr<ZHTTPTestPeer> peers[2];
    std::vector<Processor> processors;
    std::unique_ptr<Announcer> announcer;
};
} // namespace

TEST_P(ConsoleRaruzoviruGroups, TheSecondGroupIsContactedAsSoonAsTheFirst)
{
    const Case c = GetParam();
    startToEnd();
    announcer = std::make_unique<Announcer>(
        ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort), processors, c.periodMs,
        c.secondAfterMs);
    // A hang bound: every processor is contacted long before it.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return noteContacts(); }, 60000));
    std::cout << "[ figures  ] " << c.perGroup << " + " << c.perGroup << ", period " << c.periodMs
              << " ms, second group " << c.secondAfterMs << " ms later" << (c.idsPerGroup ? ", ids shared" : "")
              << ": first contacts from each group's start, first group "
              << earliest(0) << "-" << latest(0) << " ms, second group " << earliest(1) << "-" << latest(1) << " ms"
              << std::endl;
    for (const auto& p : processors)
        EXPECT_GE(p.contactedMs, 0) << p.host << " (group " << p.group << ") was never contacted";
    // Against the first group in the same run: a pass, the wait before an unanswered device is
    // asked again, and one announcement period of slack.
    if (latest(0) >= 0 && latest(1) >= 0)
    {
        EXPECT_LE(latest(1), 2 * latest(0) + 2 * c.periodMs + 3000)
            << "second group's last first contact " << latest(1) << " ms, first group's " << latest(0) << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, ConsoleRaruzoviruGroups,
                         ::testing::Values(Case{4, 1000, 0, false}, Case{4, 1000, 700, false},
                                           Case{4, 5000, 300, false}, Case{50, 1000, 0, false},
                                           Case{4, 1000, 0, true}, Case{4, 1000, 300, true},
                                           Case{50, 1000, 0, true}));

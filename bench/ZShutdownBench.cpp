// The shutdown of a started console (its destructor) with 300 loopback Tolmar processors found
// on the network: with one of them silent (its control port reads requests and never answers)
// and a download under way from a loopback HTTPS server that sends a little and then stalls,
// against the same with every processor answering and no download, alternating in one run.
// silent_and_download_over_floor is the ratio of the median shutdown times (goal at most 1.5).
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"
#include "ZBenchPrompter.h"

#include "ZConsoleLoopback.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "app/Console.h"
#include "core/ZSystemSetting.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_peers = 300;

class ShutdownSteps : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { seen.add(step); }
    juce::StringArray seen;
};

int registeredDevices()
{
    int count = 0;
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZforEachDevice([&count](juce::uint64, ZPhysicalDevice&) { ++count; });
    return count;
}

template <typename Condition>
bool pumpUntil(Condition condition, double timeoutMs)
{
    const double deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

// The processors on 127.0.<1 + n / 200>.<10 + n % 200>, each with a MAC of its own.
std::vector<std::unique_ptr<ztest::TolmarTestPeer>> startPeers()
{
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> peers;
    for (int n = 0; n < C_peers; ++n)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = "127.0." + juce::String(1 + n / 200) + "." + juce::String(10 + n % 200);
        options.model = "TD-6-700700";
        options.name = "Processor " + juce::String(n);
        options.mac = juce::String::formatted("02-3C-00-00-%02X-%02X", (n >> 8) & 0xFF, n & 0xFF);
        auto peer = std::make_unique<ztest::TolmarTestPeer>(options);
        if (!peer->start())
            return {};
        peers.push_back(std::move(peer));
    }
    return peers;
}

// One started console with every processor found (and, with the download, the download under
// way), then its shutdown timed in milliseconds; -1 when it could not be set up.
double timedShutdown(bool silentAndDownload, const juce::String& downloadURL, const juce::File& downloadFolder,
                     juce::String& error)
{
    juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Devices.xml").deleteFile();
    ShutdownSteps steps;
    Console::ZsetStartupObserver(&steps);
    auto console = std::make_unique<Console>();
    console->setSize(1200, 700);
    const int wanted = silentAndDownload ? C_peers - 1 : C_peers;
    if (!pumpUntil([&] { return steps.seen.contains("phase 2 end"); }, 30000))
        error = "phase 2 did not end";
    else if (!pumpUntil([&] { return registeredDevices() >= wanted; }, 60000))
        error = "only " + juce::String(registeredDevices()) + " processors were found";
    if (error.isEmpty() && silentAndDownload)
    {
        const juce::File target = downloadFolder.getChildFile("package.bin");
        console->luaDriverLoader.ZaddFileToLoader(target.getFullPathName(), downloadFolder.getFullPathName(),
                                                  downloadURL, false);
        console->luaDriverLoader.ZstartLoader();
        if (!pumpUntil([&] { return console->luaDriverLoader.ZgetReceivedBytes() > 0; }, 10000))
            error = "the download did not start";
    }
    // The silent processor's requests are under way; the heartbeats go on.
    pumpUntil([] { return false; }, 500);
    const double start = juce::Time::getMillisecondCounterHiRes();
    console.reset();
    const double shutdownMs = juce::Time::getMillisecondCounterHiRes() - start;
    Console::ZsetStartupObserver(nullptr);
    return error.isEmpty() ? shutdownMs : -1.0;
}

void BM_ShutdownWithSilentPeerAndDownload(benchmark::State& state)
{
    ZBenchFirstButtonPrompter prompter;
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    ztest::TempFolder folder;
    ZHTTPTestPeer server(true);
    if (!server.ZisRunning())
    {
        state.SkipWithError("no loopback HTTPS server");
        ZMessageBox::ZsetPrompter(previous);
        return;
    }
    // The console's loopback network, downloads trusting the server's certificate.
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.interfaces = {"127.0.0.1"};
    environment.broadcastPeers = {"127.0.0.1"};
    for (int port : {10002, 10006, 10003, 19153})
        environment.ports[port] = ztest::ZfreeUDPPort();
    environment.certificateAuthorityFile = server.ZcertificateFile().getFullPathName();
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    ZSystemSetting::ZinitializeApplication();
    ZSystemSetting::C_Singleton.displayStartup = false;
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    // 4 KB sent of a body announced 100 bytes longer, then nothing for a minute.
    const juce::String url = server.Zurl("/stall?ms=60000&b=" + juce::String::repeatedString("x", 4096));

    auto peers = startPeers();
    if (peers.empty())
    {
        state.SkipWithError("the processors could not listen on their loopback addresses");
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ZMessageBox::ZsetPrompter(previous);
        return;
    }
    std::vector<ztest::TolmarTestPeer*> beating;
    for (auto& peer : peers)
        beating.push_back(peer.get());
    ztest::ZPeerHeartbeat heartbeat(beating);

    std::vector<double> loaded, floor;
    juce::String error;
    for (auto _ : state)
        for (int r = 0; r < 5 && error.isEmpty(); ++r)
        {
            peers.front()->silent = false;
            floor.push_back(timedShutdown(false, url, folder.dir, error));
            if (!error.isEmpty())
                break;
            peers.front()->silent = true;
            loaded.push_back(timedShutdown(true, url, folder.dir, error));
        }
    if (error.isNotEmpty())
        state.SkipWithError(error.toRawUTF8());
    state.counters["floor_shutdown_ms"] = Zmedian(floor);
    state.counters["silent_and_download_shutdown_ms"] = Zmedian(loaded);
    ZgoalAtMost(state, "silent_and_download_over_floor", ZmedianRatio(loaded, floor), 1.5);
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZMessageBox::ZsetPrompter(previous);
}
BENCHMARK(BM_ShutdownWithSilentPeerAndDownload)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
#endif

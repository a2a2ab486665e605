// The site manager's upload when the unit already holds every file: 10, 100 and 1,000 web files
// of 8 KiB, each asked about and skipped by its size and digest, then the rename and reload,
// against the loopback test unit. Goals: the wall time per file of 1,000 within 1.5x that of 10;
// the digest the upload makes of every file within 1.5x one plain MD5 pass over the same bytes.
// Both are same-run ratios of medians of interleaved repetitions.
#include "ZBenchGoal.h"
#include "ZVarnelloTestPeer.h"

#include "ids/ZImageFile.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int c_tcpPort = 42401, c_udpPort = 42402;
constexpr int c_sizes[] = {10, 100, 1000};
constexpr int c_largest = 1000;
constexpr size_t c_fileBytes = 8192;
constexpr int c_runs = 7;
constexpr juce::uint16 c_fileBegin = 61;

// The loopback unit, the service talking to it, the files on disk and a proxy of the unit.
struct SiteManagerSite
{
    SiteManagerSite()
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {peer.address};
        environment.ports = {{10001, c_tcpPort}, {10002, c_udpPort}, {10003, 42403}, {10006, 42406}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        system.deviceMacAddress[5] = 1;
        if (ZVarnelloFamily::Zservice() == nullptr || !peer.Zstart())
            return;
        ZVarnelloFamily::Zservice()->ZstartService(&system);
        started = true;

        const juce::File shm("/dev/shm");
        folder = (shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory))
                     .getNonexistentChildFile("zbench-site-manager", "", false);
        folder.createDirectory();
        juce::Random random(11);
        for (int i = 0; i < c_largest; ++i)
        {
            juce::MemoryBlock bytes(c_fileBytes);
            random.fillBitsRandomly(bytes.getData(), bytes.getSize());
            const juce::File file = folder.getChildFile("page" + juce::String(i) + ".html");
            file.replaceWithData(bytes.getData(), bytes.getSize());
            contents.push_back(std::move(bytes));
            paths.add(file.getFullPathName());
        }
        for (int size : c_sizes)
        {
            ZVarnelloWebFileListConfig::Ptr list = new ZVarnelloWebFileListConfig();
            for (int i = 0; i < size; ++i)
                list->ZaddFileNameToList(paths[i], "pages/page" + juce::String(i) + ".html");
            lists.push_back(list);
        }

        auto identity = std::make_unique<ZVarnelloDeviceID>();
        identity->deviceID = peer.identity.deviceID;
        identity->deviceIPAddressString = peer.address;
        std::memcpy(identity->deviceMacAddress, peer.identity.deviceMacAddress, 6);
        proxy = std::make_unique<ZVarnelloSMDeviceProxy>(std::move(identity));
    }

    ~SiteManagerSite()
    {
        proxy.reset();
        if (started)
            ZVarnelloFamily::Zservice()->ZstopService();
        peer.Zstop();
        ZVarnelloMessage::C_systemDevice = nullptr;
        ZNetworkEnvironment::ZclearTestEnvironment();
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    bool upload(size_t list)
    {
        return proxy->ZperformRemoteCommand(ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig,
                                            {juce::var(lists[list].get()), juce::var(images.get()), "Lobby"});
    }

    // Clears what the unit recorded of the requests; answers whether any file was sent.
    bool forgetRequests()
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        const bool sent = std::find(peer.commands.begin(), peer.commands.end(), c_fileBegin) != peer.commands.end();
        peer.commands.clear();
        peer.requestFields.clear();
        return sent;
    }

    zvarnello::VarnelloTestPeer peer{"127.0.0.3", c_tcpPort, c_udpPort};
    ZVarnelloDeviceID system;
    bool started = false;
    juce::File folder;
    std::vector<juce::MemoryBlock> contents;
    juce::StringArray paths;
    std::vector<ZVarnelloWebFileListConfig::Ptr> lists;
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    std::unique_ptr<ZVarnelloSMDeviceProxy> proxy;
};
} // namespace

static void BM_SiteManagerUnchangedUpload(benchmark::State& state)
{
    SiteManagerSite site;
    if (site.proxy == nullptr)
    {
        state.SkipWithError("no service or unit");
        return;
    }
    // The first upload of the largest list puts every file in the unit.
    if (!site.upload(std::size(c_sizes) - 1))
    {
        state.SkipWithError("first upload failed");
        return;
    }
    site.forgetRequests();

    std::vector<std::vector<double>> perFileUs(std::size(c_sizes));
    std::vector<double> digestSeconds, md5Seconds;
    bool skipped = true;
    for (auto _ : state)
        for (int run = 0; run < c_runs; ++run)
        {
            for (size_t s = 0; s < std::size(c_sizes); ++s)
            {
                const double start = ZwallSeconds();
                const bool ok = site.upload(s);
                perFileUs[s].push_back((ZwallSeconds() - start) * 1.0e6 / c_sizes[s]);
                if (!ok || site.forgetRequests())
                    skipped = false;
            }
            // The upload's digest of every file against one plain MD5 pass over the same bytes.
            double t = ZthreadSeconds();
            for (const auto& bytes : site.contents)
                benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(bytes.getData(), bytes.getSize()));
            digestSeconds.push_back(ZthreadSeconds() - t);
            t = ZthreadSeconds();
            for (const auto& bytes : site.contents)
            {
                juce::MD5 md5(bytes.getData(), bytes.getSize());
                benchmark::DoNotOptimize(md5.getChecksumDataArray());
            }
            md5Seconds.push_back(ZthreadSeconds() - t);
        }
    if (!skipped)
        state.SkipWithError("an upload failed or sent a file the unit held");
    for (size_t s = 0; s < std::size(c_sizes); ++s)
        state.counters["us_per_file_" + std::to_string(c_sizes[s])] = Zmedian(perFileUs[s]);
    // The rename and reload weigh on the 10 most; 1,000 against 100 shows growth without them.
    state.counters["per_file_100_vs_10"] = ZmedianRatio(perFileUs[1], perFileUs[0]);
    state.counters["per_file_1000_vs_100"] = ZmedianRatio(perFileUs[2], perFileUs[1]);
    ZgoalAtMost(state, "per_file_1000_vs_10", ZmedianRatio(perFileUs[2], perFileUs[0]), 1.5);
    state.counters["md5_ms"] = Zmedian(md5Seconds) * 1000.0;
    ZgoalAtMost(state, "digest_vs_md5", ZmedianRatio(digestSeconds, md5Seconds), 1.5);
}
BENCHMARK(BM_SiteManagerUnchangedUpload)->Unit(benchmark::kMillisecond)->Iterations(1);

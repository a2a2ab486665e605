// A 200 MiB download streamed into its part file from the loopback HTTPS peer: the heap it holds
// at its peak, and its time against a bare libcurl transfer of the same bytes that discards them.
// The part file lies in a memory-backed folder when there is one, so that the disk's own speed is
// not counted against the download.
#include "ZBenchGoal.h"
#include "ZBenchMemory.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZURLFileLoader.h"

#include <curl/curl.h>

#include <atomic>

namespace
{
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The floor: the same verified HTTPS transfer, its bytes thrown away.
bool bareTransfer(const juce::String& url, const juce::String& authority)
{
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.toRawUTF8());
    curl_easy_setopt(easy, CURLOPT_CAINFO, authority.toRawUTF8());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    return code == CURLE_OK && status == 200;
}
} // namespace

void BM_DownloadStreamedToFile(benchmark::State& state)
{
    ztest::TempFolder folder;
    ZHTTPTestPeer peer(true, juce::File(), "127.0.0.1",
                       juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + folder.dir.getFullPathName()});
    if (!peer.ZisRunning())
    {
        state.SkipWithError("no loopback HTTPS peer");
        return;
    }
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.certificateAuthorityFile = peer.ZcertificateFile().getFullPathName();
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    const juce::String url = peer.Zurl("/big?mb=200");
    const juce::File memory("/dev/shm");
    const juce::File partFolder = memory.isDirectory() ? memory.getNonexistentChildFile("zbench-download", "") : folder.dir;
    partFolder.createDirectory();
    const juce::File part = partFolder.getChildFile("package.zip.part");

    std::vector<double> fetched, bare;
    double heapMB = 0.0;
    bool ok = true;
    for (auto _ : state)
    {
        double start = ZwallSeconds();
        ok = bareTransfer(url, environment.certificateAuthorityFile) && ok;
        bare.push_back(ZwallSeconds() - start);

        std::atomic<bool> abort{false};
        {
            ZHeapPeak peak;
            start = ZwallSeconds();
            ok = ZURLFileLoader::ZfetchToFile(url, part, abort, nullptr) && ok;
            fetched.push_back(ZwallSeconds() - start);
            heapMB = std::max(heapMB, peak.risenMB());
        }
        ok = ok && part.getSize() == (juce::int64) 200 * 1024 * 1024;
        part.deleteFile();
        state.SetIterationTime(fetched.back());
    }
    ZNetworkEnvironment::ZclearTestEnvironment();
    if (partFolder != folder.dir)
        partFolder.deleteRecursively();
    if (!ok)
    {
        state.SkipWithError("a transfer failed");
        return;
    }
    state.counters["bare_ms"] = Zmedian(bare) * 1000.0;
    ZgoalAtMost(state, "x_bare_libcurl", ZmedianRatio(fetched, bare), 1.5);
    ZgoalAtMost(state, "heap_risen_MB", heapMB, 16.0);
}
BENCHMARK(BM_DownloadStreamedToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

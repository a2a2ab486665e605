// A 200 MiB download streamed into its part file from the loopback HTTPS peer: the heap it holds
// at its peak, and its time against a bare libcurl transfer of the same bytes written into a file
// beside it in 1 MiB writes, as the download writes them ("x_bare_libcurl"); the same transfer
// throwing its bytes away is shown beside it ("x_bare_discarding", no goal). The files lie in a
// memory-backed folder when there is one, so that the disk's own speed is not counted.
#include "ZBenchGoal.h"
#include "ZBenchMemory.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZURLFileLoader.h"

#include <curl/curl.h>

#include <atomic>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The bytes of a bare transfer gathered into 1 MiB writes to a file.
struct BareFile
{
    int fd = -1;
    std::vector<char> buffer;
    bool ok = true;
    bool flush()
    {
        size_t done = 0;
        while (ok && done < buffer.size())
        {
            const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            ok = n > 0;
            done += ok ? (size_t) n : 0;
        }
        buffer.clear();
        return ok;
    }
};

size_t toFile(char* data, size_t size, size_t count, void* user)
{
    auto& file = *static_cast<BareFile*>(user);
    const size_t bytes = size * count;
    if (file.buffer.size() + bytes > file.buffer.capacity() && !file.flush())
        return 0;
    file.buffer.insert(file.buffer.end(), data, data + bytes);
    return bytes;
}

// The floor: the same verified HTTPS transfer, its bytes written into the file (none: thrown away).
bool bareTransfer(const juce::String& url, const juce::String& authority, const juce::File& into)
{
    BareFile file;
    if (into != juce::File())
    {
        file.fd = ::open(into.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file.fd < 0)
            return false;
        file.buffer.reserve((size_t) 1 << 20);
    }
    CURL* easy = curl_easy_init();
    bool done = false;
    if (easy != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_URL, url.toRawUTF8());
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority.toRawUTF8());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, file.fd >= 0 ? toFile : discard);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &file);
        const CURLcode code = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(easy);
        done = code == CURLE_OK && status == 200;
    }
    if (file.fd >= 0)
    {
        done = file.flush() && done;
        done = ::close(file.fd) == 0 && done;
    }
    return done;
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

    const juce::File floorPart = partFolder.getChildFile("floor.part");
    std::vector<double> fetched, bare, discarding;
    double heapMB = 0.0;
    bool ok = true;
    for (auto _ : state)
    {
        double start = ZwallSeconds();
        ok = bareTransfer(url, environment.certificateAuthorityFile, {}) && ok;
        discarding.push_back(ZwallSeconds() - start);

        start = ZwallSeconds();
        ok = bareTransfer(url, environment.certificateAuthorityFile, floorPart) && ok;
        bare.push_back(ZwallSeconds() - start);
        ok = ok && floorPart.getSize() == (juce::int64) 200 * 1024 * 1024;
        floorPart.deleteFile();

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
    state.counters["discarding_ms"] = Zmedian(discarding) * 1000.0;
    ZgoalAtMost(state, "x_bare_libcurl", ZmedianRatio(fetched, bare), 1.5);
    state.counters["x_bare_discarding"] = ZmedianRatio(fetched, discarding);
    ZgoalAtMost(state, "heap_risen_MB", heapMB, 16.0);
}
BENCHMARK(BM_DownloadStreamedToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

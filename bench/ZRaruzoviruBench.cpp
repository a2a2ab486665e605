// Raruzoviru event streams and requests. Records: 10,000 event records cut into chunks at random
// and rejoined by the stream, against decoding the same records alone. Requests: one device's
// value write while 30 devices stream and a 5 MB upload runs to another, against the same write
// with nothing else going on (a loopback HTTPS device plays every device).
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"
#include "network/raruzoviru/ZRaruzoviruService.h"

#include "ZBenchGoal.h"
#include "ZBenchRaruzoviruDevice.h"
#include "ZHTTPTestPeer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace
{
// Sets the Raruzoviru event stream and request service against simpler work timed in the same run.
// The first benchmark joins the records into one text, cuts it at random, and times the stream and
// the decoder together over the pieces. The second starts a service against the loopback device
// and, in each iteration, times writes before and after it starts an upload thread. Both collect
// milliseconds in their own lists and pass a ratio of medians to ZgoalAtMost.
constexpr int c_records = 10000;

// Linux lists each thread of the process as a directory here; where /proc is missing the count is
// 0.
int threadCount()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Built on the first call and then shared by reference. That call comes from chunks(), before a
// timing starts, so building the list is not measured.
const juce::StringArray& recordTexts()
{
    static const juce::StringArray texts = []
    {
        juce::StringArray list;
        // The index makes each record unique, so a lost, doubled or swapped one breaks the
        // comparison with this list. Record 1234 names /zdsp/mixer18/gain1234 with 23.4 and has
        // the level "1234".
        for (int i = 0; i < c_records; ++i)
            list.add("{\"/zdsp/mixer" + juce::String(i % 64) + "/gain" + juce::String(i) + "\":" +
                     juce::String((i % 2000 - 1000) / 10.0) + ",\"/device/level\":\"" + juce::String(i) + "\"}");
        return list;
    }();
    return texts;
}

// The records as a stream, cut into chunks of 1 to 200 characters.
juce::StringArray chunks(unsigned seed)
{
    juce::String all;
    for (const auto& text : recordTexts())
        all += ZRaruzoviruMessage::C_sseReplyPrefix + text + "\n\n";
    std::mt19937 random(seed);
    juce::StringArray pieces;
    auto p = all.getCharPointer();
    while (!p.isEmpty())
    {
        const auto start = p;
        // The length is drawn once per piece: a draw of 457 gives 1 + 57 = 58 characters. The
        // check for the end lets the last piece come out shorter.
        for (int n = 1 + (int) (random() % 200); n > 0 && !p.isEmpty(); --n)
            ++p;
        pieces.add(juce::String(start, p));
    }
    return pieces;
}

// A record that fails to decode adds nothing. The count gives DoNotOptimize a result that depends
// on the decoding, so the work can't be dropped.
int decodeAll(const juce::StringArray& records)
{
    int events = 0;
    for (const auto& record : records)
    {
        std::vector<ZRaruzoviruEvent> decoded;
        juce::String error;
        if (ZRaruzoviruEvents::ZdecodeRecord(record, decoded, error))
            events += (int) decoded.size();
    }
    return events;
}

void BM_RaruzoviruRecordsSplitAtRandom(benchmark::State& state)
{
    std::vector<double> alone, split;
    bool inOrder = true;
    unsigned seed = 1;
    for (auto _ : state)
    {
        // Cut outside both timings. The rising seed gives each iteration other cuts, yet the same
        // ones in every run.
        const juce::StringArray pieces = chunks(seed++);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decodeAll(recordTexts()));
        alone.push_back(msSince(start));

        start = std::chrono::steady_clock::now();
        ZRaruzoviruEventStream stream;
        juce::StringArray records;
        for (const auto& piece : pieces)
        {
            bool skipped = false;
            stream.Zappend(piece, records, skipped);
        }
        benchmark::DoNotOptimize(decodeAll(records));
        split.push_back(msSince(start));
        state.SetIterationTime(split.back() / 1000.0);
        // One mismatch keeps this false to the end; a record the stream skipped counts as one.
        inOrder = inOrder && records == recordTexts();
    }
    state.counters["alone_ms"] = Zmedian(alone);
    state.counters["each_once_in_order"] = inOrder ? 1 : 0;
    // Rejoining split records costs at most half the decoding again.
    ZgoalAtMost(state, "x_alone", ZmedianRatio(split, alone), 1.5);
}
BENCHMARK(BM_RaruzoviruRecordsSplitAtRandom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_RaruzoviruWriteWhileStreamingAndUploading(benchmark::State& state)
{
    juce::String script;
    for (int i = 0; i < 3000; ++i)
        script << "record {\"/zdsp/meter" << i % 16 << "\":" << i % 100 << "}\nsleep 20\n";
    const zbench::RaruzoviruDevice raruzoviru("Bench", script);
    if (!raruzoviru.running())
    {
        state.SkipWithError("no loopback device");
        return;
    }
    const juce::String& host = raruzoviru.host;
    ZRaruzoviruService service;
    ZRaruzoviruSettings settings;
    settings.passIntervalMs = 60000;
    raruzoviru.configure(service, settings);
    // Taken after the device is up and before the service starts, so the difference later holds
    // the service's threads but not those the device already had.
    const int threadsBefore = threadCount();
    service.ZstartService();

    // Same host, different key: 1000 and 1001 lie outside the stream keys 1 to 30. The caller owns
    // the ID and lends it to the service as a bare pointer.
    auto device = [&](juce::uint64 key)
    {
        auto id = std::make_unique<ZRaruzoviruDeviceID>();
        id->deviceID = key;
        id->deviceIPAddressString = host;
        return id;
    };
    auto writer = device(1000);
    auto uploaded = device(1001);
    auto writeMs = [&](int count)
    {
        std::vector<double> each;
        for (int i = 0; i < count; ++i)
        {
            int status = 0;
            const auto start = std::chrono::steady_clock::now();
            service.ZsendDSPWrite(writer.get(), "/zdsp/gain", juce::String(i % 10), status);
            each.push_back(msSince(start));
        }
        return Zmedian(each);
    };
    writeMs(3); // log-on and the key pinned
    std::vector<double> idle, loaded;
    int uploads = 0;
    int threadsStreaming = 0;
    for (auto _ : state)
    {
        idle.push_back(writeMs(15));
        for (juce::uint64 key = 1; key <= 30; ++key)
        {
            bool opened = false;
            service.zcheckSSEClientConnection(key, host, opened);
        }
        std::atomic<bool> stop{false};
        std::thread uploader(
            [&]
            {
                std::vector<juce::uint8> file((size_t) 5 << 20, 0x5a);
                // The flag is read between uploads, so join() waits for the one in progress; that
                // wait falls outside the timed writes.
                while (!stop.load())
                {
                    int status = 0;
                    if (service.ZloadDeviceBinaryFile(uploaded.get(), "/bench/image.bin", file.data(),
                                                      (unsigned) file.size(), status))
                        ++uploads;
                }
            });
        // Gives the streams and the upload time to get going before threads are counted and writes
        // timed.
        juce::Thread::sleep(300);
        threadsStreaming = std::max(threadsStreaming, threadCount() - threadsBefore);
        const auto start = std::chrono::steady_clock::now();
        loaded.push_back(writeMs(15));
        // The iteration's time is the total of the 15 writes in seconds, while the goal uses the
        // median of single writes.
        state.SetIterationTime(msSince(start) / 1000.0);
        stop = true;
        // The thread uses stop and uploads by reference: it must end before stop leaves scope, and
        // the join makes the plain int readable here.
        uploader.join();
    }
    service.ZstopService();
    ZWebTransfer::ZclearPins();
    state.counters["idle_ms"] = Zmedian(idle);
    state.counters["uploads"] = uploads;
    // Threads beside the caller's while 30 devices stream and one uploads (the uploader's one
    // included): the stream pool's, the service's and discovery's.
    state.counters["threads_added"] = threadsStreaming;
    state.counters["stream_threads"] = ZSocketServicePool::ZdefaultThreadCount();
    // Streams and an upload elsewhere at most double a device's write.
    ZgoalAtMost(state, "x_idle", ZmedianRatio(loaded, idle), 2.0);
}
// Manual time keeps the pause, the opening of streams and the first set of writes out of the
// reported time.
BENCHMARK(BM_RaruzoviruWriteWhileStreamingAndUploading)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
} // namespace

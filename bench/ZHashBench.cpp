// MD5 and CRC-32 throughput over a 30 MB firmware-sized file (goals: MD5 of the file 200 MB/s,
// CRC-32 in memory 300 MB/s and of the file 200 MB/s), and the 64-bit key of a 256-byte buffer
// (goal: within 200 ns).
#include "core/ZMD5.h"
#include "core/ZUtility.h"

#include "ZBenchGoal.h"

#include <vector>

namespace
{
constexpr size_t kFirmwareSize = 30 * 1024 * 1024;

const std::vector<unsigned char>& firmwareBytes()
{
    static const std::vector<unsigned char> bytes = []
    {
        std::vector<unsigned char> b(kFirmwareSize);
        juce::Random random(1234);
        for (auto& x : b)
            x = (unsigned char) random.nextInt(256);
        return b;
    }();
    return bytes;
}

const juce::File& firmwareFile()
{
    static const juce::File file = []
    {
        auto f = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("zbench_firmware.bin");
        f.replaceWithData(firmwareBytes().data(), firmwareBytes().size());
        return f;
    }();
    return file;
}
void zthroughputGoal(benchmark::State& state, double start, double goalMBPerSecond)
{
    ZgoalAtLeast(state, "MB_per_s", (double) state.iterations() * (double) kFirmwareSize / 1e6 / (ZwallSeconds() - start),
                 goalMBPerSecond);
}
} // namespace

static void BM_FileMD5_30MB(benchmark::State& state)
{
    const auto& file = firmwareFile();
    const double start = ZwallSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZUtility::ZgenerateFileHashCode(file));
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) kFirmwareSize);
    zthroughputGoal(state, start, 200.0);
}
BENCHMARK(BM_FileMD5_30MB)->Unit(benchmark::kMillisecond);

static void BM_CRC32_30MB(benchmark::State& state)
{
    const auto& bytes = firmwareBytes();
    ZUtility::ZinitializeCRC32Table();
    const double start = ZwallSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZUtility::ZcalculateCRC32(0xFFFFFFFFu, bytes.data(), (int) bytes.size()));
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) kFirmwareSize);
    zthroughputGoal(state, start, 300.0);
}
BENCHMARK(BM_CRC32_30MB)->Unit(benchmark::kMillisecond);

static void BM_CRC32_30MBFile(benchmark::State& state)
{
    const auto& file = firmwareFile();
    const double start = ZwallSeconds();
    for (auto _ : state)
    {
        std::unique_ptr<unsigned char[]> data;
        unsigned int size = 0;
        if (ZUtility::ZloadDataFromFile(file.getFullPathName(), data, size))
            benchmark::DoNotOptimize(ZUtility::ZcalculateCRC32(data.get(), (int) size));
    }
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) kFirmwareSize);
    zthroughputGoal(state, start, 200.0);
}
BENCHMARK(BM_CRC32_30MBFile)->Unit(benchmark::kMillisecond);

// The key is a fold of the buffer's MD5 digest text, so the digest alone of the same 256 bytes
// (five compressions with the padding) is shown beside it as its floor, timed in alternating
// batches of the same run.
static void BM_BufferKey64(benchmark::State& state)
{
    const auto& bytes = firmwareBytes();
    constexpr int batch = 256;
    std::vector<double> keys, digests;
    for (auto _ : state)
    {
        double start = ZthreadSeconds();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(ZUtility::Zgenerate64BitHashForMemoryBlock(bytes.data() + i, 256));
        keys.push_back((ZthreadSeconds() - start) / batch);
        start = ZthreadSeconds();
        for (int i = 0; i < batch; ++i)
        {
            ZMD5 md5;
            md5.Zupdate(bytes.data() + i, 256);
            benchmark::DoNotOptimize(md5.Zfinish());
        }
        digests.push_back((ZthreadSeconds() - start) / batch);
    }
    state.counters["md5_floor_ns"] = 1e9 * Zmedian(digests);
    state.counters["key_over_md5"] = ZmedianRatio(keys, digests);
    ZgoalAtMost(state, "ns_per_key", 1e9 * Zmedian(keys), 200.0);
}
BENCHMARK(BM_BufferKey64);

// Throughput of the application log and the network capture file.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/ZLogger.h"
#include "core/ZUtility.h"

namespace
{
struct ZLogBenchFolder
{
    ZLogBenchFolder()
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zloggerbench", ""))
    {
        dir.createDirectory();
        ZLogger::ZsetLogFolder(dir.getFullPathName());
        ZLogger::ZsetLogToFile(true);
        ZLogger::C_logFilePtr.reset();
    }
    ~ZLogBenchFolder()
    {
        ZLogger::ZnetworkCaptureStop();
        ZLogger::C_logFilePtr.reset();
        ZLogger::ZsetLogToFile(false);
        ZLogger::ZsetLogFolder({});
        dir.deleteRecursively();
    }
    juce::File dir;
};
} // namespace

static void BM_LoggerLogLine(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
    const juce::String text = "ZBench::run: a typical error message with a value=1234";
    for (auto _ : state)
        ZLogger::Zlog(ZLOG_ERROR, text);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerLogLine);

static void BM_LoggerLogLineFiltered(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
    for (auto _ : state)
        ZLogger::Zlog(ZLOG_DEBUG, "filtered out");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerLogLineFiltered);

// One logged line against a raw write(2) of the same bytes to an append-only file, timed
// side by side in the same run; the "ratio" counter is the logger's cost over the raw write.
static void BM_LoggerCostOverRawWrite(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
    const juce::String text = "ZBench::run: a typical error message with a value=1234";
    const std::string line =
        ZUtility::ZgetCurrentTimeStamp().toStdString() + " *ERROR  * " + text.toStdString() + "\r\n";
    const int fd =
        ::open(folder.dir.getChildFile("raw.log").getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
    {
        state.SkipWithError("cannot open the raw file");
        return;
    }

    using Clock = std::chrono::steady_clock;
    constexpr int batch = 64;
    Clock::duration logged{}, raw{};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i)
            ZLogger::Zlog(ZLOG_ERROR, text);
        const auto middle = Clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
        const auto end = Clock::now();
        logged += middle - start;
        raw += end - middle;
    }
    ::close(fd);
    state.counters["ratio"] = raw.count() > 0 ? double(logged.count()) / double(raw.count()) : 0.0;
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LoggerCostOverRawWrite)->MinTime(1.0);

static void BM_LoggerCapture(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::ZnetworkCaptureStart(folder.dir.getChildFile("capture.txt"));
    std::vector<unsigned char> packet(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < packet.size(); ++i)
        packet[i] = static_cast<unsigned char>(i);
    const juce::String ip = "192.168.100.200";
    for (auto _ : state)
        ZLogger::ZnetworkCapture(ip, 50000, ZCAPTURE_RECEIVE, packet.data(), static_cast<unsigned>(packet.size()));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoggerCapture)->Arg(60)->Arg(1400);

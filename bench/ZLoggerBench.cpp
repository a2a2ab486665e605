// Throughput of the application log and the network capture file.
#include "ZBenchGoal.h"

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
    const double start = ZwallSeconds();
    for (auto _ : state)
        ZLogger::Zlog(ZLOG_ERROR, text);
    state.SetItemsProcessed(state.iterations());
    // Each line opens, writes, flushes and closes the log file: goal within 50 us.
    ZgoalAtMost(state, "us_per_line", (ZwallSeconds() - start) * 1e6 / (double) state.iterations(), 50.0);
}
BENCHMARK(BM_LoggerLogLine);

static void BM_LoggerLogLineFiltered(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
    const double start = ZwallSeconds();
    for (auto _ : state)
        ZLogger::Zlog(ZLOG_DEBUG, "filtered out");
    state.SetItemsProcessed(state.iterations());
    // A line below the level costs a comparison: goal within 50 ns.
    ZgoalAtMost(state, "ns_per_line", (ZwallSeconds() - start) * 1e9 / (double) state.iterations(), 50.0);
}
BENCHMARK(BM_LoggerLogLineFiltered);

// One logged line against the least a logger must do for it: a write(2) of the same bytes to a
// descriptor kept open for appending, timed side by side in the same run; "ratio" is the logger's
// cost over the raw writes, medians of the batches (goal: at most 2).
static void BM_LoggerCostOverRawWrite(benchmark::State& state)
{
    ZLogBenchFolder folder;
    ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
    const juce::String text = "ZBench::run: a typical error message with a value=1234";
    const std::string line =
        ZUtility::ZgetCurrentTimeStamp().toStdString() + " *ERROR  * " + text.toStdString() + "\r\n";
    const std::string rawPath = folder.dir.getChildFile("raw.log").getFullPathName().toStdString();
    const int fd = ::open(rawPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        state.SkipWithError("floor file not opened");
        return;
    }

    using Clock = std::chrono::steady_clock;
    constexpr int batch = 64;
    std::vector<double> logged, raw;
    for (auto _ : state)
    {
        // Alternating which goes first, so neither always meets a freshly grown file.
        const bool loggerFirst = logged.size() % 2 == 0;
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto start = Clock::now();
            if ((pass == 0) == loggerFirst)
            {
                for (int i = 0; i < batch; ++i)
                    ZLogger::Zlog(ZLOG_ERROR, text);
                logged.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            }
            else
            {
                for (int i = 0; i < batch; ++i)
                    benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
                raw.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            }
        }
    }
    ::close(fd);
    ZgoalAtMost(state, "ratio", ZmedianRatio(logged, raw), 2.0);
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
    const double start = ZwallSeconds();
    for (auto _ : state)
        ZLogger::ZnetworkCapture(ip, 50000, ZCAPTURE_RECEIVE, packet.data(), static_cast<unsigned>(packet.size()));
    state.SetItemsProcessed(state.iterations());
    // Each packet opens, writes and closes the capture file: goal within 100 us.
    ZgoalAtMost(state, "us_per_packet", (ZwallSeconds() - start) * 1e6 / (double) state.iterations(), 100.0);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoggerCapture)->Arg(60)->Arg(1400);

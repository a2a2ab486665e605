// Throughput of the application log and the network capture file.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <vector>

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"

namespace
{
struct ZLogBenchFolder
{
    ZLogBenchFolder()
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zloggerbench", ""))
    {
        dir.createDirectory();
        if (! ZSystemSetting::C_classInitialized)
            ZSystemSetting::ZsingletonInitialization();
        savedFolder = ZSystemSetting::C_Singleton.dataFolder;
        ZSystemSetting::C_Singleton.dataFolder = dir.getFullPathName();
        ZSystemSetting::C_Singleton.logToFile = true;
        ZLogger::C_logFilePtr.reset();
    }
    ~ZLogBenchFolder()
    {
        ZLogger::ZnetworkCaptureStop();
        ZLogger::C_logFilePtr.reset();
        ZSystemSetting::C_Singleton.logToFile = false;
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
        dir.deleteRecursively();
    }
    juce::File dir;
    juce::String savedFolder;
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

// A 1 MiB Tolmar current-value buffer of 20,000 entries: parsed alone (entries split and their
// targets decoded into parameter identifiers), and applied to the parameter proxies of a
// device in a live registry (found or made, value handed over). The apply reports its ratio
// to the parse measured in the same run.
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include "ZBenchGoal.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr int c_entries = 20000;
constexpr size_t c_bufferBytes = 1048576;
constexpr juce::uint64 c_deviceID = 0x5020000000BEEFull;

// 20,000 entries filling (nearly) 1 MiB, ended by a carriage return.
const std::string& currentValueBuffer()
{
    static const std::string buffer = []
    {
        std::string text;
        text.reserve(c_bufferBytes);
        const size_t budget = (c_bufferBytes - 1) / c_entries;
        for (int i = 0; i < c_entries; ++i)
        {
            std::string entry = "/DSP/Mixer" + std::to_string(i % 97) + "/" + std::to_string(i) + "/2/" +
                                std::to_string(i % 16) + "/0/1:" + std::to_string(i % 2000 - 1000) + ";";
            // Longer module names fill each entry to its share of the buffer.
            if (entry.size() < budget)
                entry.insert(5, std::string(budget - entry.size(), 'x'));
            text += entry;
        }
        text += '\r';
        return text;
    }();
    return buffer;
}

double parseOnceMs()
{
    const auto& buffer = currentValueBuffer();
    ZDSPZorvanParameterID parameter;
    parameter.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    parameter.ZsetDevicePhysicalID(c_deviceID);
    int decoded = 0;
    const auto start = std::chrono::steady_clock::now();
    ZTolmarDSPDeviceProxy::ZforEachCurrentValue((const unsigned char*) buffer.data(), (unsigned int) buffer.size(),
                                                [&](const char* target, unsigned int targetLength, const char*,
                                                    unsigned int)
                                                {
                                                    if (parameter.ZdecodeParameterFromControlString(target,
                                                                                                    targetLength))
                                                    {
                                                        parameter.ZregenerateProxyKey();
                                                        ++decoded;
                                                    }
                                                });
    benchmark::DoNotOptimize(decoded);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_TolmarCurrentValueParse(benchmark::State& state)
{
    std::vector<double> each;
    for (auto _ : state)
    {
        each.push_back(parseOnceMs());
        state.SetIterationTime(each.back() / 1000.0);
    }
    state.counters["bytes"] = (double) currentValueBuffer().size();
    // The whole buffer split and decoded: goal at least 50 MB/s.
    ZgoalAtLeast(state, "MB_per_s", (double) currentValueBuffer().size() / 1000.0 / Zmedian(each), 50.0);
    state.counters["entries"] = c_entries;
}
BENCHMARK(BM_TolmarCurrentValueParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TolmarCurrentValueApply(benchmark::State& state)
{
    const auto& buffer = currentValueBuffer();
    // Warm-up: the parse's code and the buffer in the caches before the first apply.
    for (int i = 0; i < 7; ++i)
        parseOnceMs();

    // The first buffer makes the device's proxies; the measured ones update them.
    const double firstStart = ZthreadSeconds();
    const int made = ZTolmarDSPDeviceProxy::ZapplyCurrentValues(c_deviceID, (const unsigned char*) buffer.data(),
                                                                (unsigned int) buffer.size(), nullptr);
    const double firstMs = (ZthreadSeconds() - firstStart) * 1000.0;

    // A parse and an apply alternate (thread CPU time), so the machine's load meets both alike.
    std::vector<double> applies, parses;
    for (auto _ : state)
    {
        double start = ZthreadSeconds();
        benchmark::DoNotOptimize(parseOnceMs());
        parses.push_back((ZthreadSeconds() - start) * 1000.0);
        start = ZthreadSeconds();
        const int applied = ZTolmarDSPDeviceProxy::ZapplyCurrentValues(c_deviceID, (const unsigned char*) buffer.data(),
                                                                       (unsigned int) buffer.size(), nullptr);
        benchmark::DoNotOptimize(applied);
        const double ms = (ZthreadSeconds() - start) * 1000.0;
        state.SetIterationTime(ms / 1000.0);
        applies.push_back(ms);
    }
    const double parseMs = Zmedian(parses);
    state.counters["applied"] = made;
    state.counters["first_ms"] = firstMs;
    state.counters["parse_ms"] = parseMs;
    // Updating proxies costs at most the parse again; making them at most four parses more.
    ZgoalAtMost(state, "x_parse", parseMs > 0 ? Zmedian(applies) / parseMs : 0.0, 2.0);
    ZgoalAtMost(state, "first_x_parse", parseMs > 0 ? firstMs / parseMs : 0.0, 5.0);
}
BENCHMARK(BM_TolmarCurrentValueApply)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

// Decoding device value reports: received bytes -> parameter key -> proxy key -> proxy look-up.
// Goal: at least 1,000,000 decodes per second on one core and no heap allocation per decode on the
// common path. Load: 50 devices x 200 metered parameters, each reported 10 times a second.
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include "ZBenchAllocations.h"

#include "ZBenchGoal.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

// ---- allocation counting, only while a benchmark loop asks for it ----
void* operator new(std::size_t size)
{
    if (zcountAllocations)
        zallocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
constexpr int C_devices = 50;
constexpr int C_parametersPerDevice = 200;

const char* const C_moduleNames[] = {"PEQ____0", "GAIN___0", "METER__0", "HPF24__0", "LPF24__0", "GEQ____0",
                                     "CMP____0", "LIM____0", "MIX8X8_0", "DELAY__0", "AFS____0", "GATE___0"};

struct ZReport
{
    int device;
    juce::String target;
    std::string received; // the target's bytes as a receive buffer holds them
};

// One report per metered parameter of every device, in an interleaved order, and the proxies filed
// by proxy key per device.
struct ZReportLoad
{
    std::vector<ZReport> reports;
    std::vector<std::unordered_map<juce::int64, int>> proxies;

    template <typename MakeTarget, typename Key>
    ZReportLoad(MakeTarget makeTarget, Key key) : proxies((size_t) C_devices)
    {
        for (int p = 0; p < C_parametersPerDevice; ++p)
            for (int d = 0; d < C_devices; ++d)
            {
                const juce::String target = makeTarget(d, p);
                reports.push_back({d, target, target.toStdString()});
                proxies[(size_t) d][key(target)] = d * C_parametersPerDevice + p;
            }
    }
};

juce::String ztolmarTarget(int, int p)
{
    return ZDSPZorvanParameterID::ZgenerateProtocolTargetString(ZTOLMAR_PROCESS_DSP, C_moduleNames[p % 12],
                                                                (juce::uint16)(100 + p / 4), (juce::uint8) 1,
                                                                (juce::uint8)(p % 16), (juce::uint8)(p % 4),
                                                                (juce::uint8)(p % 8));
}

juce::String zraruzoviruTarget(int, int p)
{
    return juce::String("/awdsp/") + C_moduleNames[p % 12] + "_" + juce::String(p / 12) + "/value/" +
           juce::String(p % 8);
}
} // namespace

namespace
{
// At least 1,000,000 decodes per second on one core, and no heap allocation per decode.
void zdecodeGoals(benchmark::State& state, double started, long long allocationsBefore)
{
    const double n = (double) state.iterations();
    ZgoalAtLeast(state, "decodes_per_s", n / (ZthreadSeconds() - started), 1.0e6);
    ZgoalAtMost(state, "allocs_per_decode", (double) (zallocations.load() - allocationsBefore) / n, 0.0);
}
} // namespace

namespace
{
// Decodes the load's reports round and round with the identifier, looking each one's proxy up.
template <typename Id>
void zdecodeReports(benchmark::State& state, const ZReportLoad& load, Id& id)
{
    // One pass over every report first, counted apart: what the decoder allocates once a run (its
    // buffers growing to the longest report) is not an allocation per decode.
    {
        const long long warmBefore = zallocations.load();
        ZCountAllocations counting;
        for (const ZReport& report : load.reports)
            if (id.ZdecodeParameterFromControlString(report.received.data(), report.received.size()))
            {
                benchmark::DoNotOptimize(id.ZregenerateParamKey());
                benchmark::DoNotOptimize(id.ZregenerateProxyKey());
            }
        state.counters["allocs_first_pass"] = (double) (zallocations.load() - warmBefore);
    }
    size_t next = 0;
    long long found = 0;
    const long long before = zallocations.load();
    const double started = ZthreadSeconds();
    {
        ZCountAllocations counting;
        for (auto _ : state)
        {
            const ZReport& report = load.reports[next];
            next = next + 1 == load.reports.size() ? 0 : next + 1;
            if (!id.ZdecodeParameterFromControlString(report.received.data(), report.received.size()))
                continue;
            benchmark::DoNotOptimize(id.ZregenerateParamKey());
            const auto& proxies = load.proxies[(size_t) report.device];
            found += proxies.find(id.ZregenerateProxyKey()) != proxies.end() ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter((double) found / (double) state.iterations());
    zdecodeGoals(state, started, before);
}
} // namespace

static void BM_DecodeTolmarReport(benchmark::State& state)
{
    static const ZReportLoad load(ztolmarTarget, [](const juce::String& t) { return t.hashCode64(); });
    ZDSPZorvanParameterID id;
    id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    zdecodeReports(state, load, id);
}
BENCHMARK(BM_DecodeTolmarReport);

static void BM_DecodeRaruzoviruReport(benchmark::State& state)
{
    static const ZReportLoad load(zraruzoviruTarget, [](const juce::String& t) { return t.hashCode64(); });
    ZDSPRaruzoviruParameterID id;
    zdecodeReports(state, load, id);
}
BENCHMARK(BM_DecodeRaruzoviruReport);

// Varnello reports arrive as binary fields: setters, then both keys.
static void BM_KeyVarnelloReport(benchmark::State& state)
{
    struct Fields
    {
        int device;
        juce::String name;
        juce::uint16 perm;
        juce::uint8 type, channel, aux, param;
    };
    static std::vector<Fields> reports;
    static std::vector<std::unordered_map<juce::int64, int>> proxies((size_t) C_devices);
    if (reports.empty())
        for (int p = 0; p < C_parametersPerDevice; ++p)
            for (int d = 0; d < C_devices; ++d)
            {
                Fields f{d,
                         C_moduleNames[p % 12],
                         (juce::uint16)(100 + p / 4),
                         1,
                         (juce::uint8)(p % 16),
                         (juce::uint8)(p % 4),
                         (juce::uint8)(p % 8)};
                ZDSPZorvanParameterID key;
                key.ZsetModuleDefinitionName(f.name);
                key.ZsetModulePermID(f.perm);
                key.ZsetDSPModType(f.type);
                key.ZsetDSPChannelID(f.channel);
                key.ZsetDSPAuxID(f.aux);
                key.ZsetDSPParamID(f.param);
                proxies[(size_t) d][key.ZregenerateProxyKey()] = p;
                reports.push_back(f);
            }

    ZDSPZorvanParameterID id;
    size_t next = 0;
    long long found = 0;
    const long long before = zallocations.load();
    const double started = ZthreadSeconds();
    {
        ZCountAllocations counting;
        for (auto _ : state)
        {
            const Fields& f = reports[next];
            next = next + 1 == reports.size() ? 0 : next + 1;
            id.ZsetModuleDefinitionName(f.name);
            id.ZsetModulePermID(f.perm);
            id.ZsetDSPModType(f.type);
            id.ZsetDSPChannelID(f.channel);
            id.ZsetDSPAuxID(f.aux);
            id.ZsetDSPParamID(f.param);
            const auto& map = proxies[(size_t) f.device];
            found += map.find(id.ZregenerateProxyKey()) != map.end() ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter((double) found / (double) state.iterations());
    zdecodeGoals(state, started, before);
}
BENCHMARK(BM_KeyVarnelloReport);

// ---- scaling with threads ----
// Each thread decodes the received bytes of the same reports with its own identifier, as the receive
// threads of several devices do. One run measures 1, 2, 4 and 6 threads; "Mps_<n>t" is in millions of
// decodes per second.
namespace
{
template <typename Decode>
double zdecodeRateMps(int threads, long long decodesPerThread, Decode decode)
{
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    std::vector<long long> found((size_t) threads * 16, 0);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [&, t]
            {
                ready.fetch_add(1);
                while (!go.load())
                    std::this_thread::yield();
                found[(size_t) t * 16] = decode(t, decodesPerThread);
            });
    while (ready.load() < threads)
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    go.store(true);
    for (auto& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int t = 0; t < threads; ++t)
        benchmark::DoNotOptimize(found[(size_t) t * 16]);
    return (double) threads * (double) decodesPerThread / seconds / 1.0e6;
}

// Work that shares nothing between threads, of about a decode's length: how far this machine lets
// threads scale at the moment of the run.
long long zprivateWork(int thread, long long count)
{
    char text[32] = "/DSP/PEQ____0/100/1/3/2/5";
    juce::uint64 h = (juce::uint64) thread;
    for (long long i = 0; i < count; ++i)
    {
        text[20] = (char) ('0' + i % 10);
        for (const char* p = text; *p != 0; ++p)
            h = h * 101u + (juce::uint64) *p;
    }
    return (long long) h;
}

// Counters: "Mps_<n>t" the total, "x<n>" the total over one thread's, and "machine_x<n>" the same ratio of
// work that shares nothing, measured alongside; medians of the runs. Goal: four threads scale at least
// three quarters as far as the work that shares nothing ("x4_of_machine").
template <typename Decode>
void zreportScaling(benchmark::State& state, Decode decode)
{
    constexpr long long C_decodesPerThread = 2000000;
    const int counts[] = {1, 2, 4, 6};
    std::vector<double> totalRuns[4], machineRuns[4];
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
        {
            totalRuns[i].push_back(zdecodeRateMps(counts[i], C_decodesPerThread, decode));
            machineRuns[i].push_back(zdecodeRateMps(counts[i], C_decodesPerThread, zprivateWork));
        }
    double totals[4] = {}, machine[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        totals[i] = Zmedian(totalRuns[i]);
        machine[i] = Zmedian(machineRuns[i]);
    }
    for (int i = 0; i < 4; ++i)
    {
        const juce::String n(counts[i]);
        state.counters[("Mps_" + n + "t").toStdString()] = totals[i];
        if (i > 0)
        {
            state.counters[("x" + n).toStdString()] = totals[i] / totals[0];
            state.counters[("machine_x" + n).toStdString()] = machine[i] / machine[0];
        }
    }
    const double machine4 = machine[2] / machine[0];
    ZgoalAtLeast(state, "x4_of_machine", machine4 > 0 ? (totals[2] / totals[0]) / machine4 : 0.0, 0.75);
}
} // namespace

namespace
{
// One thread's share: its own identifier decodes the received bytes of the reports, starting at its own place.
template <typename Identifier>
long long zdecodeShare(const ZReportLoad& load, Identifier& id, int thread, long long count)
{
    long long found = 0;
    size_t next = (size_t) thread * 997 % load.reports.size();
    for (long long i = 0; i < count; ++i)
    {
        const ZReport& report = load.reports[next];
        next = next + 1 == load.reports.size() ? 0 : next + 1;
        if (!id.ZdecodeParameterFromControlString(report.received.data(), report.received.size()))
            continue;
        const auto& proxies = load.proxies[(size_t) report.device];
        found += proxies.find(id.ZregenerateProxyKey()) != proxies.end() ? 1 : 0;
    }
    return found;
}
} // namespace

static void BM_DecodeTolmarScaling(benchmark::State& state)
{
    static const ZReportLoad load(ztolmarTarget, [](const juce::String& t) { return t.hashCode64(); });
    zreportScaling(state,
                   [](int thread, long long count)
                   {
                       ZDSPZorvanParameterID id;
                       id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
                       return zdecodeShare(load, id, thread, count);
                   });
}
BENCHMARK(BM_DecodeTolmarScaling)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_DecodeRaruzoviruScaling(benchmark::State& state)
{
    static const ZReportLoad load(zraruzoviruTarget, [](const juce::String& t) { return t.hashCode64(); });
    zreportScaling(state,
                   [](int thread, long long count)
                   {
                       ZDSPRaruzoviruParameterID id;
                       return zdecodeShare(load, id, thread, count);
                   });
}
BENCHMARK(BM_DecodeRaruzoviruScaling)->Unit(benchmark::kMillisecond)->Iterations(3);

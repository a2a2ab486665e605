// The parameter proxies and their registry under load:
// - reported values from 4 threads into 50 devices x 200 proxies while the message thread drains
//   (goal: 500,000 deliveries/s; one thread within 4x a bare lookup of the same keys);
// - 1, 32 and 256 proxies moved at 60 Hz for 10 s on the proxy clock (goal: a write request costs
//   the message thread under 5 us median and 100 us p99; at most one wire write per proxy per
//   spacing and the last value always written; the peak of pool threads reported);
// - 1,000 device proxies heartbeating at 1 Hz beside 10,000 parameter proxies (goal: the network
//   tick under 5 ms p99).
#include "ZBenchGoal.h"

#include "ZMessagePump.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace
{
double secondsSince(juce::int64 start)
{
    return juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start);
}

// A fresh registry for the benchmark's lifetime.
struct FreshRegistry
{
    FreshRegistry()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
    ~FreshRegistry()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
    ZDSPProxyManager& manager() { return *ZDSPProxyManager::ZgetInstance(); }
};

std::unique_ptr<ZDSPZorvanParameterID> parameter(juce::uint64 device, int index)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(juce::String("GAIN___") + juce::String(index / 64));
    id->ZsetDSPChannelID((juce::uint8)(index % 64));
    id->ZsetDSPParamID(1);
    id->ZsetDevicePhysicalID(device);
    id->dspType = ZORVAN_DSP_TYPE_VARNELLO;
    id->ZregenerateProxyKey();
    return id;
}

double percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, (size_t) (p * (double) values.size()))];
}

// A parameter proxy whose wire is a counter: each write records its value and time.
class CountingProxy : public ZDSPProxy
{
public:
    ZDeviceID* ZgetDeviceIDCache() override { return nullptr; }
    void ZclearDeviceIDCache() override {}
    struct Write
    {
        juce::var value;
        juce::int64 atMs;
    };
    std::vector<Write> writes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return recorded;
    }

protected:
    bool zDSPWrite() override
    {
        juce::var value;
        if (!zbeginWrite(value))
            return true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            recorded.push_back({value, ZProxyClock::Zget().ZnowMs()});
        }
        zfinishWrite();
        return true;
    }
    bool zDSPRead() override { return false; }

private:
    std::mutex mutex;
    std::vector<Write> recorded;
};
} // namespace

static void BM_ProxyDeliveries4Threads50x200(benchmark::State& state)
{
    FreshRegistry registry;
    constexpr int devices = 50, perDevice = 200, threads = 4;
    std::vector<std::unique_ptr<ZDSPZorvanParameterID>> ids;
    std::vector<ZDSPProxy*> proxies;
    for (int d = 0; d < devices; ++d)
        for (int p = 0; p < perDevice; ++p)
        {
            ids.push_back(parameter(1000 + (juce::uint64) d, p));
            auto* proxy = registry.manager().ZgetDSPProxyObject(1000 + (juce::uint64) d, ids.back().get());
            proxy->ZaddUse();
            proxies.push_back(proxy);
        }
    const int perThread = 100000;
    std::vector<double> threadedRates, singles, bares;
    for (auto _ : state)
    {
        std::atomic<int> running{threads};
        std::vector<std::thread> reporters;
        const auto start = juce::Time::getHighResolutionTicks();
        for (int t = 0; t < threads; ++t)
            reporters.emplace_back(
                [&, t]
                {
                    for (int i = 0; i < perThread; ++i)
                    {
                        auto& id = *ids[(size_t) ((i * 7919 + t * 104729) % (int) ids.size())];
                        registry.manager().ZDSPVarnelloDataUpdated(id.ZgetDevicePhysicalID(), &id, i + t);
                    }
                    --running;
                });
        while (running.load() > 0)
            ztest::pumpMessages(1000);
        for (auto& r : reporters)
            r.join();
        ztest::pumpMessages();
        threadedRates.push_back(threads * (double) perThread / secondsSince(start));

        // One thread, against a bare look-up of the same keys: the registry's own tables, lock
        // and key path, nothing delivered. Medians of several passes each, so a preempted pass on
        // a loaded machine does not decide the ratio.
        for (int pass = 0; pass < 5; ++pass)
        {
            const auto single = juce::Time::getHighResolutionTicks();
            for (int i = 0; i < perThread; ++i)
            {
                auto& id = *ids[(size_t) ((i * 7919) % (int) ids.size())];
                registry.manager().ZDSPVarnelloDataUpdated(id.ZgetDevicePhysicalID(), &id, pass * perThread + i);
            }
            singles.push_back(secondsSince(single));
            ztest::pumpMessages();
            const auto lookups = juce::Time::getHighResolutionTicks();
            for (int i = 0; i < perThread; ++i)
            {
                auto& id = *ids[(size_t) ((i * 7919) % (int) ids.size())];
                benchmark::DoNotOptimize(registry.manager().ZhasDSPProxy(id.ZgetDevicePhysicalID(), &id));
            }
            bares.push_back(secondsSince(lookups));
        }
    }
    for (auto* proxy : proxies)
        proxy->ZreleaseUse();
    const double threadedRate = Zmedian(threadedRates), singleSeconds = Zmedian(singles),
                 bareSeconds = Zmedian(bares);
    ZgoalAtLeast(state, "deliveries_per_s", threadedRate, 500000.0);
    state.counters["delivery_ns"] = singleSeconds * 1e9 / perThread;
    state.counters["lookup_ns"] = bareSeconds * 1e9 / perThread;
    ZgoalAtMost(state, "single_over_bare", singleSeconds / bareSeconds, 4.0);
}
BENCHMARK(BM_ProxyDeliveries4Threads50x200)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ProxyMovedAt60Hz(benchmark::State& state)
{
    const int count = (int) state.range(0);
    ZScopedManualProxyClock clock;
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    std::vector<double> costsUs;
    int worstWritesPerSpacing = 0;
    bool lastAlwaysWritten = true;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<CountingProxy>> proxies;
        for (int i = 0; i < count; ++i)
        {
            proxies.push_back(std::make_unique<CountingProxy>());
            proxies.back()->ZobjectInitialize();
        }
        // 10 s at 60 Hz: each frame moves every proxy, then the clock moves a frame on.
        const int frames = 600;
        const juce::int64 begin = clock->ZnowMs();
        for (int frame = 1; frame <= frames; ++frame)
        {
            for (auto& proxy : proxies)
            {
                juce::var value(frame);
                const auto start = juce::Time::getHighResolutionTicks();
                proxy->ZupdateNetwork(value, false);
                costsUs.push_back(secondsSince(start) * 1e6);
            }
            clock->ZadvanceMs(frame % 3 == 0 ? 16 : 17);
        }
        // Let the last writes and pauses run out.
        for (int i = 0; i < 200 && pool->ZgetNumBusyWorkers() + pool->ZgetNumQueuedCommands() > 0; ++i)
        {
            clock->ZadvanceMs(100);
            juce::Thread::sleep(1);
        }
        pool->ZwaitUntilIdle();
        for (auto& proxy : proxies)
        {
            auto writes = proxy->writes();
            lastAlwaysWritten = lastAlwaysWritten && !writes.empty() && writes.back().value == juce::var(frames);
            // Writes per 100 ms window.
            std::unordered_map<juce::int64, int> perWindow;
            for (auto& w : writes)
                worstWritesPerSpacing = std::max(worstWritesPerSpacing, ++perWindow[(w.atMs - begin) / 100]);
        }
    }
    const double median = percentile(costsUs, 0.5), p99 = percentile(costsUs, 0.99);
    ZgoalAtMost(state, "request_median_us", median, 5.0);
    ZgoalAtMost(state, "request_p99_us", p99, 100.0);
    ZgoalAtMost(state, "worst_writes_per_100ms", worstWritesPerSpacing, 1.0);
    state.counters["peak_threads"] = pool->ZgetPeakThreads();
    if (!lastAlwaysWritten)
        state.SkipWithError("the last value not written");
}
BENCHMARK(BM_ProxyMovedAt60Hz)->Arg(1)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_ProxyTick1000DevicesBeside10000Proxies(benchmark::State& state)
{
    FreshRegistry registry;
    auto* timer = ZNetworkTimerManager::ZgetInstance();
    std::vector<std::unique_ptr<ZDeviceProxy>> devices;
    for (int d = 0; d < 1000; ++d)
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = 0x100000 + (juce::uint64) d;
        identity->deviceName = "Device " + juce::String(d);
        devices.push_back(std::make_unique<ZDeviceProxy>(std::move(identity)));
        devices.back()->ZobjectInitialize();
        devices.back()->ZsetDeviceOnlineStatus(true);
    }
    std::vector<std::unique_ptr<ZDSPZorvanParameterID>> ids;
    for (int i = 0; i < 10000; ++i)
    {
        ids.push_back(parameter(0x100000 + (juce::uint64)(i % 1000), i / 1000));
        registry.manager().ZgetDSPProxyObject(ids.back()->ZgetDevicePhysicalID(), ids.back().get())->ZaddUse();
    }
    // Heartbeats from another thread while the ticks run.
    std::atomic<bool> beating{true};
    std::thread heartbeats(
        [&]
        {
            while (beating.load())
                for (auto& device : devices)
                    device->ZsetDeviceOnlineStatus(true);
        });
    std::vector<double> tickMs, tickCpuMs;
    for (auto _ : state)
    {
        ZDSPProxy::C_needDSPProxyCleanup = true; // the upkeep walks the whole registry
        const double cpu = ZthreadSeconds();
        const auto start = juce::Time::getHighResolutionTicks();
        timer->ZtickNow();
        tickMs.push_back(secondsSince(start) * 1000.0);
        tickCpuMs.push_back((ZthreadSeconds() - cpu) * 1000.0);
    }
    beating = false;
    heartbeats.join();
    const double p99 = percentile(tickMs, 0.99);
    ZgoalAtMost(state, "tick_p99_ms", p99, 5.0);
    // The tick's own processor time beside it: what of the wall time is work, not waiting for
    // the heartbeat thread's lock or for a processor on a loaded machine.
    state.counters["tick_cpu_p50_ms"] = percentile(tickCpuMs, 0.5);
    state.counters["tick_cpu_p99_ms"] = percentile(tickCpuMs, 0.99);
    state.counters["tick_p50_ms"] = percentile(tickMs, 0.5);
    state.counters["online"] =
        (double) std::count_if(devices.begin(), devices.end(), [](auto& d) { return d->ZisProxyOnline(); });
    devices.clear();
}
BENCHMARK(BM_ProxyTick1000DevicesBeside10000Proxies)->Unit(benchmark::kMillisecond)->Iterations(200);

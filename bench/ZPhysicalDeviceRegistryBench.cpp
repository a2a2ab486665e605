// The physical device registry under heartbeats: 1,000 registered devices each refreshed once a
// tick (the proxy manager's update and an identity action, the worst case for the device cache
// file) while 10,000 parameter proxies exist. A tick must stay under 5 ms at the 99th percentile
// and the device cache file must be written at most once a second. The floor, in the same run,
// is a tick that only looks the 1,000 devices up.
#include "ZBenchDeviceRegistry.h"
#include "ZBenchGoal.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZDSPProxyManager.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace
{
constexpr int C_devices = 1000;
constexpr int C_parameterProxies = 10000;

// The registry of the devices, each a Varnello one, and the parameter proxies.
struct Fixture
{
    Fixture()
    {
        auto* parameters = ZDSPProxyManager::ZgetInstance();
        for (int i = 0; i < C_parameterProxies && parameters != nullptr; ++i)
        {
            ZDSPZorvanParameterID id;
            id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
            id.ZsetDSPChannelID((juce::uint8)(i % 200));
            id.ZsetDSPParamID((juce::uint8)(i / 200));
            id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            parameters->ZgetDSPProxyObject(0x100000 + (juce::uint64)(i % C_devices), &id);
        }
    }

    // The device cache file goes to a data folder of the run's own (the main's HOME).
    juce::File dataFolder = ZbenchDataFolder();
    ZBenchDeviceRegistry devices{C_devices, 0x100000, "Device ",
                                 [](int) { return std::make_unique<ZVarnelloDeviceID>(); }};
    ZPhysicalDeviceManager& registry = devices.registry;
    std::vector<std::unique_ptr<ZBenchDeviceProxy>>& proxies = devices.proxies;
};

// This thread's processor time: what a tick costs apart from the time other processes take.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& ticksMs, const char* prefix = "tick")
{
    if (ticksMs.empty())
        return;
    std::sort(ticksMs.begin(), ticksMs.end());
    state.counters[juce::String(prefix).toStdString() + "_p50_ms"] = ticksMs[ticksMs.size() / 2];
    state.counters[juce::String(prefix).toStdString() + "_p99_ms"] =
        ticksMs[std::min(ticksMs.size() - 1, ticksMs.size() * 99 / 100)];
}
} // namespace

static void BM_RegistryHeartbeatTick(benchmark::State& state)
{
    Fixture fixture;
    fixture.registry.ZsetDeviceListSaving(true);
    const int writesBefore = fixture.registry.ZgetDeviceListWriteCount();
    std::vector<double> ticksMs, cpuMs, floorMs;
    const double started = juce::Time::getMillisecondCounterHiRes();
    for (auto _ : state)
    {
        const double begin = juce::Time::getMillisecondCounterHiRes();
        const double cpuBegin = threadCpuMs();
        for (auto& proxy : fixture.proxies)
        {
            fixture.registry.ZproxyUpdatedHandler(proxy.get());
            fixture.registry.actionListenerCallback(ZBaseProxy::C_actionText[Z_ACTION_DEVICE_ID_CHANGED]);
        }
        ticksMs.push_back(juce::Time::getMillisecondCounterHiRes() - begin);
        cpuMs.push_back(threadCpuMs() - cpuBegin);
        // The floor: the same tick that only looks each device up.
        state.PauseTiming();
        const double floorBegin = juce::Time::getMillisecondCounterHiRes();
        for (auto& proxy : fixture.proxies)
            benchmark::DoNotOptimize(fixture.registry.ZgetDevice(proxy->ZgetDeviceID()));
        floorMs.push_back(juce::Time::getMillisecondCounterHiRes() - floorBegin);
        state.ResumeTiming();
    }
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    const int writes = fixture.registry.ZgetDeviceListWriteCount() - writesBefore;
    state.counters["over_floor"] = ZmedianRatio(ticksMs, floorMs);
    reportPercentiles(state, ticksMs);
    reportPercentiles(state, cpuMs, "tick_cpu");
    state.counters["tick_p99_ms_goal_at_most"] = 5.0;
    // The first write goes out at once, each later one a spacing after the one before: the
    // rate is of the spacings between writes, not of the writes.
    state.counters["devices_xml_writes"] = writes;
    ZgoalAtMost(state, "devices_xml_writes_per_s", seconds > 0.0 ? std::max(0, writes - 1) / seconds : 0.0, 1.0);
    state.counters["elapsed_s"] = seconds;
    if (auto* parameters = ZDSPProxyManager::ZgetInstance())
        state.counters["parameter_proxies"] = parameters->ZgetNumProxies();
}
BENCHMARK(BM_RegistryHeartbeatTick)->Unit(benchmark::kMillisecond)->MinTime(3.0);

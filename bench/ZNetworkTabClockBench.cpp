// The network tab reading the clock of a processor that never answers: the longest turn of the
// message loop while the tab is open (tab_stall_ms), against the longest turn over the same time
// with no tab open (floor_stall_ms), in the same run. Each run lasts C_runMs (three clock ticks
// instead of ten: a tick costs the same at any second). A turn shorter than C_turnFloorMs counts
// as that much, so that the ratio of the medians measures stalls, not timer jitter.
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"
#include "ZBenchTolmarPeer.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

#include <algorithm>

namespace
{
constexpr int C_runMs = 3000;
constexpr double C_turnFloorMs = 2.0;
constexpr double C_stallRatioGoal = 2.0;

double zlongestLoopTurn(int runMs)
{
    double longest = 0;
    double turn = juce::Time::getMillisecondCounterHiRes();
    const double end = turn + runMs;
    while (turn < end)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        const double now = juce::Time::getMillisecondCounterHiRes();
        longest = std::max(longest, now - turn);
        turn = now;
    }
    return std::max(longest, C_turnFloorMs);
}
} // namespace

static void BM_NetworkTabSilentDeviceClock(benchmark::State& state)
{
    ZBenchTolmarPeer bench("127.0.0.64");
    if (!bench.listening)
    {
        state.SkipWithError("the device peer could not listen");
        return;
    }
    bench.peer.silent = true;
    ZTolmarDeviceDefinition definition;
    definition.checkClock = true;
    definition.netTest = true;
    definition.setNetwork = true;
    auto proxy = std::make_unique<ZTolmarDSPDeviceProxy>(bench.identity());
    proxy->ZobjectInitialize();
    proxy->ZsetDeviceDefinitionCache(&definition);
    proxy->ZsetProxyOnlineStatus(true);
    auto device = std::make_unique<ZTolmarDSPPhysicalDevice>(proxy.get());
    auto screen = std::make_unique<ZDeviceSetupNetworkScreen>();
    screen->setSize(640, 10);
    std::vector<double> tab, floor;
    for (auto _ : state)
    {
        floor.push_back(zlongestLoopTurn(C_runMs));
        screen->ZactivateScreen(device.get());
        tab.push_back(zlongestLoopTurn(C_runMs));
        screen->ZdeActivateScreen();
    }
    const int reads = bench.peer.requests().size();
    screen.reset();
    // The reads still waiting for the silent device end before it goes.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    device.reset();
    proxy.reset();
    state.counters["tab_stall_ms"] = Zmedian(tab);
    state.counters["floor_stall_ms"] = Zmedian(floor);
    state.counters["device_requests"] = reads;
    ZgoalAtMost(state, "stall_to_floor", ZmedianRatio(tab, floor), C_stallRatioGoal);
}
BENCHMARK(BM_NetworkTabSilentDeviceClock)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

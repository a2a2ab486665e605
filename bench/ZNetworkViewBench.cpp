// The network view when 500 devices are found at once: every tile made and added, then the
// layout, which runs once for the burst. The counter "ratio" compares the burst with laying
// the same 500 tiles out once on their own (the floor, measured in the same run).
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"

#include "app/panels/ZNetworkViewDisplay.h"
#include "proxy/ZDeviceProxy.h"

#include <ctime>

namespace
{
double zseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

struct ZFoundDevices
{
    explicit ZFoundDevices(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            proxies.add(new ZDeviceProxy(std::make_unique<ZDeviceID>()));
            proxies.getLast()->ZgetDeviceIdentity()->deviceID = (juce::uint64) (5000 + i);
            proxies.getLast()->ZgetDeviceIdentity()->deviceName = "Device " + juce::String(i);
            devices.add(new ZPhysicalDevice(proxies.getLast()));
            devices.getLast()->ZobjectInitialize();
        }
    }
    juce::OwnedArray<ZDeviceProxy> proxies;
    juce::OwnedArray<ZPhysicalDevice> devices;
};
} // namespace

static void BM_NetworkViewBurstOf500(benchmark::State& state)
{
    ZFoundDevices found(500);
    std::vector<double> burst, floor;
    for (auto _ : state)
    {
        ZNetworkViewDisplay display;
        display.layoutWidth = 1600;
        display.layoutHeight = 900;
        double start = zseconds();
        for (auto* device : found.devices)
            display.ZdeviceAddedHandler(device);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        burst.push_back(zseconds() - start);
        start = zseconds();
        display.zlayoutChild();
        floor.push_back(zseconds() - start);
        benchmark::DoNotOptimize(display.getHeight());
    }
    // Half a second at most for the burst (tiles made, added and laid out once).
    ZgoalAtMost(state, "burst_ms", Zmedian(burst) * 1000.0, 500.0);
    state.counters["layout_ms"] = Zmedian(floor) * 1000.0;
    state.counters["ratio"] = ZmedianRatio(burst, floor);
}
BENCHMARK(BM_NetworkViewBurstOf500)->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

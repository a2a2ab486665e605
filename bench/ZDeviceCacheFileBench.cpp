// The device cache file's writer: registries of 50, 200 and 500 devices, a quarter of each of
// the four cached kinds (Varnello, Tolmar, Dante, VA232). The time per device of writing the
// file's content must stay within 1.5x across the sizes; the whole safe file write (whose
// flush and rename cost the same for any size) is reported beside it.
#include "ZBenchDeviceRegistry.h"
#include "ZBenchGoal.h"

#include "core/ZSafeFile.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<ZDeviceID> identityOfKind(int kind)
{
    switch (kind % 4)
    {
    case 0:
        return std::make_unique<ZVarnelloDeviceID>();
    case 1:
        return std::make_unique<ZTolmarDeviceID>();
    case 2:
    {
        auto dante = std::make_unique<ZDanteDeviceID>();
        dante->danteNumOfInterface = 2;
        dante->danteNumOfInput = dante->danteNumOfOutput = 16;
        return dante;
    }
    default:
        return std::make_unique<ZVA232DeviceID>();
    }
}
} // namespace

static void BM_DeviceCacheFileWritePerDevice(benchmark::State& state)
{
    const juce::File file = ZbenchDataFolder().getChildFile("BenchDevices.xml");
    const int sizes[] = {50, 200, 500};
    std::vector<std::unique_ptr<ZBenchDeviceRegistry>> registries;
    for (int size : sizes)
        registries.push_back(std::make_unique<ZBenchDeviceRegistry>(size, 0x400000, "Cached device ", identityOfKind));
    std::vector<std::vector<double>> contentUs(3), fileUs(3);
    bool written = true;
    for (auto _ : state)
        for (size_t s = 0; s < registries.size(); ++s)
        {
            auto& registry = registries[s]->registry;
            // Each size starts cold, so the small one does not run from what the others left cached.
            ZevictCaches();
            const double start = ZthreadSeconds();
            juce::MemoryOutputStream content;
            written = registry.ZwriteDeviceList(content) && written;
            contentUs[s].push_back((ZthreadSeconds() - start) * 1.0e6 / sizes[s]);
            const double fileStart = ZwallSeconds();
            const auto result = ZSafeFile::Zwrite(file, [&registry](juce::OutputStream& out)
                                                  { return registry.ZwriteDeviceList(out); });
            written = result.stage == ZSafeFile::Z_SAFE_OK && written;
            fileUs[s].push_back((ZwallSeconds() - fileStart) * 1.0e6 / sizes[s]);
        }
    double lowest = 0.0, highest = 0.0;
    for (size_t s = 0; s < registries.size(); ++s)
    {
        const double perDevice = Zmedian(contentUs[s]);
        const juce::String size(sizes[s]);
        state.counters[("content_us_per_device_" + size).toStdString()] = perDevice;
        state.counters[("file_us_per_device_" + size).toStdString()] = Zmedian(fileUs[s]);
        lowest = s == 0 ? perDevice : std::min(lowest, perDevice);
        highest = std::max(highest, perDevice);
    }
    ZgoalAtMost(state, "per_device_spread", lowest > 0.0 ? highest / lowest : 0.0, 1.5);
    state.counters["all_written"] = written ? 1.0 : 0.0;
    registries.clear();
    file.deleteFile();
}
BENCHMARK(BM_DeviceCacheFileWritePerDevice)->Unit(benchmark::kMillisecond)->MinTime(2.0);

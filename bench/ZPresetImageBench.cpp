// Compiling presets for 20 Tolmar devices with 200 presets each: slots hold what they are given
// instead of reserving 1 MiB each (which would be about 4 GB).
#include "ids/ZDSPTolmarPreset.h"

#include "ZBenchGoal.h"
#include "ZBenchMemory.h"

#include <sys/resource.h>

#include <vector>

namespace
{
constexpr int kDevices = 20;
constexpr int kPresets = 200;
constexpr int kPairsPerPreset = 300;

double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void BM_PresetImages20Devices200Presets(benchmark::State& state)
{
    std::vector<juce::String> targets;
    for (int i = 0; i < kPairsPerPreset; ++i)
        targets.push_back("/DSP/Mix" + juce::String(i % 40) + "/" + juce::String(i) + "/1/" + juce::String(i % 8) +
                          "/0/2");

    double reservedMB = 0, heapMB = 0;
    juce::uint64 sentBytes = 0;
    for (auto _ : state)
    {
        ZHeapPeak heap;
        std::vector<ZDSPTolmarPreset::Ptr> images;
        reservedMB = 0;
        sentBytes = 0;
        for (int d = 0; d < kDevices; ++d)
        {
            ZDSPTolmarPreset::Ptr preset = new ZDSPTolmarPreset();
            preset->ZinitializePresetHeader((juce::uint64) d + 1);
            for (int p = 0; p < kPresets; ++p)
            {
                const auto id = (juce::uint16) p;
                preset->ZenablePreset(id, "Preset " + juce::String(p), false);
                for (int i = 0; i < kPairsPerPreset; ++i)
                    preset->ZwriteNextPresetValue(id, targets[(size_t) i], i * 3 - p);
                preset->ZgenerateHash(id);
                reservedMB += preset->ZgetSlotCapacity(id) / (1024.0 * 1024.0);
                sentBytes += preset->zgetFilledSize(id);
            }
            images.push_back(preset);
        }
        benchmark::DoNotOptimize(images.data());
        heapMB = heap.risenMB();
    }
    const double sentMB = (double) sentBytes / (1024.0 * 1024.0);
    state.counters["slot_MB"] = reservedMB;
    state.counters["sent_MB"] = sentMB;
    state.counters["heap_peak_MB"] = heapMB;
    // The images hold what they send, with room to spare of at most half again.
    ZgoalAtMost(state, "heap_over_sent", sentMB > 0 ? heapMB / sentMB : 0.0, 1.5);
    state.counters["peak_rss_MB"] = peakRssMB();
}
BENCHMARK(BM_PresetImages20Devices200Presets)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

// Compiling presets for 20 Tolmar devices with 200 presets each: slots hold what they are given
// instead of reserving 1 MiB each (which would be about 4 GB). The preset rows of a 3-core design
// at the 16,384-entry limit with 200 presets in use, against a floor that looks the same values
// up and appends the same pairs.
#include "ids/tolmar/ZDSPTolmarPreset.h"

#include "ZBenchGoal.h"
#include "ZBenchMemory.h"
#include "ZBenchParameterDesign.h"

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

void enableAll(ZDSPTolmarPreset& image)
{
    image.ZinitializePresetHeader(1);
    for (int p = 0; p < kPresets; ++p)
        image.ZenablePreset((juce::uint16) p, "Preset " + juce::String(p), false);
}

void BM_PresetRowsAtTheLimit(benchmark::State& state)
{
    // Every module stores every 20th preset; all 200 are in use.
    zbench::ParameterDesign design(16384, 1, 20);
    ZDSPTolmarPreset image;
    std::vector<double> writer, floor;
    juce::uint64 writerBytes = 0, floorBytes = 0;
    for (auto _ : state)
        for (int run = 0; run < 5; ++run)
        {
            enableAll(image);
            double start = ZthreadSeconds();
            // Each module's rows kept across the presets, as the compile keeps them.
            std::vector<ZDSPCompilableComponent::ZPresetRows> rows(design.modules.size());
            for (int p = 0; p < kPresets; ++p)
                for (size_t m = 0; m < design.modules.size(); ++m)
                    design.modules[m]->ZwritePresetData(p, &image, rows[m]);
            writer.push_back(ZthreadSeconds() - start);
            writerBytes = 0;
            for (int p = 0; p < kPresets; ++p)
                writerBytes += image.ZgetDataLength((juce::uint16) p);

            enableAll(image);
            start = ZthreadSeconds();
            for (int p = 0; p < kPresets; ++p)
                for (size_t i = 0; i < design.modules.size(); ++i)
                {
                    const ZModulePreset* preset = design.modules[i]->ZgetPreset(p);
                    if (preset == nullptr)
                        continue;
                    for (const auto& instance : design.instances[i])
                    {
                        juce::var value;
                        if (preset->ZgetValue(instance.key, value))
                            image.ZwriteNextPresetValue((juce::uint16) p, instance.target, (int) value);
                    }
                }
            floor.push_back(ZthreadSeconds() - start);
            floorBytes = 0;
            for (int p = 0; p < kPresets; ++p)
                floorBytes += image.ZgetDataLength((juce::uint16) p);
        }
    state.counters["entries"] = design.entries();
    state.counters["writer_MB"] = (double) writerBytes / 1e6;
    state.counters["floor_MB"] = (double) floorBytes / 1e6;
    state.counters["writer_ms"] = Zmedian(writer) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floor) * 1000.0;
    ZgoalAtMost(state, "writer_over_floor", ZmedianRatio(writer, floor), 2.0);
}
BENCHMARK(BM_PresetRowsAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

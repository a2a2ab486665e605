// Module value sets: memory of 500 modules x 200 presets x 20 values, and rebuilding the values
// of a 64 x 64 matrix mixer (the built-in MIXER__0 definition) that keeps 200 presets.
// The module class is a bare compilable component; the value store is the real one.
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/modules/ZCompilableComponent.h"

#include "ZBenchGoal.h"

#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

namespace
{
double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

class BenchModule : public ZCompilableComponent
{
public:
    explicit BenchModule(ZObjectDefinition* moduleDefinition)
    {
        objectID = 6;
        ZobjectInitialize();
        definition = moduleDefinition;
    }
    juce::uint16 ZgetNextIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    void ZreleaseIOBuffer(ZorvanIOType, juce::uint16) override {}
    juce::uint16 ZgetEmptyInputIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    juce::uint16 ZgetEmptyOutputIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    int ZdetermineTolmarProcessType(ZorvanValueDataType) override { return 0; }
};

// 500 modules, each with 200 stored presets of 20 values: the heap each stored value takes
// with its map entry (the presets' own objects included), and the process's peak memory.
void BM_ModuleValues500x200x20(benchmark::State& state)
{
    constexpr int kModules = 500, kPresets = 200, kValues = 20;
    double bytesPerValue = 0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<BenchModule>> modules;
        modules.reserve(kModules);
        for (int m = 0; m < kModules; ++m)
            modules.push_back(std::make_unique<BenchModule>(nullptr));
        const size_t before = heapInUse();
        for (auto& module : modules)
            for (int p = 0; p < kPresets; ++p)
            {
                module->zcreateEmptyPreset((juce::uint16) p);
                for (int v = 0; v < kValues; ++v)
                    module->presets[(size_t) p]->ZsetValue(0, (juce::uint8)(v % 4), 0, (juce::uint8) v, v * p);
            }
        bytesPerValue = (double) (heapInUse() - before) / (double) (kModules * kPresets * kValues);
        benchmark::DoNotOptimize(modules.data());
    }
    // A stored value with its map entry: goal at most 64 bytes.
    ZgoalAtMost(state, "bytes_per_value", bytesPerValue, 64.0);
    state.counters["value_object_bytes"] = (double) sizeof(ZZorvanModuleValue);
    state.counters["peak_rss_MB"] = peakRssMB();
}
BENCHMARK(BM_ModuleValues500x200x20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mixer definition of the benchmark: the built-in MIXER__0 (state.range(0) == 0), whose
// crosspoints are kept per input channel (3 x 64 values a set), or the same mixer with per-crosspoint
// gain and mute (CHANNEL_AUX: 2 x 64 x 64 values a set, plus the 64 output gains).
ZDSPModuleDefinition* mixerDefinition(bool crosspoints)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(6u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    if (!crosspoints)
        return dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(6u));
    static ZDSPModuleDefinition crosspointMixer;
    if (crosspointMixer.parameterIDList.isEmpty())
    {
        crosspointMixer.name = "XMIXER_0";
        const int policies[] = {5, 5, 3}; // crosspoint gain, crosspoint mute, output gain
        for (int id = 1; id <= 3; ++id)
        {
            auto p = std::make_unique<ZDSPParameterDefinition>();
            p->definitionID = (juce::uint32) id;
            p->duplicatePolicy = policies[id - 1];
            p->defaultValue = id == 2 ? juce::var(false) : juce::var(-100);
            crosspointMixer.parameterIDList.add((juce::int8) id);
            crosspointMixer.parameterMap[id] = std::move(p);
        }
    }
    return &crosspointMixer;
}

// A 64 x 64 mixer with 200 presets: one output group less rebuilds the current values and
// strips the lost values from all 200 presets. The floor, in the same run, reads every value
// of the 201 sets once.
void BM_MixerRebuild64x64With200Presets(benchmark::State& state)
{
    auto* mixer = mixerDefinition(state.range(0) != 0);
    if (mixer == nullptr)
    {
        state.SkipWithError("MIXER__0 definition not loaded");
        return;
    }
    BenchModule module(mixer);
    module.numInputGroups = 64;
    module.numOutputGroups = 64;
    module.zreGenerateCurrentValueList(true, false, 0);
    const int perSet = module.currentValues->ZgetNumValues();

    std::vector<double> rebuildSeconds, floorSeconds;
    for (auto _ : state)
    {
        state.PauseTiming();
        module.numOutputGroups = 64;
        module.zreGenerateCurrentValueList(false, false, 0);
        for (int p = 0; p < ZCompilableComponent::C_numPresets; ++p)
            module.ZsetCurrentValueToPreset((juce::uint16) p);

        // Floor: every value of the current values and the 200 presets read once.
        const auto floorStart = juce::Time::getHighResolutionTicks();
        juce::int64 sum = 0;
        for (int p = -1; p < ZCompilableComponent::C_numPresets; ++p)
            for (const auto& entry : *(p < 0 ? &module.currentValues->values : &module.presets[(size_t) p]->values))
                sum += (int) entry.value.value + (juce::int64) entry.key();
        benchmark::DoNotOptimize(sum);
        floorSeconds.push_back(
            juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - floorStart));
        state.ResumeTiming();

        const auto start = juce::Time::getHighResolutionTicks();
        module.numOutputGroups = 63;
        module.zreGenerateCurrentValueList(false, false, 0);
        rebuildSeconds.push_back(juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start));
    }
    state.counters["values_per_set"] = perSet;
    state.counters["values_after"] = module.presets[199]->ZgetNumValues();
    state.counters["rebuild_ms"] = Zmedian(rebuildSeconds) * 1000.0;
    // The rebuild visits each value a few times at most: goal within 10 plain reads of them all.
    ZgoalAtMost(state, "rebuild_over_floor", ZmedianRatio(rebuildSeconds, floorSeconds), 10.0);
    state.counters["peak_rss_MB"] = peakRssMB();
}
BENCHMARK(BM_MixerRebuild64x64With200Presets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

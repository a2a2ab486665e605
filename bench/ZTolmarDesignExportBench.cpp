// The export of a Tolmar processor's presets into a schematic: 200 presets of 5,000 pairs each
// (the processor's preset image as its proxy holds it), every pair decoded and written through
// the model's export schematic, against a same-run floor that only walks the same pairs
// (goal: at most 3 times the floor).
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvanTargetCache.h"
#include "core/ZUtility.h"
#include "proxy/ZDesignExport.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

#include "ZBenchGoal.h"

#include <vector>

namespace
{
// Preset numbers are cast to juce::uint16 below, so this count must stay within 65536.
constexpr int kPresets = 200;
constexpr int kPairs = 5000;

// Builds one byte block per preset. All presets share the same targets and differ in name and
// values, and the blocks are copies, so they outlive the image that is released on return.
std::vector<std::vector<unsigned char>> presetSlots()
{
    ZDSPTolmarPreset::Ptr image = new ZDSPTolmarPreset();
    image->ZinitializePresetHeader(42);
    std::vector<juce::String> targets;
    // Every target is distinct: name and channel repeat only after 70 * 64 = 4480 pairs, and 4480
    // % 3 is 1, so pair 4480 has channel 0 like pair 0 but last argument 1 instead of 0.
    for (int i = 0; i < kPairs; ++i)
        targets.push_back(ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
            ZTOLMAR_PROCESS_DSP, "GAIN" + juce::String(i % 70), (juce::uint16) (5 + i % 70), 1,
            (juce::uint8) (i / 70 % 64), 0, (juce::uint8) (i % 3)));
    std::vector<std::vector<unsigned char>> slots;
    for (int p = 0; p < kPresets; ++p)
    {
        const auto id = (juce::uint16) p;
        image->ZenablePreset(id, "P" + juce::String(p), false);
        // Values run from -1393 (preset 199, pair 0) to 4999 (preset 0, last pair), so negative
        // numbers are exported too.
        for (int i = 0; i < kPairs; ++i)
            image->ZwriteNextPresetValue(id, targets[(size_t) i], i - p * 7);
        juce::uint32 size = 0;
        const unsigned char* bytes = image->ZgetFilledPresetBuffer(id, size);
        // The size counts from the start of the header, so cutting the header off leaves size -
        // C_headerSize bytes, and a walk can begin at position 0.
        slots.emplace_back(bytes + ZDSPTolmarPreset::C_headerSize, bytes + size);
    }
    return slots;
}

void BM_TolmarPresetExport200x5000(benchmark::State& state)
{
    auto slots = presetSlots();
    auto schematic = ZDesignExport::ZcreateSchematic();
    if (schematic == nullptr)
    {
        state.SkipWithError("no export schematic");
        return;
    }
    std::vector<double> scan, exported;
    for (auto _ : state)
    {
        // The benchmark runs a single iteration, so these rounds supply the samples; each adds one
        // scan and one export time, keeping both vectors equally long.
        for (int round = 0; round < 3; ++round)
        {
            double start = ZthreadSeconds();
            unsigned int pairs = 0;
            for (auto& slot : slots)
            {
                unsigned int position = 0, targetLength = 0, dataLength = 0;
                unsigned char *target = nullptr, *data = nullptr;
                while (ZUtility::ZobtainNextTargetDataPairFromBuffer(slot.data(), (unsigned int) slot.size(), position,
                                                                     target, targetLength, data, dataLength))
                    pairs += targetLength > 0 ? 1 : 0;
            }
            // Keeps the compiler from dropping the walk, whose count is otherwise unused.
            benchmark::DoNotOptimize(pairs);
            scan.push_back(ZthreadSeconds() - start);

            start = ZthreadSeconds();
            // Made anew inside the timed part, so each round pays for filling it, then shares it
            // across all 200 presets.
            ZDSPZorvanTargetCache targets(ZORVAN_DSP_TYPE_TOLMAR);
            const auto write = [&schematic](juce::uint16 preset, ZDSPZorvanParameterID& id, int value)
            {
                schematic->ZsetDataValueToPreset(preset, id.ZgetModulePermID(), id.ZgetDSPModType(),
                                                 id.ZgetDSPChannelID(), id.ZgetDSPAuxID(), id.ZgetDSPParamID(),
                                                 juce::var(value));
            };
            // The 42 is the number the image header was initialized with.
            for (size_t p = 0; p < slots.size(); ++p)
                ZTolmarDSPPhysicalDevice::ZexportPresetPairs((juce::uint16) p, slots[p].data(),
                                                             (juce::uint32) slots[p].size(), 42, targets, write);
            exported.push_back(ZthreadSeconds() - start);
        }
    }
    ZgoalAtMost(state, "export_over_pair_scan", ZmedianRatio(exported, scan), 3.0);
    state.counters["pair_scan_ms"] = Zmedian(scan) * 1000.0;
    state.counters["export_ms"] = Zmedian(exported) * 1000.0;
}
} // namespace

BENCHMARK(BM_TolmarPresetExport200x5000)->Iterations(1)->Unit(benchmark::kMillisecond);

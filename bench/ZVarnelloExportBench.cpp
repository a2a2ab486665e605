// Exporting a Varnello processor's running design at the table limit (4,094 parameter entries,
// 70 presets): the images copied and walked into a target that takes every preset value, against
// the bare scan that reads the same pairs from the same images.
#include "core/ZLogger.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "proxy/ZDesignExport.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

#include "ZBenchGoal.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int kEntries = 4094;
constexpr int kPresets = 70;
// 4094 entries at 64 per module fill 63 modules and leave 62 entries for a 64th.
constexpr int kParametersPerModule = 64;

// Takes every value; loads and saves nothing.
struct SummingTarget : ZDesignExportSchematic
{
    bool ZloadFromBuffer(const unsigned char*, unsigned int) override { return true; }
    void ZsetCurrentValueFromPhysicalDevice(juce::uint64) override {}
    void ZsetDataValueToPreset(juce::uint16 preset, juce::uint16 moduleID, juce::uint8, juce::uint8, juce::uint8,
                               juce::uint8 parameter, const juce::var& value) override
    {
        // The scan in the benchmark adds the same four terms per pair, so the two sums can be
        // compared; change one and the other must follow.
        sum += (int) value + preset + moduleID + parameter;
    }
    void ZclearAllCardModules() override {}
    bool ZsaveToFile(const juce::File&) override { return true; }
    juce::int64 sum = 0;
};

// Builds the three images once; the runs then read them without rebuilding.
struct FullImages
{
    ZDSPVarnelloNetlist netlist;
    ZDSPVarnelloPreset preset;
    ZDSPZorvanSchematic schematic;

    FullImages()
    {
        netlist.ZinitializeNetlistHeader(0x0200000000BBull, 1);
        // The integer division gives 63, and the extra one names the last, partly filled module.
        for (int m = 0; m < kEntries / kParametersPerModule + 1; ++m)
            netlist.ZaddModuleName("PEQ" + juce::String(m));
        // Entry 130 becomes parameter 2 of module 102 (100 + 130 / 64, 130 % 64), with the loop
        // index as its last argument.
        for (int i = 0; i < kEntries; ++i)
            netlist.ZaddParameterEntry((juce::uint16)(100 + i / kParametersPerModule), 3, 0, 0,
                                       (juce::uint16)(i % kParametersPerModule), i);
        // The size is brought up to date after the last entry, because the cache is then filled
        // from that many bytes of the buffer.
        netlist.ZupdateNetlistSize();
        netlist.ZUpdateCacheFromBuffer(netlist.ZgetTotalSize());
        preset.ZinitializePresetHeader(0x0200000000BBull);
        for (int p = 0; p < kPresets; ++p)
        {
            preset.ZenablePreset((juce::uint16) p, "Preset " + juce::String(p), false);
            // The call takes no entry index, so values must be written in the netlist's entry
            // order. Preset 3, entry 25 holds 30025; as entries stay below 10000, no two pairs
            // share a value.
            for (int i = 0; i < kEntries; ++i)
                preset.ZwriteNextPresetValue((juce::uint16) p, p * 10000 + i);
        }
        const char text[] = "<SCHEMATIC/>";
        // The copy takes 13 bytes, the 12 characters and the terminating null.
        std::memcpy(schematic.ZcreateSchematicBuffer(sizeof(text)), text, sizeof(text));
    }
};

void BM_VarnelloExportAtTheLimit(benchmark::State& state)
{
    FullImages images;
    // The parameter log lines are written only while the log is on; the walk is measured without.
    const bool logging = ZLogger::ZisLoggingToFile();
    ZLogger::ZsetLogToFile(false);
    std::vector<double> exports, scans;
    juce::int64 exported = 0, scanned = 0;
    for (auto _ : state)
    {
        for (int run = 0; run < 5; ++run)
        {
            // A new target per run starts its sum at zero, and it is made before the clock starts.
            SummingTarget target;
            double start = ZthreadSeconds();
            ZVarnelloDSPPhysicalDevice::ZexportDesignImages(images.netlist, images.preset, images.schematic,
                                                            0x0200000000BBull, target, juce::File());
            exports.push_back(ZthreadSeconds() - start);
            exported = target.sum;

            start = ZthreadSeconds();
            ZDSPZorvanParameterID parameter;
            juce::int64 sum = 0;
            for (juce::uint32 i = 0; i < (juce::uint32) kEntries; ++i)
            {
                // An entry that cannot be read ends the scan early, and the shorter sum then shows
                // in same_values.
                if (!images.netlist.ZobtainParamIDFromIndex(i, parameter))
                    break;
                for (int p = 0; p < kPresets; ++p)
                {
                    juce::int32 value = 0;
                    if (images.preset.ZgetPresetDataValue((juce::uint16) p, i, value))
                        sum += value + p + parameter.ZgetModulePermID() + parameter.ZgetDSPParamID();
                }
            }
            scans.push_back(ZthreadSeconds() - start);
            scanned = sum;
        }
    }
    ZLogger::ZsetLogToFile(logging);
    // 4094 * 70 = 286,580 pairs.
    state.counters["pairs"] = (double) kEntries * kPresets;
    state.counters["export_ms"] = Zmedian(exports) * 1000.0;
    state.counters["scan_ms"] = Zmedian(scans) * 1000.0;
    // Sums do not depend on order, so the export may visit the pairs in another order than the
    // scan. A difference shows as 0 in this counter and does not fail the benchmark.
    state.counters["same_values"] = exported == scanned ? 1.0 : 0.0;
    ZgoalAtMost(state, "export_over_scan", ZmedianRatio(exports, scans), 3.0);
}
BENCHMARK(BM_VarnelloExportAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

// A Tolmar netlist whose 1 MiB parameter area is full (about 40,000 target/value pairs):
// parsing the area, and the debug dump that walks it.
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/ZDSPTolmarNetlist.h"

#include "ZBenchGoal.h"

namespace
{
void useBenchDataFolder()
{
    static const bool done = []
    {
        ZSystemSetting::ZsingletonInitialization();
        auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getNonexistentChildFile("znetlistbench", "", false);
        dir.createDirectory();
        ZSystemSetting::C_Singleton.dataFolder = dir.getFullPathName();
        return true;
    }();
    (void) done;
}

// Filled until the area refuses the next pair.
ZDSPTolmarNetlist::Ptr fullNetlist(int& pairs)
{
    ZDSPTolmarNetlist::Ptr netlist = new ZDSPTolmarNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    pairs = 0;
    for (;;)
    {
        const juce::String target = "/DSP/Mix" + juce::String(pairs % 97) + "/" + juce::String(pairs % 1000) + "/1/" +
                                    juce::String(pairs % 16) + "/0/2";
        if (!netlist->ZwriteNumericParameterTarget(target, juce::String(pairs % 20000 - 10000)))
            break;
        ++pairs;
    }
    return netlist;
}

void BM_NetlistParameterAreaParse(benchmark::State& state)
{
    int pairs = 0;
    auto netlist = fullNetlist(pairs);
    unsigned char* area =
        netlist->ZgetBuffer() + netlist->ZgetCoreAreaSize() + ZDSPTolmarNetlist::C_parameterAreaOffset;
    const unsigned int end = netlist->ZgetParameterAreaPosition();
    const double start = ZthreadSeconds();
    for (auto _ : state)
    {
        unsigned int position = 0;
        unsigned char* target = nullptr;
        unsigned char* data = nullptr;
        unsigned int targetLength = 0;
        unsigned int dataLength = 0;
        int found = 0;
        while (
            ZUtility::ZobtainNextTargetDataPairFromBuffer(area, end, position, target, targetLength, data, dataLength))
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["pairs"] = pairs;
    state.SetBytesProcessed((int64_t) state.iterations() * end);
    // A walk of the pairs in place: goal at least 200 MB/s.
    ZgoalAtLeast(state, "MB_per_s", (double) state.iterations() * end / 1e6 / (ZthreadSeconds() - start), 200.0);
}
BENCHMARK(BM_NetlistParameterAreaParse)->Unit(benchmark::kMillisecond);

void BM_NetlistParameterDump(benchmark::State& state)
{
    useBenchDataFolder();
    int pairs = 0;
    auto netlist = fullNetlist(pairs);
    const double start = ZwallSeconds();
    for (auto _ : state)
        netlist->ZdumpParamSection();
    state.counters["pairs"] = pairs;
    state.SetBytesProcessed((int64_t) state.iterations() * netlist->ZgetParameterAreaPosition());
    // The dump writes a text line per pair: goal at least 20 MB of area a second.
    ZgoalAtLeast(state, "MB_per_s",
                 (double) state.iterations() * netlist->ZgetParameterAreaPosition() / 1e6 / (ZwallSeconds() - start),
                 20.0);
}
BENCHMARK(BM_NetlistParameterDump)->Unit(benchmark::kMillisecond);
} // namespace

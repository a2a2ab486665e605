// A Tolmar netlist whose 1 MiB parameter area is full (about 40,000 target/value pairs):
// parsing the area, and the debug dump that walks it. The parameter entries of a 3-core
// design at the 16,384-entry limit against a floor that looks the same values up and appends
// the same pairs, and the time per entry as the design grows (Tolmar and Raruzoviru forms).
// A Tolmar design's 1,000 third-party names written into the third-party image.
#include "core/ZSystemSetting.h"
#include "core/ZUniqueName.h"
#include "core/ZUtility.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPModuleComponent.h"

#include "ZBenchGoal.h"
#include "ZBenchParameterDesign.h"

#include <algorithm>
#include <type_traits>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Static initialization runs the lambda on the first call only, so later calls return at once and
// every caller in the process shares one folder. getNonexistentChildFile picks a name not yet
// taken, which keeps a run from writing into the folder of an earlier one. The folder is not
// removed here.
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
    // The three remainders repeat together only after 194,000 pairs, so the targets of one full
    // area are all distinct. Pair 1000, for example, gets target /DSP/Mix30/0/1/8/0/2 and the
    // value 1000 - 10000 = -9000. Values stay within -10000 to 9999.
    ZDSPTolmarNetlist::Ptr netlist = new ZDSPTolmarNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    pairs = 0;
    for (;;)
    {
        const juce::String target = "/DSP/Mix" + juce::String(pairs % 97) + "/" + juce::String(pairs % 1000) + "/1/" +
                                    juce::String(pairs % 16) + "/0/2";
        // A refusal is the only way out of the loop. The refused pair is not counted, so pairs is
        // the number the area accepted.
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
    // Points into the netlist's own buffer, so netlist has to stay alive for as long as area is
    // read.
    unsigned char* area =
        netlist->ZgetBuffer() + netlist->ZgetCoreAreaSize() + ZDSPTolmarNetlist::C_parameterAreaOffset;
    // The used length of the area, not its capacity: the walk stops here, and the byte rate below
    // is computed from it.
    const unsigned int end = netlist->ZgetParameterAreaPosition();
    // Taken once before the loop, so the rate covers all iterations together: 100 walks of
    // 1,000,000 bytes in 0.25 s give 400 MB/s.
    const double start = ZthreadSeconds();
    for (auto _ : state)
    {
        // Back to 0 in each iteration, so that every walk covers the whole area rather than
        // carrying on from the end of the last one.
        unsigned int position = 0;
        unsigned char* target = nullptr;
        unsigned char* data = nullptr;
        unsigned int targetLength = 0;
        unsigned int dataLength = 0;
        int found = 0;
        while (
            ZUtility::ZobtainNextTargetDataPairFromBuffer(area, end, position, target, targetLength, data, dataLength))
            ++found;
        // Without a use of the count the compiler could drop the walk being measured.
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
    // Comes before the first dump, so that the data folder is already the temporary one when
    // dumping starts.
    useBenchDataFolder();
    int pairs = 0;
    auto netlist = fullNetlist(pairs);
    // Wall time, where the parse benchmark takes the thread clock: time the dump spends waiting on
    // its output counts as well.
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

// 1,000 third-party names (the Tolmar maximum) on 40 gain modules of 25 channels, written as
// the compile writes them. The floor, in the same run, walks the same names, looks up the same
// parameter definitions and appends the same 128-byte records.
void BM_ThirdPartyImage1000Names(benchmark::State& state)
{
    // The libraries are loaded once per process; a benchmark that ran earlier may already have
    // done it.
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    constexpr int modules = 40, channels = 25;
    std::vector<std::unique_ptr<ZDSPCompilableComponent>> design;
    ZUniqueName names;
    juce::uint32 count = 0;
    for (int m = 0; m < modules; ++m)
    {
        // The base pointer owns the object until the cast is checked, so the early return below
        // frees an object of the wrong type.
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(1, nullptr, nullptr));
        auto* module = dynamic_cast<ZDSPCompilableComponent*>(object.get());
        if (module == nullptr || module->ZgetDSPModuleDefinition() == nullptr)
        {
            state.SkipWithError("GAIN___0 definition not loaded");
            return;
        }
        // Hands ownership over to design. Without the release two unique_ptrs would delete the
        // same module.
        object.release();
        design.emplace_back(module);
        module->dspType = 1;
        module->componentID = (juce::uint16) (m + 10);
        // The key holds the channel from bit 16 up and parameter 1 in the low bits: channel 24
        // gives 0x180001. names and count are shared by all modules, and every module and channel
        // pair forms a different name, 40 x 25 = 1,000 in all.
        for (int c = 0; c < channels; ++c)
            module->Zset3rdPartyConfig(c << 16 | 1, "Zone " + juce::String(m) + " level " + juce::String(c), names,
                                       count);
    }

    std::vector<double> writeSeconds, floorSeconds;
    int written = 0;
    for (auto _ : state)
    {
        ZDSPTolmar3rdPartyControlConfig::Ptr image = new ZDSPTolmar3rdPartyControlConfig();
        // Called ahead of the clock so that any work of the first call stays out of the timed
        // span; the floor does the same with its image.
        image->ZgetBuffer();
        double start = ZthreadSeconds();
        for (auto& module : design)
            module->Zwrite3rdPartyControlConfigData(image.get());
        writeSeconds.push_back(ZthreadSeconds() - start);
        written = image->ZgetNumOfConfig();

        ZDSPTolmar3rdPartyControlConfig::Ptr floorImage = new ZDSPTolmar3rdPartyControlConfig();
        // The floor's records start 2 bytes into the buffer, so record k lies at 2 + 128 * k.
        unsigned char* out = floorImage->ZgetBuffer() + 2;
        start = ZthreadSeconds();
        for (auto& module : design)
        {
            const ZDSPModuleDefinition* definition = module->ZgetDSPModuleDefinition();
            module->thirdPartyControlList->ZforEachConfig(
                [&](ZDSP3rdPartyConfigData& entry)
                {
                    auto* p = definition->ZgetParameter((juce::int8) entry.description.parameter);
                    // Filled up to byte 112 only: 33 bytes of name, 15 of modType, 64 of target.
                    // The last 16 bytes stay uninitialized and are therefore left out of the copy,
                    // though out still advances by the full 128.
                    unsigned char record[128];
                    ZUtility::ZfillCharArrayWithString(record, 33, entry.name);
                    // A parameter without a definition gets zeros here, and its record is still
                    // written.
                    std::memset(record + 33, p != nullptr ? p->modType : 0, 15);
                    const juce::String target = ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
                        0, definition->name, module->componentID, 0, entry.description.channel,
                        entry.description.aux, entry.description.parameter);
                    ZUtility::ZfillCharArrayWithString(record + 48, 64, target);
                    std::memcpy(out, record, 112);
                    out += 128;
                });
        }
        floorSeconds.push_back(ZthreadSeconds() - start);
        benchmark::DoNotOptimize(floorImage->ZgetBuffer());
    }
    state.counters["records"] = written;
    ZgoalAtMost(state, "write_over_floor", ZmedianRatio(writeSeconds, floorSeconds), 2.0);
}
// Each iteration adds one sample to both lists, so the medians rest on 31 samples each.
BENCHMARK(BM_ThirdPartyImage1000Names)->Unit(benchmark::kMicrosecond)->Iterations(31);
// Every module's entries into a fresh netlist of the design's family; the entries written.
template <typename Netlist>
juce::uint32 writeEntries(zbench::ParameterDesign& design, Netlist& netlist)
{
    // Starting the header anew lets callers pass the same netlist run after run.
    netlist.ZinitializeNetlistHeader(1, 3);
    // Running totals, passed from module to module. Only the parameter total is returned, and when
    // a module fails it is the total reached by then.
    juce::uint32 parameters = 0, meters = 0;
    for (auto& m : design.modules)
        if (!m->ZwriteNetlistParam(parameters, meters, &netlist))
            break;
    return parameters;
}

// The floor: the same value look-ups and the same pairs appended, from a prepared list.
juce::uint32 writeFloor(zbench::ParameterDesign& design, ZDSPTolmarNetlist& netlist)
{
    netlist.ZinitializeNetlistHeader(1, 3);
    juce::uint32 written = 0;
    // instances runs parallel to modules: entry i lists the prepared keys and targets of module i.
    for (size_t i = 0; i < design.modules.size(); ++i)
    {
        auto& m = *design.modules[i];
        for (const auto& instance : design.instances[i])
        {
            // Set anew for each instance, so a look-up that stores nothing yields 0 and not the
            // previous instance's value.
            juce::var value = 0;
            m.currentValues->ZgetValue(instance.key, value);
            if (!netlist.ZwriteNumericParameterTarget(instance.target, juce::String((int) value)))
                return written;
            ++written;
        }
        // One table entry per module, after its pairs. A refused pair returns before this point,
        // so that module gets none.
        netlist.ZaddModuleTableEntry(m.componentID, m.sequenceID);
    }
    return written;
}

void BM_NetlistParameterEntriesAtTheLimit(benchmark::State& state)
{
    zbench::ParameterDesign design(16384, 1);
    // Writer and floor fill the same netlist in turn, each overwriting what the other left.
    ZDSPTolmarNetlist netlist;
    std::vector<double> writer, floor;
    juce::uint32 entries = 0, floorEntries = 0;
    // The single iteration holds five alternating runs, so a change in machine load falls on both
    // sides alike.
    for (auto _ : state)
        for (int run = 0; run < 5; ++run)
        {
            double start = ZthreadSeconds();
            entries = writeEntries(design, netlist);
            writer.push_back(ZthreadSeconds() - start);
            start = ZthreadSeconds();
            floorEntries = writeFloor(design, netlist);
            floor.push_back(ZthreadSeconds() - start);
        }
    // Both counts are reported because the ratio compares equal work only when they match.
    state.counters["entries"] = entries;
    state.counters["floor_entries"] = floorEntries;
    state.counters["writer_ms"] = Zmedian(writer) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floor) * 1000.0;
    ZgoalAtMost(state, "writer_over_floor", ZmedianRatio(writer, floor), 2.0);
}
BENCHMARK(BM_NetlistParameterEntriesAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// Time per entry at about 1,000, 4,000 and 16,384 entries (median of warm runs): the largest
// over the smallest.
template <typename Netlist>
void perEntryGrowth(benchmark::State& state)
{
    double worst = 0.0;
    for (auto _ : state)
    {
        std::vector<double> perEntry;
        for (int size : {1000, 4000, 16384})
        {
            // The second argument follows the netlist type: 2 for Raruzoviru, 1 for Tolmar.
            zbench::ParameterDesign design(size, std::is_same<Netlist, ZDSPRaruzoviruNetlist>::value ? 2 : 1);
            std::vector<double> each;
            juce::uint32 entries = 0;
            Netlist netlist;
            writeEntries(design, netlist); // warm: each size runs from the same state
            for (int run = 0; run < 7; ++run)
            {
                const double start = ZthreadSeconds();
                entries = writeEntries(design, netlist);
                each.push_back(ZthreadSeconds() - start);
            }
            // The floor of 1 avoids a division by zero when nothing was written. A median of 8 ms
            // over 16,000 entries is 0.5 us per entry.
            perEntry.push_back(Zmedian(each) / std::max<juce::uint32>(entries, 1));
            state.counters["us_per_entry_" + std::to_string(size)] = perEntry.back() * 1e6;
        }
        // The spread is taken over all three sizes, whichever is slowest: 0.50, 0.52 and 0.60 us
        // give 1.2. It shows growth that is not linear in the number of entries.
        const auto [low, high] = std::minmax_element(perEntry.begin(), perEntry.end());
        worst = *low > 0.0 ? *high / *low : 0.0;
    }
    ZgoalAtMost(state, "per_entry_spread", worst, 1.3);
}

void BM_NetlistParameterPerEntryTolmar(benchmark::State& state)
{
    perEntryGrowth<ZDSPTolmarNetlist>(state);
}
BENCHMARK(BM_NetlistParameterPerEntryTolmar)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NetlistParameterPerEntryRaruzoviru(benchmark::State& state)
{
    // Same measurement on the other family; writeEntries is a template so that the modules receive
    // the netlist as its own type.
    perEntryGrowth<ZDSPRaruzoviruNetlist>(state);
}
BENCHMARK(BM_NetlistParameterPerEntryRaruzoviru)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

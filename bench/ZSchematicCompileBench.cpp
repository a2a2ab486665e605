// Schematic compile of generated three-core Tolmar designs: the silent pre-compile of 1,000 and
// 10,000 modules with about ten wires each (goal: the time per wire at 10,000 within 1.5 times that
// at 1,000), the whole compile of the largest chain a three-core Tolmar netlist holds (goal: within
// 200 ms), and the resource estimate of 3,000 modules (goal: within 50 ms).
#include "ZBenchGoal.h"

#include "../tests/model/schematic/ZSchematicCompileTestSupport.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/modules/ZModuleIO.h"

namespace
{
using namespace zsch;

int wiresOf(const ZSchematicContainer& schematic)
{
    int wires = 0;
    for (auto* child : schematic.children)
        if (auto* module = dynamic_cast<ZDSPCompilableComponent*>(child))
            for (auto* point : module->inputPoints)
                wires += point->connected ? 1 : 0;
    return wires;
}

// The median time per wire of the silent pre-compile of a design of the given size; each run starts
// with the caches holding other data, as a compile after editing does (a small design would otherwise
// find itself still cached from the run before, a large one never), and with its scratch memory
// fresh, as a large one's always is.
double zsecondsPerWire(int modules, int runs)
{
    auto design = makeWideDesign(modules);
    const int wires = wiresOf(*design->schematic);
    std::vector<double> each;
    for (int r = 0; r < runs; ++r)
    {
        ZreleaseFreeMemory();
        ZevictCaches();
        const double start = ZthreadSeconds();
        if (!design->validate())
            return -1.0;
        each.push_back(ZthreadSeconds() - start);
    }
    return Zmedian(each) / wires;
}

// The silent pre-compile at 1,000 and 10,000 modules: time per wire and its growth.
void BM_SchematicSilentPreCompile(benchmark::State& state)
{
    std::vector<double> small, large;
    for (auto _ : state)
    {
        small.push_back(zsecondsPerWire(1000, 5));
        large.push_back(zsecondsPerWire(10000, 3));
    }
    if (Zmedian(small) < 0.0 || Zmedian(large) < 0.0)
        state.SkipWithError("the pre-compile failed");
    state.counters["us_per_wire_1000"] = Zmedian(small) * 1e6;
    state.counters["us_per_wire_10000"] = Zmedian(large) * 1e6;
    ZgoalAtMost(state, "per_wire_10000_over_1000", ZmedianRatio(large, small), 1.5);
}
BENCHMARK(BM_SchematicSilentPreCompile)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole compile of 1,350 one-in, one-out modules in chains (12-byte records, 3 pins each: the
// 1,536 pins a core may hold bound a three-core netlist near there), with netlist, third-party
// records, size and hash.
void BM_SchematicWholeCompile(benchmark::State& state)
{
    Design d(1, 3, 2000000u);
    d.schematic->deviceMemory.fill(100000000);
    ZDSPCompilableComponent* previous = &d.add(C_source);
    for (int i = 1; i < 1350; ++i)
    {
        auto& next = d.add(C_plain);
        d.connect(*previous, 0, next, 0);
        previous = i % 50 == 0 ? &d.add(C_source) : &next;
    }
    std::vector<double> each;
    for (auto _ : state)
    {
        const double start = ZthreadSeconds();
        // A fresh image each time, as a device prepares one for each compile.
        ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
        netlist->ZinitializeNetlistHeader(1, 3);
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        if (!d.schematic->ZcompileSchematic(&d.device, netlist.get(), nullptr, nullptr, status, message))
            state.SkipWithError(message.toRawUTF8());
        each.push_back(ZthreadSeconds() - start);
    }
    ZgoalAtMost(state, "compile_ms", Zmedian(each) * 1000.0, 200.0);
}
BENCHMARK(BM_SchematicWholeCompile)->Unit(benchmark::kMillisecond);

// The design-wide estimate of 3,000 modules with every module's cost recalculated.
void BM_SchematicResourceEstimate(benchmark::State& state)
{
    auto design = makeWideDesign(3000);
    const std::array<juce::uint32, 7> memory{10000, 10000, 10000, 10000, 10000, 10000, 10000};
    std::vector<double> each;
    for (auto _ : state)
    {
        const double start = ZthreadSeconds();
        design->schematic->resourceDirty = true;
        design->schematic->ZsetDeviceResource(2000000u, memory, 8, 0, {});
        each.push_back(ZthreadSeconds() - start);
    }
    ZgoalAtMost(state, "estimate_ms", Zmedian(each) * 1000.0, 50.0);
}
BENCHMARK(BM_SchematicResourceEstimate)->Unit(benchmark::kMillisecond);
} // namespace

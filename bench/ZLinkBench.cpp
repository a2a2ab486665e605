// Wiring of large designs: reconnecting the wires of a loaded design (goal: within 1 us a wire),
// and writing and reading a design of 15,000 components with 150,000 points, each against a floor
// in the same run: the same walk over the design writing the same bytes (goal: at most 3 times),
// and JUCE's plain parse of the same text (goal: at most 3 times).
#include "core/ZOutputBuffer.h"

#include "ZBenchGoal.h"

#include "ZBenchModules.h"

#include <malloc.h>

namespace
{
using namespace zconn;

constexpr int C_components = 15000;
constexpr int C_wires = 40000;

// A design of `components` modules with `inputs` audio inputs and `outputs` audio outputs each,
// and `wires` wires, each input receiving at most one; the wires are not yet connected, as after reading.
std::unique_ptr<TestDesign> makeDesign(int components, int inputs, int outputs, int wires)
{
    ZregisterBenchModule();
    resetDefinition(moduleDefinition());
    auto design = std::make_unique<TestDesign>();
    design->loading = true;
    std::vector<TestModule*> modules;
    modules.reserve((size_t) components);
    for (int i = 0; i < components; ++i)
    {
        TestModule* module = addModule(*design, C_benchModuleID);
        module->channelOffsetDone = true;
        for (int k = 0; k < inputs; ++k)
            addPoint(*module, 0, 0);
        for (int k = 0; k < outputs; ++k)
            addPoint(*module, 0, 1);
        modules.push_back(module);
    }
    for (int i = 0; i < wires; ++i)
    {
        TestModule* destination = modules[(size_t) (i % components)];
        const int input = (i / components) % inputs;
        TestModule* source = modules[(size_t) ((i * 7919 + 13) % components)];
        const int output = (i / components) % outputs;
        ZIO* point = source->outputPoints[output];
        auto* link = dynamic_cast<ZLink*>(ZBaseObject::ZcreateObject(290000, point, nullptr));
        link->sourceComponentID = source->componentID;
        link->sourceIndex = output;
        link->destinationComponentID = destination->componentID;
        link->destinationIndex = input;
        point->ZaddOutputLink(link);
    }
    design->loading = false;
    return design;
}

void zdetachDestinations(TestDesign& design)
{
    for (auto* child : design.children)
        if (auto* component = dynamic_cast<ZConnectivityComponent*>(child))
            for (auto* point : component->inputPoints)
                point->inputLink = nullptr;
}

// Reconnecting 40,000 wires among 15,000 components looks each end up by component ID.
void BM_ReconnectWires(benchmark::State& state)
{
    auto design = makeDesign(C_components, 3, 3, C_wires);
    std::vector<double> each;
    for (auto _ : state)
    {
        state.PauseTiming();
        zdetachDestinations(*design);
        state.ResumeTiming();
        const double start = ZthreadSeconds();
        const bool ok = design->ZreConnectChildComponentLinks();
        each.push_back(ZthreadSeconds() - start);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("reconnection failed");
    }
    state.SetItemsProcessed(state.iterations() * C_wires);
    ZgoalAtMost(state, "us_per_wire", Zmedian(each) * 1e6 / C_wires, 1.0);
}
BENCHMARK(BM_ReconnectWires)->Unit(benchmark::kMillisecond);

// Visits the objects a write of the design visits, in the writer's order: each component, then
// each of its points followed by the point's wires; a point's own fields are read on the way.
template <typename Visit>
void zwalkDesign(const TestDesign& design, Visit&& visit)
{
    for (auto* child : design.children)
    {
        const auto* component = static_cast<const ZConnectivityComponent*>(child);
        visit(*component);
        for (const auto* points : {&component->inputPoints, &component->outputPoints})
            for (const ZIO* point : *points)
            {
                visit(*point);
                benchmark::DoNotOptimize(point->ioType + point->ioBehavior + point->pointIndex);
                for (const auto* list : {&point->outputLinks, &point->inOutSourceLinks})
                    for (const auto* link : *list)
                        visit(*link);
            }
    }
}

// The floor of a write: the same walk over the same objects, writing the writer's bytes by the
// simplest code, one piece of the finished file for each object met. What is left out is turning
// fields into text.
juce::int64 zwriteWalkFloor(const TestDesign& design, const juce::File& file, const juce::MemoryBlock& bytes,
                            size_t objects)
{
    const char* data = static_cast<const char*>(bytes.getData());
    const size_t piece = bytes.getSize() / objects;
    size_t at = 0, met = 0;
    juce::FileOutputStream out(file, 1 << 16);
    zwalkDesign(design,
                [&](const ZBaseObject& object)
                {
                    benchmark::DoNotOptimize(object.componentID);
                    const size_t size = ++met == objects ? bytes.getSize() - at : piece;
                    out.write(data + at, size);
                    at += size;
                });
    out.flush();
    return out.getPosition();
}

// Writing 15,000 components with 150,000 points and 40,000 wires to a file.
void BM_WriteDesign(benchmark::State& state)
{
    auto design = makeDesign(C_components, 5, 5, C_wires);
    ztest::TempFolder folder;
    const juce::File file = folder.file("design.xml");
    size_t objects = 0;
    zwalkDesign(*design, [&objects](const ZBaseObject&) { ++objects; });
    juce::int64 bytes = 0;
    std::vector<double> writes, floors, copies;
    for (auto _ : state)
    {
        file.deleteFile();
        double start = ZthreadSeconds();
        {
            // Through the output buffer, as the project and schematic saves write.
            juce::FileOutputStream out(file, 1 << 16);
            ZOutputBuffer buffer(out);
            if (!design->ZupdateXML(&buffer, true, false, false) || !buffer.Zfinish())
                state.SkipWithError("write failed");
            out.flush();
            bytes = out.getPosition();
        }
        writes.push_back(ZthreadSeconds() - start);
        state.PauseTiming();
        juce::MemoryBlock written;
        file.loadFileAsData(written);
        file.deleteFile();
        state.ResumeTiming();
        start = ZthreadSeconds();
        if (zwriteWalkFloor(*design, file, written, objects) != (juce::int64) written.getSize())
            state.SkipWithError("floor not written");
        floors.push_back(ZthreadSeconds() - start);
        // The bare copy of the finished bytes, shown beside it (no walk).
        state.PauseTiming();
        file.deleteFile();
        state.ResumeTiming();
        start = ZthreadSeconds();
        {
            juce::FileOutputStream out(file, 1 << 16);
            out.write(written.getData(), written.getSize());
            out.flush();
        }
        copies.push_back(ZthreadSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["write_ms"] = Zmedian(writes) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floors) * 1000.0;
    state.counters["copy_ms"] = Zmedian(copies) * 1000.0;
    state.counters["write_over_copy"] = ZmedianRatio(writes, copies);
    ZgoalAtMost(state, "write_over_floor", ZmedianRatio(writes, floors), 3.0);
}
BENCHMARK(BM_WriteDesign)->Unit(benchmark::kMillisecond);

// Reading it back: parsing, creating every component, point and wire, and reconnecting the wires.
void BM_ReadDesign(benchmark::State& state)
{
    juce::String text;
    {
        auto design = makeDesign(C_components, 5, 5, C_wires);
        text = design->save();
    }
    const auto bytes = (juce::int64) text.getNumBytesAsUTF8();
    std::vector<double> reads, parses;
    for (auto _ : state)
    {
        // Each timed part starts from a settled heap: the allocator's deferred merging of what
        // the part before freed (the floor's tree, the last design) is not charged to the next.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        double start = ZthreadSeconds();
        auto loaded = std::make_unique<TestDesign>();
        if (!loaded->load(text) || loaded->children.size() != C_components)
            state.SkipWithError("read failed");
        reads.push_back(ZthreadSeconds() - start);
        state.PauseTiming();
        loaded.reset();
        malloc_trim(0);
        state.ResumeTiming();
        start = ZthreadSeconds();
        {
            auto xml = juce::parseXML(text);
            benchmark::DoNotOptimize(xml.get());
        }
        parses.push_back(ZthreadSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    ZgoalAtMost(state, "read_over_parse", ZmedianRatio(reads, parses), 3.0);
}
BENCHMARK(BM_ReadDesign)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

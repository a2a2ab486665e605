// A project of 20 image items of 1 MiB each: opening it alternates with JUCE's own parse of
// the same file in one benchmark; "open_over_parse" is the ratio of their times (goal: at most 3).
#include "objects/ZMessageBox.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectFile.h"
#include "model/drawing/ZDrawingImageComponent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int C_images = 20;
constexpr size_t C_imageBytes = 1024 * 1024;

// The file, in a folder of its own that goes when the benchmarks end.
struct ZImageBenchFile
{
    ZImageBenchFile()
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("zimagebench", "", false))
    {
        dir.createDirectory();
        std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
            ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        juce::Random random(42);
        for (int i = 0; i < C_images; ++i)
        {
            auto* item =
                dynamic_cast<ZDrawingImageComponent*>(ZBaseObject::ZcreateObject(70015, project.get(), nullptr));
            item->imageName = "picture" + juce::String(i) + ".png";
            item->imageData.setSize(C_imageBytes);
            random.fillBitsRandomly(item->imageData.getData(), C_imageBytes);
            item->x = i * 70;
            project->ZaddChild(item);
        }
        file = dir.getChildFile("Images.pjxml");
        saved = project->ZsaveProjectXML(file);
    }
    ~ZImageBenchFile() { dir.deleteRecursively(); }

    juce::File dir, file;
    bool saved = false;
};
} // namespace

static void BM_ImageProjectOpenAndParse(benchmark::State& state)
{
    static ZImageBenchFile bench;
    if (!bench.saved)
    {
        state.SkipWithError("project not saved");
        return;
    }
    double openSeconds = 0.0, parseSeconds = 0.0;
    for (auto _ : state)
    {
        {
            const auto start = std::chrono::steady_clock::now();
            auto project = ZProjectFile::ZopenProjectFile(bench.file);
            benchmark::DoNotOptimize(project.get());
            openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (project == nullptr || project->children.size() != C_images)
                state.SkipWithError("project not opened with its images");
        }
        {
            const auto start = std::chrono::steady_clock::now();
            auto xml = juce::XmlDocument::parse(bench.file);
            benchmark::DoNotOptimize(xml.get());
            parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    const double iterations = (double) state.iterations();
    state.SetBytesProcessed(state.iterations() * bench.file.getSize());
    state.counters["fileMB"] = (double) bench.file.getSize() / (1024.0 * 1024.0);
    state.counters["open_ms"] = openSeconds * 1000.0 / iterations;
    state.counters["parse_ms"] = parseSeconds * 1000.0 / iterations;
    state.counters["open_over_parse"] = parseSeconds > 0.0 ? openSeconds / parseSeconds : 0.0;
}
BENCHMARK(BM_ImageProjectOpenAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

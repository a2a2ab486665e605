// A project of 20 image items of 1 MiB each, and the same project also holding 5,000 dials:
// opening each alternates with JUCE's own parse of the same file in one benchmark;
// "open_over_parse" is the ratio of their times (goal: at most 3).
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlDialComponent.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"
#include "model/drawing/ZDrawingImageComponent.h"

#include "ZBenchGoal.h"

#include <chrono>
#include <memory>

namespace
{
constexpr int C_images = 20;
constexpr size_t C_imageBytes = 1024 * 1024;
constexpr int C_dials = 5000;

// A dial bound to one gain parameter of a device.
ZControlDialComponent* zdial(ZBaseObject* parent, int c)
{
    // The factory returns a base pointer, so the cast gives null when the number makes some other
    // type; the caller then leaves that dial out.
    auto* dial = dynamic_cast<ZControlDialComponent*>(ZBaseObject::ZcreateObject(112000, parent, nullptr));
    if (dial == nullptr)
        return nullptr;
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id->ZsetModulePermID(1);
    id->ZsetDeviceProjectPermID(1);
    // Channels run from 0 to 63 and the device number steps up after each 64 dials, so no two
    // dials share both: dial 130 gets channel 2 on device 3002, and dial 4999 gets channel 7 on
    // device 3078.
    id->ZsetDSPChannelID((juce::uint8)(c % 64));
    id->ZsetDSPParamID(1);
    id->ZsetDevicePhysicalID(3000 + (juce::uint64) c / 64);
    id->dspType = ZORVAN_DSP_TYPE_TOLMAR;
    // The identifier is handed over here and id is null afterwards, so its fields have to be
    // filled in above this line.
    dial->ZaddDSPParameter(std::move(id));
    // The angle brackets and the ampersand are characters XML must escape, so a description like
    // this costs more than plain text to write and to read.
    dial->ZsetControlDescription("Gain <" + juce::String(c) + "> & trim");
    dial->maxValue = 100;
    dial->minValue = -1000;
    dial->maxLabel = "Max";
    // A grid of 100 dials to a row, 40 apart: dial 250 lies at x 2000, y 80.
    dial->x = (c % 100) * 40;
    dial->y = (c / 100) * 40;
    return dial;
}

// The file, in a folder of its own that goes when the benchmarks end.
struct ZImageBenchFile
{
    // Builds the project in memory, saves it and lets it go, keeping just the file, the number of
    // children and whether the save succeeded. All of this happens before a timed loop starts.
    explicit ZImageBenchFile(int dials = 0)
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("zimagebench", "", false))
    {
        dir.createDirectory();
        std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
            ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        // The fixed seed gives the same picture bytes in each run, and random bytes hardly
        // compress, so the file's size stays comparable between runs.
        juce::Random random(42);
        for (int i = 0; i < C_images; ++i)
        {
            auto* item =
                dynamic_cast<ZDrawingImageComponent*>(ZBaseObject::ZcreateObject(70015, project.get(), nullptr));
            item->imageName = "picture" + juce::String(i) + ".png";
            item->imageData.setSize(C_imageBytes);
            random.fillBitsRandomly(item->imageData.getData(), C_imageBytes);
            item->x = i * 70;
            project->ZaddChild(std::unique_ptr<ZBaseObject>(item));
        }
        // Definition 1 serves as the sign that the libraries are already loaded. They are fetched
        // just for a project with dials, and before any clock runs.
        if (dials > 0 && ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        for (int c = 0; c < dials; ++c)
            if (auto* dial = zdial(project.get(), c))
                project->ZaddChild(std::unique_ptr<ZBaseObject>(dial));
        // Counted from the project after the additions, not from the constants, since a dial that
        // could not be made is skipped; an opened project is compared with this number.
        children = project->children.size();
        file = dir.getChildFile(dials > 0 ? "ImagesAndDials.pjxml" : "Images.pjxml");
        saved = project->ZsaveProjectXML(file);
    }
    ~ZImageBenchFile() { dir.deleteRecursively(); }

    juce::File dir, file;
    int children = 0;
    bool saved = false;
};

// Opens and parses the file in turn within one iteration, so that a slow spell of the machine
// weighs on both sides of the ratio.
void zopenAgainstParse(benchmark::State& state, const ZImageBenchFile& bench)
{
    if (!bench.saved)
    {
        state.SkipWithError("project not saved");
        return;
    }
    std::vector<double> openSeconds, parseSeconds;
    for (auto _ : state)
    {
        {
            const auto start = std::chrono::steady_clock::now();
            auto project = ZProjectFile::ZopenProjectFile(bench.file);
            benchmark::DoNotOptimize(project.get());
            // The time is taken while the project is still alive, so destroying it is not counted
            // as opening; the block then frees it before the parse begins.
            openSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (project == nullptr || project->children.size() != bench.children)
                state.SkipWithError("project not opened with all its items");
        }
        {
            const auto start = std::chrono::steady_clock::now();
            auto xml = juce::XmlDocument::parse(bench.file);
            benchmark::DoNotOptimize(xml.get());
            parseSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.SetBytesProcessed(state.iterations() * bench.file.getSize());
    state.counters["fileMB"] = (double) bench.file.getSize() / (1024.0 * 1024.0);
    state.counters["open_ms"] = Zmedian(openSeconds) * 1000.0;
    state.counters["parse_ms"] = Zmedian(parseSeconds) * 1000.0;
    ZgoalAtMost(state, "open_over_parse", ZmedianRatio(openSeconds, parseSeconds), 3.0);
}
} // namespace

// The static file is written on the first call, before the loop, and used again if the benchmark
// is repeated; its folder goes when the program's statics are destroyed.
static void BM_ImageProjectOpenAndParse(benchmark::State& state)
{
    static ZImageBenchFile bench;
    zopenAgainstParse(state, bench);
}
BENCHMARK(BM_ImageProjectOpenAndParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same images with 5,000 dials beside them.
static void BM_ImageAndDialProjectOpenAndParse(benchmark::State& state)
{
    static ZImageBenchFile bench(C_dials);
    // With all dials made this shows 5020: 20 images and 5,000 dials.
    state.counters["items"] = bench.children;
    zopenAgainstParse(state, bench);
}
BENCHMARK(BM_ImageAndDialProjectOpenAndParse)->Unit(benchmark::kMillisecond)->Iterations(5);

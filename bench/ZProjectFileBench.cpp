// Project files of real DSP projects (processors of 100 gain modules in wired chains, built through
// the model's calls) of 1,000 and 10,000 modules in two shapes: preset-heavy (every module with a
// stored set in each of its 200 preset slots) and structure-heavy ("Structure": no preset filled,
// goals open at most 2 and resident at most 4; also 50,000 modules):
// - opening against a plain parse of the same file by JUCE's XML parser, alternating in one
//   benchmark: "open_over_parse" (goal at most 3), and the heap and the resident memory opening
//   holds at its peak against the file's size, "open_peak_over_file" (goal at most 5) and
//   "open_resident_over_file" (goal at most 4);
// - saving against a raw write(2) and fsync(2) of the same bytes into a fresh file, alternating:
//   "save_over_floor" (goal at most 2);
// - the safe reader's parse against JUCE's parse of the same file: "parse_over_juce" (goal at
//   most 1.5);
// - twenty control pages with 2 MiB background pictures, opened and saved against parsing and
//   writing the same bytes with the pictures' texts decoded and encoded (goals at most 2).
#include "core/ZInputText.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZIO.h"

#include "ZBenchGoal.h"
#include "ZBenchPrompter.h"
#include "ZBenchMemory.h"
#include "ZBenchProject.h"
#include "ZBenchWebPage.h"

#include <functional>
#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
constexpr ZorvanObjectID C_processorID = 700700;
constexpr ZorvanObjectID C_gainModuleID = 1;
constexpr int C_modulesPerProcessor = 100;
// The default design's presets: every module holds a stored set in each of its preset slots.
constexpr int C_presets = ZCompilableComponent::C_numPresets;

// The generated files, in a folder of their own that goes when the benchmarks end.
struct ZBenchFolder
{
    ZBenchFolder()
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("zprojectbench", "", false))
    {
        dir.createDirectory();
    }
    ~ZBenchFolder() { dir.deleteRecursively(); }
    juce::File dir;
};

// Processors take their kinds from processorIDs in turn, and modules theirs from moduleIDs.
std::unique_ptr<ZProjectContainer> zbuildDSPProject(int modules, bool presetsFilled,
                                                    const std::vector<ZorvanObjectID>& processorIDs = {C_processorID},
                                                    const std::vector<ZorvanObjectID>& moduleIDs = {C_gainModuleID})
{
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_processorID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        return nullptr;
    project->ZsetName("Bench");
    project->companyName = "Bench & Sons";
    for (int p = 0; p < C_presets; ++p)
        project->presetList->ZaddProjectPresetData((juce::uint16) p, "Preset " + juce::String(p + 1), true);
    for (int made = 0, processor = 0; made < modules; ++processor)
    {
        std::unique_ptr<ZTolmarDSPDevice> device(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(
                processorIDs[(size_t) processor % processorIDs.size()], project.get(), nullptr)));
        if (device == nullptr || !device->ZcreateDefaultChild())
            return nullptr;
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName("DSP-" + juce::String(processor + 1));
        auto* schematic = device->zgetFirstSchematic();
        auto* placed = device.get();
        if (schematic == nullptr || !project->ZaddChild(std::move(device)))
            return nullptr;
        ZDSPModuleComponent* previous = nullptr;
        for (int m = 0; m < C_modulesPerProcessor && made < modules; ++m, ++made)
        {
            std::unique_ptr<ZBaseObject> object(
                ZBaseObject::ZcreateObject(moduleIDs[(size_t) made % moduleIDs.size()], schematic, nullptr));
            auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
            if (module == nullptr)
                return nullptr;
            if (module->inputPoints.isEmpty() && module->outputPoints.isEmpty())
                module->ZreConstructIOPointsFromDefinition();
            module->x = 40 + (m % 10) * 160;
            module->y = 40 + (m / 10) * 120;
            if (!schematic->ZaddChild(std::move(object)))
                return nullptr;
            if (previous != nullptr && !previous->outputPoints.isEmpty() && !module->inputPoints.isEmpty())
                previous->outputPoints[0]->ZcreateNewOutputLink(previous->componentID, 0, module->componentID, 0);
            previous = module;
        }
        for (int p = 0; presetsFilled && p < C_presets; ++p)
            placed->ZsetCurrentValueToPreset((juce::uint16) p);
    }
    return project;
}

double zfileMB(const juce::File& file)
{
    return (double) file.getSize() / (1024.0 * 1024.0);
}

// One step of a benchmark's iteration: work timed by the wall clock, between an untimed
// preparation and an untimed finish.
struct ZStep
{
    std::function<void()> work;
    std::function<void()> prepare = {};
    std::function<void()> finish = {};
};

// Every iteration of the benchmark runs the steps in turn, so that each is measured beside the
// others in the same run; gives each step's times, in the steps' order.
std::vector<std::vector<double>> ztimeSteps(benchmark::State& state, const std::vector<ZStep>& steps)
{
    std::vector<std::vector<double>> times(steps.size());
    for (auto _ : state)
        for (size_t i = 0; i < steps.size(); ++i)
        {
            if (steps[i].prepare)
                steps[i].prepare();
            const double start = ZwallSeconds();
            steps[i].work();
            times[i].push_back(ZwallSeconds() - start);
            if (steps[i].finish)
                steps[i].finish();
        }
    return times;
}

// A step's median time as a counter in milliseconds.
void zreportMs(benchmark::State& state, const char* name, const std::vector<double>& times)
{
    state.counters[name] = Zmedian(times) * 1000.0;
}

// The floor of a save: the same bytes written the way a save writes them (the safe writer, synced),
// with backups when the save keeps them.
ZStep zfloorStep(benchmark::State& state, const juce::File& target, const juce::MemoryBlock& bytes, bool backups)
{
    return {
        [&state, target, &bytes, backups]
        {
            if (!ZSafeFile::Zwrite(
                     target, [&bytes](juce::OutputStream& out) { return out.write(bytes.getData(), bytes.getSize()); },
                     backups)
                     .ok())
                state.SkipWithError("floor not written");
        }};
}

// The least a save must do: the same bytes written into a fresh file with write(2) and synced with
// fsync(2), nothing else. The previous run's file is removed (and its space given back) before
// the timing, so the floor pays no truncation.
ZStep zrawFloorStep(benchmark::State& state, const juce::File& target, const juce::MemoryBlock& bytes)
{
    const std::string path = target.getFullPathName().toStdString();
    return {[&state, path, &bytes]
            {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                const char* data = static_cast<const char*>(bytes.getData());
                size_t left = bytes.getSize();
                while (fd >= 0 && left > 0)
                {
                    const ssize_t written = ::write(fd, data, left);
                    if (written <= 0)
                        break;
                    data += written;
                    left -= (size_t) written;
                }
                const bool ok = fd >= 0 && left == 0 && ::fsync(fd) == 0;
                if (fd >= 0)
                    ::close(fd);
                if (!ok)
                    state.SkipWithError("floor not written");
            },
            [path]
            {
                ::unlink(path.c_str());
                ::sync();
            }};
}

// Boxes answered at once while a benchmark runs (none waits for a person), and the generated
// file checked against the size the reader accepts; false (the benchmark skipped) when it is larger.
struct ZQuietRun
{
    ZQuietRun() : previous(ZMessageBox::ZsetPrompter(&prompter)) {}
    ~ZQuietRun() { ZMessageBox::ZsetPrompter(previous); }
    bool readable(benchmark::State& state, const juce::File& file)
    {
        if (file == juce::File())
            state.SkipWithError("the project could not be made");
        else if (file.getSize() > ZProjectFile::ZmaxFileBytes())
            state.SkipWithError(("the project file (" + juce::String(file.getSize() >> 20) +
                                 " MiB) is larger than the reader accepts")
                                    .toRawUTF8());
        else
            return true;
        return false;
    }
    ZBenchFirstButtonPrompter prompter;
    ZPrompter* previous;
};

// Removes a written file and its backups.
void zremoveWritten(const juce::File& written)
{
    written.deleteFile();
    for (int i = 1; i <= ZSafeFile::C_backupCount; ++i)
        ZSafeFile::ZgetBackupFile(written, i).deleteFile();
}
} // namespace

juce::File ZgenerateDSPBenchProject(int modules, bool presetsFilled)
{
    static ZBenchFolder folder;
    static std::map<std::pair<int, bool>, juce::File> made;
    const auto key = std::make_pair(modules, presetsFilled);
    if (made.count(key) > 0)
        return made[key];
    auto project = zbuildDSPProject(modules, presetsFilled);
    const juce::File file = folder.dir.getChildFile((presetsFilled ? "DSP" : "DSPStructure") + juce::String(modules) +
                                                    ".pjxml");
    made[key] = project != nullptr && project->ZsaveProjectXML(file) ? file : juce::File();
    return made[key];
}

// Opening (parse and objects) and JUCE's own parse of the same file (our program's own file, so it is
// well-formed), alternating in each iteration; each case's heap at its peak.
static void zbenchOpenFile(benchmark::State& state, const juce::File& file, double openGoal, double residentGoal,
                           double peakGoal = 5.0)
{
    ZQuietRun quiet;
    if (!quiet.readable(state, file))
        return;
    double openPeakMB = 0.0, parsePeakMB = 0.0, openResidentMB = 0.0, parseResidentMB = 0.0;
    std::unique_ptr<ZHeapPeak> peak;
    std::unique_ptr<ZResidentPeak> resident;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<juce::XmlElement> xml;
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               project = ZProjectFile::ZopenProjectFile(file);
                                               benchmark::DoNotOptimize(project.get());
                                           },
                                           [&]
                                           {
                                               resident = std::make_unique<ZResidentPeak>();
                                               peak = std::make_unique<ZHeapPeak>();
                                           },
                                           [&]
                                           {
                                               openPeakMB = juce::jmax(openPeakMB, peak->risenMB());
                                               openResidentMB = juce::jmax(openResidentMB, resident->risenMB());
                                               if (project == nullptr)
                                                   state.SkipWithError("project not opened");
                                               project.reset();
                                               peak.reset();
                                           }},
                                          {[&]
                                           {
                                               xml = juce::XmlDocument::parse(file);
                                               benchmark::DoNotOptimize(xml.get());
                                           },
                                           [&]
                                           {
                                               resident = std::make_unique<ZResidentPeak>();
                                               peak = std::make_unique<ZHeapPeak>();
                                           },
                                           [&]
                                           {
                                               parsePeakMB = juce::jmax(parsePeakMB, peak->risenMB());
                                               parseResidentMB = juce::jmax(parseResidentMB, resident->risenMB());
                                               xml.reset();
                                               peak.reset();
                                           }}});
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["fileMB"] = zfileMB(file);
    zreportMs(state, "open_ms", times[0]);
    zreportMs(state, "parse_ms", times[1]);
    ZgoalAtMost(state, "open_over_parse", ZmedianRatio(times[0], times[1]), openGoal);
    state.counters["open_peakMB"] = openPeakMB;
    state.counters["parse_peakMB"] = parsePeakMB;
    ZgoalAtMost(state, "open_peak_over_file", openPeakMB / zfileMB(file), peakGoal);
    state.counters["open_residentMB"] = openResidentMB;
    state.counters["parse_residentMB"] = parseResidentMB;
    ZgoalAtMost(state, "open_resident_over_file", openResidentMB / zfileMB(file), residentGoal);
}

static void zbenchOpen(benchmark::State& state, bool presetsFilled, double openGoal, double residentGoal)
{
    zbenchOpenFile(state, ZgenerateDSPBenchProject((int) state.range(0), presetsFilled), openGoal, residentGoal);
}

// Saving the opened project (validation, serialising, the safe writer with its backups and sync)
// against the same bytes written into a fresh file with one write(2) and synced. Each frees one
// file of the same size outside its timing: the floor its previous file before it runs, the save
// the backup its rotation dropped, given back after it returns (shown as "release_ms", and with
// the save as "x_with_release_over_floor"). Everything is synced before each timed step.
static void zbenchSaveFile(benchmark::State& state, const juce::File& file)
{
    ZQuietRun quiet;
    if (!quiet.readable(state, file))
        return;
    auto project = ZProjectFile::ZopenProjectFile(file);
    if (project == nullptr)
    {
        state.SkipWithError("the project could not be made");
        return;
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    const juce::File target = file.getSiblingFile("BenchSave.pjxml");
    const juce::File floorTarget = file.getSiblingFile("BenchSaveFloor.pjxml");
    zremoveWritten(floorTarget);
    std::vector<double> releases, saveCpu;
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               const double cpu = ZthreadSeconds();
                                               if (!project->ZsaveProjectXML(target))
                                                   state.SkipWithError("project not saved");
                                               saveCpu.push_back(ZthreadSeconds() - cpu);
                                           },
                                           [] { ::sync(); },
                                           [&]
                                           {
                                               const double start = ZwallSeconds();
                                               ZSafeFile::ZwaitForReleases();
                                               releases.push_back(ZwallSeconds() - start);
                                           }},
                                          zrawFloorStep(state, floorTarget, bytes)});
    std::vector<double> withRelease;
    for (size_t i = 0; i < times[0].size() && i < releases.size(); ++i)
        withRelease.push_back(times[0][i] + releases[i]);
    state.SetBytesProcessed(state.iterations() * target.getSize());
    state.counters["fileMB"] = zfileMB(file);
    zreportMs(state, "save_ms", times[0]);
    zreportMs(state, "floor_ms", times[1]);
    zreportMs(state, "release_ms", releases);
    // The saving thread's own CPU time, beside the wall times (a shared machine's waits vary).
    zreportMs(state, "save_cpu_ms", saveCpu);
    ZgoalAtMost(state, "save_over_floor", ZmedianRatio(times[0], times[1]), 2.0);
    state.counters["x_with_release_over_floor"] = ZmedianRatio(withRelease, times[1]);
    zremoveWritten(target);
    zremoveWritten(floorTarget);
}

static void zbenchSave(benchmark::State& state, bool presetsFilled)
{
    zbenchSaveFile(state, ZgenerateDSPBenchProject((int) state.range(0), presetsFilled));
}

// Preset-heavy: every preset slot of every processor filled.
static void BM_ProjectOpenAndParse(benchmark::State& state)
{
    zbenchOpen(state, true, 3.0, 4.0);
}
BENCHMARK(BM_ProjectOpenAndParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Structure-heavy: the same wired chains with no preset filled.
static void BM_ProjectOpenStructure(benchmark::State& state)
{
    zbenchOpen(state, false, 2.0, 4.0);
}
BENCHMARK(BM_ProjectOpenStructure)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
// 50,000 modules: three alternating pairs, the file and its project being large.
BENCHMARK(BM_ProjectOpenStructure)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nine alternating pairs, so one slow pass moves no median.
static void BM_ProjectSave(benchmark::State& state)
{
    zbenchSave(state, true);
}
BENCHMARK(BM_ProjectSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(9);

static void BM_ProjectSaveStructure(benchmark::State& state)
{
    zbenchSave(state, false);
}
BENCHMARK(BM_ProjectSaveStructure)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(9);

// The safe reader's parse alone (what opening pays before it creates any object) against JUCE's.
static void BM_ProjectParseSafeReader(benchmark::State& state)
{
    ZQuietRun quiet;
    const juce::File file = ZgenerateDSPBenchProject((int) state.range(0));
    if (!quiet.readable(state, file))
        return;
    double oursPeakMB = 0.0;
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               ZHeapPeak peak;
                                               auto xml = ZInputText::ZparseXMLFile(file, nullptr,
                                                                                    ZProjectFile::ZmaxFileBytes());
                                               if (xml == nullptr)
                                                   state.SkipWithError("the file could not be parsed");
                                               oursPeakMB = juce::jmax(oursPeakMB, peak.risenMB());
                                           }},
                                          {[&]
                                           {
                                               auto xml = juce::XmlDocument::parse(file);
                                               benchmark::DoNotOptimize(xml.get());
                                           }}});
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["fileMB"] = zfileMB(file);
    state.counters["parse_peak_over_file"] = oursPeakMB / zfileMB(file);
    ZgoalAtMost(state, "parse_over_juce", ZmedianRatio(times[0], times[1]), 1.5);
}
BENCHMARK(BM_ProjectParseSafeReader)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace
{
constexpr ZorvanObjectID C_schematicID = 130005;

// A Tolmar DSP device with a fresh default schematic; null when it cannot be made.
std::unique_ptr<ZTolmarDSPDevice> zmakeSchematicDevice()
{
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_processorID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZTolmarDSPDevice> device(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(C_processorID, nullptr, nullptr)));
    if (device == nullptr || !device->ZcreateDefaultChild() || device->zgetFirstSchematic() == nullptr)
        return nullptr;
    return device;
}
} // namespace

// A schematic file of 2,000 wired gain modules with presets: saving against writing the same bytes
// through the safe writer, "save_over_floor" (goal at most 2); loading into a fresh schematic
// against JUCE's parse of the same file, "load_over_parse" (goal at most 2).
static void BM_SchematicFileLoadAndSave(benchmark::State& state)
{
    static ZBenchFolder folder;
    auto device = zmakeSchematicDevice();
    auto* schematic = device != nullptr ? device->zgetFirstSchematic() : nullptr;
    if (schematic == nullptr)
    {
        state.SkipWithError("the schematic could not be made");
        return;
    }
    ZDSPModuleComponent* previous = nullptr;
    for (int m = 0; m < (int) state.range(0); ++m)
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_gainModuleID, schematic, nullptr));
        auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
        if (module == nullptr)
            break;
        if (module->inputPoints.isEmpty() && module->outputPoints.isEmpty())
            module->ZreConstructIOPointsFromDefinition();
        module->x = 40 + (m % 40) * 160;
        module->y = 40 + (m / 40) * 120;
        if (!schematic->ZaddChild(std::move(object)))
            break;
        for (int p = 0; p < C_presets; ++p)
            module->ZsetCurrentValueToPreset((juce::uint16) p);
        if (previous != nullptr && !previous->outputPoints.isEmpty() && !module->inputPoints.isEmpty())
            previous->outputPoints[0]->ZcreateNewOutputLink(previous->componentID, 0, module->componentID, 0);
        previous = module;
    }
    const juce::File file = folder.dir.getChildFile("Schematic.sxml");
    const juce::File floorTarget = folder.dir.getChildFile("SchematicFloor.sxml");
    if (!schematic->ZsaveSchematicXML(file, true))
    {
        state.SkipWithError("the schematic could not be saved");
        return;
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    std::unique_ptr<ZSchematicContainer> fresh;
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               if (!schematic->ZsaveSchematicXML(file, true))
                                                   state.SkipWithError("schematic not saved");
                                           }},
                                          zfloorStep(state, floorTarget, bytes, false),
                                          {[&]
                                           {
                                               if (fresh == nullptr)
                                                   state.SkipWithError("no fresh schematic");
                                               else if (!fresh->ZloadSchematicXML(file))
                                                   state.SkipWithError("schematic not loaded");
                                           },
                                           [&] {
                                               fresh.reset(dynamic_cast<ZSchematicContainer*>(
                                                   ZBaseObject::ZcreateObject(C_schematicID, nullptr, nullptr)));
                                           },
                                           [&] { fresh.reset(); }},
                                          {[&]
                                           {
                                               auto xml = juce::XmlDocument::parse(file);
                                               benchmark::DoNotOptimize(xml.get());
                                           }}});
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["fileMB"] = zfileMB(file);
    zreportMs(state, "save_ms", times[0]);
    zreportMs(state, "floor_ms", times[1]);
    zreportMs(state, "load_ms", times[2]);
    zreportMs(state, "parse_ms", times[3]);
    ZgoalAtMost(state, "save_over_floor", ZmedianRatio(times[0], times[1]), 2.0);
    ZgoalAtMost(state, "load_over_parse", ZmedianRatio(times[2], times[3]), 2.0);
}
BENCHMARK(BM_SchematicFileLoadAndSave)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A control device with twenty pages, each with a 2 MiB background picture: opening against a
// parse of the same file with each picture's text decoded ("open_over_parse", goal at most 2),
// and saving against encoding the pictures and writing the same bytes ("save_over_floor", goal
// at most 2).
namespace
{
constexpr int C_pictureBytes = 2 * 1024 * 1024 - 4096;
constexpr int C_pages = 20;

juce::File zgeneratePanelBenchProject()
{
    static ZBenchFolder folder;
    static juce::File made;
    if (made != juce::File())
        return made;
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_processorID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        return {};
    std::unique_ptr<ZTolmarControlDevice> device(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, project.get(), nullptr)));
    if (device == nullptr)
        return {};
    device->ZsetName("Panel-1");
    juce::Random random(28);
    for (int p = 0; p < C_pages; ++p)
    {
        std::unique_ptr<ZTolmarControlPanelContainer> page(dynamic_cast<ZTolmarControlPanelContainer*>(
            ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, device.get(), nullptr)));
        if (page == nullptr)
            return {};
        page->ZsetName("Page " + juce::String(p + 1));
        page->imgName = "background_" + juce::String(p + 1) + ".png";
        page->imgData.setSize((size_t) C_pictureBytes);
        random.fillBitsRandomly(page->imgData.getData(), page->imgData.getSize());
        if (!device->ZaddChild(std::move(page)))
            return {};
    }
    if (!project->ZaddChild(std::move(device)))
        return {};
    const juce::File file = folder.dir.getChildFile("Pages.pjxml");
    made = project->ZsaveProjectXML(file) ? file : juce::File();
    return made;
}

// Every BG_IMAGE_DATA text of the document decoded, as opening does.
void zdecodePictures(const juce::XmlElement& element, juce::MemoryBlock& scratch)
{
    for (auto* child : element.getChildIterator())
    {
        if (child->hasAttribute("BG_IMAGE_DATA"))
            scratch.fromBase64Encoding(child->getStringAttribute("BG_IMAGE_DATA"));
        zdecodePictures(*child, scratch);
    }
}
} // namespace

static void BM_PanelPagesOpenAndSave(benchmark::State& state)
{
    const juce::File file = zgeneratePanelBenchProject();
    auto project = file == juce::File() ? nullptr : ZProjectFile::ZopenProjectFile(file);
    if (project == nullptr)
    {
        state.SkipWithError("the project could not be made");
        return;
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    juce::Array<juce::MemoryBlock> pictures;
    juce::Random random(28);
    for (int p = 0; p < C_pages; ++p)
    {
        juce::MemoryBlock picture((size_t) C_pictureBytes);
        random.fillBitsRandomly(picture.getData(), picture.getSize());
        pictures.add(picture);
    }
    const juce::File target = file.getSiblingFile("PagesSave.pjxml");
    const juce::File floorTarget = file.getSiblingFile("PagesSaveFloor.pjxml");
    const ZStep writeFloor = zfloorStep(state, floorTarget, bytes, true);
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               auto opened = ZProjectFile::ZopenProjectFile(file);
                                               benchmark::DoNotOptimize(opened.get());
                                               if (opened == nullptr)
                                                   state.SkipWithError("project not opened");
                                           }},
                                          {[&]
                                           {
                                               auto xml = juce::XmlDocument::parse(file);
                                               juce::MemoryBlock scratch;
                                               if (xml != nullptr)
                                                   zdecodePictures(*xml, scratch);
                                               benchmark::DoNotOptimize(scratch.getData());
                                           }},
                                          {[&]
                                           {
                                               if (!project->ZsaveProjectXML(target))
                                                   state.SkipWithError("project not saved");
                                           }},
                                          {[&]
                                           {
                                               juce::StringArray texts;
                                               for (const auto& picture : pictures)
                                                   texts.add(picture.toBase64Encoding());
                                               benchmark::DoNotOptimize(texts.size());
                                               writeFloor.work();
                                           }}});
    state.counters["fileMB"] = zfileMB(file);
    zreportMs(state, "open_ms", times[0]);
    zreportMs(state, "parse_ms", times[1]);
    zreportMs(state, "save_ms", times[2]);
    zreportMs(state, "floor_ms", times[3]);
    ZgoalAtMost(state, "open_over_parse", ZmedianRatio(times[0], times[1]), 2.0);
    ZgoalAtMost(state, "save_over_floor", ZmedianRatio(times[2], times[3]), 2.0);
    zremoveWritten(target);
    zremoveWritten(floorTarget);
}
BENCHMARK(BM_PanelPagesOpenAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The shapes a site holds ----
namespace
{
constexpr ZorvanObjectID C_siteMasterID = 700070;
constexpr ZorvanObjectID C_raruzoviruProcessorID = 701500;
constexpr int C_siteControlPages = 500, C_siteWebPages = 200, C_itemsPerSitePage = 40;
constexpr int C_controlPagesPerDevice = 50;

// A site master with 200 web pages of 40 mixed items (controls bound to parameters, among
// drawing items) and control devices holding 500 control pages of 40 value controls each.
juce::File zgenerateSiteProject()
{
    static ZBenchFolder folder;
    static juce::File made;
    static bool tried = false;
    if (tried)
        return made;
    tried = true;
    zwebbench::FreshProxyManager proxies;
    zwebbench::loadDefinitions();
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_processorID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        return {};
    project->ZsetName("Site");
    std::unique_ptr<ZVarnelloSMDevice> site(
        dynamic_cast<ZVarnelloSMDevice*>(ZBaseObject::ZcreateObject(C_siteMasterID, project.get(), nullptr)));
    if (site == nullptr || !site->ZcreateDefaultChild() || site->ZgetWebServerContainer() == nullptr)
        return {};
    site->ZsetName("Site master");
    auto* server = site->ZgetWebServerContainer();
    int parameterIndex = 0;
    for (int p = 0; p < C_siteWebPages; ++p)
    {
        // The web server starts with one page of its own: the first is filled.
        std::unique_ptr<ZControlPanelWebContainer> made;
        auto* page = p == 0 && server->children.size() > 0 ? dynamic_cast<ZControlPanelWebContainer*>(server->children[0])
                                                           : nullptr;
        if (page == nullptr)
        {
            made = zwebbench::makePage("Web " + juce::String(p + 1));
            page = made.get();
        }
        if (page == nullptr)
            return {};
        for (int i = 0; i < C_itemsPerSitePage; ++i)
            if (!zwebbench::place(*page, zwebbench::mixedItem(i, parameterIndex, page->name), i))
                return {};
        if (made != nullptr && !server->ZaddChild(std::move(made)))
            return {};
    }
    if (!project->ZaddChild(std::move(site)))
        return {};
    for (int d = 0; d * C_controlPagesPerDevice < C_siteControlPages; ++d)
    {
        std::unique_ptr<ZTolmarControlDevice> device(dynamic_cast<ZTolmarControlDevice*>(
            ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, project.get(), nullptr)));
        if (device == nullptr)
            return {};
        device->ZsetName("Panel-" + juce::String(d + 1));
        for (int p = 0; p < C_controlPagesPerDevice; ++p)
        {
            std::unique_ptr<ZTolmarControlPanelContainer> page(dynamic_cast<ZTolmarControlPanelContainer*>(
                ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, device.get(), nullptr)));
            if (page == nullptr)
                return {};
            page->ZsetName("Page " + juce::String(p + 1));
            for (int i = 0; i < C_itemsPerSitePage; ++i)
            {
                auto control = zwebbench::valueControl(i, parameterIndex++);
                if (control == nullptr)
                    return {};
                control->x = (i % 10) * 110;
                control->y = (i / 10) * 50;
                control->width = 100;
                control->height = 40;
                if (!page->ZaddChild(std::move(control)))
                    return {};
            }
            if (!device->ZaddChild(std::move(page)))
                return {};
        }
        if (!project->ZaddChild(std::move(device)))
            return {};
    }
    const juce::File file = folder.dir.getChildFile("Site.pjxml");
    made = project->ZsaveProjectXML(file) ? file : juce::File();
    return made;
}

// 200 processors, Tolmar and Raruzoviru in turn, of 100 modules each: 20,000 modules of twelve
// kinds in wired chains, no preset filled.
juce::File zgenerateTwoFamilyProject()
{
    static ZBenchFolder folder;
    static juce::File made;
    static bool tried = false;
    if (tried)
        return made;
    tried = true;
    auto project = zbuildDSPProject(20000, false, {C_processorID, C_raruzoviruProcessorID},
                                    {1, 2, 5, 11, 12, 13, 14, 15, 16, 17, 23, 25});
    const juce::File file = folder.dir.getChildFile("TwoFamilies.pjxml");
    made = project != nullptr && project->ZsaveProjectXML(file) ? file : juce::File();
    return made;
}
} // namespace

// The site master's project: opening against the parse (goal at most 2), its heap at its peak
// (at most 5) and its resident rise (at most 4) against the file; saving against write+fsync
// into a fresh file (at most 2).
static void BM_SiteProjectOpen(benchmark::State& state)
{
    zbenchOpenFile(state, zgenerateSiteProject(), 2.0, 4.0, 5.0);
}
BENCHMARK(BM_SiteProjectOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_SiteProjectSave(benchmark::State& state)
{
    zbenchSaveFile(state, zgenerateSiteProject());
}
BENCHMARK(BM_SiteProjectSave)->Unit(benchmark::kMillisecond)->Iterations(9);

// Two families of processors, twelve kinds of modules: opening against the parse (goal at most 2).
static void BM_TwoFamilyProjectOpen(benchmark::State& state)
{
    zbenchOpenFile(state, zgenerateTwoFamilyProject(), 2.0, 4.0, 5.0);
}
BENCHMARK(BM_TwoFamilyProjectOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace
{
// Page faults the process has taken so far (minor ones: pages first touched, none read from disk).
double zpageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_minflt;
}
} // namespace

// A structure-heavy design opened as the second design of a session: the first (another file of
// the same shape) stays open, and nothing hands the allocator's free memory back between or
// during the steps, so opening and its floor, the parse, both meet the heap a session has.
// Goal: "open_over_parse" at most 2. Each side's page faults ("open_faults", "parse_faults",
// medians) show what the heap's state gave it: memory already resident costs none.
static void BM_ProjectOpenSecondDesign(benchmark::State& state)
{
    ZQuietRun quiet;
    const int modules = (int) state.range(0);
    const juce::File file = ZgenerateDSPBenchProject(modules, false);
    if (!quiet.readable(state, file))
        return;
    const juce::File firstFile = file.getSiblingFile("First" + file.getFileName());
    if (!firstFile.existsAsFile() && !file.copyFileTo(firstFile))
    {
        state.SkipWithError("first design not copied");
        return;
    }
    auto first = ZProjectFile::ZopenProjectFile(firstFile);
    if (first == nullptr)
    {
        state.SkipWithError("first design not opened");
        return;
    }
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<juce::XmlElement> xml;
    std::vector<double> openFaults, parseFaults;
    const auto times = ztimeSteps(state, {{[&]
                                           {
                                               const double faults = zpageFaults();
                                               project = ZProjectFile::ZopenProjectFile(file);
                                               openFaults.push_back(zpageFaults() - faults);
                                               benchmark::DoNotOptimize(project.get());
                                           },
                                           {},
                                           [&]
                                           {
                                               if (project == nullptr)
                                                   state.SkipWithError("project not opened");
                                               project.reset();
                                           }},
                                          {[&]
                                           {
                                               const double faults = zpageFaults();
                                               xml = juce::XmlDocument::parse(file);
                                               parseFaults.push_back(zpageFaults() - faults);
                                               benchmark::DoNotOptimize(xml.get());
                                           },
                                           {},
                                           [&] { xml.reset(); }}});
    state.counters["fileMB"] = zfileMB(file);
    state.counters["open_faults"] = Zmedian(openFaults);
    state.counters["parse_faults"] = Zmedian(parseFaults);
    zreportMs(state, "open_ms", times[0]);
    zreportMs(state, "parse_ms", times[1]);
    ZgoalAtMost(state, "open_over_parse", ZmedianRatio(times[0], times[1]), 2.0);
    first.reset();
    firstFile.deleteFile();
}
BENCHMARK(BM_ProjectOpenSecondDesign)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProjectOpenSecondDesign)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Resident rise of the first design a fresh process opens ----
namespace
{
// The benchmark executable started again with this option, a file and "open" or "parse" opens
// the file once (the definition libraries loaded first, as the application's start does) or
// parses it with the framework, and prints the resident rise in megabytes.
constexpr const char* C_openResidentOption = "--zbench-open-resident";

// The rise one fresh process reports, -1 when it failed.
double zfreshProcessRiseMB(const juce::File& file, const char* what)
{
    juce::ChildProcess child;
    const juce::String self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    if (!child.start(juce::StringArray{self, C_openResidentOption, file.getFullPathName(), what},
                     juce::ChildProcess::wantStdOut))
        return -1.0;
    // It writes one line, so it ends without its output being read; one that hangs is ended.
    if (!child.waitForProcessToFinish(60000))
    {
        child.kill();
        return -1.0;
    }
    const juce::String out = child.readAllProcessOutput();
    if (child.getExitCode() != 0)
        return -1.0;
    const juce::String line = out.fromLastOccurrenceOf("rise ", false, false).upToFirstOccurrenceOf("\n", false, false);
    return line.isEmpty() ? -1.0 : line.getDoubleValue();
}
} // namespace

int ZrunOpenResident(int argc, char** argv)
{
    if (argc < 4 || std::string(argv[1]) != C_openResidentOption)
        return 2;
    const juce::File file(juce::String::fromUTF8(argv[2]));
    const bool open = std::string(argv[3]) == "open";
    ZBenchFirstButtonPrompter prompter;
    auto* before = ZMessageBox::ZsetPrompter(&prompter);
    if (open && ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) C_processorID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    double rise = -1.0;
    {
        ZResidentPeak resident;
        if (open)
        {
            auto project = ZProjectFile::ZopenProjectFile(file);
            if (project != nullptr)
                rise = resident.risenMB();
        }
        else
        {
            auto xml = juce::XmlDocument::parse(file);
            if (xml != nullptr)
                rise = resident.risenMB();
        }
        if (!resident.ok())
            rise = -1.0;
    }
    ZMessageBox::ZsetPrompter(before);
    if (rise < 0.0)
        return 1;
    std::printf("rise %.6f\n", rise);
    std::fflush(stdout);
    return 0;
}

// A structure-heavy design of 1,000 modules opened as the first design of a fresh process: the
// resident rise against the file's size (goal at most 4), the framework's parse in a fresh process
// beside it; medians of alternating processes.
static void BM_ProjectResidentFreshProcess(benchmark::State& state)
{
    ZQuietRun quiet;
    const juce::File file = ZgenerateDSPBenchProject((int) state.range(0), false);
    if (!quiet.readable(state, file))
        return;
    std::vector<double> opens, parses;
    for (auto _ : state)
        for (int r = 0; r < 5; ++r)
        {
            opens.push_back(zfreshProcessRiseMB(file, "open"));
            parses.push_back(zfreshProcessRiseMB(file, "parse"));
            if (opens.back() < 0.0 || parses.back() < 0.0)
            {
                state.SkipWithError("a fresh process did not report its rise");
                return;
            }
        }
    state.counters["fileMB"] = zfileMB(file);
    state.counters["open_residentMB"] = Zmedian(opens);
    state.counters["parse_residentMB"] = Zmedian(parses);
    state.counters["parse_resident_over_file"] = Zmedian(parses) / zfileMB(file);
    ZgoalAtMost(state, "open_resident_over_file", Zmedian(opens) / zfileMB(file), 4.0);
}
BENCHMARK(BM_ProjectResidentFreshProcess)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

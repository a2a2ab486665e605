// Project file at size: generated projects of 5 MB and 50 MB (bytes written) are saved and opened;
// opening alternates with a plain parse of the same file by JUCE's XML parser in one benchmark, so their
// ratio is one figure. Counters: MB/s of the file, the file's size, and each case's own peak memory
// (the rise of the process's peak resident memory over what it held before the case).
#include "core/ZInputText.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "objects/ZMessageBox.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"
#include "model/devices/ZTolmarControlDevice.h"

#include "ZBenchMemory.h"
#include "ZBenchProject.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr ZorvanObjectID C_fileBenchItemID = 3962;
constexpr ZorvanObjectID C_fileBenchDeviceID = 1999992;

class FileBenchItem : public ZNamedComponent
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZwriteText(stream, "\n<COMPONENT") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZwriteText(stream, "\n</COMPONENT>");
    }
};

// A device holding items, so that a project can hold more than 65,534 objects.
class FileBenchDevice : public ZTolmarControlDevice
{
public:
    FileBenchDevice()
    {
        static const juce::String tags[] = {"COMPONENT"};
        allowedXMLNode = tags;
        allowedXMLNodeCount = 1;
    }
    // A control device keeps only control pages; this one keeps its items (generated and read).
    bool ZaddChild(ZBaseObject* child) override
    {
        return dynamic_cast<FileBenchItem*>(child) != nullptr ? ZTolmarBaseDevice::ZaddChild(child)
                                                              : ZTolmarControlDevice::ZaddChild(child);
    }
};

void zregister()
{
    static const bool registered = []
    {
        const ZObjectClassEntry rows[] = {
            {C_fileBenchItemID, C_fileBenchItemID, "FileBenchItem", &ZcreateObjectOfClass<FileBenchItem>,
             Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
            {C_fileBenchDeviceID, C_fileBenchDeviceID, "FileBenchDevice", &ZcreateObjectOfClass<FileBenchDevice>,
             Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES},
        };
        return ZregisterObjectsLayer() && ZregisterModelObjects() && ZObjectFactory::ZregisterClasses(rows, 2);
    }();
    juce::ignoreUnused(registered);
}

double zpeakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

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

} // namespace

// A project of devices each holding 100 named items, grown until its file holds at least the given
// number of megabytes.
juce::File ZgenerateBenchProject(int megabytes)
{
    static ZBenchFolder folder;
    static std::map<int, juce::File> made;
    if (made.count(megabytes) > 0)
        return made[megabytes];
    zregister();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    project->ZsetName("Bench");
    project->companyName = "Bench & Sons";
    int devices = 0;
    auto addDevices = [&project, &devices](int count)
    {
        for (int last = devices + count; devices < last; ++devices)
        {
            auto* device =
                dynamic_cast<FileBenchDevice*>(ZBaseObject::ZcreateObject(C_fileBenchDeviceID, project.get(), nullptr));
            device->ZsetName("Device");
            for (int i = 0; i < 100; ++i)
            {
                auto* item =
                    dynamic_cast<FileBenchItem*>(ZBaseObject::ZcreateObject(C_fileBenchItemID, device, nullptr));
                item->ZsetName("Gain <" + juce::String(i) + "> & more");
                item->x = i * 10;
                item->y = devices;
                item->ZSizableComponent::width = 80;
                item->ZSizableComponent::height = 40;
                device->ZaddChild(item);
            }
            project->ZaddChild(device);
        }
    };
    const juce::int64 target = (juce::int64) megabytes * 1024 * 1024;
    const juce::File file = folder.dir.getChildFile("Bench" + juce::String(megabytes) + "MB.pjxml");
    // A small project measures the bytes per device; each round adds what the shortfall needs.
    addDevices(8);
    for (int round = 0; round < 8; ++round)
    {
        if (!project->ZsaveProjectXML(file))
            return {};
        const juce::int64 size = file.getSize();
        if (size >= target)
            break;
        const double perDevice = (double) size / (double) devices;
        addDevices(juce::jmax(1, (int) std::ceil((double) (target - size) / perDevice)));
    }
    made[megabytes] = file;
    return file;
}

// Opening (parse and objects) and JUCE's own parse of the same file (our program's own file, so it is
// well-formed), alternating in each iteration. "open_over_parse" is the ratio of their times.
static void BM_ProjectOpenAndParse(benchmark::State& state)
{
    const juce::File file = ZgenerateBenchProject((int) state.range(0));
    double openSeconds = 0.0, parseSeconds = 0.0, openPeakMB = 0.0, parsePeakMB = 0.0;
    for (auto _ : state)
    {
        {
            ZCasePeakMemory peak;
            const auto start = std::chrono::steady_clock::now();
            auto project = ZProjectFile::ZopenProjectFile(file);
            benchmark::DoNotOptimize(project.get());
            openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            openPeakMB = juce::jmax(openPeakMB, peak.risenMB());
            if (project == nullptr)
                state.SkipWithError("project not opened");
        }
        {
            ZCasePeakMemory peak;
            const auto start = std::chrono::steady_clock::now();
            auto xml = juce::XmlDocument::parse(file);
            benchmark::DoNotOptimize(xml.get());
            parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            parsePeakMB = juce::jmax(parsePeakMB, peak.risenMB());
        }
    }
    const double iterations = (double) state.iterations();
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["fileMB"] = (double) file.getSize() / (1024.0 * 1024.0);
    state.counters["open_ms"] = openSeconds * 1000.0 / iterations;
    state.counters["parse_ms"] = parseSeconds * 1000.0 / iterations;
    state.counters["open_over_parse"] = parseSeconds > 0.0 ? openSeconds / parseSeconds : 0.0;
    state.counters["open_peakMB"] = openPeakMB;
    state.counters["parse_peakMB"] = parsePeakMB;
}
BENCHMARK(BM_ProjectOpenAndParse)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ProjectSave(benchmark::State& state)
{
    const juce::File file = ZgenerateBenchProject((int) state.range(0));
    auto project = ZProjectFile::ZopenProjectFile(file);
    const juce::File target = file.getSiblingFile("BenchSave.pjxml");
    for (auto _ : state)
    {
        if (!project->ZsaveProjectXML(target))
            state.SkipWithError("project not saved");
    }
    state.SetBytesProcessed(state.iterations() * target.getSize());
    state.counters["peakMB"] = zpeakMemoryMB();
    for (int i = 0; i <= 3; ++i)
        juce::File(target.getFullPathName() + (i == 0 ? juce::String() : "_Backup_" + juce::String(i))).deleteFile();
}
BENCHMARK(BM_ProjectSave)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

// Floor for the save in the same run: the same bytes written to a file in one write.
static void BM_ProjectSaveFloor(benchmark::State& state)
{
    const juce::File file = ZgenerateBenchProject((int) state.range(0));
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    const juce::File target = file.getSiblingFile("BenchSaveFloor.pjxml");
    for (auto _ : state)
    {
        target.deleteFile();
        juce::FileOutputStream out(target);
        if (!out.openedOk() || !out.write(bytes.getData(), bytes.getSize()))
            state.SkipWithError("not written");
        out.flush();
    }
    state.SetBytesProcessed(state.iterations() * (juce::int64) bytes.getSize());
    target.deleteFile();
}
BENCHMARK(BM_ProjectSaveFloor)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

// The safe reader's parse alone (what opening pays before it creates any object).
static void BM_ProjectParseSafeReader(benchmark::State& state)
{
    const juce::File file = ZgenerateBenchProject((int) state.range(0));
    for (auto _ : state)
    {
        auto xml = ZInputText::ZparseXMLFile(file);
        benchmark::DoNotOptimize(xml.get());
    }
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["fileMB"] = (double) file.getSize() / (1024.0 * 1024.0);
}
BENCHMARK(BM_ProjectParseSafeReader)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

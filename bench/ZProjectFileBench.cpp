// Project file at size: generated projects of about 5 MB and 50 MB are saved and opened;
// opening is compared with a plain parse of the same file by JUCE's XML parser.
// Counters: MB/s of the file, and the process's peak resident memory (MB).
#include "core/ZInputText.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "objects/ZMessageBox.h"
#include "model/ZModelRegistration.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectFile.h"
#include "model/ZTolmarControlDevice.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <memory>

namespace
{
constexpr ZorvanObjectID C_fileBenchItemID = 3962;
constexpr ZorvanObjectID C_fileBenchDeviceID = 1999992;

class FileBenchItem : public ZNamedComponent
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZwriteText(stream, "\n<COMPONENT") && ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget)
               && ZwriteText(stream, "\n</COMPONENT>");
    }
};

// A device holding items, so that a project can hold more than 65,534 objects.
class FileBenchDevice : public ZTolmarControlDevice
{
public:
    FileBenchDevice()
    {
        static const juce::String tags[] = { "COMPONENT" };
        allowedXMLNode = tags;
        allowedXMLNodeCount = 1;
    }
};

void zregister()
{
    static const bool registered = [] {
        const ZObjectClassEntry rows[] = {
            { C_fileBenchItemID, C_fileBenchItemID, "FileBenchItem", &ZcreateObjectOfClass<FileBenchItem>,
              Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
            { C_fileBenchDeviceID, C_fileBenchDeviceID, "FileBenchDevice", &ZcreateObjectOfClass<FileBenchDevice>,
              Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        };
        return ZregisterObjectsLayer() && ZregisterModelObjects() && ZObjectFactory::ZregisterClasses(rows, 2);
    }();
    juce::ignoreUnused(registered);
}

double zpeakMemoryMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A project of devices each holding 100 named items; about 30 KB per device.
juce::File zgenerateProject(int megabytes)
{
    static std::map<int, juce::File> made;
    if (made.count(megabytes) > 0)
        return made[megabytes];
    zregister();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    project->ZsetName("Bench");
    project->companyName = "Bench & Sons";
    const int devices = megabytes * 1024 * 1024 / 30000;
    for (int d = 0; d < devices; ++d)
    {
        auto* device = dynamic_cast<FileBenchDevice*>(ZBaseObject::ZcreateObject(C_fileBenchDeviceID, project.get(), nullptr));
        device->ZsetName("Device");
        for (int i = 0; i < 100; ++i)
        {
            auto* item = dynamic_cast<FileBenchItem*>(ZBaseObject::ZcreateObject(C_fileBenchItemID, device, nullptr));
            item->ZsetName("Gain <" + juce::String(i) + "> & more");
            item->x = i * 10;
            item->y = d;
            item->ZSizableComponent::width = 80;
            item->ZSizableComponent::height = 40;
            device->ZaddChild(item);
        }
        project->ZaddChild(device);
    }
    const juce::File file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getChildFile("Bench" + juce::String(megabytes) + "MB.pjxml");
    project->ZsaveProjectXML(file);
    made[megabytes] = file;
    return file;
}
} // namespace

static void BM_ProjectOpen(benchmark::State& state)
{
    const juce::File file = zgenerateProject((int) state.range(0));
    for (auto _ : state)
    {
        auto project = ZProjectFile::ZopenProjectFile(file);
        benchmark::DoNotOptimize(project.get());
        if (project == nullptr)
            state.SkipWithError("project not opened");
    }
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["peakMB"] = zpeakMemoryMB();
}
BENCHMARK(BM_ProjectOpen)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same file through JUCE's own parser only (our program's own file, so it is well-formed).
static void BM_ProjectParseJuceOnly(benchmark::State& state)
{
    const juce::File file = zgenerateProject((int) state.range(0));
    for (auto _ : state)
    {
        auto xml = juce::XmlDocument::parse(file);
        benchmark::DoNotOptimize(xml.get());
    }
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["peakMB"] = zpeakMemoryMB();
}
BENCHMARK(BM_ProjectParseJuceOnly)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_ProjectSave(benchmark::State& state)
{
    const juce::File file = zgenerateProject((int) state.range(0));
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
    const juce::File file = zgenerateProject((int) state.range(0));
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
    const juce::File file = zgenerateProject((int) state.range(0));
    for (auto _ : state)
    {
        auto xml = ZInputText::ZparseXMLFile(file);
        benchmark::DoNotOptimize(xml.get());
    }
    state.SetBytesProcessed(state.iterations() * file.getSize());
}
BENCHMARK(BM_ProjectParseSafeReader)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

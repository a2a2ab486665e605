// Tolmar DSP device compile and push at size: 20 mapped devices, each with a schematic of 100
// gain modules wired in a chain (what a processor's resources hold once every module is wired and
// so compiled), and 200 presets.
// - Compile: the time split into the module validation, the preset-slot filling, the schematic
//   compile, the schematic file round trip (save, read back) and the digests; the last two also
//   as a ratio to a same-run floor: the same bytes written the way the product writes them (the
//   safe writer, synced), read back and MD5-hashed once (goal: at most 2); and the whole device
//   compile against that floor (goal: at most 3), also on a 10,000-module design of 100
//   processors whose presets are not filled. The compile (its data folder) and the floor write to
//   one memory-backed folder where there is one, so that syncing to disk does not hide the work.
// - The 10,000-module compile with its data folder on a disk against the same on a memory file
//   system (goal: at most 1.3).
// - Memory: the rise of the heap at its peak while 20 compiled devices wait for the push, against
//   the project's own heap (same run) plus 1.5 times the images' filled bytes (goal: within it).
// - Push: a device with a full netlist against one with an empty design, alternating, medians
//   of many pushes; the push hands the images over by reference, so the two take the same time
//   (goal: at most 1.5).
// - The same compile split and push for 20 Varnello DSP devices (the push goal: at most 1.2),
//   the compile split for 5 consoles of the DSP kind,
//   and the compile's time per module at 400 modules (what the largest Varnello processor
//   holds) against 100 (goal: at most 1.5), and per module of a device in a project of 100
//   processors against one of 10 (goal: at most 1.2), and of one device beside 50 other
//   processors against beside 1 (goal: at most 1.2).
#include "ZBenchMemory.h"
#include "ZProxyTestDoubles.h"
#include "core/ZSafeFile.h"
#include "core/ZDeviceFiles.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/schematic/ZSchematicContainer.h"

#include "ZBenchGoal.h"
#include "ZBenchPrompter.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZIO.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int c_devices = 20;
constexpr int c_modules = 100;
constexpr int c_presets = 200;

// The two processor families: device class, registered processor, image classes, the library
// device placed and the processors' IDs.
struct TolmarFamily
{
    using Device = ZTolmarDSPDevice;
    using Registered = ztest::RegisteredTolmarDSP;
    using Netlist = ZDSPTolmarNetlist;
    using Preset = ZDSPTolmarPreset;
    using Config = ZDSPTolmar3rdPartyControlConfig;
    static constexpr ZorvanObjectID deviceID = 701010; // TD-24: three cores
    static ZorvanObjectID placedID() { return deviceID; }
    static constexpr int presetSlots = ZTolmarDSPDevice::C_numPresetSlots;
    static constexpr juce::uint64 firstProcessorID = 0x5020000000100000ull;
};

struct VarnelloFamily
{
    using Device = ZVarnelloDSPDevice;
    using Registered = ztest::RegisteredVarnelloDSP;
    using Netlist = ZDSPVarnelloNetlist;
    using Preset = ZDSPVarnelloPreset;
    using Config = ZDSPVarnello3rdPartyControlConfig;
    static constexpr ZorvanObjectID deviceID = 700003; // the largest Varnello processor
    static ZorvanObjectID placedID() { return deviceID; }
    static constexpr int presetSlots = ZVarnelloDSPDevice::C_numPresetSlots;
    static constexpr juce::uint64 firstProcessorID = 0x2020000000100000ull;
};

// Consoles of the DSP kind: the library's first console definition that compiles as a Varnello
// processor, with the Varnello images.
struct ConsoleFamily
{
    using Device = ZVarConsoleDevice;
    using Registered = ztest::RegisteredVarnelloDSP;
    using Netlist = ZDSPVarnelloNetlist;
    using Preset = ZDSPVarnelloPreset;
    using Config = ZDSPVarnello3rdPartyControlConfig;
    static constexpr int presetSlots = ZVarnelloDSPDevice::C_numPresetSlots;
    static constexpr juce::uint64 firstProcessorID = 0x2020000000200000ull;
    static ZorvanObjectID placedID()
    {
        for (juce::uint32 id = 200000; id <= 200238; ++id)
            if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
                d != nullptr && d->compileType == Z_COMPILE_VARNELLO_DSP)
                return (ZorvanObjectID) id;
        return 0;
    }
};

using Clock = std::chrono::steady_clock;

double zseconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double zmedian(std::vector<double> values)
{
    return Zmedian(std::move(values));
}

// The bytes of the images that hold something: the netlist and schematic as filled, each present
// preset slot as filled, the third-party table whole (it has one fixed size).
double zfilledBytes(ZTolmarDSPDevice& device)
{
    if (device.compiledNetlist == nullptr)
        return 0;
    double bytes = (double) device.compiledNetlist->ZgetFilledSize() +
                   (double) device.compiledSchematic->ZgetBufferSize() +
                   (double) device.compiled3rdPartyConfig->ZgetBufferSize();
    auto& preset = *device.compiledPreset;
    for (juce::uint32 id = 0; id < preset.ZgetNumOfSlots(); ++id)
        if (preset.ZhasPreset((juce::uint16) id))
            bytes += (double) preset.zgetFilledSize((juce::uint16) id);
    return bytes;
}

// DSP module definitions a schematic of this device accepts: the first few of the library.
juce::Array<ZorvanObjectID> zmoduleIDs()
{
    juce::Array<ZorvanObjectID> ids;
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_DSP))
        if (dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id)) != nullptr)
            ids.add((ZorvanObjectID) id);
    return ids;

}

// A project of devices, each mapped to a registered processor and holding a large design.
template <class Family>
struct SiteOf
{
    using Device = typename Family::Device;
    static constexpr juce::uint64 c_firstProcessorID = Family::firstProcessorID;

    // storePresets false: the modules' preset slots stay empty, as in a design whose bytes are
    // structure.
    explicit SiteOf(int devices, int modules, bool storePresets = true)
        : previousPrompter(ZMessageBox::ZsetPrompter(&prompter))
    {
        static const bool registered =
            ZregisterObjectsLayer() && ZregisterModelObjects() &&
            (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) TolmarFamily::deviceID) != nullptr ||
             ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        juce::ignoreUnused(registered);
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        for (int p = 0; p < c_presets; ++p)
            project->presetList->ZaddProjectPresetData((juce::uint16) p, "Preset " + juce::String(p + 1), true);
        const auto ids = zmoduleIDs();
        // The gain module (1 in, 1 out) when the library has it.
        const ZorvanObjectID moduleID = ids.contains(1) ? 1 : (ids.isEmpty() ? 0 : ids[0]);
        for (int d = 0; d < devices; ++d)
        {
            processors.push_back(
                std::make_unique<typename Family::Registered>(c_firstProcessorID + (juce::uint64) d, "DSP"));
            std::unique_ptr<Device> device(
                dynamic_cast<Device*>(ZBaseObject::ZcreateObject(Family::placedID(), project.get(), nullptr)));
            auto* placed = device.get();
            if (device == nullptr || !device->ZcreateDefaultChild() || !project->ZaddChild(std::move(device)))
                continue;
            placed->ZmapPhysicalDevice((juce::int64)(c_firstProcessorID + (juce::uint64) d));
            auto* schematic = ZDSPSchematicChildren::ZgetFirstSchematic(placed->children);
            ZDSPModuleComponent* previous = nullptr;
            for (int m = 0; m < modules && !ids.isEmpty(); ++m)
            {
                std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(moduleID, schematic, nullptr));
                auto* module = dynamic_cast<ZDSPModuleComponent*>(made.get());
                if (module == nullptr)
                    continue;
                if (module->inputPoints.isEmpty() && module->outputPoints.isEmpty())
                    module->ZreConstructIOPointsFromDefinition();
                if (!schematic->ZaddChild(std::move(made)))
                    continue;
                // Chains of 100: each module feeds the next.
                if (previous != nullptr && m % 100 != 0 && !previous->outputPoints.isEmpty() &&
                    !module->inputPoints.isEmpty())
                    if (previous->outputPoints[0]->ZcreateNewOutputLink(previous->componentID, 0,
                                                                        module->componentID, 0) != nullptr)
                        ++wires;
                previous = module;
            }
            for (int p = 0; p < c_presets && storePresets; ++p)
                placed->ZsetCurrentValueToPreset((juce::uint16) p);
            this->devices.add(placed);
        }
    }
    ~SiteOf()
    {
        project.reset();
        processors.clear();
        ZMessageBox::ZsetPrompter(previousPrompter);
    }

    bool compile(Device& device) { return compile(device, lastMessage); }
    bool compile(Device& device, juce::String& message)
    {
        ZDeviceIDMap a, b;
        ZDeviceGenericParameterMap c;
        ZDeviceDSPTypeMap d;
        bool mapped = false, online = false;
        juce::String name;
        message = {};
        ZorvanDSPNetlistModifiedType verdict = ZORVAN_NETLIST_NOT_JUDGED;
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        return device.ZcompileDevice(a, b, c, d, mapped, name, online, verdict, message, status);
    }

    ZBenchFirstButtonPrompter prompter;
    ZPrompter* previousPrompter = nullptr;
    std::vector<std::unique_ptr<typename Family::Registered>> processors;
    std::unique_ptr<ZProjectContainer> project;
    juce::Array<Device*> devices;
    juce::String lastMessage;
    int wires = 0;
};
using Site = SiteOf<TolmarFamily>;

// The three parts of a device compile, timed one by one with the schematic's own operations
// and the images' digests, and the floor of the same bytes.
template <class Family>
void zcompileSplit(benchmark::State& state, int deviceCount = c_devices, bool storePresets = true)
{
    SiteOf<Family> site(deviceCount, c_modules, storePresets);
    if (site.devices.isEmpty())
    {
        state.SkipWithError("no device");
        return;
    }
    double compileTime = 0, roundTrip = 0, digests = 0, floor = 0, total = 0, validation = 0, presetFill = 0;
    std::vector<double> measuredRuns, floorRuns, compileRuns;
    juce::int64 bytes = 0;
    // A memory-backed folder where the system has one.
    const juce::File shm("/dev/shm");
    const juce::File folder = shm.isDirectory() ? shm.getNonexistentChildFile("zbench-compile", "", false)
                                                : juce::File::getSpecialLocation(juce::File::tempDirectory)
                                                      .getNonexistentChildFile("zbench-compile", "", false);
    folder.createDirectory();
    // The compile's own files go to the same folder as the floor's.
    const juce::String dataFolder = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    for (auto _ : state)
    {
        for (auto* device : site.devices)
        {
            const auto start = Clock::now();
            if (!site.compile(*device))
                state.SkipWithError(("compile failed: " + site.lastMessage).toRawUTF8());
            compileRuns.push_back(zseconds(start));
            total += compileRuns.back();

            // The same steps again, each on its own clock.
            auto* schematic = ZDSPSchematicChildren::ZgetFirstSchematic(device->children);
            typename Family::Netlist::Ptr netlist = new typename Family::Netlist();
            netlist->ZinitializeNetlistHeader((juce::uint64) device->mappedPhysicalDeviceID, 1);
            typename Family::Preset::Ptr preset = new typename Family::Preset();
            typename Family::Config::Ptr config = new typename Family::Config();
            ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
            juce::String message;
            auto t = Clock::now();
            schematic->ZvalidateDSPModules(device, device->mappedPhysicalDevice, message);
            validation += zseconds(t);
            t = Clock::now();
            ZDSPDeviceSteps::ZfillPresetSlots(*site.project, *preset, Family::presetSlots);
            presetFill += zseconds(t);
            t = Clock::now();
            schematic->ZcompileSchematic(device, netlist.get(), preset.get(), config.get(), status, message);
            compileTime += zseconds(t);

            const juce::File file = folder.getChildFile("Bench.xml");
            t = Clock::now();
            schematic->ZsaveSchematicXML(file, false);
            juce::MemoryBlock read;
            file.loadFileAsData(read);
            const double trip = zseconds(t);
            roundTrip += trip;

            t = Clock::now();
            ZDSPZorvanSchematic::Ptr image = new ZDSPZorvanSchematic();
            std::memcpy(image->ZcreateSchematicBuffer((juce::uint32) read.getSize()), read.getData(), read.getSize());
            image->ZgenerateHash();
            netlist->ZgenerateHash();
            preset->ZgenerateAllHash();
            const double digest = zseconds(t);
            digests += digest;
            measuredRuns.push_back(trip + digest);

            // Floor: the same bytes written as the product writes them (safe writer, synced), read
            // back, and the bytes the digests cover MD5-hashed once each.
            t = Clock::now();
            if (!ZSafeFile::Zwrite(file, read.getData(), read.getSize()).ok())
                state.SkipWithError("floor write failed");
            juce::MemoryBlock again;
            file.loadFileAsData(again);
            benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(again.getData(), again.getSize()));
            benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(netlist->ZgetBuffer(), netlist->ZgetCoreAreaSize()));
            for (juce::uint32 id = 0; id < preset->ZgetNumOfSlots(); ++id)
            {
                juce::uint32 size = 0;
                if (preset->ZhasPreset((juce::uint16) id))
                    if (auto* slot = preset->ZgetFilledPresetBuffer((juce::uint16) id, size))
                        benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(slot, size));
            }
            floorRuns.push_back(zseconds(t));
            floor += floorRuns.back();
            bytes += (juce::int64) read.getSize();
            file.deleteFile();
        }
    }
    const double n = (double) state.iterations();
    state.counters["compile_ms"] = 1000.0 * total / n;
    state.counters["validation_ms"] = 1000.0 * validation / n;
    state.counters["preset_fill_ms"] = 1000.0 * presetFill / n;
    state.counters["schematic_compile_ms"] = 1000.0 * compileTime / n;
    state.counters["file_round_trip_ms"] = 1000.0 * roundTrip / n;
    state.counters["digests_ms"] = 1000.0 * digests / n;
    state.counters["floor_ms"] = 1000.0 * floor / n;
    ZgoalAtMost(state, "round_trip_and_digests_vs_floor", ZmedianRatio(measuredRuns, floorRuns), 2.0);
    // The whole device compile against writing its output the same way plus its digests.
    ZgoalAtMost(state, "compile_vs_output_floor", ZmedianRatio(compileRuns, floorRuns), 3.0);
    state.counters["schematic_MB"] = (double) bytes / n / 1e6;
    state.counters["wires"] = site.wires;
    state.counters["boxes_answered"] = site.prompter.asked;
    ZSystemSetting::C_Singleton.dataFolder = dataFolder;
    folder.deleteRecursively();
}

void BM_TolmarDSPCompileSplit(benchmark::State& state)
{
    zcompileSplit<TolmarFamily>(state);
}
BENCHMARK(BM_TolmarDSPCompileSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 10,000-module design whose bytes are structure: 100 processors of 100 wired modules, the
// presets named but not filled.
void BM_TolmarDSPCompileStructure(benchmark::State& state)
{
    zcompileSplit<TolmarFamily>(state, 100, false);
}
BENCHMARK(BM_TolmarDSPCompileStructure)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 10,000-module design compiled whole with the data folder on a disk (as a user's),
// against the same compile with it on a memory file system, alternating in one run; medians of
// the whole compiles (goal: at most 1.3). Skipped where the system has no memory file system.
void BM_TolmarDSPCompileOnDisk(benchmark::State& state)
{
    Site site(100, c_modules, false);
    const juce::File shm("/dev/shm");
    if (site.devices.isEmpty() || !shm.isDirectory())
    {
        state.SkipWithError("no device or no memory file system");
        return;
    }
    const juce::File disk = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("zbench-compile-disk", "", false);
    const juce::File memory = shm.getNonexistentChildFile("zbench-compile-memory", "", false);
    disk.createDirectory();
    memory.createDirectory();
    const juce::String dataFolder = ZSystemSetting::C_Singleton.dataFolder;
    auto compileAll = [&site](const juce::File& folder)
    {
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
        const auto start = Clock::now();
        bool ok = true;
        for (auto* device : site.devices)
            ok = site.compile(*device) && ok;
        const double took = zseconds(start);
        return ok ? took : -1.0;
    };
    std::vector<double> onDisk, inMemory;
    bool failed = false;
    for (auto _ : state)
        for (int r = 0; r < 5 && !failed; ++r)
        {
            inMemory.push_back(compileAll(memory));
            onDisk.push_back(compileAll(disk));
            failed = inMemory.back() < 0 || onDisk.back() < 0;
        }
    ZSystemSetting::C_Singleton.dataFolder = dataFolder;
    disk.deleteRecursively();
    memory.deleteRecursively();
    if (failed)
    {
        state.SkipWithError(("compile failed: " + site.lastMessage).toRawUTF8());
        return;
    }
    state.counters["disk_ms"] = 1000.0 * zmedian(onDisk);
    state.counters["memory_ms"] = 1000.0 * zmedian(inMemory);
    ZgoalAtMost(state, "disk_vs_memory", ZmedianRatio(onDisk, inMemory), 1.3);
}
BENCHMARK(BM_TolmarDSPCompileOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VarnelloDSPCompileSplit(benchmark::State& state)
{
    zcompileSplit<VarnelloFamily>(state);
}
BENCHMARK(BM_VarnelloDSPCompileSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The five consoles of the DSP kind a site holds beside its Varnello processors.
void BM_VarConsoleDSPCompileSplit(benchmark::State& state)
{
    zcompileSplit<ConsoleFamily>(state, 5);
}
BENCHMARK(BM_VarConsoleDSPCompileSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory while 20 compiled devices wait for the push: the heap's peak rise over the project's
// own heap, measured in the same run, against the images' filled bytes.
void BM_TolmarDSPAwaitingPushMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<Site> site;
        double project = 0;
        {
            ZHeapPeak peak;
            site = std::make_unique<Site>(c_devices, c_modules);
            project = peak.risenMB();
        }
        ZHeapPeak peak;
        double filled = 0, capacity = 0, netlists = 0;
        for (auto* device : site->devices)
        {
            if (!site->compile(*device))
                state.SkipWithError(("compile failed: " + site->lastMessage).toRawUTF8());
            filled += zfilledBytes(*device);
            if (device->compiledNetlist != nullptr)
                netlists += (double) device->compiledNetlist->ZgetTotalSize();
            if (device->compiledPreset != nullptr)
                for (juce::uint32 id = 0; id < device->compiledPreset->ZgetNumOfSlots(); ++id)
                    capacity += (double) device->compiledPreset->ZgetSlotCapacity((juce::uint16) id);
        }
        const double images = peak.risenMB();
        filled /= 1048576.0;
        state.counters["project_MB"] = project;
        state.counters["images_peak_MB"] = images;
        state.counters["images_filled_MB"] = filled;
        state.counters["preset_slots_held_MB"] = capacity / 1048576.0;
        state.counters["netlists_held_MB"] = netlists / 1048576.0;
        state.counters["images_peak_vs_filled"] = filled > 0 ? images / filled : 0;
        ZgoalAtMost(state, "peak_vs_budget",
                    project + 1.5 * filled > 0 ? (project + images) / (project + 1.5 * filled) : 0, 1.0);
    }
}
BENCHMARK(BM_TolmarDSPAwaitingPushMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The push of a full design against an empty one: the images go by reference. The compiles are
// left out of the timing; both pushes are timed by the benchmark, and each alone for the medians
// (a fixed count: a compile stands before every push).
template <class Family>
void zpushNoCopy(benchmark::State& state, double goal)
{
    SiteOf<Family> full(1, c_modules);
    SiteOf<Family> empty(1, 0);
    if (full.devices.isEmpty() || empty.devices.isEmpty())
    {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> fullTimes, emptyTimes;
    bool fullFirst = true;
    for (auto _ : state)
    {
        // Both compiles stand before both pushes, and the order of the pushes alternates, so
        // neither push finds the caches warmer than the other.
        state.PauseTiming();
        for (auto* site : {&full, &empty})
            if (!site->compile(*site->devices.getFirst()))
                state.SkipWithError(("compile failed: " + site->lastMessage).toRawUTF8());
        state.ResumeTiming();
        const std::array<SiteOf<Family>*, 2> order{fullFirst ? &full : &empty, fullFirst ? &empty : &full};
        for (auto* site : order)
        {
            juce::Array<ZPhysicalDevice*> pushed;
            juce::String message;
            const auto t = Clock::now();
            site->devices.getFirst()->ZpushProjectToPhysicalDevice(pushed, true, true, message);
            (site == &full ? fullTimes : emptyTimes).push_back(zseconds(t));
        }
        fullFirst = !fullFirst;
        state.PauseTiming();
        full.processors.front()->proxy.commands.clear();
        empty.processors.front()->proxy.commands.clear();
        state.ResumeTiming();
    }
    const double fullTime = zmedian(fullTimes), emptyTime = zmedian(emptyTimes);
    state.counters["full_us"] = 1e6 * fullTime;
    state.counters["empty_us"] = 1e6 * emptyTime;
    ZgoalAtMost(state, "full_vs_empty", emptyTime > 0 ? fullTime / emptyTime : 0, goal);
}

// The compile's time per module of a device of 400 modules (as many as the largest Varnello
// processor holds) against one of 100, medians of alternating compiles.
void BM_VarnelloDSPCompilePerModule(benchmark::State& state)
{
    constexpr int c_small = 100, c_large = 400;
    SiteOf<VarnelloFamily> small(1, c_small);
    SiteOf<VarnelloFamily> large(1, c_large);
    if (small.devices.isEmpty() || large.devices.isEmpty())
    {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state)
        for (auto* site : {&small, &large})
        {
            const auto t = Clock::now();
            if (!site->compile(*site->devices.getFirst()))
                state.SkipWithError(("compile failed: " + site->lastMessage).toRawUTF8());
            (site == &small ? smallTimes : largeTimes).push_back(zseconds(t));
        }
    const double perSmall = zmedian(smallTimes) / c_small, perLarge = zmedian(largeTimes) / c_large;
    state.counters["per_module_us_100"] = 1e6 * perSmall;
    state.counters["per_module_us_400"] = 1e6 * perLarge;
    ZgoalAtMost(state, "per_module_400_vs_100", perSmall > 0 ? perLarge / perSmall : 0, 1.5);
}
BENCHMARK(BM_VarnelloDSPCompilePerModule)->Unit(benchmark::kMillisecond)->Iterations(5);

// The compile's time per module of a device of 100 modules in a project of 100 processors against
// the same device in a project of 10 (median of alternating compiles of the first ten devices):
// a device's compile does work of its own processor, not of the whole project (goal: at most 1.2).
void BM_TolmarDSPCompilePerModuleAcrossProcessors(benchmark::State& state)
{
    constexpr int c_few = 10, c_many = 100, c_compiled = 10;
    Site few(c_few, c_modules);
    Site many(c_many, c_modules);
    if (few.devices.size() < c_compiled || many.devices.size() < c_compiled)
    {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> fewTimes, manyTimes;
    for (auto _ : state)
        for (int d = 0; d < c_compiled; ++d)
            for (auto* site : {&few, &many})
            {
                const auto t = Clock::now();
                if (!site->compile(*site->devices[d]))
                    state.SkipWithError(("compile failed: " + site->lastMessage).toRawUTF8());
                (site == &few ? fewTimes : manyTimes).push_back(zseconds(t));
            }
    const double perFew = zmedian(fewTimes) / c_modules, perMany = zmedian(manyTimes) / c_modules;
    state.counters["per_module_us_10_processors"] = 1e6 * perFew;
    state.counters["per_module_us_100_processors"] = 1e6 * perMany;
    ZgoalAtMost(state, "per_module_100_vs_10_processors", perFew > 0 ? perMany / perFew : 0, 1.2);
}
BENCHMARK(BM_TolmarDSPCompilePerModuleAcrossProcessors)->Unit(benchmark::kMillisecond)->Iterations(3);

// The compile of one device of 100 modules in a project with 50 other processors against the same
// device with 1 other, preset slots empty (the structure a large site's design is mostly made of,
// where the compile's own work is least); medians of alternating compiles, CPU time of this
// thread: the compile does no work for the other processors (goal: at most 1.2).
void BM_TolmarDSPCompileBesideOtherProcessors(benchmark::State& state)
{
    constexpr int c_fewOthers = 1, c_manyOthers = 50, c_runs = 15;
    Site few(1 + c_fewOthers, c_modules, false);
    Site many(1 + c_manyOthers, c_modules, false);
    if (few.devices.size() != 1 + c_fewOthers || many.devices.size() != 1 + c_manyOthers)
    {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> fewTimes, manyTimes;
    for (auto _ : state)
        for (int r = 0; r < c_runs; ++r)
            for (auto* site : {&few, &many})
            {
                const double start = ZthreadSeconds();
                if (!site->compile(*site->devices.getFirst()))
                    state.SkipWithError(("compile failed: " + site->lastMessage).toRawUTF8());
                (site == &few ? fewTimes : manyTimes).push_back(ZthreadSeconds() - start);
            }
    state.counters["compile_ms_1_other"] = 1000.0 * zmedian(fewTimes);
    state.counters["compile_ms_50_others"] = 1000.0 * zmedian(manyTimes);
    ZgoalAtMost(state, "compile_50_vs_1_other_processors", ZmedianRatio(manyTimes, fewTimes), 1.2);
}
BENCHMARK(BM_TolmarDSPCompileBesideOtherProcessors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TolmarDSPPushNoCopy(benchmark::State& state)
{
    zpushNoCopy<TolmarFamily>(state, 1.5);
}
BENCHMARK(BM_TolmarDSPPushNoCopy)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_VarnelloDSPPushNoCopy(benchmark::State& state)
{
    zpushNoCopy<VarnelloFamily>(state, 1.2);
}
BENCHMARK(BM_VarnelloDSPPushNoCopy)->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace

// Site-master compile: 20 web pages of 150 items, 2,000 third-party controls and 1,000 schedule
// entries turned into the unit's files (home page, password, web server, project, scheduler and
// translator files, every page and script). The floor writes the same files in the same run,
// each replaced as the compile replaces it. Goal: at most 3 times the floor in thread CPU time (the
// wall times beside it).
#include "ZTestSupport.h"
#include "ZWebTestPage.h"
#include "core/ZSystemSetting.h"
#include "objects/ZObjectFactory.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"

#include "ZBenchGoal.h"
#include "ZBenchWebFiles.h"

#include <memory>
#include <vector>

namespace
{
// Builds one design in memory, compiles it repeatedly into a temporary data folder and times each
// compile against a plain write of the files it produced. ZSiteMasterDesign owns the objects and
// passes them on as lists of raw pointers; make has to succeed before compile is called. Each
// iteration keeps a fixed order: compile, read the files back, write them again as the floor, so
// the floor depends on the compile just before it. The global data folder is shared state, swapped
// at the start and put back on both ways out.
constexpr int C_pages = 20;
constexpr int C_itemsPerPage = 150;
constexpr int C_controls = 2000;
constexpr int C_schedules = 1000;

// owned holds the pages, controls and schedule entries, while the three arrays only point at them,
// so an object must stay in owned for as long as compile may run. Members are destroyed in reverse
// order, so these objects go before the project.
struct ZSiteMasterDesign
{
    std::unique_ptr<ZProjectContainer> project;
    std::vector<std::unique_ptr<ZBaseObject>> owned;
    juce::Array<ZBaseObject*> pages, controls, schedules;
    ZDeviceIDMap devices;

    // Returns false at the first object that cannot be created or has an unexpected type, leaving
    // the lists partly filled. A second call would append to the lists, so it is called once per
    // design.
    bool make()
    {
        for (int p = 0; p < C_pages; ++p)
        {
            auto page = zweb::makePage("Room " + juce::String(p));
            if (page == nullptr)
                return false;
            // Odd pages get a password, 10 of the 20, so the compile meets both kinds.
            if (p % 2 == 1)
                page->password = "secret " + juce::String(p);
            // Ten items to a row: item 149 lands at x = 9 * 110 = 990 and y = 14 * 50 = 700, so no
            // two items share a position.
            for (int i = 0; i < C_itemsPerPage; ++i)
                zweb::addItem(*page, (i % 10) * 110, (i / 10) * 50, "Item " + juce::String(i));
            // The pointer is taken before the move, which empties page but leaves the object at
            // its address.
            pages.add(page.get());
            owned.push_back(std::move(page));
        }
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        if (project == nullptr)
            return false;
        project->name = "Bench Site";
        // Keys 1 to 16 cover the device numbers given to the controls below: control 37 gets 1 +
        // 37 % 16 = 6, which maps to 0x100006.
        for (int d = 1; d <= 16; ++d)
            devices[(juce::uint16) d] = 0x100000 + d;
        for (int c = 0; c < C_controls; ++c)
        {
            // object keeps ownership until the cast has been checked, so the early return frees
            // it.
            std::unique_ptr<ZBaseObject> object(ZObjectFactory::ZcreateObject(78105, nullptr, nullptr));
            auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(object.get());
            if (control == nullptr)
                return false;
            control->name = "Control " + juce::String(c);
            control->precision = c % 4;
            control->parameterID.ZsetDeviceProjectPermID((juce::uint16)(1 + c % 16));
            control->parameterID.ZsetModuleDefinitionName("Gain");
            control->parameterID.ZsetModulePermID((juce::uint16) c);
            controls.add(control);
            owned.push_back(std::move(object));
        }
        for (int s = 0; s < C_schedules; ++s)
        {
            std::unique_ptr<ZBaseObject> object(ZObjectFactory::ZcreateObject(78103, nullptr, nullptr));
            auto* entry = dynamic_cast<ZProjectScheduleComponent*>(object.get());
            if (entry == nullptr)
                return false;
            entry->presetID = (juce::uint16)(s % 100);
            schedules.add(entry);
            owned.push_back(std::move(object));
        }
        return true;
    }

    // The steps run from left to right and stop at the first failure, so after false the later
    // steps have not run. status and message stay local; the caller learns only the bool.
    bool compile(const juce::File& folder)
    {
        ZDeviceIDMap dspDevices;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        return ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types, pages,
                                                           status, message, folder) &&
               ZVarnelloSMDevice::ZgenericCompileScheduler(schedules, status, message, folder) &&
               ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(controls, devices, status, message, folder);
    }
};

void BM_SiteMasterCompile(benchmark::State& state)
{
    ztest::TempFolder folder;
    // Saved because the setting outlives this benchmark; the temporary folder is set before the
    // design is made and the unit's folder is looked up.
    const juce::String savedDataFolder = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    ZSiteMasterDesign design;
    if (!design.make())
    {
        ZSystemSetting::C_Singleton.dataFolder = savedDataFolder;
        state.SkipWithError("design not made");
        return;
    }
    const juce::File unit = ZVarnelloSMDevice::ZgetDeviceFolder(1);
    std::vector<double> compileSeconds, floorSeconds, compileWall, floorWall;
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        // Thread CPU time (the system's part of the writes included) for the goal, as the web
        // export's: on a shared machine the wall time is mostly waiting for the disk and for other
        // processes. The wall times are reported beside it.
        const double start = ZwallSeconds(), cpu = ZthreadSeconds();
        if (!design.compile(unit))
            state.SkipWithError("files not written");
        // The clocks are read in the opposite order to the start, CPU first, so the wall interval
        // encloses the CPU interval.
        compileSeconds.push_back(ZthreadSeconds() - cpu);
        compileWall.push_back(ZwallSeconds() - start);

        state.PauseTiming();
        juce::StringArray pageNames;
        // These names have to match the ones make gives the pages, or the read-back would ask for
        // other pages.
        for (int p = 0; p < C_pages; ++p)
            pageNames.add("Room " + juce::String(p));
        const juce::StringArray fixed{"index.html",     "webserver.conf",  "password.conf",
                                      "project.conf",   "scheduler.conf",  "translator.conf"};
        const auto files = ZreadWebFiles(unit, fixed, pageNames);
        const auto names = ZwebFileNames(fixed, pageNames);
        state.ResumeTiming();

        // The CPU time is taken around the call, but the wall time is the call's own result, where
        // a negative value means failure.
        const double floorCpu = ZthreadSeconds();
        const double floor = ZwriteWebFilesFloor(folder.file("floor"), names, files, bytes);
        if (floor < 0.0)
            state.SkipWithError("floor not written");
        floorSeconds.push_back(ZthreadSeconds() - floorCpu);
        floorWall.push_back(floor);
    }
    ZSystemSetting::C_Singleton.dataFolder = savedDataFolder;
    state.counters["compile_ms"] = Zmedian(compileSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(compileSeconds, floorSeconds), 3.0);
    state.counters["compile_wall_ms"] = Zmedian(compileWall) * 1000.0;
    state.counters["floor_wall_ms"] = Zmedian(floorWall) * 1000.0;
    state.counters["wall_ratio"] = ZmedianRatio(compileWall, floorWall);
    state.counters["bytes"] = (double) bytes;
}
} // namespace

// Of fifteen samples the median is the eighth smallest, so the first compile, into a new folder,
// has little weight.
BENCHMARK(BM_SiteMasterCompile)->Unit(benchmark::kMillisecond)->Repetitions(1)->Iterations(15);

// Start-up of the application shell, and a new project made of found devices. Start-up: a
// console from its construction to the end of start-up phase 2, on the loopback interface
// (argument 0) or with no interface (argument 1, offline), with a device cache of 500 devices, 50
// cached Lua drivers and the full definition libraries. Counters give each step in milliseconds;
// the phase-2 tick is compared with a plain library load measured in the same run
// (ratio_to_library_load, goal at most 2); device_cache_writes counts rewrites of the device
// cache after loading it (goal: none).
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"
#include "ZBenchPrompter.h"

#include "ZBenchMemory.h"
#include "ZBenchProject.h"

#include "app/Console.h"
#include "app/ZDeviceServices.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/transport/ZNetworkSeams.h"
#include "model/project/ZProjectFile.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <map>

namespace
{
class StepTimes : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { times[step] = juce::Time::getMillisecondCounterHiRes(); }
    std::map<juce::String, double> times;
};


int freePort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, "127.0.0.1");
    return socket.getBoundPort();
}

void writeDeviceCache(int devices)
{
    juce::MemoryOutputStream text;
    text << "<ZORVAN>\n<DEVICES>";
    for (int i = 0; i < devices; ++i)
    {
        ZTolmarDeviceID identity;
        identity.deviceID = 0x100000 + (juce::uint64) i;
        identity.deviceName = "Device " + juce::String(i);
        identity.deviceModelName = "TD-6-700700"; // a processor model of the built-in definitions
        identity.deviceMacAddress[4] = (unsigned char) ((i + 1) >> 8);
        identity.deviceMacAddress[5] = (unsigned char) (i + 1);
        identity.ZupdateDeviceIDXML(&text);
    }
    text << "\n</DEVICES>\n</ZORVAN>";
    juce::File(ZSystemSetting::C_Singleton.dataFolder)
        .getChildFile("Devices.xml")
        .replaceWithData(text.getData(), text.getDataSize());
}

// Custom Lua drivers in the driver cache, each with a script of a few kilobytes, listed as
// installed in the settings.
void writeDriverCache(int drivers)
{
    juce::String script;
    for (int line = 0; line < 100; ++line)
        script << "function Handler" << line << "(value) return value + " << line << " end\n";
    ZSystemSetting::C_Singleton.installedLuaDriverIDs.clear();
    for (int i = 0; i < drivers; ++i)
    {
        const juce::uint32 id = 4500100 + (juce::uint32) i;
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        file.getParentDirectory().createDirectory();
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/><LIBRARY>"
             << "<DRIVER_DEF><DEFINITION ID=\"" << (int) id << "\" NAME=\"Driver" << i << "\" SIGN=\"sign" << i
             << "\" CTL_DRIVER_TYPE=\"1\" CTL_PCOL=\"" << (int) id << "\" NUM_IN=\"2\" LUA_SCRIPT=\""
             << script.replace("\n", "&#10;") << "\"/>"
             << "</DRIVER_DEF></LIBRARY></ZORVAN>";
        file.replaceWithText(text.toString());
        ZSystemSetting::C_Singleton.installedLuaDriverIDs.add(id);
    }
}

// The loopback interface, or none (offline: phase 1 then finds no interface, as on a computer
// whose only one is loopback, and no service starts), with the well-known ports moved to free
// ones; the settings of a later run (no start-up dialog).
void prepareRun(bool offline)
{
    ZNetworkEnvironment::ZTestEnvironment environment;
    if (offline)
        environment.interfaces.clear();
    else
    {
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
    }
    for (int port : {10002, 10006, 10003, 19153})
        environment.ports[port] = freePort();
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    ZSystemSetting::ZinitializeApplication();
    ZSystemSetting::C_Singleton.displayStartup = false;
}

// Runs the message loop until the step was reported or the time is up.
bool runUntil(const StepTimes& steps, const juce::String& step, double timeoutMs = 20000)
{
    const double deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (steps.times.count(step) == 0 && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    return steps.times.count(step) != 0;
}

void BM_StartupToEndOfPhase2(benchmark::State& state)
{
    const bool offline = state.range(0) != 0;
    ZBenchFirstButtonPrompter prompter;
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    prepareRun(offline);
    writeDriverCache(50);
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    writeDeviceCache(500);
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    registry->ZsetDeviceListSpacingMs(50);

    std::map<juce::String, double> sums;
    double startToEnd = 0;
    std::vector<double> ticks, libraryLoads;
    int cacheWrites = 0;
    for (auto _ : state)
    {
        // The floor, in every iteration and in the state the console meets: the libraries alone,
        // loaded the way the console loads them (the first console's cold load is one of five, so
        // the median leaves it out as it leaves out a cold floor).
        state.PauseTiming();
        const double libraryStart = juce::Time::getMillisecondCounterHiRes();
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        libraryLoads.push_back(juce::Time::getMillisecondCounterHiRes() - libraryStart);
        state.ResumeTiming();

        StepTimes steps;
        Console::ZsetStartupObserver(&steps);
        const int writesBefore = registry->ZgetDeviceListWriteCount();
        const double start = juce::Time::getMillisecondCounterHiRes();
        auto console = std::make_unique<Console>();
        console->setSize(1200, 700);
        if (!runUntil(steps, "phase 2 end"))
            state.SkipWithError("phase 2 did not end");
        if (offline && (steps.times.count("offline") == 0 || steps.times.count("services") != 0))
            state.SkipWithError("the offline start-up was not offline");
        const double end = steps.times["phase 2 end"];
        startToEnd += end - start - 150.0; // less the timer waits before phases 1 and 2
        ticks.push_back(end - steps.times["phase 2"]);
        const char* order[] = {
            "phase 2",           "libraries", "lua drivers",         "panels",     "services",        "device cache",
            "dsp proxy manager", "dante",     "device info request", "first view", "version checker", "phase 2 end"};
        // Steps that did not run (offline) count 0.
        const char* previousStep = order[0];
        for (int i = 1; i < (int) (sizeof(order) / sizeof(order[0])); ++i)
            if (steps.times.count(order[i]) != 0)
            {
                sums[order[i]] += steps.times[order[i]] - steps.times[previousStep];
                previousStep = order[i];
            }
            else
                sums[order[i]] += 0;
        state.PauseTiming();
        // A rewrite of the cache just read would come within the writer's spacing.
        const double settle = juce::Time::getMillisecondCounterHiRes() + 200;
        while (juce::Time::getMillisecondCounterHiRes() < settle)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        cacheWrites += registry->ZgetDeviceListWriteCount() - writesBefore;
        console.reset();
        Console::ZsetStartupObserver(nullptr);
        state.ResumeTiming();
    }
    const double n = (double) state.iterations();
    state.counters["start_to_phase2_end_ms"] = startToEnd / n;
    state.counters["phase2_tick_ms"] = Zmedian(ticks);
    state.counters["library_load_floor_ms"] = Zmedian(libraryLoads);
    ZgoalAtMost(state, "ratio_to_library_load", ZmedianRatio(ticks, libraryLoads), 2.0);
    ZgoalAtMost(state, "device_cache_writes", cacheWrites, 0.0);
    for (const auto& [step, sum] : sums)
        state.counters[(step.replaceCharacter(' ', '_') + "_ms").toStdString()] = sum / n;
    registry->ZsetDeviceListSpacingMs(1000);
    for (int i = 0; i < 50; ++i)
        juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(4500100 + (juce::uint32) i))
            .deleteFile();
    ZSystemSetting::C_Singleton.installedLuaDriverIDs.clear();
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZMessageBox::ZsetPrompter(previous);
}
BENCHMARK(BM_StartupToEndOfPhase2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A real DSP project of 10,000 modules given on the command line, opened at the end of phase 2 of an
// offline start, against opening the same file alone in the same run (the floor). open_over_floor is
// the ratio of the medians (goal at most 1.5); the peaks are each case's own heap at its peak.
void BM_ProjectFromCommandLine(benchmark::State& state)
{
    const double generateStart = juce::Time::getMillisecondCounterHiRes();
    const juce::File file = ZgenerateDSPBenchProject((int) state.range(0));
    const double generateMs = juce::Time::getMillisecondCounterHiRes() - generateStart;
    if (file == juce::File())
    {
        state.SkipWithError("the project could not be made");
        return;
    }
    ZBenchFirstButtonPrompter prompter;
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    prepareRun(true);
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    std::vector<double> openMs, floorMs;
    double openPeakMB = 0, floorPeakMB = 0;
    // The floor: the file opened alone, with the libraries loaded as at the end of phase 2.
    const auto openAlone = [&]
    {
        ZHeapPeak peak;
        const double start = juce::Time::getMillisecondCounterHiRes();
        auto project = ZProjectFile::ZopenProjectFile(file);
        benchmark::DoNotOptimize(project.get());
        floorMs.push_back(juce::Time::getMillisecondCounterHiRes() - start);
        floorPeakMB = juce::jmax(floorPeakMB, peak.risenMB());
        if (project == nullptr)
            state.SkipWithError("project not opened");
    };
    ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    for (auto _ : state)
    {
        // Alternating which goes first, so neither always meets the other's leftovers.
        const bool floorFirst = openMs.size() % 2 == 0;
        if (floorFirst)
            openAlone();
        StepTimes steps;
        Console::ZsetStartupObserver(&steps);
        {
            ZHeapPeak peak;
            auto console = std::make_unique<Console>();
            console->setSize(1200, 700);
            console->ZsetProjectFilePath(file.getFullPathName());
            if (!runUntil(steps, "phase 2 end") || steps.times.count("project opened") == 0)
                state.SkipWithError("project not opened at the end of phase 2");
            // From the step before the opening to the opened project.
            const double opened = steps.times["project opened"];
            double before = 0;
            for (const auto& [step, time] : steps.times)
                if (time < opened && time > before)
                    before = time;
            openMs.push_back(opened - before);
            openPeakMB = juce::jmax(openPeakMB, peak.risenMB());
            state.PauseTiming();
            console.reset();
            Console::ZsetStartupObserver(nullptr);
            state.ResumeTiming();
        }
        if (!floorFirst)
            openAlone();
    }
    state.counters["fileMB"] = (double) file.getSize() / (1024.0 * 1024.0);
    state.counters["generate_ms"] = generateMs; // 0 when an earlier benchmark made the file
    state.counters["command_line_open_ms"] = Zmedian(openMs);
    state.counters["floor_open_ms"] = Zmedian(floorMs);
    ZgoalAtMost(state, "open_over_floor", ZmedianRatio(openMs, floorMs), 1.5);
    state.counters["command_line_peakMB"] = openPeakMB;
    state.counters["floor_peakMB"] = floorPeakMB;
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZMessageBox::ZsetPrompter(previous);
}
BENCHMARK(BM_ProjectFromCommandLine)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4);

// Closing a project answers "No" to saving it; every other box its first button.
class NoSavePrompter : public ZBenchFirstButtonPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt& prompt) override
    {
        ZPromptAnswer answer = ZBenchFirstButtonPrompter::Zprompt(prompt);
        if (prompt.kind == ZPromptKind::yesNoCancel)
            answer.button = 1;
        return answer;
    }
};

// A new project made of 50, 200 and 800 found processors (read from the device cache after an
// offline start), opened in the project view: the CPU time per device of each size (median of 5), and the
// largest over the smallest of them (per_device_spread, goal at most 1.5).
void BM_NewProjectFromFoundDevices(benchmark::State& state)
{
    constexpr int sizes[] = {50, 200, 800};
    NoSavePrompter prompter;
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    prepareRun(true);
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    writeDeviceCache(sizes[2]);
    StepTimes steps;
    Console::ZsetStartupObserver(&steps);
    auto console = std::make_unique<Console>();
    console->setSize(1200, 700);
    juce::Array<juce::int64> ids;
    if (!runUntil(steps, "phase 2 end"))
        state.SkipWithError("phase 2 did not end");
    // The offline start leaves the cache unread; the registry gets it the way the online start
    // does, through the device services' cache reading (each family's proxy manager).
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    ZDeviceServices::ZreadDeviceCache();
    registry->ZsetDeviceListSaving(false);
    registry->ZforEachDevice([&](juce::uint64 id, ZPhysicalDevice&) { ids.add((juce::int64) id); });
    ids.sort();
    if (ids.size() < sizes[2])
        state.SkipWithError("the device cache did not fill the registry");
    double perDeviceUs[3] = {};
    for (auto _ : state)
        for (int s = 0; s < 3; ++s)
        {
            std::vector<double> each;
            for (int r = 0; r < 5 && ids.size() >= sizes[s]; ++r)
            {
                juce::Array<juce::int64> selected(ids.getRawDataPointer(), sizes[s]);
                const double start = ZthreadSeconds();
                console->ZcreateNewProjectHandler(selected);
                each.push_back(ZthreadSeconds() - start);
                auto* project = console->ZgetProjectContainer();
                if (project == nullptr || project->ZgetChildList().size() != sizes[s])
                    state.SkipWithError("the project does not hold one device per found device");
                if (!console->zcloseProject())
                    state.SkipWithError("the project did not close");
            }
            perDeviceUs[s] = Zmedian(each) * 1.0e6 / sizes[s];
        }
    for (int s = 0; s < 3; ++s)
        state.counters["per_device_us_" + std::to_string(sizes[s])] = perDeviceUs[s];
    const double low = *std::min_element(perDeviceUs, perDeviceUs + 3);
    const double high = *std::max_element(perDeviceUs, perDeviceUs + 3);
    ZgoalAtMost(state, "per_device_spread", low > 0 ? high / low : 0, 1.5);
    console.reset();
    Console::ZsetStartupObserver(nullptr);
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZMessageBox::ZsetPrompter(previous);
}
BENCHMARK(BM_NewProjectFromFoundDevices)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
#endif

// Start-up of the application shell: a console from its construction to the end of start-up
// phase 2, on the loopback interface with a device cache of 500 devices and the full
// definition libraries. Counters give each step in milliseconds; the phase-2 tick is compared
// with a plain library load measured in the same run (ratio_to_library_load).
#ifdef Z_BENCH_APP
#include <benchmark/benchmark.h>

#include "app/Console.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZTolmarDeviceID.h"
#include "ids/ZVarnelloDeviceID.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZMessageBox.h"

#include <map>

namespace
{
class StepTimes : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { times[step] = juce::Time::getMillisecondCounterHiRes(); }
    std::map<juce::String, double> times;
};

// Boxes are answered as dismissed (none is expected on this path).
class SilentPrompter : public ZPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt&) override { return {}; }
};

int freePort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, "127.0.0.1");
    return socket.getBoundPort();
}

void writeDeviceCache(int devices)
{
    juce::String text = "<ZORVAN>\n<DEVICES>";
    for (int i = 0; i < devices; ++i)
    {
        const bool tolmar = (i % 2) == 0;
        std::unique_ptr<ZDeviceID> identity;
        if (tolmar)
            identity = std::make_unique<ZTolmarDeviceID>();
        else
            identity = std::make_unique<ZVarnelloDeviceID>();
        identity->deviceID = 0x100000 + (juce::uint64) i;
        identity->deviceName = "Device " + juce::String(i);
        identity->deviceModelName = tolmar ? "Tolmar DSP" : "Varnello DSP";
        juce::MemoryOutputStream out;
        identity->ZupdateDeviceIDXML(&out);
        text << out.toString();
    }
    text << "\n</DEVICES>\n</ZORVAN>";
    juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Devices.xml").replaceWithText(text);
}

void BM_StartupToEndOfPhase2(benchmark::State& state)
{
    SilentPrompter prompter;
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.interfaces = {"127.0.0.1"};
    environment.broadcastPeers = {"127.0.0.1"};
    for (int port : {10002, 10006, 10003, 19153})
        environment.ports[port] = freePort();
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    ZSystemSetting::ZinitializeApplication();
    ZSystemSetting::C_Singleton.displayStartup = false;
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    writeDeviceCache(500);

    // The floor: the libraries alone.
    const double libraryStart = juce::Time::getMillisecondCounterHiRes();
    ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    const double libraryLoad = juce::Time::getMillisecondCounterHiRes() - libraryStart;
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();

    std::map<juce::String, double> sums;
    double startToEnd = 0, tick = 0;
    for (auto _ : state)
    {
        StepTimes steps;
        Console::ZsetStartupObserver(&steps);
        const double start = juce::Time::getMillisecondCounterHiRes();
        auto console = std::make_unique<Console>();
        console->setSize(1200, 700);
        const double deadline = start + 20000;
        while (steps.times.count("phase 2 end") == 0 && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        const double end = steps.times["phase 2 end"];
        startToEnd += end - start - 150.0; // less the timer waits before phases 1 and 2
        tick += end - steps.times["phase 2"];
        const char* order[] = {
            "phase 2",           "libraries", "lua drivers",         "panels",     "services",        "device cache",
            "dsp proxy manager", "dante",     "device info request", "first view", "version checker", "phase 2 end"};
        for (int i = 1; i < (int) (sizeof(order) / sizeof(order[0])); ++i)
            sums[order[i]] += steps.times[order[i]] - steps.times[order[i - 1]];
        state.PauseTiming();
        console.reset();
        Console::ZsetStartupObserver(nullptr);
        state.ResumeTiming();
    }
    const double n = (double) state.iterations();
    state.counters["start_to_phase2_end_ms"] = startToEnd / n;
    state.counters["phase2_tick_ms"] = tick / n;
    state.counters["library_load_floor_ms"] = libraryLoad;
    state.counters["ratio_to_library_load"] = libraryLoad > 0 ? (tick / n) / libraryLoad : 0;
    for (const auto& [step, sum] : sums)
        state.counters[(step.replaceCharacter(' ', '_') + "_ms").toStdString()] = sum / n;
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZMessageBox::ZsetPrompter(previous);
}
BENCHMARK(BM_StartupToEndOfPhase2)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
#endif

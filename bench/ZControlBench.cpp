// Controls on panels: a dial's value changes going online, device values reaching 500 controls
// through the message loop, putting 5,000 controls online, the compile mapping of to-all-devices
// controls, loading 5,000 control elements against JUCE's own parse of the same text, and 100
// graphic-equaliser graphs going online against dials bound to the same parameters.
// Ratios are taken against a floor measured in the same run.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"

#include "ZMessagePump.h"

#include "ZBenchGoal.h"
#include "ZBenchMemory.h"

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void zloadDefinitions()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

// A fresh proxy manager for the benchmark's lifetime. The writes an earlier case queued are
// finished first: a manager deleted under a pool worker's command would leave it a deleted proxy.
struct FreshProxies
{
    FreshProxies() { zrenew(); }
    ~FreshProxies() { zrenew(); }
    static void zrenew()
    {
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
};

std::unique_ptr<ZDSPZorvanParameterID> zgain(int channel, juce::uint64 device, int dspType = ZORVAN_DSP_TYPE_TOLMAR)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id->ZsetModulePermID(1);
    id->ZsetDeviceProjectPermID(1);
    id->ZsetDSPChannelID((juce::uint8) channel);
    id->ZsetDSPParamID(1);
    id->ZsetDevicePhysicalID(device);
    id->dspType = dspType;
    return id;
}

std::unique_ptr<ZControlDialComponent> zdial()
{
    return std::unique_ptr<ZControlDialComponent>(
        dynamic_cast<ZControlDialComponent*>(ZBaseObject::ZcreateObject(112000, nullptr, nullptr)));
}

// Changes per second of a dial bound to the given number of parameters; the value walks the
// gain range in steps so that no change is dropped as equal.
double zchangesPerSecond(int parameters, int calls)
{
    auto dial = zdial();
    for (int i = 0; i < parameters; ++i)
        dial->ZaddDSPParameter(zgain(i, 100 + (juce::uint64) i));
    dial->zremapAllDSPProxy();
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        dial->ZupdateNetworkDSPValue(-1000 + (i % 240) * 5);
    return calls / secondsSince(start);
}
} // namespace

// ZupdateNetworkDSPValue online: calls per second for one parameter (goal at least 200,000) and
// the time of three parameters against one (goal at most 3.5).
static void BM_ControlValueChangeOnline(benchmark::State& state)
{
    zloadDefinitions();
    FreshProxies proxies;
    std::vector<double> one, three;
    for (auto _ : state)
    {
        one.push_back(zchangesPerSecond(1, 200000));
        three.push_back(zchangesPerSecond(3, 200000));
    }
    ZgoalAtLeast(state, "calls_per_s_1", Zmedian(one), 200000.0);
    ZgoalAtMost(state, "time_3_over_1", ZmedianRatio(one, three), 3.5);
}
BENCHMARK(BM_ControlValueChangeOnline)->Unit(benchmark::kMillisecond)->Iterations(3);

// 500 controls on 200 proxies, each proxy reporting 20 values a second: the message thread's time
// per simulated second (goal below 50 ms).
static void BM_ControlDeviceValuesThroughMessageLoop(benchmark::State& state)
{
    zloadDefinitions();
    FreshProxies proxies;
    std::vector<std::unique_ptr<ZControlDialComponent>> controls;
    for (int c = 0; c < 500; ++c)
    {
        auto dial = zdial();
        dial->ZaddDSPParameter(zgain(c % 200 % 64, 1000 + (juce::uint64)(c % 200) / 64));
        dial->zremapAllDSPProxy();
        controls.push_back(std::move(dial));
    }
    juce::Array<ZDSPProxy*> shared;
    for (auto& control : controls)
        if (!control->ZgetDSPProxies().isEmpty())
            shared.addIfNotAlreadyThere(control->ZgetDSPProxies()[0]);
    for (auto* proxy : shared)
        proxy->ZsetProxyOnlineStatus(true);
    ztest::pumpMessages();
    std::vector<double> perSecond;
    for (auto _ : state)
    {
        double messageSeconds = 0;
        for (int tick = 0; tick < 20; ++tick)
        {
            for (int p = 0; p < shared.size(); ++p)
                shared[p]->ZsetValueFromNetwork(juce::var(-1000 + (int) ((tick * 7 + p) % 240) * 5));
            const auto start = Clock::now();
            ztest::pumpMessages(100000);
            messageSeconds += secondsSince(start);
        }
        perSecond.push_back(messageSeconds);
    }
    state.counters["proxies"] = (double) shared.size();
    ZgoalAtMost(state, "message_ms_per_s", Zmedian(perSecond) * 1000.0, 50.0);
}
BENCHMARK(BM_ControlDeviceValuesThroughMessageLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

// 5,000 controls of 3 parameters each going online on a fresh manager (goal below 100 ms).
static void BM_ControlGoOnline5000x3(benchmark::State& state)
{
    zloadDefinitions();
    std::vector<std::unique_ptr<ZControlDialComponent>> controls;
    for (int c = 0; c < 5000; ++c)
    {
        auto dial = zdial();
        for (int p = 0; p < 3; ++p)
            dial->ZaddDSPParameter(zgain(p, 2000 + (juce::uint64) c));
        controls.push_back(std::move(dial));
    }
    std::vector<double> seconds;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (auto& control : controls)
            control->zdetachAllDSPProxy();
        FreshProxies proxies;
        state.ResumeTiming();
        const auto start = Clock::now();
        for (auto& control : controls)
            control->zremapAllDSPProxy();
        seconds.push_back(secondsSince(start));
        state.PauseTiming();
        for (auto& control : controls)
            control->zdetachAllDSPProxy();
        state.ResumeTiming();
    }
    ZgoalAtMost(state, "online_ms", Zmedian(seconds) * 1000.0, 100.0);
}
BENCHMARK(BM_ControlGoOnline5000x3)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace
{
double zmapSeconds(int devices)
{
    ZDeviceIDMap deviceMap, dspDevices;
    ZDeviceGenericParameterMap generic;
    ZDeviceDSPTypeMap types;
    for (int d = 1; d <= devices; ++d)
    {
        deviceMap[(juce::uint16) d] = dspDevices[(juce::uint16) d] = 5000 + d;
        types[(juce::uint16) d] = d % 2 == 0 ? ZORVAN_DSP_TYPE_TOLMAR : ZORVAN_DSP_TYPE_VARNELLO;
    }
    std::vector<std::unique_ptr<ZControlDialComponent>> controls;
    for (int c = 0; c < 50; ++c)
    {
        auto dial = zdial();
        auto cpu = zgain(255, 0);
        cpu->ZsetModuleDefinitionName(ZControlBaseComponent::C_varnelloPresetModuleDefName);
        dial->ZaddDSPParameter(std::move(cpu));
        dial->toAllDevices = true;
        controls.push_back(std::move(dial));
    }
    const auto start = Clock::now();
    for (auto& control : controls)
        control->ZupdateDSPParameterPhysicalDeviceID(deviceMap, dspDevices, generic, types);
    return secondsSince(start);
}
} // namespace

// The compile mapping of 50 to-all-devices controls: 100 devices (goal below 20 ms) and 200
// devices against 100 (goal at most 2.5).
static void BM_ControlCompileMappingToAll(benchmark::State& state)
{
    zloadDefinitions();
    std::vector<double> hundred, twoHundred;
    for (auto _ : state)
    {
        hundred.push_back(zmapSeconds(100));
        twoHundred.push_back(zmapSeconds(200));
    }
    ZgoalAtMost(state, "ms_100_devices", Zmedian(hundred) * 1000.0, 20.0);
    ZgoalAtMost(state, "time_200_over_100", ZmedianRatio(twoHundred, hundred), 2.5);
}
BENCHMARK(BM_ControlCompileMappingToAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading 5,000 control elements (parse, objects, targets) against JUCE's own parse of the same
// text (goal at most 3).
static void BM_ControlLoad5000AgainstParse(benchmark::State& state)
{
    zloadDefinitions();
    FreshProxies proxies;
    juce::MemoryOutputStream text;
    text << "<PANEL>";
    for (int c = 0; c < 5000; ++c)
    {
        auto dial = zdial();
        dial->ZaddDSPParameter(zgain(c % 64, 3000 + (juce::uint64) c / 64));
        dial->ZsetControlDescription("Gain <" + juce::String(c) + "> & trim");
        dial->maxValue = 100;
        dial->minValue = -1000;
        dial->maxLabel = "Max";
        dial->ZupdateXML(&text, true, false, false);
    }
    text << "\n</PANEL>";
    const juce::String document = text.toString();
    std::vector<double> load, parse;
    for (auto _ : state)
    {
        auto start = Clock::now();
        {
            auto root = ZInputText::ZparseXMLText(document);
            std::vector<std::unique_ptr<ZControlDialComponent>> controls;
            controls.reserve(5000);
            for (auto* child : root->getChildIterator())
            {
                auto dial = zdial();
                dial->ZloadXML(child);
                controls.push_back(std::move(dial));
            }
            benchmark::DoNotOptimize(controls.data());
        }
        load.push_back(secondsSince(start));
        start = Clock::now();
        {
            auto root = juce::XmlDocument::parse(document);
            benchmark::DoNotOptimize(root.get());
        }
        parse.push_back(secondsSince(start));
    }
    ZgoalAtMost(state, "load_over_parse", ZmedianRatio(load, parse), 3.0);
    state.counters["load_ms"] = Zmedian(load) * 1000.0;
}
BENCHMARK(BM_ControlLoad5000AgainstParse)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace
{
constexpr juce::uint64 C_graphDevice = 7000;

// A graph of the gain module (gain and bypass of every band) of one type and `bands` bands.
std::unique_ptr<ZControlGraphComponent> zgraph(ZorvanControlGraphType type, int bands)
{
    std::unique_ptr<ZControlGraphComponent> graph(
        dynamic_cast<ZControlGraphComponent*>(ZBaseObject::ZcreateObject(112010, nullptr, nullptr)));
    graph->ZaddDSPParameter(zgain(0, C_graphDevice));
    auto binding = std::make_unique<ZControlGraphID>();
    binding->graphType = type;
    binding->moduleID = 1;
    binding->moduleDefinitionName = "GAIN___0";
    binding->paramID[ZControlGraphID::ZPARAM_GAIN] = 1;
    binding->paramID[ZControlGraphID::ZPARAM_BYPASS] = 2;
    graph->ZsetControlGraphID((size_t) type, std::move(binding));
    graph->ZsetNumberOfFrequencyBand((unsigned char) bands);
    return graph;
}

template <class Control>
double zonlineSeconds(std::vector<std::unique_ptr<Control>>& controls)
{
    for (auto& control : controls)
        control->zdetachAllDSPProxy();
    FreshProxies proxies;
    const auto start = Clock::now();
    for (auto& control : controls)
        control->zremapAllDSPProxy();
    const double seconds = secondsSince(start);
    for (auto& control : controls)
        control->zdetachAllDSPProxy();
    return seconds;
}
} // namespace

// 100 graphs of 31 bands (6,200 band proxies) going online against 3,100 dials bound to the same
// gain and bypass parameters, two each (goal at most 2); and the heap of 100 one-band graphs per
// graph, which follows the bands bound (goal at most 32 KB).
static void BM_ControlGraphsGoOnline(benchmark::State& state)
{
    zloadDefinitions();
    std::vector<std::unique_ptr<ZControlGraphComponent>> graphs;
    for (int g = 0; g < 100; ++g)
        graphs.push_back(zgraph(ZORVAN_GRAPH_GEQ, 31));
    std::vector<std::unique_ptr<ZControlDialComponent>> dials;
    for (int d = 0; d < 3100; ++d)
    {
        auto dial = zdial();
        for (auto* parameter : {graphs[0]->ZgetBandParameter(7, 0, d % 31), graphs[0]->ZgetBandParameter(7, 5, d % 31)})
        {
            auto copy = std::make_unique<ZDSPZorvanParameterID>();
            copy->ZcopyFromIDObject(parameter);
            dial->ZaddDSPParameter(std::move(copy));
        }
        dials.push_back(std::move(dial));
    }
    std::vector<double> graphSeconds, dialSeconds;
    for (auto _ : state)
    {
        graphSeconds.push_back(zonlineSeconds(graphs));
        dialSeconds.push_back(zonlineSeconds(dials));
    }
    double perGraphKB = 0.0;
    {
        ZHeapPeak peak;
        std::vector<std::unique_ptr<ZControlGraphComponent>> small;
        for (int g = 0; g < 100; ++g)
            small.push_back(zgraph(ZORVAN_GRAPH_PEQ, 1));
        perGraphKB = peak.risenMB() * 1024.0 / 100.0;
    }
    state.counters["graph_online_ms"] = Zmedian(graphSeconds) * 1000.0;
    ZgoalAtMost(state, "graphs_over_dials", ZmedianRatio(graphSeconds, dialSeconds), 2.0);
    ZgoalAtMost(state, "kb_per_one_band_graph", perGraphKB, 32.0);
}
BENCHMARK(BM_ControlGraphsGoOnline)->Unit(benchmark::kMillisecond)->Iterations(5);

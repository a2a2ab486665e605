// Controls on panels: a dial's value changes going online, device values reaching 500 controls
// through the message loop, putting 5,000 controls online, the compile mapping of to-all-devices
// controls, and loading 5,000 control elements against JUCE's own parse of the same text.
// Ratios are taken against a floor measured in the same run.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlDialComponent.h"
#include "proxy/ZDSPProxyManager.h"

#include "ZMessagePump.h"

#include <benchmark/benchmark.h>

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

// A fresh proxy manager for the benchmark's lifetime.
struct FreshProxies
{
    FreshProxies()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
    ~FreshProxies()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
};

ZDSPZorvanParameterID* zgain(int channel, juce::uint64 device, int dspType = ZORVAN_DSP_TYPE_TOLMAR)
{
    auto* id = new ZDSPZorvanParameterID();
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
    double one = 0, three = 0;
    for (auto _ : state)
    {
        one = zchangesPerSecond(1, 200000);
        three = zchangesPerSecond(3, 200000);
    }
    state.counters["calls_per_s_1"] = one;
    state.counters["time_3_over_1"] = one / three;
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
    double messageSeconds = 0;
    int seconds = 0;
    for (auto _ : state)
    {
        for (int tick = 0; tick < 20; ++tick)
        {
            for (int p = 0; p < shared.size(); ++p)
                shared[p]->ZsetValueFromNetwork(juce::var(-1000 + (int) ((tick * 7 + p) % 240) * 5));
            const auto start = Clock::now();
            ztest::pumpMessages(100000);
            messageSeconds += secondsSince(start);
        }
        ++seconds;
    }
    state.counters["proxies"] = (double) shared.size();
    state.counters["message_ms_per_s"] = messageSeconds * 1000.0 / seconds;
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
    double seconds = 0;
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
        seconds = secondsSince(start);
        state.PauseTiming();
        for (auto& control : controls)
            control->zdetachAllDSPProxy();
        state.ResumeTiming();
    }
    state.counters["online_ms"] = seconds * 1000.0;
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
        auto* cpu = zgain(255, 0);
        cpu->ZsetModuleDefinitionName(ZControlBaseComponent::C_varnelloPresetModuleDefName);
        dial->ZaddDSPParameter(cpu);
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
    double hundred = 0, twoHundred = 0;
    for (auto _ : state)
    {
        hundred = zmapSeconds(100);
        twoHundred = zmapSeconds(200);
    }
    state.counters["ms_100_devices"] = hundred * 1000.0;
    state.counters["time_200_over_100"] = twoHundred / hundred;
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
        dial->controlDescription = "Gain <" + juce::String(c) + "> & trim";
        dial->maxValue = 100;
        dial->minValue = -1000;
        dial->maxLabel = "Max";
        dial->ZupdateXML(&text, true, false, false);
    }
    text << "\n</PANEL>";
    const juce::String document = text.toString();
    double load = 0, parse = 0;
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
        load += secondsSince(start);
        start = Clock::now();
        {
            auto root = juce::XmlDocument::parse(document);
            benchmark::DoNotOptimize(root.get());
        }
        parse += secondsSince(start);
    }
    state.counters["load_over_parse"] = load / parse;
    state.counters["load_ms"] = load * 1000.0 / (double) state.iterations();
}
BENCHMARK(BM_ControlLoad5000AgainstParse)->Unit(benchmark::kMillisecond)->Iterations(5);

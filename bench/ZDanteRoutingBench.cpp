// The Dante view's routing container with every receive channel subscribed: the time a wire
// takes while all blocks join (goal: at 200 blocks at most 2 times that at 50), and one
// subscription change (goal: at 200 blocks at most 3 times that at 50), medians in one run.
#include "ZBenchGoal.h"

#include "ZProxyTestDoubles.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_channels = 64;

// N Dante devices on the network; device k's receive channel j takes channel j of device k + 1.
struct Network
{
    explicit Network(int count, juce::uint64 firstID)
    {
        juce::StringArray txNames;
        for (int t = 0; t < C_channels; ++t)
            txNames.add("Ch" + juce::String(t));
        for (int k = 0; k < count; ++k)
        {
            juce::StringArray rx;
            for (int j = 0; j < C_channels; ++j)
                rx.add("Ch" + juce::String(j) + "@D" + juce::String((k + 1) % count));
            auto proxy = std::make_unique<ztest::DanteProxyDouble>(
                ztest::makeDanteIdentity(firstID + (juce::uint64) k, "D" + juce::String(k)));
            proxy->ZscriptChannels(C_channels, C_channels, txNames, {}, {}, rx);
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(proxy.get());
            proxies.push_back(std::move(proxy));
        }
    }
    ~Network()
    {
        for (auto& proxy : proxies)
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy.get());
    }
    std::vector<std::unique_ptr<ztest::DanteProxyDouble>> proxies;
};

// A fresh container and one block per device, sized but not yet added.
struct View
{
    explicit View(Network& network)
    {
        for (auto& proxy : network.proxies)
        {
            auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy->ZgetDeviceID());
            auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(
                ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, &container, physical));
            block->ZsetNumOfDanteInputOutput(-1, C_channels, C_channels);
            block->ZsetName(physical->ZgetNetworkAudio()->ZgetDanteDeviceName());
            blocks.push_back(block);
            pending.push_back(block);
        }
    }
    ~View()
    {
        for (auto* block : pending)
            delete block;
    }
    // Seconds a wire took while every block joined.
    double addAll()
    {
        const double start = ZthreadSeconds();
        for (auto* block : blocks)
            container.ZaddChild(std::unique_ptr<ZBaseObject>(block));
        const double seconds = ZthreadSeconds() - start;
        pending.clear();
        return seconds / (double) (blocks.size() * C_channels);
    }
    ZDanteConnectionDetailContainer container;
    std::vector<ZDanteConnectionDetailDevice*> blocks;
    // Blocks not yet handed to the container.
    std::vector<ZDanteConnectionDetailDevice*> pending;
};

bool ready()
{
    static const bool loaded = ZDefinitionLibraryManager::ZgetDefinition(600000) != nullptr ||
                               ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    return loaded;
}

void BM_DanteRoutingAddAll(benchmark::State& state)
{
    if (!ready())
    {
        state.SkipWithError("definitions not loaded");
        return;
    }
    Network small(50, 0x7100000), middle(100, 0x7200000), large(200, 0x7300000);
    std::vector<double> at50, at100, at200;
    for (auto _ : state)
    {
        for (auto* network : {&small, &middle, &large})
        {
            state.PauseTiming();
            auto view = std::make_unique<View>(*network);
            state.ResumeTiming();
            const double perWire = view->addAll();
            (network == &small ? at50 : network == &middle ? at100 : at200).push_back(perWire);
            state.PauseTiming();
            view.reset();
            state.ResumeTiming();
        }
    }
    state.counters["us_per_wire_50"] = Zmedian(at50) * 1e6;
    state.counters["us_per_wire_100"] = Zmedian(at100) * 1e6;
    ZgoalAtMost(state, "wire_200_over_50", ZmedianRatio(at200, at50), 2.0);
}
BENCHMARK(BM_DanteRoutingAddAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DanteRoutingSubscriptionChange(benchmark::State& state)
{
    if (!ready())
    {
        state.SkipWithError("definitions not loaded");
        return;
    }
    Network small(50, 0x7400000), large(200, 0x7500000);
    View smallView(small), largeView(large);
    smallView.addAll();
    largeView.addAll();
    std::vector<double> at50, at200;
    int round = 0;
    for (auto _ : state)
    {
        for (auto* view : {&smallView, &largeView})
        {
            auto& network = view == &smallView ? small : large;
            // Receive channel 0 of device 0 moves between two transmitters.
            const juce::String text = (round % 2 == 0) ? "Ch5@D3" : "Ch0@D1";
            network.proxies[0]->receiveConnectionNames[0] = text;
            const double start = ZthreadSeconds();
            view->blocks[0]->ZdeviceDanteReceiveConnectionChanged(false, 0, text);
            (view == &smallView ? at50 : at200).push_back(ZthreadSeconds() - start);
        }
        ++round;
    }
    state.counters["us_per_change_50"] = Zmedian(at50) * 1e6;
    ZgoalAtMost(state, "change_200_over_50", ZmedianRatio(at200, at50), 3.0);
}
BENCHMARK(BM_DanteRoutingSubscriptionChange)->Unit(benchmark::kMicrosecond)->Iterations(400);
} // namespace

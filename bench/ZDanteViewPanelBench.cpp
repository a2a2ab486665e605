// The Dante view panel taking in 16 and 64 Dante devices of 64 transmit and 64 receive channels,
// one after another as the registry announces them, and the view laid out after them: the time per
// device added to the 64-device view is at most 1.5 times that of the 16-device view.
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"

#include "app/dante/ZDanteConnectionViewPanel.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_panelChannels = 64;

// n physical devices answering from Dante proxies with named channels, as the registry holds them.
struct PanelDevices
{
    explicit PanelDevices(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            auto identity = std::make_unique<ZDanteDeviceID>();
            identity->deviceName = "D" + juce::String(i);
            identity->danteNumOfInput = identity->danteNumOfOutput = C_panelChannels;
            auto& proxy = *proxies.emplace_back(std::make_unique<ZDanteDeviceProxy>(std::move(identity)));
            for (int k = 0; k < C_panelChannels; ++k)
            {
                proxy.transmitChannelNames[(size_t) k] = "tx" + juce::String(k);
                proxy.receiveChannelNames[(size_t) k] = "rx" + juce::String(k);
            }
            auto& device = *physical.emplace_back(std::make_unique<ZPhysicalDevice>(nullptr));
            ZPhysicalDeviceDante::ZattachDanteProxy(device, &proxy);
        }
    }
    ~PanelDevices()
    {
        for (auto& d : physical)
            d->ZdetachFromProxies();
    }

    std::vector<std::unique_ptr<ZDanteDeviceProxy>> proxies;
    std::vector<std::unique_ptr<ZPhysicalDevice>> physical;
};

// Thread CPU seconds per device of adding every device to a fresh panel; -1 when one was not shown.
double zaddEach(PanelDevices& devices)
{
    auto panel = std::make_unique<ZDanteConnectionViewPanel>();
    panel->setBounds(0, 0, 1600, 1000);
    ZevictCaches();
    const double start = ZthreadSeconds();
    for (auto& d : devices.physical)
        panel->ZaddDanteDevice(d.get());
    // The one layout the message loop would run after the additions.
    panel->ZlayOutNow();
    const double spent = ZthreadSeconds() - start;
    const int n = (int) devices.physical.size();
    const bool all = panel->ZgetRoutingContainer()->ZgetRoutingDevices().size() == n &&
                     panel->ZgetGridEditor()->getWidth() == n * ZDanteDetailConnectionEditor::ZbandSize(C_panelChannels);
    panel.reset();
    return all ? spent / (double) n : -1.0;
}

void BM_DanteViewPanelAdding16And64Devices(benchmark::State& state)
{
    ZGUIConstant::ZinitializeConstant();
    // The routing points come from the built-in definitions.
    if (ZDefinitionLibraryManager::ZgetDefinition(600000) == nullptr && !ZDefinitionLibraryManager::ZloadDefinitionLibraries())
    {
        state.SkipWithError("definitions not loaded");
        return;
    }
    PanelDevices small(16), large(64);
    std::vector<double> perSmall, perLarge;
    for (auto _ : state)
    {
        perSmall.push_back(zaddEach(small));
        perLarge.push_back(zaddEach(large));
        if (perSmall.back() < 0.0 || perLarge.back() < 0.0)
        {
            state.SkipWithError("a device was not shown");
            return;
        }
    }
    ZgoalAtMost(state, "adding_per_device_64_over_16", ZmedianRatio(perLarge, perSmall), 1.5);
    state.counters["adding_ms_per_device_64"] = Zmedian(perLarge) * 1000.0;
    state.counters["adding_ms_per_device_16"] = Zmedian(perSmall) * 1000.0;
}
BENCHMARK(BM_DanteViewPanelAdding16And64Devices)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
#endif

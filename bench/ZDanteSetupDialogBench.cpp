// The Dante set-up dialog opened on its channel page for a device of 2 and of 64 channels a side:
// the opening costs per channel of the 64-channel device at most 1.5 times that of the 2-channel
// one, and opening the same device again after "Done" at most half the first opening.
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"

#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"

#include <memory>

namespace
{
// A physical device answering from a Dante proxy with named, labelled channels.
struct SetupBenchDevice
{
    explicit SetupBenchDevice(int channels)
    {
        auto identity = std::make_unique<ZDanteDeviceID>();
        identity->deviceName = "Bench" + juce::String(channels);
        identity->danteNumOfInput = identity->danteNumOfOutput = channels;
        proxy = std::make_unique<ZDanteDeviceProxy>(std::move(identity));
        for (int k = 0; k < channels; ++k)
        {
            proxy->transmitChannelNames[(size_t) k] = "tx" + juce::String(k);
            proxy->transmitChannelLabels[(size_t) k] = "label" + juce::String(k);
            proxy->receiveChannelNames[(size_t) k] = "rx" + juce::String(k);
        }
        device = std::make_unique<ZPhysicalDevice>(nullptr);
        ZPhysicalDeviceDante::ZattachDanteProxy(*device, proxy.get());
    }
    ~SetupBenchDevice() { device->ZdetachFromProxies(); }

    std::unique_ptr<ZDanteDeviceProxy> proxy;
    std::unique_ptr<ZPhysicalDevice> device;
};

struct SetupOpenings
{
    double first = -1.0, again = -1.0;
};

// Thread CPU seconds of the first opening of a freshly built dialog on the channel page, and of
// the opening after "Done"; negative when the rows shown are not the device's.
SetupOpenings zopenTwice(SetupBenchDevice& bench, int channels)
{
    SetupOpenings result;
    auto dialog = std::make_unique<ZDanteDeviceSetupDialog>();
    dialog->setCurrentTabIndex(3);
    auto& screen = *ZDanteDeviceSetupDialog::C_channelScreen;
    ZevictCaches();
    double start = ZthreadSeconds();
    dialog->ZsetupPhysicalDevice(bench.device.get());
    const double first = ZthreadSeconds() - start;
    const bool shown = screen.receiveShown == channels && screen.transmitShown == channels;
    dialog->buttonClicked(&dialog->doneButton);
    ZevictCaches();
    start = ZthreadSeconds();
    dialog->ZsetupPhysicalDevice(bench.device.get());
    const double again = ZthreadSeconds() - start;
    const bool shownAgain =
        screen.receiveBoxes[channels - 1]->ZgetEditor().getText() == "rx" + juce::String(channels - 1);
    dialog->buttonClicked(&dialog->doneButton);
    dialog.reset();
    if (shown && shownAgain)
        result = {first, again};
    return result;
}

void BM_DanteSetupDialogOpening2And64Channels(benchmark::State& state)
{
    ZGUIConstant::ZinitializeConstant();
    if (ZDanteDeviceSetupDialog::C_Singleton != nullptr)
    {
        state.SkipWithError("the dialog's pages are in use");
        return;
    }
    SetupBenchDevice small(2), large(64);
    std::vector<double> firstSmall, firstLarge, againLarge;
    for (auto _ : state)
    {
        const SetupOpenings s = zopenTwice(small, 2);
        const SetupOpenings l = zopenTwice(large, 64);
        if (s.first < 0.0 || l.first < 0.0)
        {
            state.SkipWithError("the rows shown are not the device's");
            return;
        }
        // Per channel: both sides counted.
        firstSmall.push_back(s.first / 4.0);
        firstLarge.push_back(l.first / 128.0);
        againLarge.push_back(l.again / l.first);
    }
    ZgoalAtMost(state, "opening_per_channel_64_over_2", ZmedianRatio(firstLarge, firstSmall), 1.5);
    ZgoalAtMost(state, "reopening_over_first_64", Zmedian(againLarge), 0.5);
    state.counters["opening_us_per_channel_64"] = Zmedian(firstLarge) * 1e6;
    state.counters["opening_us_per_channel_2"] = Zmedian(firstSmall) * 1e6;
}
BENCHMARK(BM_DanteSetupDialogOpening2And64Channels)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
#endif

// Tolmar network firmware loading: a 32 MiB package written to a loopback device peer, read back,
// compared and started (command 23 on the device proxy), against a bare write plus read of the
// same bytes through the service in the same run (goal: at most 2.2 times its time), and the
// heap the load holds at its peak with the package itself, in images (goal: under 2.2).
#include "ZBenchGoal.h"
#include "ZBenchTolmarPeer.h"

#include "ids/ZZorvanFirmware.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <vector>

static void BM_TolmarNetworkFirmware32MiB(benchmark::State& state)
{
    ZBenchTolmarPeer peer("127.0.0.62");
    if (!peer.listening)
        state.SkipWithError("peer cannot listen");

    auto identity = peer.identity();
    ZTolmarDeviceID device;
    device.ZcopyFromIDObject(identity.get(), false);
    ZTolmarDeviceProxy proxy(std::move(identity));
    proxy.ZobjectInitialize();

    // A package mostly 0xFF, as flash images are.
    constexpr juce::uint32 size = 32u << 20;
    std::vector<juce::uint8> bytes(size, 0xFF);
    for (juce::uint32 i = 0; i < size; i += 4093)
        bytes[i] = (juce::uint8) i;
    const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("zbench_firmware.zip");
    file.replaceWithData(bytes.data(), bytes.size());
    ZZorvanFirmware::Ptr firmware(new ZZorvanFirmware());
    juce::String error;
    if (!firmware->ZloadFirmwareFile(Z_FIRMWARE_ANDROID_ZIP, file, error))
        state.SkipWithError("firmware not read");
    file.deleteFile();
    // The peer's copy is sized before anything is measured, so its growth does not count.
    peer.peer.setImage("file:" + proxy.ZgetFirmwarePath(), std::vector<juce::uint8>(size));
    std::vector<juce::uint8> back(size);

    std::vector<double> loads, floors;
    double peakImages = 0.0;
    for (auto _ : state)
    {
        double start = ZwallSeconds();
        const bool bare =
            ZTolmarFamily::Zservice()->files.ZloadDeviceFile(&device, proxy.ZgetFirmwarePath(), bytes.data(), size) &&
            ZTolmarFamily::Zservice()->files.ZreadDeviceFile(&device, proxy.ZgetFirmwarePath(), back.data(), size);
        floors.push_back(ZwallSeconds() - start);
        bool loaded = false;
        {
            ZHeapPeak heap;
            start = ZwallSeconds();
            loaded = proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandNetworkFirmware,
                                                 juce::var(firmware.get()));
            loads.push_back(ZwallSeconds() - start);
            peakImages = std::max(peakImages, 1.0 + heap.risenMB() * 1048576.0 / size);
        }
        if (!bare || !loaded)
            state.SkipWithError("transfer failed");
    }
    state.counters["load_ms"] = Zmedian(loads) * 1000.0;
    state.counters["bare_ms"] = Zmedian(floors) * 1000.0;
    ZgoalAtMost(state, "load_to_bare_write_read", ZmedianRatio(loads, floors), 2.2);
    ZgoalAtMost(state, "peak_heap_images", peakImages, 2.2);
}
BENCHMARK(BM_TolmarNetworkFirmware32MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

// ZWP network firmware: a 32 MiB CPU image written to a loopback device peer, read back, compared
// and the upgrade requested (command 23 on a ZWP I/O box proxy). Goals: the heap the load holds at
// its peak with the package itself, in images (under 2.1; the loopback device's own memory is not
// counted), and the read-back comparison against a bare memcmp of the same bytes in the same run
// (within 1.2 times).
#include "ZBenchGoal.h"
#include "ZBenchTolmarPeer.h"

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "proxy/ZFirmwareReadBack.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include <cstring>
#include <vector>

namespace
{
// A zip archive of one entry, stored as it is.
juce::MemoryBlock zwpStoredZip(const juce::String& name, const void* data, size_t size)
{
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(data, size, false), 0, name, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// A ZWP package whose CPU archive (the image sent) is about 32 MiB, mostly 0xFF.
bool zwpPackage(const juce::File& folder, ZTolmarFirmware& firmware)
{
    constexpr size_t size = (32u << 20) - 256;
    std::vector<juce::uint8> image(size, 0xFF);
    for (size_t i = 10; i < size; i += 4093)
        image[i] = (juce::uint8) i;
    const juce::uint32 length = (juce::uint32) (size - 8);
    image[4] = (juce::uint8) (length >> 24);
    image[5] = (juce::uint8) (length >> 16);
    image[6] = (juce::uint8) (length >> 8);
    image[7] = (juce::uint8) length;
    image[8] = 0x61;
    image[9] = 0x23;
    const juce::uint32 crc = ~ZUtility::ZcalculateCRC32(image.data() + 4, (int) size - 4);
    image[0] = (juce::uint8) (crc >> 24);
    image[1] = (juce::uint8) (crc >> 16);
    image[2] = (juce::uint8) (crc >> 8);
    image[3] = (juce::uint8) crc;
    const auto archive = zwpStoredZip("firmware.bin", image.data(), image.size());
    const auto package = zwpStoredZip("jov_v3.1.0.zip", archive.getData(), archive.getSize());
    const auto file = folder.getChildFile("zbench_zwp.zip");
    file.replaceWithData(package.getData(), package.getSize());
    juce::String error;
    const bool loaded = firmware.ZisFirmwareIncludeCPUAndMain(0x6123, file, error) &&
                        firmware.ZloadFirmwareIncludeCPUAndMain(0x6123, Z_TOLMAR_FW_UPGRADE_CPU, file);
    file.deleteFile();
    return loaded;
}
} // namespace

static void BM_ZWPNetworkFirmware32MiB(benchmark::State& state)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(juce::String("TW-700853")) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    auto* definition =
        dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(juce::String("TW-700853")));
    const juce::TemporaryFile dataFolder("zbench_zwp");
    dataFolder.getFile().createDirectory();
    const juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = dataFolder.getFile().getFullPathName();

    ZBenchTolmarPeer device("127.0.0.63");
    if (definition == nullptr || !device.listening)
        state.SkipWithError("no model or peer");

    ZTolmarZWPIODeviceProxy proxy(device.identity());
    proxy.ZobjectInitialize();
    proxy.ZsetDeviceDefinitionCache(definition);

    ZTolmarFirmware::Ptr firmware(new ZTolmarFirmware());
    if (!zwpPackage(dataFolder.getFile(), *firmware))
        state.SkipWithError("package not read");
    const juce::uint32 size = firmware->ZgetFirmwareSize();
    // The peer's copy is sized before anything is measured, so its growth does not count.
    device.peer.setImage("file:/root/tmp/Firmware.zip", std::vector<juce::uint8>(size));
    std::vector<juce::uint8> copy(firmware->ZgetFirmwareData(), firmware->ZgetFirmwareData() + size);

    std::vector<double> compares, memcmps;
    double peakImages = 0.0;
    for (auto _ : state)
    {
        double start = ZwallSeconds();
        const int bare = std::memcmp(firmware->ZgetFirmwareData(), copy.data(), size);
        memcmps.push_back(ZwallSeconds() - start);
        start = ZwallSeconds();
        const juce::uint32 at = ZFirmwareReadBack::ZfirstDifference(firmware->ZgetFirmwareData(), copy.data(), size);
        compares.push_back(ZwallSeconds() - start);
        bool loaded = false;
        {
            ZHeapPeak heap;
            loaded = proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandNetworkFirmware,
                                                 juce::var(firmware.get()));
            peakImages = std::max(peakImages, 1.0 + heap.risenMB() * 1048576.0 / size);
        }
        if (bare != 0 || at != size || !loaded)
            state.SkipWithError("load failed");
    }
    state.counters["compare_ms"] = Zmedian(compares) * 1000.0;
    state.counters["memcmp_ms"] = Zmedian(memcmps) * 1000.0;
    ZgoalAtMost(state, "compare_to_memcmp", ZmedianRatio(compares, memcmps), 1.2);
    ZgoalAtMost(state, "peak_heap_images", peakImages, 2.1);
    ZSystemSetting::C_Singleton.dataFolder = savedFolder;
}
BENCHMARK(BM_ZWPNetworkFirmware32MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

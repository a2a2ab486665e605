// Varnello protocol: decoding multi-write value reports (goal: 2,000,000 values/s on one core, no heap
// allocation per value) and a 500 KB netlist read from a loopback device (MB/s).
#include "ZBenchAllocations.h"
#include "ZVarnelloTestPeer.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// Counts what it is told and wants every device.
struct CountingDSPListener : ZVarnelloDSPServiceListener
{
    long long values = 0;
    juce::int64 keys = 0;
    void ZDSPVarnelloDataUpdated(juce::uint64, ZDSPZorvanParameterID* parameter, int value) override
    {
        ++values;
        keys += parameter->ZgetCachedProxyKey() + value;
    }
    void ZDSPQueryInterestedInDevice(juce::uint64, bool& interested) override { interested = true; }
};

// A 70-entry multi-write of 12 module names, as a device reports its meters.
zvarnello::Bytes zmultiWrite()
{
    zvarnello::VarnelloTestPeer peer("127.0.0.9", 0, 0);
    zvarnello::Bytes frame = peer.ZmultiWriteFrame(70);
    const char* const names[] = {"PEQ____0", "GAIN___0", "METER__0", "HPF24__0", "LPF24__0", "GEQ____0",
                                 "CMP____0", "LIM____0", "MIX8X8_0", "DELAY__0", "AFS____0", "GATE___0"};
    for (int i = 0; i < 70; ++i)
        std::memcpy(&frame[19 + 2 + 18 * i], names[i % 12], 8);
    const juce::uint32 length = (juce::uint32) frame.size() - 2;
    frame[3] = ZVarnelloFrame::ZcalculateChecksum(frame.data(), length);
    return frame;
}

// The floor: reading the same entries' values straight from the bytes.
long long zfloor(const zvarnello::Bytes& frame, int frames)
{
    long long sum = 0;
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < 70; ++i)
            sum += (juce::int32) ZVarnelloFrame::ZreadU32(&frame[19 + 2 + 18 * i + 14]) + frame[19 + 2 + 18 * i + 13];
    return sum;
}
} // namespace

static void BM_VarnelloMultiWriteDecode(benchmark::State& state)
{
    ZVarnelloService* service = ZVarnelloService::ZgetInstance();
    if (service == nullptr)
    {
        state.SkipWithError("no Varnello service");
        return;
    }
    const zvarnello::Bytes frame = zmultiWrite();
    CountingDSPListener listener;
    service->dspListeners.add(&listener);

    // Floor measured in the same run.
    const auto floorStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(zfloor(frame, 20000));
    const double floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
    const double floorRate = 20000.0 * 70.0 / floorSeconds;

    service->zhandleUDPFrame(frame.data(), (unsigned int) frame.size()); // the name pool's first fill
    const long long before = zallocations.load();
    const auto start = std::chrono::steady_clock::now();
    {
        ZCountAllocations counting;
        for (auto _ : state)
            benchmark::DoNotOptimize(service->zhandleUDPFrame(frame.data(), (unsigned int) frame.size()));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    service->dspListeners.remove(&listener);

    const double values = (double) state.iterations() * 70.0;
    state.SetItemsProcessed((int64_t) values);
    state.counters["values_per_s"] = values / seconds;
    state.counters["goal_ratio"] = values / seconds / 2000000.0;
    state.counters["floor_ratio"] = values / seconds / floorRate;
    state.counters["allocs_per_value"] = (double) (zallocations.load() - before) / values;
    if (listener.values != (long long) values + 70)
        state.SkipWithError("values lost");
}
BENCHMARK(BM_VarnelloMultiWriteDecode);

static void BM_VarnelloNetlistRead(benchmark::State& state)
{
    constexpr int C_tcpPort = 42001, C_udpPort = 42002;
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.broadcastPeers = {"127.0.0.3"};
    environment.ports = {{10001, C_tcpPort}, {10002, C_udpPort}, {10003, 42003}, {10006, 42006}};
    ZNetworkEnvironment::ZsetTestEnvironment(environment);

    ZVarnelloDeviceID system;
    system.deviceMacAddress[5] = 1;
    zvarnello::VarnelloTestPeer peer("127.0.0.3", C_tcpPort, C_udpPort);
    if (ZVarnelloService::ZgetInstance() == nullptr || !peer.Zstart())
    {
        state.SkipWithError("no service or peer");
        ZNetworkEnvironment::ZclearTestEnvironment();
        return;
    }
    ZVarnelloService::ZstartService(&system);
    const zvarnello::Bytes netlist = []
    {
        zvarnello::Bytes data(500 * 1024);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (unsigned char) (i * 13 + i / 1024);
        return data;
    }();
    peer.ZsetReadData(19, netlist);
    ZDeviceID device;
    device.deviceIPAddressString = peer.address;
    std::memcpy(device.deviceMacAddress, peer.identity.deviceMacAddress, 6);

    zvarnello::Bytes back(netlist.size());
    bool same = true;
    for (auto _ : state)
    {
        if (!ZVarnelloService::ZreadNetlistFromDevice(&device, back.data(), (juce::uint32) back.size()))
        {
            state.SkipWithError("read failed");
            break;
        }
        same = same && back == netlist;
    }
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) netlist.size());
    state.counters["segments_per_s"] =
        benchmark::Counter((double) state.iterations() * 500.0, benchmark::Counter::kIsRate);
    if (!same)
        state.SkipWithError("read differs from the device's netlist");
    ZVarnelloService::ZstopService();
    peer.Zstop();
    ZVarnelloMessage::C_systemDevice = nullptr;
    ZNetworkEnvironment::ZclearTestEnvironment();
}
BENCHMARK(BM_VarnelloNetlistRead)->Unit(benchmark::kMillisecond);

// The Tolmar protocol's hot paths: reading pushed "Update" frames (goal: 1,000,000 segments/s on one
// core, nothing allocated per segment), byte stuffing of 1 MiB against a same-run memcpy (goal:
// 300 MB/s), and a 10 MB file moved both ways over loopback to a device peer.
#include <benchmark/benchmark.h>

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/ZTolmarDeviceID.h"
#include "ids/ZVarnelloDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"

#include "ZTolmarTestPeer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::vector<juce::uint8> updateFrame(int segments)
{
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_UPDATE);
    for (int i = 0; i < segments; ++i)
        message.ZaddSegment(TOLMAR_CMD_UPDATE, "/DSP_1/Gain_" + juce::String(i) + "/Level/0",
                            juce::String(-1000 + i * 37));
    return std::vector<juce::uint8>(message.ZgetMessageBuffer(),
                                    message.ZgetMessageBuffer() + message.ZgetMessageLength());
}
} // namespace

// Reading one "Update" frame: command, every segment, its target hash and its decimal value.
static void BM_TolmarUpdateFrame(benchmark::State& state)
{
    const int segments = (int) state.range(0);
    const auto frame = updateFrame(segments);
    ZTolmarNumericMessage reader;
    juce::int64 checksum = 0;
    for (auto _ : state)
    {
        if (!reader.ZinterpretMessageBuffer(frame.data(), (juce::uint32) frame.size()))
            state.SkipWithError("frame refused");
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (reader.ZinterpretNextSegment(target, targetLength, value, valueLength))
        {
            checksum += (juce::int64) ZTolmarMessage::ZtargetHash(target, targetLength);
            juce::int64 number = 0;
            for (juce::uint32 i = value[0] == '-' ? 1 : 0; i < valueLength; ++i)
                number = number * 10 + (value[i] - '0');
            checksum += number;
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * segments);
    state.counters["segments_per_s"] =
        benchmark::Counter((double) segments, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TolmarUpdateFrame)->Arg(1)->Arg(10)->Arg(50)->Arg(200);

// The same frames through the service's handler to one DSP listener (a text per value, as the
// listener interface takes it).
static void BM_TolmarUpdateToListener(benchmark::State& state)
{
    struct Listener : ZTolmarDSPServiceListener
    {
        void ZDSPTolmarDataUpdated(long long, long long hash, juce::String& value) override
        {
            sum += hash + value.length();
        }
        void ZObtainStartupSubscriptionList(long long, juce::Array<juce::String*>&) override {}
        long long sum = 0;
    } listener;
    auto* service = ZTolmarService::ZgetInstance();
    if (service == nullptr)
    {
        state.SkipWithError("no service");
        return;
    }
    service->ZaddDSPServiceListener(&listener);
    const int segments = (int) state.range(0);
    const auto bytes = updateFrame(segments);
    juce::MemoryBlock frame(bytes.data(), bytes.size());
    juce::String ip("127.0.0.2");
    for (auto _ : state)
        service->ZtolmarMessageHandler(1, ip, 19152, frame, (juce::uint32) bytes.size());
    service->ZremoveDSPServiceListener(&listener);
    benchmark::DoNotOptimize(listener.sum);
    state.counters["segments_per_s"] =
        benchmark::Counter((double) segments, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TolmarUpdateToListener)->Arg(200);

// Stuffing and unstuffing 1 MiB (a quarter of the bytes zero) against memcpy of the same bytes, alternating.
static void BM_TolmarStuffing1MiB(benchmark::State& state)
{
    constexpr size_t size = 1 << 20;
    std::vector<juce::uint8> raw(size), copy(size), encoded(ZTolmarMessage::ZmaxEncodedSize(size)),
        decoded(encoded.size());
    juce::Random random(5);
    for (auto& b : raw)
        b = (juce::uint8)(random.nextInt(4) == 0 ? 0 : random.nextInt(256));
    std::vector<double> memcpySeconds, encodeSeconds, decodeSeconds;
    for (auto _ : state)
    {
        const double a = seconds();
        std::memcpy(copy.data(), raw.data(), size);
        benchmark::ClobberMemory();
        const double b = seconds();
        const size_t length = ZTolmarMessage::ZencodeBinary(raw.data(), size, encoded.data());
        benchmark::ClobberMemory();
        const double c = seconds();
        size_t decodedLength = 0;
        ZTolmarMessage::ZdecodeBinary(encoded.data(), length, decoded.data(), decodedLength);
        benchmark::ClobberMemory();
        const double d = seconds();
        memcpySeconds.push_back(b - a);
        encodeSeconds.push_back(c - b);
        decodeSeconds.push_back(d - c);
    }
    const double copyTime = median(memcpySeconds), encodeTime = median(encodeSeconds),
                 decodeTime = median(decodeSeconds);
    state.counters["encode_MB_per_s"] = encodeTime > 0 ? (double) size / 1e6 / encodeTime : 0.0;
    state.counters["decode_MB_per_s"] = decodeTime > 0 ? (double) size / 1e6 / decodeTime : 0.0;
    state.counters["memcpy_MB_per_s"] = copyTime > 0 ? (double) size / 1e6 / copyTime : 0.0;
    state.counters["encode_over_memcpy"] = copyTime > 0 ? encodeTime / copyTime : 0.0;
    state.counters["decode_over_memcpy"] = copyTime > 0 ? decodeTime / copyTime : 0.0;
}
BENCHMARK(BM_TolmarStuffing1MiB)->Unit(benchmark::kMillisecond);

// A 10 MB file to a loopback device peer and back, in 1 MiB pieces.
static void BM_TolmarLoopbackFile(benchmark::State& state)
{
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.ports[ZTolmarService::C_discoveryPort] = 0;
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    auto* saved = ZSystemSetting::C_Singleton.systemDeviceID;
    ZVarnelloDeviceID computer;
    ZSystemSetting::C_Singleton.systemDeviceID = &computer;
    ZTolmarService::ZstartService();
    ztest::TolmarTestPeer::Options options;
    options.address = "127.0.0.61";
    ztest::TolmarTestPeer peer(options);
    if (!peer.start())
        state.SkipWithError("peer cannot listen");
    ZTolmarDeviceID device;
    device.deviceID = peer.macKey();
    device.deviceIPAddressString = options.address;
    device.deviceControlPort = (juce::uint32) options.controlPort;
    device.deviceUpdatePort = (juce::uint32) options.updatePort;

    constexpr juce::uint32 size = 10 * 1000 * 1000;
    std::vector<juce::uint8> file(size), back(size);
    juce::Random random(9);
    for (auto& b : file)
        b = (juce::uint8) random.nextInt(256);
    std::vector<double> upSeconds, downSeconds;
    for (auto _ : state)
    {
        const double a = seconds();
        const bool up = ZTolmarService::ZloadDeviceFile(&device, "/bench/file", file.data(), size);
        const double b = seconds();
        const bool down = ZTolmarService::ZreadDeviceFile(&device, "/bench/file", back.data(), size);
        const double c = seconds();
        if (!up || !down || back != file)
            state.SkipWithError("transfer failed");
        upSeconds.push_back(b - a);
        downSeconds.push_back(c - b);
    }
    const double upTime = median(upSeconds), downTime = median(downSeconds);
    state.counters["upload_MB_per_s"] = upTime > 0 ? size / 1e6 / upTime : 0.0;
    state.counters["download_MB_per_s"] = downTime > 0 ? size / 1e6 / downTime : 0.0;
    ZTolmarService::ZstopService();
    ZTolmarService::ZstopClient();
    ZSystemSetting::C_Singleton.systemDeviceID = saved;
    ZNetworkEnvironment::ZclearTestEnvironment();
}
BENCHMARK(BM_TolmarLoopbackFile)->Unit(benchmark::kMillisecond)->Iterations(3);

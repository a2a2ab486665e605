// The Tolmar protocol's hot paths: reading pushed "Update" frames (goal: 1,000,000 segments/s on one
// core, nothing allocated per segment), byte stuffing of 1 MiB (goal: 300 MB/s, and within 1.5 times
// a textbook stuffing loop giving the same bytes in the same run), and a 10 MB file moved both ways
// over loopback to a device peer (goal: 20 MB/s each way).
#include "ZBenchGoal.h"
#include "ZBenchTolmarPeer.h"

#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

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
    return Zmedian(values);
}

// Textbook byte stuffing, one byte at a time: a code byte before each group of up to 254 non-zero
// bytes telling its length (a full group has no zero after it), every byte XORed with 0x0D.
size_t zfloorEncode(const juce::uint8* data, size_t length, juce::uint8* out)
{
    size_t code = 0, o = 1;
    juce::uint8 run = 1;
    for (size_t i = 0; i < length; ++i)
    {
        if (data[i] != 0)
        {
            out[o++] = (juce::uint8) (data[i] ^ 0x0D);
            if (++run != 0xFF)
                continue;
        }
        out[code] = (juce::uint8) (run ^ 0x0D);
        code = o++;
        run = 1;
    }
    out[code] = (juce::uint8) (run ^ 0x0D);
    return o;
}

size_t zfloorDecode(const juce::uint8* encoded, size_t length, juce::uint8* out)
{
    size_t o = 0;
    for (size_t i = 0; i < length;)
    {
        const juce::uint8 k = encoded[i++];
        const size_t c = (size_t) (k ^ 0x0D);
        for (size_t j = 1; j < c && i < length; ++j)
            out[o++] = (juce::uint8) (encoded[i++] ^ 0x0D);
        if (k != 0xF2 && i < length)
            out[o++] = 0;
    }
    return o;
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
    const double started = ZthreadSeconds();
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
    ZgoalAtLeast(state, "segments_per_s",
                 (double) segments * (double) state.iterations() / (ZthreadSeconds() - started), 1.0e6);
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
    auto* service = ZTolmarFamily::Zservice();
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
    const double started = ZthreadSeconds();
    for (auto _ : state)
        service->ZtolmarMessageHandler(1, ip, 19152, frame, (juce::uint32) bytes.size());
    service->ZremoveDSPServiceListener(&listener);
    benchmark::DoNotOptimize(listener.sum);
    ZgoalAtLeast(state, "segments_per_s",
                 (double) segments * (double) state.iterations() / (ZthreadSeconds() - started), 1.0e6);
}
BENCHMARK(BM_TolmarUpdateToListener)->Arg(200);

// Stuffing and unstuffing 1 MiB (a quarter of the bytes zero) against a textbook loop giving the same
// bytes, alternating; medians of the runs.
static void BM_TolmarStuffing1MiB(benchmark::State& state)
{
    constexpr size_t size = 1 << 20;
    std::vector<juce::uint8> raw(size), encoded(ZTolmarMessage::ZmaxEncodedSize(size)), decoded(encoded.size()),
        floorEncoded(encoded.size()), floorDecoded(encoded.size());
    juce::Random random(5);
    for (auto& b : raw)
        b = (juce::uint8)(random.nextInt(4) == 0 ? 0 : random.nextInt(256));
    std::vector<double> encodeSeconds, decodeSeconds, floorEncodeSeconds, floorDecodeSeconds;
    bool same = true;
    for (auto _ : state)
    {
        const double a = seconds();
        const size_t length = ZTolmarMessage::ZencodeBinary(raw.data(), size, encoded.data());
        benchmark::ClobberMemory();
        const double b = seconds();
        size_t decodedLength = 0;
        ZTolmarMessage::ZdecodeBinary(encoded.data(), length, decoded.data(), decodedLength);
        benchmark::ClobberMemory();
        const double c = seconds();
        const size_t floorLength = zfloorEncode(raw.data(), size, floorEncoded.data());
        benchmark::ClobberMemory();
        const double d = seconds();
        const size_t floorDecodedLength = zfloorDecode(floorEncoded.data(), floorLength, floorDecoded.data());
        benchmark::ClobberMemory();
        const double e = seconds();
        encodeSeconds.push_back(b - a);
        decodeSeconds.push_back(c - b);
        floorEncodeSeconds.push_back(d - c);
        floorDecodeSeconds.push_back(e - d);
        same = same && length == floorLength && std::memcmp(encoded.data(), floorEncoded.data(), length) == 0 &&
               decodedLength == size && std::memcmp(decoded.data(), raw.data(), size) == 0 &&
               floorDecodedLength == size;
    }
    if (!same)
        state.SkipWithError("the floor's bytes differ from the codec's");
    const double encodeTime = Zmedian(encodeSeconds), decodeTime = Zmedian(decodeSeconds);
    ZgoalAtLeast(state, "encode_MB_per_s", encodeTime > 0 ? (double) size / 1e6 / encodeTime : 0.0, 300.0);
    ZgoalAtLeast(state, "decode_MB_per_s", decodeTime > 0 ? (double) size / 1e6 / decodeTime : 0.0, 300.0);
    ZgoalAtMost(state, "encode_over_floor", ZmedianRatio(encodeSeconds, floorEncodeSeconds), 1.5);
    ZgoalAtMost(state, "decode_over_floor", ZmedianRatio(decodeSeconds, floorDecodeSeconds), 1.5);
}
BENCHMARK(BM_TolmarStuffing1MiB)->Unit(benchmark::kMillisecond);

// A 10 MB file to a loopback device peer and back, in 1 MiB pieces.
static void BM_TolmarLoopbackFile(benchmark::State& state)
{
    ZBenchTolmarPeer peer("127.0.0.61");
    if (!peer.listening)
        state.SkipWithError("peer cannot listen");
    const auto identity = peer.identity();
    ZTolmarDeviceID& device = *identity;

    constexpr juce::uint32 size = 10 * 1000 * 1000;
    std::vector<juce::uint8> file(size), back(size);
    juce::Random random(9);
    for (auto& b : file)
        b = (juce::uint8) random.nextInt(256);
    std::vector<double> upSeconds, downSeconds;
    for (auto _ : state)
    {
        const double a = seconds();
        const bool up = ZTolmarFamily::Zservice()->files.ZloadDeviceFile(&device, "/bench/file", file.data(), size);
        const double b = seconds();
        const bool down = ZTolmarFamily::Zservice()->files.ZreadDeviceFile(&device, "/bench/file", back.data(), size);
        const double c = seconds();
        if (!up || !down || back != file)
            state.SkipWithError("transfer failed");
        upSeconds.push_back(b - a);
        downSeconds.push_back(c - b);
    }
    const double upTime = median(upSeconds), downTime = median(downSeconds);
    ZgoalAtLeast(state, "upload_MB_per_s", upTime > 0 ? size / 1e6 / upTime : 0.0, 20.0);
    ZgoalAtLeast(state, "download_MB_per_s", downTime > 0 ? size / 1e6 / downTime : 0.0, 20.0);
}
BENCHMARK(BM_TolmarLoopbackFile)->Unit(benchmark::kMillisecond)->Iterations(3);

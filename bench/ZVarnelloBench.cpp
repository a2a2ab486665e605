// Varnello protocol: decoding multi-write value reports (goal: 2,000,000 values/s on one core, no heap
// allocation per value; the floor reads the same entries straight from the bytes of the same frames)
// and a 500 KB netlist read from a loopback device (goal: 5 MB/s).
#include "ZBenchAllocations.h"
#include "ZVarnelloTestPeer.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include "ZBenchGoal.h"

#include <chrono>

namespace
{
// Counts what it is told and wants every device.
struct CountingDSPListener : ZVarnelloDSPServiceListener
{
    // Reports received, warm-up included; BM_VarnelloMultiWriteDecode checks it against the number
    // of entries it sent.
    long long values = 0;
    juce::int64 keys = 0;
    void ZDSPVarnelloDataUpdated(juce::uint64, ZDSPZorvanParameterID* parameter, int value) override
    {
        ++values;
        // Reading the key and the value makes the listener touch what each report carries.
        keys += parameter->ZgetCachedProxyKey() + value;
    }
    void ZDSPQueryInterestedInDevice(juce::uint64, bool& interested) override { interested = true; }
};

// A 70-entry multi-write of 12 module names, as a device reports its meters; each variant carries
// other values.
zvarnello::Bytes zmultiWrite(int variant)
{
    // This peer is never started; it only supplies a frame with room for 70 entries, which the
    // loop below then patches.
    zvarnello::VarnelloTestPeer peer("127.0.0.9", 0, 0);
    zvarnello::Bytes frame = peer.ZmultiWriteFrame(70);
    const char* const names[] = {"PEQ____0", "GAIN___0", "METER__0", "HPF24__0", "LPF24__0", "GEQ____0",
                                 "CMP____0", "LIM____0", "MIX8X8_0", "DELAY__0", "AFS____0", "GATE___0"};
    for (int i = 0; i < 70; ++i)
    {
        // Entries are 18 bytes long and start at byte 21, after 19 bytes and a two-byte count. The
        // first 8 bytes are the module name, copied without its terminating null, so names must be
        // exactly 8 characters. Variant 1 starts at GAIN___0, so the same slot names another
        // module from frame to frame.
        std::memcpy(&frame[19 + 2 + 18 * i], names[(i + variant) % 12], 8);
        // Variant 2, entry 3 gives 15838 + 93 = 15931, stored high byte first as 00 00 3E 3B in
        // the last four bytes of the entry.
        const juce::uint32 value = (juce::uint32) (variant * 7919 + i * 31);
        for (int b = 0; b < 4; ++b)
            frame[(size_t) (19 + 2 + 18 * i + 14 + b)] = (unsigned char) (value >> (8 * (3 - b)));
    }
    // The checksum must come after the patching, since it covers the entries. It spans all but the
    // last two bytes and goes into byte 3; zfloor checks the same span.
    const juce::uint32 length = (juce::uint32) frame.size() - 2;
    frame[3] = ZVarnelloFrame::ZcalculateChecksum(frame.data(), length);
    return frame;
}

// Frames are reused in a cycle of this length, and zfloor needs at least this many in its vector.
constexpr int C_variants = 16;

// The floor: each frame's checksum checked, then every entry read straight from the bytes into a key
// (its module name, type, module, aux, channel and parameter hashed) and a value.
long long zfloor(const std::vector<zvarnello::Bytes>& frames, int count)
{
    long long sum = 0;
    for (int f = 0; f < count; ++f)
    {
        const zvarnello::Bytes& frame = frames[(size_t) (f % C_variants)];
        if (ZVarnelloFrame::ZcalculateChecksum(frame.data(), (juce::uint32) frame.size() - 2) != frame[3])
            continue;
        // The count is stored high byte first: 70 is 00 46.
        const int entries = (frame[19] << 8) | frame[20];
        for (int i = 0; i < entries; ++i)
        {
            const unsigned char* entry = &frame[(size_t) (19 + 2 + 18 * i)];
            // The hash starts afresh for each entry and takes in the 14 bytes before the value.
            juce::uint64 key = 1469598103934665603ull;
            for (int b = 0; b < 14; ++b)
                key = (key ^ entry[b]) * 1099511628211ull;
            sum += (long long) key + (juce::int32) ZVarnelloFrame::ZreadU32(entry + 14);
        }
    }
    // The sum is returned so that the caller can keep the loop from being optimized away.
    return sum;
}
} // namespace

static void BM_VarnelloMultiWriteDecode(benchmark::State& state)
{
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    if (service == nullptr)
    {
        state.SkipWithError("no Varnello service");
        return;
    }
    std::vector<zvarnello::Bytes> frames;
    for (int v = 0; v < C_variants; ++v)
        frames.push_back(zmultiWrite(v));
    // The service outlives this function but the listener does not, so it has to be removed again
    // before returning.
    CountingDSPListener listener;
    service->dspListeners.add(&listener);

    // One pass over all variants before counting starts keeps first-time allocations out of the
    // result. Its 16 * 70 = 1120 reports still reach the listener.
    for (const auto& frame : frames) // the name pool's first fill
        service->zhandleUDPFrame(frame.data(), (unsigned int) frame.size());
    const long long before = zallocations.load();
    const double start = ZthreadSeconds();
    int next = 0;
    {
        // The inner block ends this object's life with the loop, before the results are worked
        // out.
        ZCountAllocations counting;
        for (auto _ : state)
        {
            const auto& frame = frames[(size_t) next];
            next = (next + 1) % C_variants;
            benchmark::DoNotOptimize(service->zhandleUDPFrame(frame.data(), (unsigned int) frame.size()));
        }
    }
    const double seconds = ZthreadSeconds() - start;
    const long long allocations = zallocations.load() - before;
    service->dspListeners.remove(&listener);

    // Floor measured in the same run, over as many frames.
    const double floorStart = ZthreadSeconds();
    benchmark::DoNotOptimize(zfloor(frames, (int) state.iterations()));
    const double floorSeconds = ZthreadSeconds() - floorStart;

    const double values = (double) state.iterations() * 70.0;
    state.SetItemsProcessed((int64_t) values);
    ZgoalAtLeast(state, "values_per_s", values / seconds, 2000000.0);
    // A floor too short for the clock to register would divide by zero, so the ratio is then given
    // as 0.
    state.counters["over_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0.0;
    ZgoalAtMost(state, "allocs_per_value", (double) allocations / values, 0.0);
    // The warm-up reports are added back: 1,000 iterations must give 70,000 + 1,120 = 71,120
    // values.
    if (listener.values != (long long) values + 70 * C_variants)
        state.SkipWithError("values lost");
}
BENCHMARK(BM_VarnelloMultiWriteDecode);

static void BM_VarnelloNetlistRead(benchmark::State& state)
{
    constexpr int C_tcpPort = 42001, C_udpPort = 42002;
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.broadcastPeers = {"127.0.0.3"};
    // The peer below is given the same 42001 and 42002 that stand here beside 10001 and 10002; the
    // two must agree for the service to reach it.
    environment.ports = {{10001, C_tcpPort}, {10002, C_udpPort}, {10003, 42003}, {10006, 42006}};
    // The environment is process-wide, so both ways out of this function clear it.
    ZNetworkEnvironment::ZsetTestEnvironment(environment);

    ZVarnelloDeviceID system;
    system.deviceMacAddress[5] = 1;
    zvarnello::VarnelloTestPeer peer("127.0.0.3", C_tcpPort, C_udpPort);
    if (ZVarnelloFamily::Zservice() == nullptr || !peer.Zstart())
    {
        state.SkipWithError("no service or peer");
        ZNetworkEnvironment::ZclearTestEnvironment();
        return;
    }
    ZVarnelloFamily::Zservice()->ZstartService(&system);
    const zvarnello::Bytes netlist = []
    {
        zvarnello::Bytes data(500 * 1024);
        // The first term repeats every 256 bytes; the second adds 1 per 1,024 bytes, so
        // neighbouring kilobytes differ (byte 0 is 0, byte 1024 is 1) and a block put in its
        // neighbour's place shows up in the comparison.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (unsigned char) (i * 13 + i / 1024);
        return data;
    }();
    peer.ZsetReadData(19, netlist);
    ZDeviceID device;
    device.deviceIPAddressString = peer.address;
    // The device must carry the peer's own address and MAC to stand for it.
    std::memcpy(device.deviceMacAddress, peer.identity.deviceMacAddress, 6);

    zvarnello::Bytes back(netlist.size());
    bool same = true;
    // Wall time is used because a read spends time waiting on the network, which thread time would
    // leave out.
    const double started = ZwallSeconds();
    for (auto _ : state)
    {
        if (!ZVarnelloFamily::Zservice()->ZreadNetlistFromDevice(&device, back.data(), (juce::uint32) back.size()))
        {
            state.SkipWithError("read failed");
            break;
        }
        // One mismatch keeps this false for the rest of the run. The comparison falls inside the
        // timed span.
        same = same && back == netlist;
    }
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) netlist.size());
    // A read is 512,000 bytes, or 0.512 MB, so the goal allows about 0.1 s for each.
    ZgoalAtLeast(state, "MB_per_s", (double) state.iterations() * (double) netlist.size() / 1e6 / (ZwallSeconds() - started),
                 5.0);
    if (!same)
        state.SkipWithError("read differs from the device's netlist");
    // The service stops while its peer is still running. The static device pointer is then cleared
    // so that it cannot be left pointing at the local system object.
    ZVarnelloFamily::Zservice()->ZstopService();
    peer.Zstop();
    ZVarnelloMessage::C_systemDevice = nullptr;
    ZNetworkEnvironment::ZclearTestEnvironment();
}
BENCHMARK(BM_VarnelloNetlistRead)->Unit(benchmark::kMillisecond);

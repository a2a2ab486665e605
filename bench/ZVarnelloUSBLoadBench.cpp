// USB firmware load of a Varnello device on a pseudo-terminal boot loader at the program's own
// 20 ms polling cycles: the process's CPU time (host, serial threads and the peer together) as a
// share of the wall time of the load (goal: under 5 %).
#include "ZBenchGoal.h"
#include "ZPtyPeer.h"

#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "proxy/varnello/ZVarnelloUSBUpgrade.h"

#include <sys/resource.h>

#include <string>
#include <vector>

namespace
{
double zbenchProcessCPUSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec +
           ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

static void BM_VarnelloUSBLoadCPUShare(benchmark::State& state)
{
    constexpr juce::uint32 records = 60;
    constexpr juce::uint32 recordLength = 522; // 260 data bytes and the checksum, as hexadecimal text
    std::string image((size_t) records * recordLength, '0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = "0123456789ABCDEF"[(i * 7) & 15];
    const std::string ack("\x06\x02\x03", 3);
    double share = 0.0;
    for (auto _ : state)
    {
        ZPtyPeer device;
        if (!device.ZisReady())
        {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        // The boot loader calls once the host had time to open and drain the line.
        std::vector<ZPtyPeer::Step> script{{"", {"\x03\x03"}, 100}, {"\x02\xA5\x5A\x03", {ack}, 0}};
        for (juce::uint32 r = 0; r < records; ++r)
            script.push_back({image.substr((size_t) r * recordLength, recordLength), {ack}, 0});
        device.Zstart(script);
        ZVarnelloDeviceProxy proxy(std::make_unique<ZVarnelloDeviceID>());
        ZUSBSerialPortLink link(device.path());
        const double wallStart = ZwallSeconds();
        const double cpuStart = zbenchProcessCPUSeconds();
        const bool loaded = ZVarnelloUSBUpgrade::Zrun(proxy, link, reinterpret_cast<const unsigned char*>(image.data()),
                                                      (juce::uint32) image.size(), records, recordLength, 0xA5, 0x5A);
        share = (zbenchProcessCPUSeconds() - cpuStart) / (ZwallSeconds() - wallStart);
        device.Zstop();
        if (!loaded)
        {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.counters["cpu_percent"] = share * 100.0;
    ZgoalAtMost(state, "cpu_share", share, 0.05);
}
BENCHMARK(BM_VarnelloUSBLoadCPUShare)->Unit(benchmark::kMillisecond)->Iterations(1);

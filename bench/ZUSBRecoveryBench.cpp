// USB recovery of a CPU board: a whole 2,048-block recovery on a pseudo-terminal board, in
// polling cycles per block (goal: at most 2.2: a block goes out in one cycle and its answer is
// taken in the next); and the CRC-32 of a 32 MiB image against zlib's crc32 over the same bytes
// in the same run (goal: at most 3 times its time).
#include "ZBenchGoal.h"
#include "ZPtyPeer.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/ZProxyClock.h"
#include "proxy/tolmar/ZTolmarCPUBoardRecovery.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZUSBBlockTransfer.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Each polling cycle lasts 2 ms of real time (time for the board to answer); the other pauses
// (the 3 s waits, the program's 1 ms) pass at once. Cycles are counted.
class ZBenchCycleClock : public ZProxyClock
{
public:
    ZBenchCycleClock() { ZProxyClock::Zinstall(this); }
    ~ZBenchCycleClock() override { ZProxyClock::Zinstall(nullptr); }
    juce::int64 ZnowMs() override { return juce::Time::currentTimeMillis(); }
    void ZsleepMs(int ms) override
    {
        if (ms != ZUSBSerialProcedure::C_cycleMs)
            return;
        ++cycles;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::atomic<int> cycles{0};
};

std::string zbenchFrame(const std::vector<unsigned char>& image, juce::uint32 block)
{
    const auto& plan = ZUSBBlockTransfer::C_cpuBoard;
    const unsigned char* data = image.data() + (size_t) block * plan.blockSize;
    if (ZUSBBlockTransfer::ZisErased(data, plan.blockSize))
        return std::string(1, '\x02');
    const juce::uint32 crc = ZUSBBlockTransfer::Zcrc32(data, plan.blockSize);
    std::string frame(1, '\x01');
    frame.append(reinterpret_cast<const char*>(data), plan.blockSize);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back((char) (crc >> shift));
    return frame;
}
} // namespace

static void BM_USBRecovery2048BlocksOnAPty(benchmark::State& state)
{
    const auto& plan = ZUSBBlockTransfer::C_cpuBoard;
    // Mostly 0xFF, one block in 32 holding data.
    std::vector<unsigned char> flash((size_t) plan.ZgetImageSize(), 0xFF);
    for (juce::uint32 block = 0; block < plan.blockCount; block += 32)
        for (juce::uint32 i = 0; i < plan.blockSize; ++i)
            flash[(size_t) block * plan.blockSize + i] = (unsigned char) (i + block);
    std::vector<unsigned char> program(64, 0x5A);
    const std::string accept("\x06\x02\x03", 3);
    std::vector<ZPtyPeer::Step> script{
        {std::string("\x07\x01\x06", 3), {std::string("\x0C\x06\x09\x21\x50", 5)}, 0},
        {"\x40", {std::string("\xBF\x0D\x00\x00", 4)}, 0},
        {"\x7E", {"\x03\x03"}, 0},
        {"\x02\x50\x20\x03", {accept}, 0},
    };
    for (juce::uint32 block = 0; block < plan.blockCount; ++block)
        script.push_back({zbenchFrame(flash, block), {accept}, 0});
    script.push_back({"", {"Hit any key to stop autoboot: "}, 5});

    double cyclesPerBlock = 0.0;
    for (auto _ : state)
    {
        ZBenchCycleClock clock;
        ZPtyPeer board;
        if (!board.ZisReady())
        {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        board.Zstart(script);
        ZTolmarDeviceProxy proxy(std::make_unique<ZTolmarDeviceID>());
        const bool recovered =
            proxy.zprocessTolmarUSBDSPFirmwareUpgrade(board.path(), program.data(), (unsigned int) program.size(),
                                                      flash.data(), (unsigned int) flash.size());
        board.Zstop();
        if (!recovered)
        {
            state.SkipWithError("recovery failed");
            break;
        }
        cyclesPerBlock = (double) clock.cycles.load() / plan.blockCount;
    }
    ZgoalAtMost(state, "cycles_per_block", cyclesPerBlock, 2.2);
}
BENCHMARK(BM_USBRecovery2048BlocksOnAPty)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_USBRecoveryCRC32Of32MiB(benchmark::State& state)
{
    std::vector<unsigned char> image((size_t) ZUSBBlockTransfer::C_cpuBoard.ZgetImageSize());
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char) (i * 131 + (i >> 11));
    std::vector<double> ours, floors;
    for (auto _ : state)
    {
        for (int repetition = 0; repetition < 5; ++repetition)
        {
            double start = ZthreadSeconds();
            const juce::uint32 mine = ZUSBBlockTransfer::Zcrc32(image.data(), image.size());
            ours.push_back(ZthreadSeconds() - start);
            start = ZthreadSeconds();
            const auto theirs = (juce::uint32) crc32(0L, image.data(), (uInt) image.size());
            floors.push_back(ZthreadSeconds() - start);
            if (mine != theirs)
                state.SkipWithError("CRC-32 differs from zlib's");
        }
    }
    state.counters["crc_ms"] = Zmedian(ours) * 1000.0;
    state.counters["zlib_ms"] = Zmedian(floors) * 1000.0;
    ZgoalAtMost(state, "crc_to_zlib", ZmedianRatio(ours, floors), 3.0);
}
BENCHMARK(BM_USBRecoveryCRC32Of32MiB)->Unit(benchmark::kMillisecond)->Iterations(1);

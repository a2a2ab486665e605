// The computer as a Varnello device receiving a 2 MB netlist: begin, 2,048 data frames of 1,024
// bytes and end through the TCP handler, against a same-run floor of the safe writer storing the
// same bytes (goal: at most 3). Both write into a memory-backed folder where there is one.
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "network/varnello/ZVarnelloMessage.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include "ZBenchGoal.h"

#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Builds one complete CPU frame: command at byte 19, sequence at 23, data from 25 and the end byte
// last. Bytes that are not set stay zero from the vector's construction.
Bytes cpuFrame(juce::uint16 command, juce::uint16 sequence, const unsigned char* data, size_t size)
{
    using namespace ZVarnelloFrame;
    Bytes f(C_frameOverhead + 6 + size, 0);
    // The length field leaves out two bytes of the frame and has 16 bits, so a whole frame may not
    // exceed 65,537 bytes.
    const auto length = (juce::uint16) (f.size() - 2);
    f[0] = C_startByte;
    ZwriteU16(f.data() + C_lengthOffset, length);
    f[C_transportOffset] = C_transportTCP;
    f[C_payloadTypeOffset] = C_payloadCPU;
    ZwriteU16(f.data() + 19, command);
    ZwriteU16(f.data() + 23, sequence);
    // Begin and end frames pass a null pointer with size 0, which memcpy must not be given.
    if (size > 0)
        std::memcpy(f.data() + 25, data, size);
    f.back() = C_endByte;
    // Computed last, because it depends on the fields above; changing the frame afterwards would
    // make it stale.
    f[C_checksumOffset] = ZcalculateChecksum(f.data(), length);
    return f;
}

// As the connection's processor hands a frame over: in its own block, no copy.
unsigned char handle(ZVarnelloService& service, juce::MemoryBlock& message, juce::MemoryBlock& reply)
{
    // Set anew for each call, as the handler receives a pointer to it. The result starts at 0xFF,
    // so a handler that leaves it untouched is not taken for success, which is 0.
    unsigned int replyLength = (unsigned int) reply.getSize();
    unsigned char result = 0xFF;
    service.ZtcpMessageHandler(3, message, (unsigned int) message.getSize() - 2, reply, &replyLength, &result);
    return result;
}
} // namespace

void BM_VarnelloBulkReceive(benchmark::State& state)
{
    constexpr size_t c_segment = 1024, c_segments = 2048;
    auto* service = ZVarnelloFamily::Zservice();
    // The data folder is a process-wide setting, so it is kept here and put back at the end.
    const juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    const juce::File shm("/dev/shm");
    const juce::File folder = (shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory))
                                  .getNonexistentChildFile("zbench-device-role", "", false);
    folder.createDirectory();
    ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    Bytes data(c_segment * c_segments);
    // The i / 977 term keeps segments from being identical: byte 0 is 0 and byte 1024 is 1, where
    // i * 31 alone would give 0 for both.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char) (i * 31 + i / 977);
    std::vector<juce::MemoryBlock> frames;
    const auto add = [&](const Bytes& frame) { frames.emplace_back(frame.data(), frame.size()); };
    // Command 20 begins the transfer, 22 carries data with sequences 0 to 2047, and 24 ends it.
    add(cpuFrame(20, 0, nullptr, 0));
    for (size_t s = 0; s < c_segments; ++s)
        add(cpuFrame(22, (juce::uint16) s, data.data() + s * c_segment, c_segment));
    add(cpuFrame(24, 0, nullptr, 0));
    juce::MemoryBlock reply(2048);
    std::vector<double> measured, floor;
    for (auto _ : state)
    {
        if (service == nullptr)
        {
            state.SkipWithError("no Varnello service");
            break;
        }
        for (int run = 0; run < 5; ++run)
        {
            const double start = ZwallSeconds();
            bool ok = true;
            // handle() stands left of &&, so every frame is still sent after a failure and the
            // failure is remembered.
            for (auto& frame : frames)
                ok = handle(*service, frame, reply) == 0 && ok;
            measured.push_back(ZwallSeconds() - start);
            // Checked after the sample is taken; the file must hold 2,097,152 bytes.
            if (!ok || folder.getChildFile("TempNetlistReceiveBuffer").getSize() != (juce::int64) data.size())
            {
                state.SkipWithError("receive failed");
                break;
            }
            const double t = ZwallSeconds();
            if (!ZSafeFile::Zwrite(folder.getChildFile("floor.bin"), data.data(), data.size()).ok())
                state.SkipWithError("floor write failed");
            floor.push_back(ZwallSeconds() - t);
        }
    }
    state.counters["receive_ms"] = 1000.0 * Zmedian(measured);
    state.counters["floor_ms"] = 1000.0 * Zmedian(floor);
    ZgoalAtMost(state, "receive_vs_floor", ZmedianRatio(measured, floor), 3.0);
    // Failures above break out instead of returning, so the setting is restored and the folder
    // removed in those cases too.
    ZSystemSetting::C_Singleton.dataFolder = savedFolder;
    folder.deleteRecursively();
}
BENCHMARK(BM_VarnelloBulkReceive)->Unit(benchmark::kMillisecond)->Iterations(3);

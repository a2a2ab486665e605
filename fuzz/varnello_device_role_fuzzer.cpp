// The computer as a Varnello device: a peer's stream cut by the TCP framer in chunks whose sizes
// come from the input, every frame handled (DSP values, CPU commands, bulk loads, panel data).
// No data folder is set, so nothing is written; each run ends every transfer it began.
#include "core/ZSystemSetting.h"
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_varnello_device_role_fuzzer(const uint8_t* data, size_t size)
{
    auto* service = ZVarnelloFamily::Zservice();
    if (size < 1 || service == nullptr)
        return 0;
    ZSystemSetting::C_Singleton.dataFolder = juce::String();
    const size_t seed = data[0];
    ++data;
    --size;
    ZVarnelloFrameAssembler assembler;
    juce::MemoryBlock reply(16);
    size_t at = 0, step = 0;
    while (at < size)
    {
        const size_t chunk = juce::jmin(size - at, (size_t) 1 + (seed + step * 7919) % 97);
        assembler.Zfeed(data + at, chunk,
                        [&](juce::MemoryBlock& frame, unsigned int length, size_t)
                        {
                            unsigned int replyLength = 0;
                            service->zhandleTCPFrame(7, (const unsigned char*) frame.getData(), length + 2, reply,
                                                     replyLength);
                            const auto* r = (const unsigned char*) reply.getData();
                            // A reply is a whole standard frame that fits its block.
                            if (replyLength > reply.getSize() ||
                                (replyLength > 0 && (replyLength < 26 || r[0] != ZVarnelloFrame::C_startByte ||
                                                     r[replyLength - 1] != ZVarnelloFrame::C_endByte ||
                                                     ZVarnelloFrame::ZreadU16(r + 1) + 2u != replyLength)))
                                __builtin_trap();
                        });
        at += chunk;
        ++step;
    }
    for (int type = 0; type < ZVARNELLO_BULK_TYPE_COUNT; ++type)
        service->zhandleBulkDataLoadMessage(7, (ZVarnelloBulkLoadType) type, ZVARNELLO_BULK_END, nullptr, 0);
    return 0;
}

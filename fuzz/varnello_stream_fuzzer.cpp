// The Varnello TCP framer fed arbitrary bytes in chunks whose sizes come from the input: every frame it
// yields is whole (start byte, length, end byte) and nothing is lost between chunk sizes.
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<std::vector<unsigned char>> frames(const uint8_t* data, size_t size, size_t chunkSeed)
{
    std::vector<std::vector<unsigned char>> out;
    ZVarnelloFrameAssembler assembler;
    size_t at = 0, step = 0;
    while (at < size)
    {
        const size_t chunk = juce::jmin(size - at, (size_t) 1 + (chunkSeed + step * 7919) % 97);
        assembler.Zfeed(data + at, chunk,
                        [&](juce::MemoryBlock& frame, unsigned int length, size_t)
                        {
                            const auto* bytes = static_cast<const unsigned char*>(frame.getData());
                            if (frame.getSize() < (size_t) length + 2 || bytes[0] != ZVarnelloFrame::C_startByte ||
                                bytes[length + 1] != ZVarnelloFrame::C_endByte)
                                std::abort();
                            out.emplace_back(bytes, bytes + length + 2);
                        });
        at += chunk;
        ++step;
    }
    return out;
}
} // namespace

extern "C" int zfuzz_varnello_stream_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Whatever the chunking, the same frames come out.
    if (frames(data + 1, size - 1, data[0]) != frames(data + 1, size - 1, (size_t) data[0] + 13))
        std::abort();
    return 0;
}

// A Tolmar stream fed to the frame reader in chunks whose sizes come from the input; every frame
// taken runs from ESC to CR and goes to the service's handler of pushed frames.
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int zfuzz_tolmar_framer_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const int port = (data[1] & 1) != 0 ? ZTolmarService::C_systemControlPort : 19152;
    data += 2;
    size -= 2;
    ZTolmarFrameReader reader;
    juce::MemoryBlock frame(16);
    juce::String ip("127.0.0.9");
    auto* service = ZTolmarFamily::Zservice();
    for (size_t done = 0; done < size;)
    {
        size_t room = 0;
        auto* area = reader.ZgetWriteArea(room);
        const size_t n = std::min({room, chunk, size - done});
        std::memcpy(area, data + done, n);
        reader.ZcommitWrite(n);
        done += n;
        juce::uint32 length = 0;
        while (reader.ZtakeFrame(frame, length))
        {
            const auto* bytes = (const uint8_t*) frame.getData();
            if (length < 2 || bytes[0] != 0x1B || bytes[length - 1] != 0x0D ||
                std::memchr(bytes, 0x0D, length - 1) != nullptr)
                __builtin_trap();
            if (service != nullptr)
                service->ZtolmarMessageHandler(0x1A2B3C4D5Eull, ip, port, frame, length);
        }
    }
    return 0;
}

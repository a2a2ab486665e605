// The computer as a Tolmar device: a peer's stream cut by the frame reader in chunks whose sizes
// come from the input, every frame answered as on a control or an update connection.
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int zfuzz_tolmar_device_role_fuzzer(const uint8_t* data, size_t size)
{
    auto* service = ZTolmarFamily::Zservice();
    if (size < 2 || service == nullptr)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const int connection = (data[1] & 1) != 0 ? -1 : 1;
    data += 2;
    size -= 2;
    ZTolmarFrameReader reader;
    juce::MemoryBlock frame(16), reply(16);
    for (size_t done = 0; done < size;)
    {
        size_t room = 0;
        auto* area = reader.ZgetWriteArea(room);
        if (area == nullptr)
            break;
        const size_t n = std::min({room, chunk, size - done});
        std::memcpy(area, data + done, n);
        reader.ZcommitWrite(n);
        done += n;
        juce::uint32 length = 0;
        while (reader.ZtakeFrame(frame, length))
        {
            unsigned int replyLength = 0;
            service->zhandleRequest(connection, (const juce::uint8*) frame.getData(), length, reply, replyLength);
            // An answer is a whole frame inside the reply block.
            if (replyLength > reply.getSize() ||
                (replyLength > 0 && (((const uint8_t*) reply.getData())[0] != 0x1B ||
                                     ((const uint8_t*) reply.getData())[replyLength - 1] != 0x0D)))
                __builtin_trap();
            if (connection >= 0 && replyLength > 0 && length > 5 &&
                std::memcmp((const uint8_t*) frame.getData() + 1, "Set ", 4) == 0)
                __builtin_trap(); // update connections are never answered
        }
    }
    service->ZclearAllGroupDevices();
    return 0;
}

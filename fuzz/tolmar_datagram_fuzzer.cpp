// Datagrams of the Tolmar discovery port (heartbeats, UDP tests, resets, network settings) and
// device-information replies, handled by the service with no device listener and no client.
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_tolmar_datagram_fuzzer(const uint8_t* data, size_t size)
{
    auto* service = ZTolmarFamily::Zservice();
    if (service == nullptr || size < 1)
        return 0;
    const bool deviceInfo = (data[0] & 1) != 0;
    juce::MemoryBlock frame(data + 1, size - 1);
    if (deviceInfo)
    {
        ZTolmarStringMessage reply;
        if (reply.ZinterpretMessageBuffer((const uint8_t*) frame.getData(), (uint32_t) frame.getSize()))
            service->zhandleDeviceInfoReplyMessage(&reply);
        return 0;
    }
    unsigned char flag = 0;
    service->ZudpMessageFromHandler(frame, (unsigned int) frame.getSize(), &flag, "127.0.0.9", 19153);
    return 0;
}

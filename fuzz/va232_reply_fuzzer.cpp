// VA232 gateway discovery replies: decoded into a gateway identity, which must write out and
// read back the same.
#include "ids/va232/ZVA232DeviceID.h"
#include "network/va232/ZVA232Service.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_va232_reply_fuzzer(const uint8_t* data, size_t size)
{
    ZVA232DeviceID record;
    juce::uint64 macKey = 0;
    if (!ZVA232Service::ZdecodeReply(data, size, record, macKey))
        return 0;
    if (macKey >> 48 != 0)
        __builtin_trap();
    juce::MemoryOutputStream written;
    record.ZupdateDeviceIDXML(&written);
    const auto element = juce::parseXML(written.toString());
    if (element == nullptr)
        __builtin_trap();
    ZVA232DeviceID back;
    back.ZloadDeviceIDXML(*element);
    if (!back.ZisTheSameID(&record))
        __builtin_trap();
    return 0;
}

// Replies to the ZWP I/O information reads: any bytes read as the "Get" and "GetStr" replies
// of the Bluetooth, USB and amplifier settings. Values come only from an "Ok" frame; a refused
// frame leaves what was held; a text never holds a zero byte or more bytes than the reply.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_zwp_info_reply_fuzzer(const uint8_t* data, size_t size)
{
    using ZWP = ZTolmarZWPIODeviceProxy;
    static const std::vector<ZWP::ZInfoKey> numbers{{"/CPU/BT/Enable", ZWP::Z_INFO_FLAG_ONE},
                                                    {"/CPU/PIRRA-AMP/Standby", ZWP::Z_INFO_FLAG_NONZERO},
                                                    {"/CPU/USB/ID", ZWP::Z_INFO_INTEGER}};
    static const std::vector<ZWP::ZInfoKey> texts{{"/CPU/BT/BroadcastName", ZWP::Z_INFO_TEXT},
                                                  {"/CPU/USB/Name", ZWP::Z_INFO_TEXT}};
    for (const auto* keys : {&numbers, &texts})
    {
        std::vector<ZWP::ZInfoValue> values(1, ZWP::ZInfoValue{77, "held"});
        if (!ZWP::ZparseInfoReply(data, (juce::uint32) size, *keys, values))
        {
            if (values.size() != 1 || values[0].number != 77)
                __builtin_trap();
            continue;
        }
        if (values.size() != keys->size())
            __builtin_trap();
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto kind = (*keys)[i].kind;
            if ((kind == ZWP::Z_INFO_FLAG_ONE || kind == ZWP::Z_INFO_FLAG_NONZERO) && values[i].number != 0 &&
                values[i].number != 1)
                __builtin_trap();
            if (values[i].text.length() > (int) size || values[i].text.containsChar(0))
                __builtin_trap();
        }
    }
    return 0;
}

// Replies to the ZWP I/O information reads: any bytes read as the "Get" and "GetStr" replies
// of the Bluetooth, USB and amplifier settings. Values come only from an "Ok" frame; a refused
// frame leaves what was held; a text never holds a zero byte or more bytes than the reply.
#include "ZFuzzInfoReply.h"

extern "C" int zfuzz_zwp_info_reply_fuzzer(const uint8_t* data, size_t size)
{
    using ZWP = ZTolmarZWPIODeviceProxy;
    static const std::vector<ZWP::ZInfoKey> numbers{{"/CPU/BT/Enable", ZWP::Z_INFO_FLAG_ONE},
                                                    {"/CPU/PIRRA-AMP/Standby", ZWP::Z_INFO_FLAG_NONZERO},
                                                    {"/CPU/USB/ID", ZWP::Z_INFO_INTEGER}};
    static const std::vector<ZWP::ZInfoKey> texts{{"/CPU/BT/BroadcastName", ZWP::Z_INFO_TEXT},
                                                  {"/CPU/USB/Name", ZWP::Z_INFO_TEXT}};
    for (const auto* keys : {&numbers, &texts})
        ZcheckInfoReply(data, size, *keys);
    return 0;
}

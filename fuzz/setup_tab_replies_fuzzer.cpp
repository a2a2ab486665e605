// Device replies behind the resource, Bluetooth, USB and amplifier tabs: any bytes read as the
// resource "Get" reply and as the "Get" and "GetStr" replies of each information group. A frame
// that does not parse leaves what was held; flags read 0 or 1; a text never holds a zero byte or
// more characters than the reply has bytes.
#include "proxy/tolmar/ZSetupTabReplies.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_setup_tab_replies_fuzzer(const uint8_t* data, size_t size)
{
    using ZWP = ZTolmarZWPIODeviceProxy;
    const auto length = (juce::uint32) size;

    ZSetupTabReplies::ZResourceValues resource;
    resource.fill(-7);
    if (!ZSetupTabReplies::ZparseResourceReply(data, length, resource))
        for (auto value : resource)
            if (value != -7)
                __builtin_trap();

    for (auto group : {ZSetupTabReplies::Z_GROUP_BLUETOOTH, ZSetupTabReplies::Z_GROUP_USB,
                       ZSetupTabReplies::Z_GROUP_AMPLIFIER})
        for (bool texts : {false, true})
        {
            const auto& keys = ZSetupTabReplies::ZinfoKeys(group, texts);
            std::vector<ZWP::ZInfoValue> values(1, ZWP::ZInfoValue{77, "held"});
            if (!ZWP::ZparseInfoReply(data, length, keys, values))
            {
                if (values.size() != 1 || values[0].number != 77 || values[0].text != "held")
                    __builtin_trap();
                continue;
            }
            if (values.size() != keys.size())
                __builtin_trap();
            for (size_t i = 0; i < values.size(); ++i)
            {
                const auto kind = keys[i].kind;
                if ((kind == ZWP::Z_INFO_FLAG_ONE || kind == ZWP::Z_INFO_FLAG_NONZERO) && values[i].number != 0 &&
                    values[i].number != 1)
                    __builtin_trap();
                if (values[i].text.length() > (int) size || values[i].text.containsChar(0))
                    __builtin_trap();
            }
        }
    return 0;
}

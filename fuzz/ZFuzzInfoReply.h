#pragma once
// One ZWP I/O information reply read with the given keys: a frame that is refused leaves what was
// held; flags read 0 or 1; a text never holds a zero byte or more characters than the reply has
// bytes.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void ZcheckInfoReply(const uint8_t* data, size_t size, const std::vector<ZTolmarZWPIODeviceProxy::ZInfoKey>& keys)
{
    using ZWP = ZTolmarZWPIODeviceProxy;
    std::vector<ZWP::ZInfoValue> values(1, ZWP::ZInfoValue{77, "held"});
    if (!ZWP::ZparseInfoReply(data, (juce::uint32) size, keys, values))
    {
        if (values.size() != 1 || values[0].number != 77 || values[0].text != "held")
            __builtin_trap();
        return;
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

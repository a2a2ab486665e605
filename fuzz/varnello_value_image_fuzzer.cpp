// Varnello current-value images read against netlists built from the same bytes: the netlist's
// parameter rows (or its whole table area taken as read from a processor), then the image.
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t C_rowBytes = 7;

void fuzzImage(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    ZDSPVarnelloNetlist::Ptr netlist = new ZDSPVarnelloNetlist();
    netlist->ZinitializeNetlistHeader(0x0200000000AAull, 1);
    size_t at = 2;
    if ((data[0] & 1) == 0)
    {
        // Parameter rows: module, type, channel, aux, parameter.
        netlist->ZsetHeaderNumOfModule(0, data[1]);
        netlist->ZUpdateCacheFromBuffer(netlist->ZgetTotalSize());
        const size_t rows = std::min((size_t) data[1], (size - at) / C_rowBytes);
        for (size_t r = 0; r < rows; ++r, at += C_rowBytes)
        {
            const uint8_t* row = data + at;
            netlist->ZaddParameterEntry((juce::uint16)(row[0] << 8 | row[1]), row[2], row[3], row[4],
                                        (juce::uint16)(row[5] << 8 | row[6]), 0);
        }
    }
    else
    {
        // A buffer as a processor sends it: the bytes given, the rest as a new image.
        const size_t count = std::min((size_t) data[1] * 512, std::min(size - at, (size_t) netlist->ZgetTotalSize()));
        std::memcpy(netlist->ZgetBuffer(), data + at, count);
        netlist->ZUpdateCacheFromBuffer(netlist->ZgetTotalSize());
        at += count;
    }
    juce::int64 sum = 0;
    ZVarnelloDSPDeviceProxy::ZdecodeCurrentValueImage(*netlist, data + at, size - at,
                                                      [&](ZDSPZorvanParameterID& parameter, juce::int32 value)
                                                      { sum += (juce::int64) value + (juce::int64) parameter.ZgetDSPParamID(); });
}
} // namespace

extern "C" int zfuzz_varnello_value_image_fuzzer(const uint8_t* data, size_t size)
{
    fuzzImage(data, size);
    return 0;
}

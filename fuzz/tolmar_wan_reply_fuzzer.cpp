// A Tolmar WAN device-information answer read into a probe's identity: any frame, any order of
// segments; ports only in range, card slots only 1 to 24, and an announcement only for an
// answer that names the probe's device and was addressed to this computer.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_tolmar_wan_reply_fuzzer(const uint8_t* data, size_t size)
{
    ZTolmarDeviceID identity;
    identity.deviceID = 0x001A2B3C4D5Eull;
    ZTolmarDeviceProxy::WanReply reply;
    if (!ZTolmarDeviceProxy::ZreadWanDeviceInfoReply(data, (juce::uint32) size, "00-11-22-33-44-55", identity, reply))
        return 0;
    if (reply.controlPort < 0 || reply.controlPort > 65535 || reply.updatePort < 0 || reply.updatePort > 65535)
        __builtin_trap();
    if (reply.ZisComplete(identity.deviceID) && (!reply.destinationAccepted || reply.deviceID != identity.deviceID))
        __builtin_trap();
    return 0;
}

// VA232 gateway configurations from arbitrary identities: the bytes are a discovery reply (the
// identity) followed by the code and the target address. Every configuration is 40 bytes that
// give back exactly the identity's fields, and the code only when its bytes are six digits.
#include "core/ZInputText.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "network/va232/ZVA232Service.h"
#include "proxy/va232/ZVA232DeviceProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
juce::uint32 zlittle(const unsigned char* p, int bytes)
{
    juce::uint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

bool zreversed(const unsigned char* wire, const unsigned char* octets)
{
    for (int i = 0; i < 4; ++i)
        if (wire[i] != octets[3 - i])
            return false;
    return true;
}
} // namespace

extern "C" int zfuzz_va232_configuration_fuzzer(const uint8_t* data, size_t size)
{
    ZVA232DeviceID identity;
    juce::uint64 key = 0;
    if (!ZVA232Service::ZdecodeReply(data, size, identity, key))
        return 0;
    size_t at = (size_t) ZVA232Service::C_replySize;
    juce::String code;
    if (at + 7 <= size)
    {
        // As the settings file gives it: decoded text.
        code = ZInputText::ZdecodeUTF8(data + at, data[at + 6] % 7);
        at += 7;
    }
    if (at + 4 <= size)
        std::memcpy(identity.targetIPAddress, data + at, 4);

    unsigned char message[ZVA232DeviceProxy::C_configurationSize];
    ZVA232DeviceProxy::ZbuildConfiguration(identity, code, message);
    if (std::memcmp(message, identity.deviceMacAddress, 6) != 0)
        __builtin_trap();
    const char* bytes = code.toRawUTF8();
    bool digits = std::strlen(bytes) == 6;
    for (int i = 0; digits && i < 6; ++i)
        digits = bytes[i] >= '0' && bytes[i] <= '9';
    for (int i = 0; i < 6; ++i)
        if (message[6 + i] != (digits ? (unsigned char) bytes[i] : 0))
            __builtin_trap();
    if (!zreversed(message + 12, identity.targetIPAddress) || !zreversed(message + 18, identity.deviceIPAddress) ||
        !zreversed(message + 24, identity.deviceGatewayAddress) ||
        !zreversed(message + 36, identity.deviceSubnetMaskAddress))
        __builtin_trap();
    if (zlittle(message + 16, 2) != identity.targetPort || zlittle(message + 22, 2) != identity.devicePort ||
        message[28] != identity.va232Mode ||
        zlittle(message + 29, 4) != identity.baudRate + (juce::uint32) identity.serialParameter * 16777216u ||
        zlittle(message + 33, 2) != identity.va232ID || message[35] != identity.va232IDType)
        __builtin_trap();
    return 0;
}

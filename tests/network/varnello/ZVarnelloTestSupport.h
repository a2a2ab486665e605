#pragma once
// Helpers shared by the Varnello tests: hex texts of frames, a system device set for a scope.
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/varnello/ZVarnelloMessage.h"

#include <cstring>
#include <vector>

namespace zvarnello
{
// "04 00 18 ..." -> bytes.
inline std::vector<unsigned char> bytes(const char* hex)
{
    std::vector<unsigned char> out;
    juce::StringArray parts = juce::StringArray::fromTokens(hex, " ", "");
    for (const auto& part : parts)
        if (part.isNotEmpty())
            out.push_back((unsigned char) part.getHexValue32());
    return out;
}

// Bytes -> "04 00 18 ...".
inline juce::String hex(const unsigned char* data, size_t count)
{
    juce::StringArray parts;
    for (size_t i = 0; i < count; ++i)
        parts.add(juce::String::toHexString((int) data[i]).paddedLeft('0', 2).toUpperCase());
    return parts.joinIntoString(" ");
}

inline juce::String frameHex(const ZVarnelloMessage& message)
{
    return hex(message.ZgetBuffer(), message.ZgetFrameSize());
}

inline void setMac(ZDeviceID& device, std::initializer_list<unsigned char> mac)
{
    std::copy(mac.begin(), mac.end(), device.deviceMacAddress);
    device.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(device.deviceMacAddress);
}

// Makes the given record the computer's own for the scope.
class SystemDeviceScope
{
public:
    explicit SystemDeviceScope(ZDeviceID* device) : saved(ZVarnelloMessage::C_systemDevice.load())
    {
        ZVarnelloMessage::C_systemDevice = device;
    }
    ~SystemDeviceScope() { ZVarnelloMessage::C_systemDevice = saved; }

private:
    ZDeviceID* saved;
};
} // namespace zvarnello

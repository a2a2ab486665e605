#pragma once
// The pure decode steps of the replies behind the resource, Bluetooth, USB and amplifier tabs:
// no socket, no identity, so they can be fed any bytes.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include <array>
#include <vector>

namespace ZSetupTabReplies
{
// Resource values in request order: program memory 1 and 2, data memory 1 and 2, external
// memory 1 and 2, temperature, DSP error count.
constexpr int C_resourceValues = 8;
using ZResourceValues = std::array<juce::int32, C_resourceValues>;
extern const char* const C_resourceTargets[C_resourceValues];
// Takes the values of a "Get" reply by target; a target the reply lacks reads 0. False (values
// untouched) when the frame does not parse.
bool ZparseResourceReply(const juce::uint8* frame, juce::uint32 length, ZResourceValues& values);

// The keys of the ZWP I/O information reads.
enum ZInfoGroup
{
    Z_GROUP_BLUETOOTH,
    Z_GROUP_USB,
    Z_GROUP_AMPLIFIER
};
const std::vector<ZTolmarZWPIODeviceProxy::ZInfoKey>& ZinfoKeys(ZInfoGroup group, bool texts);
} // namespace ZSetupTabReplies

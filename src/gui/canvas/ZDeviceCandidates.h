#pragma once
// What a device block's menu shows of the physical devices it offers, copied from the registry
// under its lock; the menu is built from the copies afterwards.
#include <juce_core/juce_core.h>

#include <functional>

class ZPhysicalDevice;

struct ZDeviceCandidate
{
    juce::int64 id = 0;
    bool registered = false; // false: the ID has left the registry
    juce::String name;
    juce::String mac;
    juce::String description; // the proxy's model description
    bool online = false;
    bool cardsFit = true;
};

namespace ZDeviceCandidates
{
// One copy per ID, in order. cardsFit, when given, judges each registered device under the lock;
// the model description is read only when asked for.
juce::Array<ZDeviceCandidate> Zcopy(const juce::Array<juce::int64>& ids,
                                    const std::function<bool(ZPhysicalDevice&)>& cardsFit = {},
                                    bool withDescription = false);
// name + " <" + MAC + ">".
juce::String ZnameAndMac(const ZDeviceCandidate& candidate);
} // namespace ZDeviceCandidates

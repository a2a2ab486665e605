#pragma once
// Copies of a device proxy's identity for those that only know the device ID (the parameter
// proxies, the registry's subscriptions): read under the manager's lock, so the proxy cannot be
// deleted while its record is read, and under the record's own lock, as reports rewrite it.
#include "core/ZDeviceID.h"
#include "proxy/ZDeviceProxy.h"

#include <memory>

// A device-proxy finder that copies its proxies' identities under its own lock.
class ZDeviceIdentitySource
{
public:
    virtual ~ZDeviceIdentitySource() = default;
    // The copy of the identity of the proxy registered under the device ID; null without one.
    virtual std::unique_ptr<ZDeviceID> ZcopyDeviceProxyIdentity(juce::uint64 deviceID) = 0;
    // The same, holding only what reaches the device (ZDeviceID::ZcloneAddress).
    virtual std::unique_ptr<ZDeviceID> ZcopyDeviceProxyAddress(juce::uint64 deviceID)
    {
        return ZcopyDeviceProxyIdentity(deviceID);
    }
};

namespace ZDeviceIdentityCopy
{
// The family's managers' copy of the device's identity, newest manager first; null when none
// knows the device. A finder that is no identity source is read through ZfindDeviceProxyState.
std::unique_ptr<ZDeviceID> Zcopy(const ZDeviceFamily& family, juce::uint64 deviceID);
// The same for a maker parameter's device: the families holding maker devices, in list order.
std::unique_ptr<ZDeviceID> ZcopyMaker(juce::uint64 deviceID);
// The same copies holding only what reaches the device: what a parameter's write hands its service.
std::unique_ptr<ZDeviceID> ZcopyMakerAddress(juce::uint64 deviceID);
} // namespace ZDeviceIdentityCopy

#pragma once
// Common base of every device proxy: the online mirror of one device found on the network.
// Owns the device's identity record, answers the identity questions asked of a found device
// and carries its ready status.
#include "core/ZDeviceID.h"
#include "definitions/ZDefinitionTypes.h"
#include "proxy/ZBaseProxy.h"

#include <memory>

class ZDeviceProxy : public ZBaseProxy
{
public:
    // Takes the identity record (may be null for a proxy built without one).
    explicit ZDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZDeviceProxy() override;

    // Online flag false, ready status 0.
    void ZobjectInitialize() override;

    ZDeviceID* ZgetDeviceIdentity() const { return deviceIdentity.get(); }
    // The identity's 64-bit device ID; 0 without identity.
    juce::uint64 ZgetDeviceID() const;

    // Applies an identity report: true when the identity changed; "a" when the device ID
    // changed, "d" when the name did. The report stays the caller's.
    virtual bool ZcheckAndUpdateDeviceID(const ZDeviceID* report);
    virtual juce::String ZgetDeviceModelDescription();
    virtual bool ZisWanBasedDevice() { return false; }
    // Pointers into the identity (null without identity); callers keep them no longer than the proxy.
    virtual const unsigned char* ZgetDeviceMacAddress();
    virtual juce::String ZgetDeviceIPAddressString();
    virtual const unsigned char* ZgetDeviceIPAddress();
    virtual const unsigned char* ZgetDeviceSubnetMaskAddress();
    virtual const unsigned char* ZgetDeviceGatewayAddress();
    virtual bool ZgetDeviceDHCPEnableFlag();
    virtual int ZgetNetworkViewGUIObjectID();
    virtual juce::String ZgetDeviceImageName();
    // The serial number of a Tolmar identity; empty otherwise.
    virtual juce::String ZgetDeviceSerialNumber();
    virtual juce::String ZgetDeviceVersionString();
    virtual juce::String ZgetDeviceFullVersionString();
    virtual int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior);
    // Takes the device online or offline (the heartbeat count comes with the network timer).
    virtual void ZsetDeviceOnlineStatus(bool online);
    // Stores the identity's device status flags; "e" and true when they changed.
    virtual bool ZsetDeviceIDStatusFlag(juce::uint32 flags);

    // Replaces the identity's device ID, logging when a different non-zero ID is overridden.
    void ZsetDeviceID(juce::int64 id);

    ZorvanDeviceReadyStatus ZgetReadyStatus() const { return (ZorvanDeviceReadyStatus) readyStatus.load(); }
    // Stores the status; when it changed, sends "b" and returns true.
    bool ZsetReadyStatus(ZorvanDeviceReadyStatus status);

    static const juce::String C_defaultDeviceImageName; // device_default_png

protected:
    std::unique_ptr<ZDeviceID> deviceIdentity;

private:
    std::atomic<juce::int32> readyStatus{Z_DEVICE_NOT_READY};

    JUCE_DECLARE_NON_COPYABLE(ZDeviceProxy)
};

#pragma once
// The online mirror of one parameter on one device. Controls bound to the parameter attach to
// it, hand it the values they want written and listen to its change messages for the values
// the device reports. Writing and reading through a device protocol, and the worker pool that
// runs them, are not built yet: the proxy keeps the state and the calls the controls use.
#include "proxy/ZBaseProxy.h"

#include <memory>

class ZDSPParameterID;

class ZDSPProxy : public ZBaseProxy
{
public:
    // Keeps its own copy of the parameter.
    ZDSPProxy(juce::uint64 physicalDeviceID, ZDSPParameterID& parameter);
    ~ZDSPProxy() override;

    // Stores the flag; on a change sends the change message, and going offline clears the
    // value-received flag. True when it changed.
    bool ZsetProxyOnlineStatus(bool online) override;

    // Takes a write of value unless it equals the proxy's value and force is false. The write
    // goes to the device later; the proxy's value is the value written.
    virtual void ZupdateNetwork(juce::var& value, bool force);
    // Records the minimum spacing of writes (100 to 2000 ms kept, anything else -1: the
    // default of 100 ms), then as above.
    virtual void ZupdateNetwork(juce::var& value, bool force, int minimumIntervalMs);
    // Asks for the value to be read from the device.
    virtual void ZreadProxyDSPValueFromNetwork();

    // A value reported by the device (any thread): stored under the value lock, the
    // value-received flag set and the change message sent.
    void ZsetValueFromNetwork(const juce::var& value);

    juce::uint64 ZgetPhysicalDeviceID() const { return physicalDeviceID; }
    ZDSPParameterID* ZgetParameterID() const { return parameter.get(); }
    bool ZisValueReceived() const { return valueReceived.load(); }
    int ZgetMinimumWriteInterval() const { return minimumWriteInterval; }
    // Writes taken and reads asked for so far.
    int ZgetNumWrites() const { return numWrites; }
    int ZgetNumReads() const { return numReads; }

    // The device's value; read and written under valueLock.
    juce::CriticalSection valueLock;
    juce::var currentValue;
    // Controls attached; changed on the message thread only.
    int userCount = 0;

    static constexpr int C_defaultWriteInterval = 100;
    static constexpr int C_maximumWriteInterval = 2000;
    // Raised when a proxy's user count drops to 0; the manager then removes unused proxies.
    static std::atomic<bool> C_needDSPProxyCleanup;

protected:
    // Takes a write the equality rule let through (the value is already stored).
    virtual void zqueueWrite(const juce::var& value, bool force);

private:
    const juce::uint64 physicalDeviceID;
    std::unique_ptr<ZDSPParameterID> parameter;
    std::atomic<bool> valueReceived{false};
    int minimumWriteInterval = -1;
    int numWrites = 0;
    int numReads = 0;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxy)
};

// Told when a maker proxy's Tolmar value-update subscription starts or ends.
class ZDSPSubscriptionListener
{
public:
    virtual ~ZDSPSubscriptionListener() = default;
    virtual void ZDSPSubscriptionStateChangedHandler(juce::uint64 physicalDeviceID, juce::String& controlString,
                                                     bool subscribed) = 0;
};

class ZDeviceID;

// The proxy of a parameter of the maker's own DSP devices: online state from the device's
// proxy, and the shared Tolmar value-update subscription of the controls bound to it.
class ZDSPZorvanProxy : public ZDSPProxy
{
public:
    ZDSPZorvanProxy(juce::uint64 physicalDeviceID, ZDSPParameterID& parameter);
    ~ZDSPZorvanProxy() override;

    // The identity of the device when its device proxy is registered, else null.
    ZDeviceID* ZgetDeviceIDCache() const;

    // Shared by every control using the proxy; changed on the message thread only.
    int subscriptionCount = 0;
    // Not owned; told last to first.
    juce::Array<ZDSPSubscriptionListener*> subscriptionListeners;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPZorvanProxy)
};

#pragma once
// The one object through which the program finds and talks to Tolmar-family devices:
// discovery by heartbeat, device information, control and update connections, device
// operations, transfers and parameter access.
#include <juce_core/juce_core.h>

class ZDeviceID;

// What the DSP proxy manager hears from the service.
class ZTolmarDSPServiceListener
{
public:
    virtual ~ZTolmarDSPServiceListener() = default;
    // One value pushed by the device on its update connection.
    virtual void ZDSPTolmarDataUpdated(long long macKey, long long targetHash, juce::String& value) = 0;
    // Replaces the list's contents with the device's start-up subscriptions when the listener knows
    // them (the texts stay the listener's); leaves it unchanged otherwise.
    virtual void ZObtainStartupSubscriptionList(long long macKey, juce::Array<juce::String*>& targets) = 0;
};

class ZTolmarService
{
public:
    // One "Subscribe" (or "Unsubscribe") frame with one empty-valued segment per target, in order,
    // on the device's update connection (opened first when needed). Logs and sends nothing for a
    // missing device or an empty list.
    static void ZsendDSPSubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets);
    static void ZsendDSPUnsubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets);
};

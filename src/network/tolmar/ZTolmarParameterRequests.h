#pragma once
// Parameter requests to a Tolmar device: DSP writes and reads and control-logic reads on its
// control connection, and value subscriptions on its update connection (port 19151), whose
// pushed values reach the service's DSP listeners. They run on the caller's thread.
#include "network/tolmar/ZTolmarMessage.h"

#include <juce_core/juce_core.h>

class ZDeviceID;
class ZTolmarService;

class ZTolmarParameterRequests
{
public:
    explicit ZTolmarParameterRequests(ZTolmarService& owner) : service(owner) {}

    bool ZsendDSPWrite(ZDeviceID* device, const juce::String& target, juce::int32 value);
    bool ZsendCTLRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::String& value);
    // A numeric "Get" of one target; the reply's first segment must name the target (by hash).
    // The value is the integer its text begins with (0 without digits).
    bool ZsendDSPRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::int32& value);
    // One "Subscribe" (or "Unsubscribe") frame with one empty-valued segment per target, in order,
    // on the device's update connection (opened first when needed). Logs and sends nothing for a
    // missing device or an empty list.
    void ZsendDSPSubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets);
    void ZsendDSPUnsubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets);

private:
    bool zsendUpdateAsyncCommand(ZDeviceID* device, ZTolmarMessage* message);
    void zsendSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe);

    ZTolmarService& service;
};

// The frame texts of a numeric "Set" of the value and of a "Get" of one target.
void ZobtainTolmarDSPWriteCommandString(const juce::String& target, juce::int32 value, juce::String& command);
void ZobtainTolmarDSPReadCommandString(const juce::String& target, juce::String& command);

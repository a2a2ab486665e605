#pragma once
// The Tolmar row of the DSP families (DSP type 1): "Set"/"Get" for numeric DSP values and
// "SetStr"/"GetStr" for control-logic and binary-string values, on the device's control
// connection. Parameters of DSP modules of type 1 or 9 carry a value-update subscription.
#include "proxy/ZDSPFamily.h"

class ZTolmarDSPFamily : public ZDSPFamily
{
public:
    bool ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID& device, bool write, juce::int32 value,
                      juce::String& text) const override;
    bool Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value, int valueDataType,
                const char*& failure) const override;
    bool Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int valueDataType, juce::var& value,
               const char*& failure) const override;
    bool ZcarriesSubscription(ZDSPZorvanParameterID& parameter) const override;
    bool ZsendSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe) const override;

    // The row the proxy layer registers.
    static const ZTolmarDSPFamily C_row;
};

#pragma once
// The Varnello row of the DSP families (DSP type 0): DSP write and read frames over the
// device's TCP connection; the command texts are those frames in hexadecimal. The proxy
// registry follows a Varnello device from its first parameter proxy on.
#include "proxy/ZDSPFamily.h"

class ZVarnelloDSPFamily : public ZDSPFamily
{
public:
    bool ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID& device, bool write, juce::int32 value,
                      juce::String& text) const override;
    bool Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value, int valueDataType,
                const char*& failure) const override;
    // The reply's value; the Varnello service's DSP listeners hear it first, with the reply's
    // identifier in a copy of the parameter.
    bool Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int valueDataType, juce::var& value,
               const char*& failure) const override;
    bool ZfollowsNewDevices() const override { return true; }
    const void* ZenterInterest(juce::uint64 deviceKey, const void* enteredWith) const override;
    void ZleaveInterest(juce::uint64 deviceKey) const override;

    // The row the Varnello proxies register.
    static const ZVarnelloDSPFamily C_row;
};

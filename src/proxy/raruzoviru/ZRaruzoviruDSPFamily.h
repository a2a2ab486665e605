#pragma once
// The Raruzoviru row of the DSP families (DSP type 2): command texts and reads as the Tolmar
// row's; writes go out as a JSON set action through the Raruzoviru service.
#include "proxy/tolmar/ZTolmarDSPFamily.h"

class ZRaruzoviruDSPFamily : public ZDSPFamily
{
public:
    bool ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID& device, bool write, juce::int32 value,
                      juce::String& text) const override
    {
        return ZTolmarDSPFamily::C_row.ZcommandText(parameter, device, write, value, text);
    }
    bool Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value, int valueDataType,
                const char*& failure) const override;
    bool Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int valueDataType, juce::var& value,
               const char*& failure) const override
    {
        return ZTolmarDSPFamily::C_row.Zread(parameter, device, valueDataType, value, failure);
    }

    // The row the proxy layer registers.
    static const ZRaruzoviruDSPFamily C_row;
};

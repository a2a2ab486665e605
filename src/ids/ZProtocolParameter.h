#pragma once
// What shared code asks of a parameter identifier that a device's own protocol or driver
// addresses (ZDSPParameterID::ZgetProtocolParameter; null for the others).
#include <juce_core/juce_core.h>

class ZDeviceGenericParameterID;

class ZProtocolParameter
{
public:
    // The protocol (or Lua driver) whose messages carry the value.
    virtual juce::uint32 ZgetProtocolID() const = 0;
    virtual void ZsetProtocolID(juce::uint32 id) = 0;
    // Takes the device attributes of the device's parameter record.
    virtual void ZcopyDeviceAttributes(const ZDeviceGenericParameterID* device) = 0;
    // The text of the key entry at index; false, text unchanged, when it is not a text entry.
    virtual bool ZreadKeyText(unsigned int index, juce::String& text) const = 0;

protected:
    ~ZProtocolParameter() = default;
};

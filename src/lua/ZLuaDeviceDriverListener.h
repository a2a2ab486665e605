#pragma once
// Told by a Lua driver processor about the values its script pushes and asks for, and about
// its console log.
#include <juce_core/juce_core.h>

class ZDSPGenericParameterID;
class ZDSPProxy;

class ZLuaDeviceDriverListener
{
public:
    virtual ~ZLuaDeviceDriverListener() = default;
    // The script pushed a value; a listener that may create the value's proxy does when allowed
    // and sets proxy to the proxy that took the value.
    virtual void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool create,
                                             ZDSPProxy*& proxy) = 0;
    // The script asks for a value; the listener fills value.
    virtual void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value) = 0;
    virtual void ZLuaDeviceDriverConsoleLogUpdated(juce::String& log) = 0;
};

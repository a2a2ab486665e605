#pragma once
// What a Lua driver's processor asks of the typed parameter records of a device driven by a Lua
// driver (defined in lua/generic, beside those records; the defaults of the device parameters
// come from ZGenericParameterIDInitializer).
#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class ZDSPGenericParameterID;
class ZDeviceGenericParameterID;
class ZLuaDeviceDriverDefinition;

namespace ZLuaDriverParameters
{
// The parameter under which the value named objectName of the device is filed.
void ZmakeObjectParameter(ZDSPGenericParameterID& parameter, const juce::String& deviceIP,
                          const juce::String& objectName, juce::uint32 protocolID, bool setProtocol);
// Calls use with that parameter, made for the call.
void ZwithObjectParameter(const juce::String& deviceIP, const juce::String& objectName, juce::uint32 protocolID,
                          bool setProtocol, const std::function<void(ZDSPGenericParameterID*)>& use);

// One device parameter a driver's start hands its script: its name, and its value as bytes (a
// binary or text value, a text without its terminator), a number (the 8 bytes of a double) or a
// truth value (one byte).
struct ZStartValue
{
    enum class Kind
    {
        bytes,
        number,
        truth
    };
    juce::String key;
    Kind kind = Kind::bytes;
    juce::MemoryBlock bytes;
};
// The device's parameters in order, each named by the definition's device parameter of its index
// (empty when there is none); values of other types are left out. Null device: none.
std::vector<ZStartValue> ZstartValues(const ZDeviceGenericParameterID* device,
                                      const ZLuaDeviceDriverDefinition* definition);
} // namespace ZLuaDriverParameters

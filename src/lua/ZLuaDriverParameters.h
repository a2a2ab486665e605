#pragma once
// Device parameter values of a Lua driver: defaults from the definition, and the key of a
// Lua-driver control's parameter. (The definitions layer lies below the identifiers, so these
// live with the driver host.)
#include <juce_core/juce_core.h>

class ZDeviceGenericParameterID;
class ZDSPGenericParameterID;
class ZLuaDeviceDriverDefinition;

namespace ZLuaDriverParameters
{
// Fills the attribute list from the definition's parameter defaults by their type codes.
void ZinitializeDeviceParameterIDData(const ZLuaDeviceDriverDefinition& definition,
                                      ZDeviceGenericParameterID* parameters);
// Clears the parameter and gives it one key attribute, the text "Default".
void ZinitializeLuaDriverParameterIDData(ZDSPGenericParameterID* parameter);
// The parameter under which the value named objectName of the device is filed.
void ZmakeObjectParameter(ZDSPGenericParameterID& parameter, const juce::String& deviceIP,
                          const juce::String& objectName, juce::uint32 protocolID, bool setProtocol);
} // namespace ZLuaDriverParameters

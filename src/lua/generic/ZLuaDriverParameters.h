#pragma once
// The parameter under which a Lua driver's value of one object name is filed (the defaults of
// its device parameters come from ZGenericParameterIDInitializer).
#include <juce_core/juce_core.h>

class ZDSPGenericParameterID;

namespace ZLuaDriverParameters
{
// The parameter under which the value named objectName of the device is filed.
void ZmakeObjectParameter(ZDSPGenericParameterID& parameter, const juce::String& deviceIP,
                          const juce::String& objectName, juce::uint32 protocolID, bool setProtocol);
} // namespace ZLuaDriverParameters

#include "lua/generic/ZLuaDriverParameters.h"

#include "core/ZUtility.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"

void ZLuaDriverParameters::ZmakeObjectParameter(ZDSPGenericParameterID& parameter, const juce::String& deviceIP,
                                                const juce::String& objectName, juce::uint32 protocolID,
                                                bool setProtocol)
{
    ZGenericParameterIDInitializer::ZinitializeLuaDriverParameterIDData(&parameter);
    parameter.ZsetDevicePhysicalID(ZUtility::ZconvertStringToIPAddress(deviceIP));
    if (setProtocol)
        parameter.protocolID = protocolID;
    parameter.ZreplaceKeyAttr(0, objectName);
    parameter.ZregenerateProxyKey();
}

#include "lua/ZLuaDriverParameters.h"

#include "core/ZUtility.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"

#include <cstring>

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

void ZLuaDriverParameters::ZwithObjectParameter(const juce::String& deviceIP, const juce::String& objectName,
                                                juce::uint32 protocolID, bool setProtocol,
                                                const std::function<void(ZDSPGenericParameterID*)>& use)
{
    ZDSPGenericParameterID parameter;
    ZmakeObjectParameter(parameter, deviceIP, objectName, protocolID, setProtocol);
    use(&parameter);
}

std::vector<ZLuaDriverParameters::ZStartValue>
ZLuaDriverParameters::ZstartValues(const ZDeviceGenericParameterID* device,
                                   const ZLuaDeviceDriverDefinition* definition)
{
    std::vector<ZStartValue> values;
    if (device == nullptr)
        return values;
    for (int i = 0; i < device->numOfDeviceAttr; ++i)
    {
        ZStartValue entry;
        if (definition != nullptr && i < (int) definition->deviceParameters.size() &&
            definition->deviceParameters[(size_t) i] != nullptr)
            entry.key = definition->deviceParameters[(size_t) i]->NAME;
        const unsigned char* data = device->deviceAttrData[i];
        const auto size = device->deviceAttrDataLength[i];
        switch (device->deviceAttrType[i])
        {
        case ZDeviceGenericParameterID::ZATTR_BINARY:
            entry.bytes.append(data, size);
            break;
        case ZDeviceGenericParameterID::ZATTR_STRING:
            // Strings are kept with their terminator in the slot; the script gets the text.
            entry.bytes.append(data, ::strnlen(reinterpret_cast<const char*>(data), size));
            break;
        case ZDeviceGenericParameterID::ZATTR_DOUBLE:
            entry.kind = ZStartValue::Kind::number;
            entry.bytes.append(data, sizeof(double));
            break;
        case ZDeviceGenericParameterID::ZATTR_BOOL:
            entry.kind = ZStartValue::Kind::truth;
            entry.bytes.append(data, 1);
            break;
        default:
            continue;
        }
        values.push_back(std::move(entry));
    }
    return values;
}

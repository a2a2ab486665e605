#include "lua/ZLuaDriverParameters.h"

#include "core/ZUtility.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDeviceGenericParameterID.h"

namespace
{
// Leading blanks, an optional sign, then digits; 0 when no digit comes first.
juce::int64 readInteger(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    juce::uint64 value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + (juce::uint64)(*p++ - '0');
    return negative ? (juce::int64)(0 - value) : (juce::int64) value;
}
} // namespace

void ZLuaDriverParameters::ZinitializeDeviceParameterIDData(const ZLuaDeviceDriverDefinition& definition,
                                                            ZDeviceGenericParameterID* parameters)
{
    if (parameters == nullptr)
        return;
    parameters->ZclearData();
    for (const auto& description : definition.deviceParameters)
    {
        if (description == nullptr)
            continue;
        const juce::String& text = description->DEFAULT;
        switch (description->PARAM_ID_D_TYPE)
        {
        case 1:
        {
            juce::MemoryBlock bytes;
            for (const auto& token : juce::StringArray::fromTokens(text, " \t\r\n", ""))
                if (token.isNotEmpty())
                {
                    const juce::String digits = token.retainCharacters("0123456789abcdefABCDEF");
                    const auto byte = (unsigned char) (digits.getHexValue64() & 0xFF);
                    bytes.append(&byte, 1);
                }
            if (bytes.getSize() == 0)
                bytes.setSize(1, true);
            parameters->ZaddDeviceAttr(static_cast<const unsigned char*>(bytes.getData()),
                                       (unsigned int) bytes.getSize());
            break;
        }
        case 2:
            parameters->ZaddDeviceAttr((unsigned char) (juce::int32) readInteger(text));
            break;
        case 3:
            parameters->ZaddDeviceAttr((unsigned short) (juce::int32) readInteger(text));
            break;
        case 4:
            parameters->ZaddDeviceAttr((unsigned int) (juce::int32) readInteger(text));
            break;
        case 5:
            parameters->ZaddDeviceAttr((unsigned long long) readInteger(text));
            break;
        case 6:
            parameters->ZaddDeviceAttr((signed char) (juce::int32) readInteger(text));
            break;
        case 7:
            parameters->ZaddDeviceAttr((short) (juce::int32) readInteger(text));
            break;
        case 8:
            parameters->ZaddDeviceAttr((int) (juce::int32) readInteger(text));
            break;
        case 9:
            parameters->ZaddDeviceAttr((long long) readInteger(text));
            break;
        case 10:
            parameters->ZaddDeviceAttr(text.getDoubleValue());
            break;
        case 11:
            parameters->ZaddDeviceAttr(readInteger(text) == 1);
            break;
        case 12:
            parameters->ZaddDeviceAttr(text);
            break;
        case 13:
            parameters->ZaddDeviceAttr((float) text.getDoubleValue());
            break;
        default:
            break;
        }
    }
}

void ZLuaDriverParameters::ZinitializeLuaDriverParameterIDData(ZDSPGenericParameterID* parameter)
{
    if (parameter == nullptr)
        return;
    parameter->ZclearData();
    parameter->ZaddKeyAttr(juce::String("Default"));
}

void ZLuaDriverParameters::ZmakeObjectParameter(ZDSPGenericParameterID& parameter, const juce::String& deviceIP,
                                                const juce::String& objectName, juce::uint32 protocolID,
                                                bool setProtocol)
{
    ZinitializeLuaDriverParameterIDData(&parameter);
    parameter.ZsetDevicePhysicalID(ZUtility::ZconvertStringToIPAddress(deviceIP));
    if (setProtocol)
        parameter.protocolID = protocolID;
    parameter.ZreplaceKeyAttr(0, objectName);
    parameter.ZregenerateProxyKey();
}

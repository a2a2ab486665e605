#include "core/ZFieldTable.h"

#include "core/ZUtility.h"

void ZIPv4Codec::Zload(Bytes& value, ZAttributeSource e, ZAttributeName name, juce::int64)
{
    ZUtility::ZconvertStringToIPAddress(ZXMLAttributes::ZreadText(e, name), value);
}

bool ZIPv4Codec::Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", value[0], value[1], value[2], value[3]);
    return ZXMLAttributes::Zwrite(s, name, (const char*) text);
}

void ZMacCodec::Zload(Bytes& value, ZAttributeSource e, ZAttributeName name, juce::int64)
{
    ZUtility::ZconvertStringToMacAddress(ZXMLAttributes::ZreadText(e, name), value);
}

bool ZMacCodec::Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name)
{
    char text[18];
    std::snprintf(text, sizeof(text), "%02X-%02X-%02X-%02X-%02X-%02X", value[0], value[1], value[2], value[3], value[4],
                  value[5]);
    return ZXMLAttributes::Zwrite(s, name, (const char*) text);
}

#include "definitions/generic/ZGenericProxyParamDescription.h"

#include "core/ZXMLAttributes.h"

#include "definitions/ZDefinitionAttributes.h"

#include <cstring>

using namespace ZDefinitionWriter;

void ZGenericProxyParamDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const ZDefinitionAttributes a(*element);
    ID = (juce::uint8)(a.Znumber("ID", 255) & 0xFF);
    KEY_FIELDS.clear();
    const juce::String keys = a.Ztext("KEY_FIELDS");
    if (keys.isNotEmpty())
        for (const auto& token : ZDefinitionText::ZsplitTokensKeepEmpty(keys, ""))
            KEY_FIELDS.add(ZDefinitionText::ZparseDecimal(token));
    VALUE_FIELD = a.Znumber("VALUE_FIELD", -1);
    CREATE_PROXY_IF_NEEDED = a.Zflag("CREATE_PROXY_IF_NEEDED");
    VALUE_BIT_MASK = (juce::uint8)(a.Zhex("VALUE_BIT_MASK") & 0xFFu);
    VALUE_BIT_SHIFT = (juce::uint8)(a.Znumber("VALUE_BIT_SHIFT", 0) & 0xFF);
    Zclear();
    for (const auto* child : element->getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, "HARDCODE_PARAM_ID"))
            continue;
        const ZDefinitionAttributes e(*child);
        const int keyNumber = e.Znumber("PARAM_KEY_NUM", -1);
        const int type = e.Znumber("FIELD_D_TYPE", Z_FIELD_UNKNOW_TYPE);
        const juce::String value = e.Ztext("HARDCODED_VALUE");
        juce::MemoryBlock bytes;
        if (value.isNotEmpty())
        {
            if (ZisTextType(type))
            {
                const auto utf8 = value.toRawUTF8();
                bytes.replaceAll(utf8, std::strlen(utf8));
            }
            else
                bytes = ZparseHexTokens(value);
        }
        ZappendEntry(keyNumber, bytes, type);
    }
}

bool ZGenericProxyParamDescription::ZupdateXML(juce::OutputStream* stream) const
{
    juce::StringArray keys;
    for (int key : KEY_FIELDS)
        keys.add(juce::String(key));
    if (!Zwrite(stream, "\n<PROCESS_PROXY") || !ZXMLAttributes::Zwrite(stream, "ID", juce::String((int) ID)) ||
        !ZXMLAttributes::Zwrite(stream, "KEY_FIELDS", keys.joinIntoString(" ")) ||
        !ZXMLAttributes::Zwrite(stream, "VALUE_FIELD", juce::String(VALUE_FIELD)))
        return false;
    if (VALUE_BIT_MASK != 0 &&
        !ZXMLAttributes::Zwrite(stream, "VALUE_BIT_MASK",
                                "0x" + juce::String::toHexString((int) VALUE_BIT_MASK).paddedLeft('0', 2)))
        return false;
    if (VALUE_BIT_SHIFT != 0 && !ZXMLAttributes::Zwrite(stream, "VALUE_BIT_SHIFT", juce::String((int) VALUE_BIT_SHIFT)))
        return false;
    if (CREATE_PROXY_IF_NEEDED && !ZXMLAttributes::Zwrite(stream, "CREATE_PROXY_IF_NEEDED", "TRUE"))
        return false;
    if (!Zwrite(stream, ">") || !ZGenericHardcodedKeyList::ZupdateXML(stream))
        return false;
    if (ZgetNumEntries() > 0 && !Zwrite(stream, "\n"))
        return false;
    return Zwrite(stream, "</PROCESS_PROXY>");
}

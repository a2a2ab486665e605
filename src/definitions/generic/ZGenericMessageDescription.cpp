#include "definitions/generic/ZGenericMessageDescription.h"

#include "core/ZXMLAttributes.h"

#include "definitions/ZDefinitionAttributes.h"

using namespace ZDefinitionWriter;

void ZGenericMessageDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const ZDefinitionAttributes a(*element);
    messageID = a.Znumber("ID", 0);
    name = a.Ztext("NAME");
    desc = a.Ztext("DESC");
    lookupTableID = a.Znumber("LOOKUP_TABLE", -1);
    inOut = a.Znumber("IN_OUT", 0);
    for (const auto* child : element->getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "FIELD"))
            zcreateField()->ZloadXML(child);
    int position = 0;
    for (const auto* child : element->getChildIterator())
    {
        if (child->isTextElement())
            continue;
        if (ZDefinitionText::ZtagIs(*child, "PROCESS_PROXY"))
        {
            auto* proxy = zcreateProcessingProxy();
            proxy->ZloadXML(child);
            proxy->ID = (juce::uint8)(position & 0xFF);
        }
        ++position;
    }
    zregenerateDynamicProxyFieldList();
}

bool ZGenericMessageDescription::ZupdateXML(juce::OutputStream* stream) const
{
    if (!Zwrite(stream, "\n<MSG") || !ZXMLAttributes::Zwrite(stream, "ID", juce::String(messageID)) ||
        !ZXMLAttributes::Zwrite(stream, "NAME", name) || !ZXMLAttributes::Zwrite(stream, "DESC", desc))
        return false;
    if (lookupTableID >= 0 && !ZXMLAttributes::Zwrite(stream, "LOOKUP_TABLE", juce::String(lookupTableID)))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "IN_OUT", juce::String(inOut)) || !Zwrite(stream, ">"))
        return false;
    for (const auto& field : fieldList)
        if (!field->ZupdateXML(stream))
            return false;
    for (const auto& proxy : processingProxyList)
        if (!proxy->ZupdateXML(stream))
            return false;
    return Zwrite(stream, "\n</MSG>");
}

std::unique_ptr<ZGenericMessageDescription> ZGenericMessageDescription::ZcreateCopy() const
{
    auto copy = std::make_unique<ZGenericMessageDescription>();
    copy->messageID = messageID;
    copy->name = name;
    copy->desc = desc;
    copy->lookupTableID = lookupTableID;
    copy->inOut = inOut;
    for (const auto& field : fieldList)
        field->ZcopyTo(*copy->zcreateField());
    for (const auto& proxy : processingProxyList)
        *copy->zcreateProcessingProxy() = *proxy;
    copy->zregenerateDynamicProxyFieldList();
    return copy;
}

ZGenericFieldDescription* ZGenericMessageDescription::zcreateField()
{
    fieldList.push_back(std::make_unique<ZGenericFieldDescription>());
    return fieldList.back().get();
}

ZGenericProxyParamDescription* ZGenericMessageDescription::zcreateProcessingProxy()
{
    processingProxyList.push_back(std::make_unique<ZGenericProxyParamDescription>());
    return processingProxyList.back().get();
}

void ZGenericMessageDescription::zregenerateDynamicProxyFieldList()
{
    dynamicProxyFieldList.clear();
    for (const auto& field : fieldList)
        if (field->IS_PROXY)
            dynamicProxyFieldList.add(field.get());
}

void ZGenericMessageDescription::zcleanup()
{
    dynamicProxyFieldList.clear();
    fieldList.clear();
    processingProxyList.clear();
}

void ZGenericOutgoingMessageDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const ZDefinitionAttributes a(*element);
    messageID = a.Znumber("MESSAGE_ID", -1);
    periodicTime = a.Znumber("PERIODIC_TIME", -1);
    startOffset = a.Znumber("MSG_START_OFFSET", -1);
    sendGap = a.Znumber("MSG_SEND_GAP", -1);
}

bool ZGenericOutgoingMessageDescription::ZupdateXML(juce::OutputStream* stream) const
{
    auto number = [stream](const char* attribute, juce::int32 value)
    { return value == -1 || ZXMLAttributes::Zwrite(stream, attribute, juce::String(value)); };
    return Zwrite(stream, "\n<OUT_MESSAGE") && number("MESSAGE_ID", messageID) &&
           number("PERIODIC_TIME", periodicTime) && number("MSG_SEND_GAP", sendGap) &&
           number("MSG_START_OFFSET", startOffset) && Zwrite(stream, "></OUT_MESSAGE>");
}

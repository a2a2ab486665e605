#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

using namespace ZDefinitionWriter;

juce::uint32 ZGenericProtocolDefinition::C_maxCustomProtocolID = 2500000;

int ZGenericProtocolDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZManufacturerDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    custom = a.Zflag("CUSTOM");
    if (custom && definitionID > C_maxCustomProtocolID)
        C_maxCustomProtocolID = definitionID;
    protocolDescription.ZloadXML(&element);
    return id;
}

bool ZGenericProtocolDefinition::ZupdateXML(juce::OutputStream* stream)
{
    return Zwrite(stream, "\n<DEFINITION") && ZManufacturerDefinition::ZupdateXML(stream) &&
           (!custom || ZXMLAttributes::Zwrite(stream, "CUSTOM", "TRUE")) && protocolDescription.ZupdateXML(stream) &&
           Zwrite(stream, "\n</DEFINITION>");
}

void ZGenericProtocolDefinition::ZcloneObject(ZObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;
    ZManufacturerDefinition::ZcloneObject(target);
    auto* t = dynamic_cast<ZGenericProtocolDefinition*>(target);
    if (t == nullptr)
        return;
    t->custom = custom;
    protocolDescription.ZcopyTo(t->protocolDescription);
}

ZGenericValueTable* ZGenericProtocolDefinition::ZgetLookupTable(juce::uint32 writeMessageID,
                                                                juce::uint32 writeReplyMessageID,
                                                                juce::uint32 readMessageID,
                                                                juce::uint32 readReplyMessageID) const
{
    for (const auto id : {writeMessageID, readMessageID, writeReplyMessageID, readReplyMessageID})
    {
        if (id == 0)
            continue;
        const auto* message = protocolDescription.ZgetMessage((int) id);
        if (message == nullptr || message->lookupTableID < 0)
            continue;
        if (auto* table = protocolDescription.ZgetValueTable(message->lookupTableID))
            return table;
    }
    return nullptr;
}

void ZGenericProtocolDefinition::ZgetMessageDescriptionList(juce::Array<int>& ids, juce::StringArray& texts) const
{
    ids.clearQuick();
    texts.clearQuick();
    for (const auto* message : protocolDescription.ZgetMessages())
    {
        ids.add(message->messageID);
        texts.add(message->desc);
    }
}

bool ZGenericProtocolDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    return zloadAs<ZGenericProtocolDefinition>(element, "ZGenericProtocolDefinitionLibrary");
}

void ZGenericProtocolDefinitionLibrary::ZcleanupLibraries()
{
    ZObjectDefinitionLibrary::ZcleanupLibraries();
    protocolNames.Zclear();
}

bool ZGenericProtocolDefinitionLibrary::zaddDefinition(ZObjectDefinition* definition)
{
    // A definition refused by ID is registered nowhere.
    if (!ZObjectDefinitionLibrary::zaddDefinition(definition))
        return false;
    return protocolNames.ZaddName(definition->name);
}

void ZGenericProtocolDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    if (definition != nullptr && ZgetDefinition(definition->definitionID) == definition)
        protocolNames.ZreleaseName(definition->name);
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

std::unique_ptr<ZObjectDefinitionLibrary> ZDefinitionFamilies::ZmakeGenericProtocolLibrary()
{
    return std::make_unique<ZGenericProtocolDefinitionLibrary>();
}

#include "definitions/ZAWDSPModuleDefinition.h"

#include "core/ZLogger.h"

int ZAWDSPModuleDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZDSPModuleDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    awClassID = a.Zhex("CLASS_ID");
    for (auto* child : element.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, "AW_DSP_PARAMETER"))
            continue;
        auto parameter = std::make_unique<ZDSPParameterDefinition>();
        const int parameterID = parameter->ZloadXML(child);
        auto* raw = parameter.get();
        if (zaddParameter(std::move(parameter), parameterID,
                          "ZAWDSPModuleDefinition->ZloadXML: Duplicate parameter ID :"))
            parameterByName.emplace(raw->name, raw); // the first of a name stays
    }
    return id;
}

ZDSPParameterDefinition* ZAWDSPModuleDefinition::ZgetParameterDefinition(const juce::String& parameterName) const
{
    auto it = parameterByName.find(parameterName);
    return it == parameterByName.end() ? nullptr : it->second;
}

bool ZAWDSPDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    auto definition = std::make_unique<ZAWDSPModuleDefinition>();
    if (definition->ZloadXML(element) == 0)
    {
        zlogInvalidDefinition("ZAWDSPDefinitionLibrary");
        return false;
    }
    auto* raw = definition.get();
    if (zadoptDefinition(std::move(definition)))
        classIDIndex[raw->awClassID] = raw; // the last loaded wins
    return true;
}

void ZAWDSPDefinitionLibrary::ZcleanupLibraries()
{
    classIDIndex.clear();
    ZObjectDefinitionLibrary::ZcleanupLibraries();
}

void ZAWDSPDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    for (auto it = classIDIndex.begin(); it != classIDIndex.end();)
        it = (it->second == definition) ? classIDIndex.erase(it) : std::next(it);
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

ZAWDSPModuleDefinition* ZAWDSPDefinitionLibrary::ZgetDefinitionByClassID(juce::uint32 classID) const
{
    auto it = classIDIndex.find(classID);
    return it == classIDIndex.end() ? nullptr : it->second;
}

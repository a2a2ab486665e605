#include "definitions/generic/ZGenericParameterIDDescription.h"

#include "core/ZXMLAttributes.h"

#include "definitions/ZDefinitionAttributes.h"

using namespace ZDefinitionWriter;

int ZGenericParameterIDDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return ID;
    const ZDefinitionAttributes a(*element);
    ID = a.Znumber("ID", -1);
    PARAM_ID_D_TYPE = a.Znumber("PARAM_ID_D_TYPE", 0);
    NAME = a.Ztext("NAME");
    DEFAULT = a.Ztext("DEFAULT");
    return ID;
}

bool ZGenericParameterIDDescription::ZupdateXML(juce::OutputStream* stream, const juce::String& tag) const
{
    return Zwrite(stream, "\n<" + tag) && ZXMLAttributes::Zwrite(stream, "ID", juce::String(ID)) &&
           ZXMLAttributes::Zwrite(stream, "PARAM_ID_D_TYPE", juce::String(PARAM_ID_D_TYPE)) &&
           ZXMLAttributes::Zwrite(stream, "NAME", NAME) && ZXMLAttributes::Zwrite(stream, "DEFAULT", DEFAULT) &&
           Zwrite(stream, "></" + tag + ">");
}

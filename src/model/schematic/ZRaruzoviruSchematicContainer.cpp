#include "model/schematic/ZRaruzoviruSchematicContainer.h"

#include "core/ZXMLAttributes.h"

const juce::String ZRaruzoviruSchematicContainer::C_raruzoviruElementTag = "RARUZOVIRU_SCHEMATIC";

ZRaruzoviruSchematicContainer::ZRaruzoviruSchematicContainer()
{
    schematicTag = C_raruzoviruElementTag;
}

ZRaruzoviruSchematicContainer::~ZRaruzoviruSchematicContainer() = default;

bool ZRaruzoviruSchematicContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZSchematicContainer::ZloadXMLAttribute(element))
        return false;
    pureAW = ZXMLAttributes::ZreadFlag(*element, "PURE_AW");
    return true;
}

bool ZRaruzoviruSchematicContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZSchematicContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           (!pureAW || ZXMLAttributes::Zwrite(stream, "PURE_AW", "TRUE"));
}

#include "definitions/ZObjectDefinition.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

using namespace ZDefinitionWriter;

const juce::String ZObjectDefinition::C_categoryZorvan{"Zorvan"};
const juce::String ZObjectDefinition::C_categoryQuarmi{"Quarmi"};
const juce::String ZManufacturerDefinition::C_manufacturerZorvan{"Zorvan"};
const juce::String ZManufacturerDefinition::C_manufacturerQuarmi{"Quarmi"};

int ZObjectDefinition::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDeifnition->ZloadXML: XML element is null. Definition Skipped!");
        return 0;
    }
    const ZDefinitionAttributes attributes(*element);
    return zloadDefinition(*element, attributes);
}

int ZObjectDefinition::zloadDefinition(const juce::XmlElement&, const ZDefinitionAttributes& a)
{
    definitionID = (juce::uint32) a.Znumber("ID");
    if (definitionID == 0 && !allowNoID)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDeifnition->ZloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }
    hidden = a.Zflag("HIDDEN");
    name = a.Ztext("NAME");
    description = a.Ztext("DESC");
    category1 = a.Ztext("CAT1");
    category2 = a.Ztext("CAT2");
    return (int) definitionID;
}

bool ZObjectDefinition::ZupdateXML(juce::OutputStream* stream)
{
    return ZXMLAttributes::Zwrite(stream, "ID", juce::String(definitionID)) &&
           ZXMLAttributes::Zwrite(stream, "NAME", name) && ZXMLAttributes::Zwrite(stream, "DESC", description) &&
           ZXMLAttributes::Zwrite(stream, "CAT1", category1) && ZXMLAttributes::Zwrite(stream, "CAT2", category2);
}

void ZObjectDefinition::ZcloneObject(ZObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;
    target->definitionID = definitionID;
    target->name = name;
    target->description = description;
    target->allowNoID = allowNoID;
    target->hidden = hidden;
    target->category1 = category1;
    target->category2 = category2;
}

void ZObjectDefinition::ZinitDefinitionForLuaDriver()
{
    category1 = "Custom Defined";
    category2 = "Others";
    hidden = false;
}

void ZObjectDefinition::ZupdateDefinitionForLuaDriverSave() {}

int ZManufacturerDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZObjectDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    manufacturer = a.Ztext("MANUFACTURER");
    oem = a.Ztext("OEM");
    region = a.Ztext("REGION");
    return id;
}

bool ZManufacturerDefinition::ZupdateXML(juce::OutputStream* stream)
{
    return ZObjectDefinition::ZupdateXML(stream) && ZXMLAttributes::Zwrite(stream, "MANUFACTURER", manufacturer) &&
           ZXMLAttributes::Zwrite(stream, "OEM", oem) && ZXMLAttributes::Zwrite(stream, "REGION", region);
}

void ZManufacturerDefinition::ZcloneObject(ZObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;
    ZObjectDefinition::ZcloneObject(target);
    if (auto* t = dynamic_cast<ZManufacturerDefinition*>(target))
    {
        t->manufacturer = manufacturer;
        t->oem = oem;
        t->region = region;
    }
}

void ZManufacturerDefinition::ZinitDefinitionForLuaDriver()
{
    ZObjectDefinition::ZinitDefinitionForLuaDriver();
    manufacturer = "User Defined";
}

int ZDragableDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZManufacturerDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    image = a.Ztext("IMAGE");
    dragCursor = a.Ztext("DRAG_CUR");
    dragType = a.Ztext("DRAG_TYPE");
    displayOrder = a.Znumber("DISPLAY_ORDER");
    limitedObject = a.Zflag("LIMITED_OBJ");
    totalLimit = a.Znumber("TOTAL_LIMIT");
    return id;
}

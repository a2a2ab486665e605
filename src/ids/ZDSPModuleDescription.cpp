#include "ids/ZDSPModuleDescription.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPParameterID.h"

const juce::String ZDSPModuleDescription::C_moduleNameTag("MN");
const juce::String ZDSPModuleDescription::C_modulePermIDTag("MID");
const juce::String ZDSPModuleDescription::C_devicePhysicalIDTag("DEVICE_PHYSICAL_ID");
const juce::String ZDSPModuleDescription::C_deviceProjectIDTag("DEVICE_PERM_ID");
const juce::String ZDSPModuleDescription::C_longModuleNameTag("MOD_DEF_NAME");
const juce::String ZDSPModuleDescription::C_longModulePermIDTag("MOD_ID");
const juce::String ZDSPModuleDescription::C_longDeviceProjectIDTag("DEV_ID");

namespace
{
} // namespace

bool ZDSPModuleDescription::ZupdateDSPModuleDescriptionXMLAttribute(juce::OutputStream* stream) const
{
    if (stream == nullptr)
        return false;
    // Definition names hold nothing XML escapes; escaping keeps the file sound if one ever does.
    // The numbers go out as their digits, with no text made for them.
    if (!ZXMLAttributes::Zwrite(stream, {"MN", 2}, moduleDefinitionName))
        return false;
    if (modulePermID != 0 && !ZXMLAttributes::Zwrite(stream, {"MID", 3}, (juce::int64) modulePermID))
        return false;
    if (devicePhysicalID != 0 &&
        !ZXMLAttributes::Zwrite(stream, {"DEVICE_PHYSICAL_ID", 18}, (juce::uint64) devicePhysicalID))
        return false;
    if (deviceProjectPermID != 0 &&
        !ZXMLAttributes::Zwrite(stream, {"DEVICE_PERM_ID", 14}, (juce::int64) deviceProjectPermID))
        return false;
    return true;
}

bool ZDSPModuleDescription::ZisLongForm(const juce::XmlElement& element)
{
    return element.getStringAttribute(C_longModuleNameTag).isNotEmpty();
}

void ZDSPModuleDescription::ZloadDSPModuleDescriptionXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    if (ZisLongForm(*element))
    {
        moduleDefinitionName = element->getStringAttribute(C_longModuleNameTag);
        modulePermID = (juce::uint16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_longModulePermIDTag);
        deviceProjectPermID = (juce::uint16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_longDeviceProjectIDTag);
        devicePhysicalID = 0;
        return;
    }
    moduleDefinitionName = element->getStringAttribute(C_moduleNameTag);
    modulePermID = (juce::uint16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_modulePermIDTag);
    devicePhysicalID = (juce::uint64) ZDSPParameterID::ZreadDecimalAttribute(*element, C_devicePhysicalIDTag);
    deviceProjectPermID = (juce::uint16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_deviceProjectIDTag);
}

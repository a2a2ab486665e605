#include "ids/ZDSPAWParameterDescription.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPParameterID.h"

#include <cstdio>

const juce::String ZDSPAWParameterDescription::C_instanceTag("INST");
const juce::String ZDSPAWParameterDescription::C_moduleNameTag("MOD");
const juce::String ZDSPAWParameterDescription::C_controlNameTag("CTL_NAME");
const juce::String ZDSPAWParameterDescription::C_handleNameTag("HANDLE");
const juce::String ZDSPAWParameterDescription::C_maskTag("MASK");
const juce::String ZDSPAWParameterDescription::C_offsetTag("OFFSET");

namespace
{
juce::String zhex32(juce::uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08x", (unsigned) value);
    return text;
}
} // namespace

bool ZDSPAWParameterDescription::ZupdateAWParamDescriptionXMLAttribute(juce::OutputStream* stream) const
{
    if (stream == nullptr)
        return false;
    // Audio Weaver names hold nothing XML escapes; escaping keeps the file sound if one ever does.
    return ZXMLAttributes::Zwrite(stream, C_instanceTag, juce::String((int) instance)) &&
           ZXMLAttributes::Zwrite(stream, C_moduleNameTag, moduleName) &&
           ZXMLAttributes::Zwrite(stream, C_controlNameTag, controlName) &&
           ZXMLAttributes::Zwrite(stream, C_handleNameTag, zhex32(handle)) &&
           ZXMLAttributes::Zwrite(stream, C_maskTag, zhex32(mask)) &&
           ZXMLAttributes::Zwrite(stream, C_offsetTag, juce::String((int) offset));
}

void ZDSPAWParameterDescription::ZloadAWParamDescriptionXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    instance = (juce::uint8) ZDSPParameterID::ZreadDecimalAttribute(*element, C_instanceTag);
    moduleName = element->getStringAttribute(C_moduleNameTag);
    controlName = element->getStringAttribute(C_controlNameTag);
    handle = ZDSPParameterID::ZreadHexOrDecimal(element->getStringAttribute(C_handleNameTag));
    mask = ZDSPParameterID::ZreadHexOrDecimal(element->getStringAttribute(C_maskTag));
    offset = (juce::uint8) ZDSPParameterID::ZreadDecimalAttribute(*element, C_offsetTag);
}

bool ZDSPAWParameterDescription::operator==(const ZDSPAWParameterDescription& other) const
{
    return instance == other.instance && handle == other.handle && mask == other.mask && offset == other.offset &&
           moduleName == other.moduleName && controlName == other.controlName;
}

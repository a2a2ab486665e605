#include "ids/ZDSPParameterDescription.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPModuleDescription.h"
#include "ids/ZDSPParameterID.h"

namespace
{
// The short attribute names in writing order: module type, channel, aux, parameter.
constexpr const char* c_shortNames[] = {"MT", "C", "A", "P"};
} // namespace

const juce::String ZDSPParameterDescription::C_moduleTypeTag(c_shortNames[0]);
const juce::String ZDSPParameterDescription::C_channelTag(c_shortNames[1]);
const juce::String ZDSPParameterDescription::C_auxTag(c_shortNames[2]);
const juce::String ZDSPParameterDescription::C_parameterTag(c_shortNames[3]);
const juce::String ZDSPParameterDescription::C_longModuleTypeTag("MOD_TYPE");
const juce::String ZDSPParameterDescription::C_longChannelTag("CHNL_ID");
const juce::String ZDSPParameterDescription::C_longAuxTag("AUX_ID");
const juce::String ZDSPParameterDescription::C_longParameterTag("PARAM_ID");

bool ZDSPParameterDescription::ZupdateDSPParamDescriptionXMLAttribute(juce::OutputStream* stream) const
{
    if (stream == nullptr)
        return false;
    const juce::uint8 values[] = {moduleType, channel, aux, parameter};
    for (int i = 0; i < 4; ++i)
        if (!ZXMLAttributes::Zwrite(stream, c_shortNames[i], values[i]))
            return false;
    return true;
}

void ZDSPParameterDescription::ZloadDSPParamDescriptionXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const bool longForm = ZDSPModuleDescription::ZisLongForm(*element);
    auto read = [element](const juce::String& name)
    { return (juce::uint8) ZDSPParameterID::ZreadDecimalAttribute(*element, name); };
    moduleType = read(longForm ? C_longModuleTypeTag : C_moduleTypeTag);
    channel = read(longForm ? C_longChannelTag : C_channelTag);
    aux = read(longForm ? C_longAuxTag : C_auxTag);
    parameter = read(longForm ? C_longParameterTag : C_parameterTag);
}

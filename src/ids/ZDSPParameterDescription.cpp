#include "ids/ZDSPParameterDescription.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPModuleDescription.h"
#include "ids/ZDSPParameterID.h"

const juce::String ZDSPParameterDescription::C_moduleTypeTag("MT");
const juce::String ZDSPParameterDescription::C_channelTag("C");
const juce::String ZDSPParameterDescription::C_auxTag("A");
const juce::String ZDSPParameterDescription::C_parameterTag("P");
const juce::String ZDSPParameterDescription::C_longModuleTypeTag("MOD_TYPE");
const juce::String ZDSPParameterDescription::C_longChannelTag("CHNL_ID");
const juce::String ZDSPParameterDescription::C_longAuxTag("AUX_ID");
const juce::String ZDSPParameterDescription::C_longParameterTag("PARAM_ID");

bool ZDSPParameterDescription::ZupdateDSPParamDescriptionXMLAttribute(juce::OutputStream* stream) const
{
    if (stream == nullptr)
        return false;
    const juce::String* names[] = {&C_moduleTypeTag, &C_channelTag, &C_auxTag, &C_parameterTag};
    const juce::uint8 values[] = {moduleType, channel, aux, parameter};
    for (int i = 0; i < 4; ++i)
        if (!ZXMLAttributes::Zwrite(stream, *names[i], values[i]))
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

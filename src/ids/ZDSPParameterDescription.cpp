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
    // Into an output buffer with room for all four, each is put in place.
    constexpr size_t C_room = 4 * (2 + 20 + 4);
    if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
        if (direct->Zroom(C_room) != nullptr)
            return ZXMLAttributes::ZputInteger(*direct, {c_shortNames[0], 2}, (juce::int64) moduleType) &&
                   ZXMLAttributes::ZputInteger(*direct, {c_shortNames[1], 1}, (juce::int64) channel) &&
                   ZXMLAttributes::ZputInteger(*direct, {c_shortNames[2], 1}, (juce::int64) aux) &&
                   ZXMLAttributes::ZputInteger(*direct, {c_shortNames[3], 1}, (juce::int64) parameter);
    ZXMLAttributes::ZPiece piece;
    ZappendXMLAttributes(piece);
    return piece.Zwrite(stream);
}

void ZDSPParameterDescription::ZappendXMLAttributes(ZXMLAttributes::ZPiece& piece) const
{
    piece.Znumber(c_shortNames[0], (juce::int64) moduleType)
        .Znumber(c_shortNames[1], (juce::int64) channel)
        .Znumber(c_shortNames[2], (juce::int64) aux)
        .Znumber(c_shortNames[3], (juce::int64) parameter);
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

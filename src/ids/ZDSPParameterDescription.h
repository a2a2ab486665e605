#pragma once
// Address of a parameter inside its module: module type, channel, aux and parameter numbers.
#include "core/ZXMLAttributes.h"

#include <juce_core/juce_core.h>

class ZDSPParameterDescription
{
public:
    // MT, C, A and P, always, in this order. False at the first failed write.
    bool ZupdateDSPParamDescriptionXMLAttribute(juce::OutputStream* stream) const;
    // The same attributes added to a piece of markup.
    void ZappendXMLAttributes(ZXMLAttributes::ZPiece& piece) const;
    // MOD_TYPE, CHNL_ID, AUX_ID, PARAM_ID when the element has a non-empty MOD_DEF_NAME, else MT, C, A, P.
    // Each kept in 8 bits; 0 when absent.
    void ZloadDSPParamDescriptionXMLAttribute(const juce::XmlElement* element);

    juce::uint8 moduleType = 0;
    juce::uint8 channel = 0;
    juce::uint8 aux = 0;
    juce::uint8 parameter = 0;

    static const juce::String C_moduleTypeTag;     // MT
    static const juce::String C_channelTag;        // C
    static const juce::String C_auxTag;            // A
    static const juce::String C_parameterTag;      // P
    static const juce::String C_longModuleTypeTag; // MOD_TYPE
    static const juce::String C_longChannelTag;    // CHNL_ID
    static const juce::String C_longAuxTag;        // AUX_ID
    static const juce::String C_longParameterTag;  // PARAM_ID
};

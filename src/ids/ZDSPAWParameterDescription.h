#pragma once
// Audio Weaver address of a parameter on a Raruzoviru processor.
#include <juce_core/juce_core.h>

class ZDSPAWParameterDescription
{
public:
    // INST, MOD, CTL_NAME, HANDLE ("0x%08x"), MASK ("0x%08x"), OFFSET, in this order.
    // False at the first failed write.
    bool ZupdateAWParamDescriptionXMLAttribute(juce::OutputStream* stream) const;
    // Absent texts read as empty, absent numbers as 0; HANDLE and MASK accept "0x" hexadecimal or decimal.
    void ZloadAWParamDescriptionXMLAttribute(const juce::XmlElement* element);

    bool operator==(const ZDSPAWParameterDescription& other) const;
    bool operator!=(const ZDSPAWParameterDescription& other) const { return !(*this == other); }

    juce::uint8 instance = 0;
    juce::String moduleName;
    juce::String controlName;
    juce::uint32 handle = 0;
    juce::uint32 mask = 0;
    juce::uint8 offset = 0;

    static const juce::String C_instanceTag;    // INST
    static const juce::String C_moduleNameTag;  // MOD
    static const juce::String C_controlNameTag; // CTL_NAME
    static const juce::String C_handleNameTag;  // HANDLE
    static const juce::String C_maskTag;        // MASK
    static const juce::String C_offsetTag;      // OFFSET
};

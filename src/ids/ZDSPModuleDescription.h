#pragma once
// Address of a module inside a design: its device and the module itself.
#include <juce_core/juce_core.h>

// Plain value embedded by the parameter identifiers; writes and reads its fields as XML attributes
// of the element its holder has opened.
class ZDSPModuleDescription
{
public:
    // MN always; MID, DEVICE_PHYSICAL_ID and DEVICE_PERM_ID only when not 0. False at the first failed write.
    bool ZupdateDSPModuleDescriptionXMLAttribute(juce::OutputStream* stream) const;
    // Long form (MOD_DEF_NAME, MOD_ID, DEV_ID; physical ID 0) when MOD_DEF_NAME is present and not empty,
    // else the short form. Absent numbers read as 0.
    void ZloadDSPModuleDescriptionXMLAttribute(const juce::XmlElement* element);

    // True when the element is read in the long form (a non-empty MOD_DEF_NAME).
    static bool ZisLongForm(const juce::XmlElement& element);

    juce::uint64 devicePhysicalID = 0;
    juce::uint16 deviceProjectPermID = 0;
    juce::uint16 modulePermID = 0;
    juce::String moduleDefinitionName;

    static const juce::String C_moduleNameTag;          // MN
    static const juce::String C_modulePermIDTag;        // MID
    static const juce::String C_devicePhysicalIDTag;    // DEVICE_PHYSICAL_ID
    static const juce::String C_deviceProjectIDTag;     // DEVICE_PERM_ID
    static const juce::String C_longModuleNameTag;      // MOD_DEF_NAME
    static const juce::String C_longModulePermIDTag;    // MOD_ID
    static const juce::String C_longDeviceProjectIDTag; // DEV_ID
};

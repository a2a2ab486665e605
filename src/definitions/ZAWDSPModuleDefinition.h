#pragma once
// Audio Weaver module definitions and their library with its class-ID index.
#include "definitions/ZDSPModuleDefinition.h"

class ZAWDSPModuleDefinition : public ZDSPModuleDefinition
{
public:
    // The Audio Weaver parameter of that NAME (exact match), or null.
    ZDSPParameterDefinition* ZgetParameterDefinition(const juce::String& parameterName) const;

    juce::String awClassName;
    juce::uint32 awClassID = 0;
    std::unordered_map<juce::String, ZDSPParameterDefinition*> parameterByName;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZAWDSPDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZAWDSPDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;
    void zremoveDefinition(ZObjectDefinition* definition) override;
    // The module definition of an Audio Weaver class ID, or null.
    ZAWDSPModuleDefinition* ZgetDefinitionByClassID(juce::uint32 classID) const;

    std::unordered_map<juce::uint32, ZAWDSPModuleDefinition*> classIDIndex;
};

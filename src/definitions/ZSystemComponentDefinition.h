#pragma once
// Definitions of system-view components (speakers, amplifiers, sources) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZSystemComponentDefinition : public ZConnectivityObjectDefinition
{
};

class ZSystemComponentDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZSystemComponentDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZSystemComponentDefinition>(element, "ZSystemComponentDefinitionLibrary");
    }
};

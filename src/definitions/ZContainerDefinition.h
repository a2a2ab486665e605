#pragma once
// Definitions of container kinds (preset lists, panels, schematics) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZContainerDefinition : public ZConnectivityObjectDefinition
{
};

class ZContainerDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZContainerDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZContainerDefinition>(element, "ZContainerDefinitionLibrary");
    }
};

#pragma once
// Definitions of connection-point kinds and their library (common attributes only).
#include "definitions/ZObjectDefinitionLibrary.h"

class ZIODefinition : public ZObjectDefinition
{
};

class ZIODefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZIODefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZIODefinition>(element, "ZIODefinitionLibrary");
    }
};

#pragma once
// Definitions of link kinds and their library (common attributes only).
#include "definitions/ZObjectDefinitionLibrary.h"

class ZLinkDefinition : public ZObjectDefinition
{
};

class ZLinkDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZLinkDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZLinkDefinition>(element, "ZLinkDefinitionLibrary");
    }
};

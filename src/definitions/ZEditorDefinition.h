#pragma once
// Definitions of editors and their library (common attributes only).
#include "definitions/ZObjectDefinitionLibrary.h"

class ZEditorDefinition : public ZObjectDefinition
{
};

class ZEditorDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZEditorDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZEditorDefinition>(element, "ZEditorDefinitionLibrary");
    }
};

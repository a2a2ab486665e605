#pragma once
// Definitions of control widgets and their library (control widgets, third-party and generic controls).
#include "definitions/ZObjectDefinitionLibrary.h"

class ZControlDefinition : public ZDragableDefinition
{
public:
    juce::String templateName;
    bool tolmarOnly = false;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override
    {
        const int id = ZDragableDefinition::zloadDefinition(element, a);
        if (id == 0)
            return 0;
        templateName = a.Ztext("TEMPLATE");
        tolmarOnly = a.Zflag("TOLMAR_ONLY");
        return id;
    }
};

class ZControlDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZControlDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZControlDefinition>(element, "ZControlDefinitionLibrary");
    }
};

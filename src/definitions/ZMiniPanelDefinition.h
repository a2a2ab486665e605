#pragma once
// Definitions of mini panels (wall-panel layouts of knobs and switches) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZMiniPanelDefinition : public ZConnectivityObjectDefinition
{
public:
    int width = 0;
    int height = 0;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override
    {
        const int id = ZConnectivityObjectDefinition::zloadDefinition(element, a);
        if (id == 0)
            return 0;
        width = a.Znumber("WIDTH");
        height = a.Znumber("HEIGHT");
        return id;
    }
};

class ZMiniPanelDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZMiniPanelDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZMiniPanelDefinition>(element, "ZMiniPanelDefinitionLibrary");
    }
};

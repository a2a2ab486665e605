#pragma once
// A wire of a DSP or control-logic schematic: its normal colour at 1 px, orange at 4 px while
// wholly selected, red at 4 px while shown in a loop.
#include "gui/foundation/ZGUILink.h"

class ZGUISchematicLink : public ZGUILink
{
public:
    ZGUISchematicLink(ZComponent* model, juce::Colour normal) : ZGUILink(model), normalColour(normal) {}
    void ZshowLinkLoop(bool loop) override;

protected:
    void zapplyStroke() override;

private:
    const juce::Colour normalColour;
};

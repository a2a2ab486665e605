#pragma once
// The block of a device with option-card slots. For now a plain connectivity block with the
// device settings and black pin labels; the card slots are not drawn yet.
#include "gui/foundation/ZGUIConnectivityComponent.h"

class ZGUICardConnectivityComponent : public ZGUIConnectivityComponent
{
public:
    explicit ZGUICardConnectivityComponent(ZComponent* model) : ZGUIConnectivityComponent(model)
    {
        namePosition = Z_NAME_TOP;
    }

    void ZobjectInitialize() override
    {
        ZGUIConnectivityComponent::ZobjectInitialize();
        labelColour = juce::Colours::black;
    }
};

#pragma once
// The Tolmar family's place between the Varnello tile and the Tolmar DSP tiles; it adds nothing
// and is only ever made as part of a Tolmar DSP tile.
#include "gui/varnello/ZNVVarnelloDeviceGUIComponent.h"

class ZNVTolmarDeviceGUIComponent : public ZNVVarnelloDeviceGUIComponent
{
protected:
    explicit ZNVTolmarDeviceGUIComponent(ZComponent* model) : ZNVVarnelloDeviceGUIComponent(model) {}

private:
    JUCE_DECLARE_NON_COPYABLE(ZNVTolmarDeviceGUIComponent)
};

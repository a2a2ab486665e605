#pragma once
// The project-canvas block of a Raruzoviru DSP device: a Tolmar DSP block.
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"

class ZRaruzoviruDSPDeviceGUIComponent : public ZTolmarDSPDeviceGUIComponent
{
public:
    explicit ZRaruzoviruDSPDeviceGUIComponent(ZComponent* model) : ZTolmarDSPDeviceGUIComponent(model) {}
};

#pragma once
#include "gui/canvas/ZDeviceGUIComponent.h"

// The block of a generic device: the device block as it is.
class ZGenericDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    explicit ZGenericDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
};

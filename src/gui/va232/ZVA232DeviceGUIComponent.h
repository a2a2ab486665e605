#pragma once
// The block of a VA232 serial gateway: the device block as it is.
#include "gui/canvas/ZDeviceGUIComponent.h"

class ZVA232DeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    explicit ZVA232DeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
};

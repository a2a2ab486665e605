#pragma once
// The network-view tile of a VA232 serial-over-IP gateway: its set-up item opens the family's
// set-up dialog.
#include "gui/views/ZNVOtherDeviceGUIComponents.h"

class ZNVVA232DeviceGUIComponent : public ZNVSetupItemDeviceGUIComponent
{
public:
    explicit ZNVVA232DeviceGUIComponent(ZComponent* model);
};

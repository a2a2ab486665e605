#pragma once
// The network-view tile of a plain Dante device: its set-up item opens the family's set-up
// dialog.
#include "gui/views/ZNVOtherDeviceGUIComponents.h"

class ZNVDanteDeviceGUIComponent : public ZNVSetupItemDeviceGUIComponent
{
public:
    explicit ZNVDanteDeviceGUIComponent(ZComponent* model);
};

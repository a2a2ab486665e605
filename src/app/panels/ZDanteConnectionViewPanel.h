#pragma once
// The Dante view: routing of the Dante devices found on the network.
#include "app/panels/ZBaseTitleBarPanel.h"

class ZDanteConnectionViewPanel : public ZBaseTitleBarPanel
{
public:
    ZDanteConnectionViewPanel();
    ~ZDanteConnectionViewPanel() override;
};

#pragma once
// The block of a system component or a schematic module: a connectivity block with inputs on
// the left, outputs on the right and the name across the top.
#include "gui/foundation/ZGUIConnectivityComponent.h"

class ZGUIModuleConnectivityComponent : public ZGUIConnectivityComponent
{
public:
    explicit ZGUIModuleConnectivityComponent(ZComponent* model) : ZGUIConnectivityComponent(model)
    {
        inputLayoutMode = 3;
        outputLayoutMode = 4;
        marginX = 3;
        marginY = 35;
        pinStyle = 0;
        extraHeight = 0;
        namePosition = Z_NAME_TOP;
    }
};

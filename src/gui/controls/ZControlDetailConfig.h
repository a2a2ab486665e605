#pragma once
// The "Detail Config" entry a control widget offers in the property sheet for a third-party or
// (super user, generic target) generic parameter, and the dialog it opens.
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZViewSheet.h"

// The dialog of property 146: 4 for a third-party parameter, 5 for a generic one, else 0.
int ZdetailConfigDialogID(ZControlBaseComponent& model);

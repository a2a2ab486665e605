#pragma once
// The side panels share one header.
#include "app/panels/ZSidePanels.h"

#pragma once
#include "app/dialogs/ZDeviceSetupScreen.h"

Z_DECLARE_PLAIN_SETUP_SCREEN(ZDeviceSetupForceDanteNetworkScreen)

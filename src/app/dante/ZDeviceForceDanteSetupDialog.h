#pragma once
#include "app/dialogs/ZDeviceSetupDialog.h"

class ZDeviceSetupForceDanteNetworkScreen;

class ZDeviceForceDanteSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    // Built on first use by ZgetInstance, with its five fixed tabs.
    ZDeviceForceDanteSetupDialog();
    ~ZDeviceForceDanteSetupDialog() override;
    static ZDeviceForceDanteSetupDialog* ZgetInstance();

    ZDeviceSetupScreen* ZgetScreen(int index) const override;

    static std::unique_ptr<ZDeviceForceDanteSetupDialog> C_Singleton;
    static ZDeviceSetupGeneralScreen* C_generalScreen;
    static ZDeviceSetupNetworkScreen* C_networkScreen;
    static ZDeviceSetupCardConfigScreen* C_cardConfigScreen;
    static ZDeviceSetupResourceScreen* C_resourceScreen;
    static ZDeviceSetupForceDanteNetworkScreen* C_danteNetworkScreen;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDeviceForceDanteSetupDialog)
};

// The Varnello family's set-up dialog (with a found Dante interface, with a Dante interface its
// definition declares, or the plain device set-up) and its USB recovery progress dialog.
#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dante/ZDeviceForceDanteSetupDialog.h"
#include "app/dante/ZDeviceWithDanteSetupDialog.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

juce::Component* ZFamilySetupDialogs::Zvarnello(ZPhysicalDevice& device)
{
    auto* varnello = dynamic_cast<ZVarnelloPhysicalDevice*>(&device);
    if (varnello != nullptr && varnello->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy() != nullptr)
    {
        auto* dialog = ZDeviceWithDanteSetupDialog::ZgetInstance();
        if (dialog != nullptr)
            dialog->ZsetupDevice(&device);
        return dialog;
    }
    if (varnello != nullptr && varnello->ZisDanteDefined())
    {
        auto* dialog = ZDeviceForceDanteSetupDialog::ZgetInstance();
        if (dialog != nullptr)
            dialog->ZattachDevice(&device);
        return dialog;
    }
    auto* dialog = ZDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupDevice(&device);
    return dialog;
}

juce::Component* ZFamilySetupDialogs::ZvarnelloUSBRecovery(ZPhysicalDevice* device)
{
    auto* dialog = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
    dialog->ZsetupDialog(dynamic_cast<ZVarnelloPhysicalDevice*>(device), Z_RECOVERY_VARNELLO_FIRMWARE);
    return dialog;
}

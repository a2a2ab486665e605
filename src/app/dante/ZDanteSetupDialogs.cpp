// The Dante family's set-up dialogs: the plain Dante device's screens, and those of a device with a
// Dante interface (found, or declared by its definition).
#include "app/ZFamilySetupDialogs.h"
#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dante/ZDeviceForceDanteSetupDialog.h"
#include "app/dante/ZDeviceWithDanteSetupDialog.h"

juce::Component* ZFamilySetupDialogs::Zdante(ZPhysicalDevice& device)
{
    auto* dialog = ZDanteDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupPhysicalDevice(&device);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteDanteDialogs()
{
    ZDanteDeviceSetupDialog::C_Singleton.reset();
    ZDeviceWithDanteSetupDialog::C_Singleton.reset();
    ZDeviceForceDanteSetupDialog::C_Singleton.reset();
}

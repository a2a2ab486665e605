// The Dante family's set-up dialog: the plain Dante device's screens.
#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZDanteDeviceSetupDialog.h"

juce::Component* ZFamilySetupDialogs::Zdante(ZPhysicalDevice& device)
{
    auto* dialog = ZDanteDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupPhysicalDevice(&device);
    return dialog;
}

// The Tolmar family's set-up dialog: the plain device set-up.
#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZDeviceSetupDialog.h"

juce::Component* ZFamilySetupDialogs::Ztolmar(ZPhysicalDevice& device)
{
    auto* dialog = ZDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupDevice(&device);
    return dialog;
}

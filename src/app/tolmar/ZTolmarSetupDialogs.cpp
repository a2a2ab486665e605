// The Tolmar family's set-up dialog (the plain device set-up) and its option-card dialogs.
#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"

juce::Component* ZFamilySetupDialogs::Ztolmar(ZPhysicalDevice& device)
{
    auto* dialog = ZDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupDevice(&device);
    return dialog;
}

juce::Component* ZFamilySetupDialogs::ZtolmarCardConfig(ZTolmarDevice& device)
{
    auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
    dialog->ZsetupDialog(&device);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteTolmarCardConfig()
{
    ZDeviceCardConfigDialog::ZdeleteInstance();
}

juce::Component* ZFamilySetupDialogs::ZtolmarCardWarning(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical)
{
    auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
    dialog->ZactivateScreen(&design, &physical);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteTolmarCardWarning()
{
    ZDeviceCardConfigWarningDialog::ZdeleteInstance();
}

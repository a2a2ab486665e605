#include "app/ZNVTileDialogs.h"

#include "app/dialogs/ZDeviceSetupDialog.h"

ZNVTileDialogs::ZNVTileDialogs()
{
    ZsetProvider(this);
}

ZNVTileDialogs::~ZNVTileDialogs()
{
    if (ZgetProvider() == this)
        ZsetProvider(nullptr);
}

juce::Component* ZNVTileDialogs::ZgetDeviceSetupDialog(ZPhysicalDevice& device)
{
    auto* dialog = ZDeviceSetupDialog::C_Singleton.get();
    if (dialog != nullptr)
        dialog->ZsetupDevice(&device);
    return dialog;
}

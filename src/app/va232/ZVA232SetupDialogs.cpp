// The VA232 family's set-up dialog: the gateway's serial and network screens.
#include "app/ZFamilySetupDialogs.h"
#include "app/va232/ZVA232DeviceSetupDialog.h"

juce::Component* ZFamilySetupDialogs::Zva232(ZPhysicalDevice& device)
{
    auto* dialog = ZVA232DeviceSetupDialog::ZgetInstance();
    dialog->ZopenForDevice(&device);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteVa232Dialogs()
{
    ZVA232DeviceSetupDialog::C_Singleton.reset();
}

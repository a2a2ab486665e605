#include "app/ZNVTileDialogs.h"

#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "app/dialogs/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceWithDanteSetupDialog.h"
#include "app/dialogs/ZVA232DeviceSetupDialog.h"
#include "core/ZLogger.h"
#include "proxy/ZVarnelloPhysicalDevice.h"

ZNVTileDialogs::ZNVTileDialogs()
{
    ZsetProvider(this);
}

ZNVTileDialogs::~ZNVTileDialogs()
{
    if (ZgetProvider() == this)
        ZsetProvider(nullptr);
}

juce::Component* ZNVTileDialogs::ZgetSetupDialog(ZNVSetupDialogKind kind, ZPhysicalDevice* device)
{
    switch (kind)
    {
    case ZNVSetupDialogKind::forceDante:
        if (auto* dialog = ZDeviceForceDanteSetupDialog::ZgetInstance())
        {
            dialog->ZattachDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::device:
        if (auto* dialog = ZDeviceSetupDialog::ZgetInstance())
        {
            dialog->ZsetupDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::dante:
        if (auto* dialog = ZDanteDeviceSetupDialog::ZgetInstance())
        {
            dialog->ZsetupPhysicalDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::deviceWithDante:
        if (auto* dialog = ZDeviceWithDanteSetupDialog::ZgetInstance())
        {
            dialog->ZsetupDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::va232:
    {
        auto* dialog = ZVA232DeviceSetupDialog::ZgetInstance();
        dialog->ZopenForDevice(device);
        return dialog;
    }
    }
    return nullptr;
}

juce::Component* ZNVTileDialogs::ZgetUSBRecoveryDialog(ZPhysicalDevice* device)
{
    auto* dialog = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
    dialog->ZsetupDialog(dynamic_cast<ZVarnelloPhysicalDevice*>(device), Z_RECOVERY_VARNELLO_FIRMWARE);
    return dialog;
}

#include "app/ZNVTileDialogs.h"

#include "app/dialogs/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "core/ZLogger.h"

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
        if (auto* dialog = ZDeviceForceDanteSetupDialog::C_Singleton.get())
        {
            dialog->ZattachDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::device:
        if (auto* dialog = ZDeviceSetupDialog::C_Singleton.get())
        {
            dialog->ZsetupDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::dante:
        if (auto* dialog = ZDanteDeviceSetupDialog::C_Singleton.get())
        {
            dialog->ZsetupPhysicalDevice(device);
            return dialog;
        }
        return nullptr;
    case ZNVSetupDialogKind::deviceWithDante:
        ZLogger::Zlog(ZLOG_WARNING, "ZDeviceWithDanteSetupDialog is not built; the setup is skipped");
        return nullptr;
    case ZNVSetupDialogKind::va232:
        ZLogger::Zlog(ZLOG_WARNING, "ZVA232DeviceSetupDialog is not built; the setup is skipped");
        return nullptr;
    }
    return nullptr;
}

juce::Component* ZNVTileDialogs::ZgetUSBRecoveryDialog(ZPhysicalDevice*)
{
    ZLogger::Zlog(ZLOG_WARNING, "ZConsoleDeviceUSBUpgradeDialog is not built; the recovery progress is not shown");
    return nullptr;
}

#include "app/dialogs/ZApplicationDialogs.h"

#include "app/dialogs/ZAboutDialog.h"
#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "app/dialogs/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"

namespace
{
template <typename Dialog>
void zcreate()
{
    jassert(Dialog::C_Singleton == nullptr);
    if (Dialog::C_Singleton == nullptr)
        Dialog::C_Singleton = std::make_unique<Dialog>();
}

template <typename Dialog>
void zdelete()
{
    Dialog::C_Singleton.reset();
}
} // namespace

void ZApplicationDialogs::ZcreateDialogs()
{
    zcreate<ZAboutDialog>();
    zcreate<ZAsyncUserInputDialog>();
    zcreate<ZAsyncUserSelectionDialog>();
    zcreate<ZAsyncControlPageSizeDialog>();
    zcreate<ZAsyncCANPanelConfigDialog>();
    zcreate<ZConsoleGoOnlineDialog>();
    zcreate<ZNetworkInterfaceSelectionDialog>();
    zcreate<ZDeviceSetupDialog>();
    zcreate<ZDeviceForceDanteSetupDialog>();
    zcreate<ZDanteDeviceSetupDialog>();
    zcreate<ZConsolePreferenceDialog>();
    zcreate<ZConsoleDeviceUSBUpgradeDialog>();
    zcreate<ZConsoleProjectPrintDialog>();
}

void ZApplicationDialogs::ZdeleteDialogs()
{
    zdelete<ZConsoleProjectPrintDialog>();
    zdelete<ZConsoleDeviceUSBUpgradeDialog>();
    zdelete<ZConsolePreferenceDialog>();
    zdelete<ZDanteDeviceSetupDialog>();
    zdelete<ZDeviceForceDanteSetupDialog>();
    zdelete<ZDeviceSetupDialog>();
    zdelete<ZNetworkInterfaceSelectionDialog>();
    zdelete<ZConsoleGoOnlineDialog>();
    zdelete<ZAsyncCANPanelConfigDialog>();
    zdelete<ZAsyncControlPageSizeDialog>();
    zdelete<ZAsyncUserSelectionDialog>();
    zdelete<ZAsyncUserInputDialog>();
    zdelete<ZAboutDialog>();
}

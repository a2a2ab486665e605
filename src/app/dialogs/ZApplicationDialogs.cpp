/*
 * Creates and destroys the dialog singletons and remembers the language they were built in.
 * Dialogs read their captions while they are constructed, so a change of language is followed by
 * deleting and building them again. Deletion also covers dialogs made on first use, which then
 * come back in the new language when next asked for.
 */
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/ZFamilySetupDialogs.h"
#include "texts/ZTextTable.h"

#include "app/dialogs/ZAboutDialog.h"
#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsole3rdPartyTestDialog.h"
#include "app/dialogs/ZConsoleBOMWindow.h"
#include "app/dialogs/ZConsoleDocumentDataDialog.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "app/dialogs/ZConsoleNativeControlStringDialog.h"
#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "app/dialogs/ZConsoleProjectPasswordDialog.h"
#include "app/dialogs/ZUserInfoDisplayDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "app/dialogs/ZControlDialogOpener.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "app/online/ZFirmwareCacheManager.h"

namespace
{
// Dialog needs a static C_Singleton. An instance that already exists is kept; the assertion only
// reports it in debug builds.
template <typename Dialog>
void zcreate()
{
    jassert(Dialog::C_Singleton == nullptr);
    if (Dialog::C_Singleton == nullptr)
        Dialog::C_Singleton = std::make_unique<Dialog>();
}

// Resetting an empty pointer does nothing, so a dialog that was never opened can be listed too.
template <typename Dialog>
void zdelete()
{
    Dialog::C_Singleton.reset();
}
} // namespace

namespace
{
// The language the dialogs were built in; -1 while none are built.
int c_builtLanguage = -1;
} // namespace

// Pointers taken earlier from a dialog's getter are invalid after a rebuild, so callers must fetch
// them again.
void ZApplicationDialogs::ZfollowLanguage()
{
    // A negative value means no dialogs are built, so a call before ZcreateDialogs or after
    // ZdeleteDialogs does nothing.
    if (c_builtLanguage < 0 || c_builtLanguage == (int) ZTextTable::ZgetCurrentLanguage())
        return;
    ZdeleteDialogs();
    ZcreateDialogs();
}

void ZApplicationDialogs::ZcreateDialogs()
{
    // Stored so that a later ZfollowLanguage in the same language returns at once instead of
    // rebuilding.
    c_builtLanguage = (int) ZTextTable::ZgetCurrentLanguage();
    zcreate<ZAboutDialog>();
    zcreate<ZAsyncUserInputDialog>();
    zcreate<ZAsyncUserSelectionDialog>();
    zcreate<ZAsyncControlPageSizeDialog>();
    zcreate<ZAsyncCANPanelConfigDialog>();
    zcreate<ZConsoleGoOnlineDialog>();
    zcreate<ZNetworkInterfaceSelectionDialog>();
    zcreate<ZConsoleLuaDriverBuilderDialog>();
    // The set-up, third-party, preference, print, parts list and USB dialogs are made on first use:
    // each of their text boxes and lists costs the window system a round trip when it goes.
    ZControlDialogOpener::Zinstall();
}

void ZApplicationDialogs::ZdeleteDialogs()
{
    // Keeps ZfollowLanguage from building the dialogs again after a shutdown.
    c_builtLanguage = -1;
    // Installed last and removed first, so the opener is in place only while the start-up dialogs
    // exist.
    ZControlDialogOpener::Zremove();
    // Made on first use.
    ZConsoleDeviceFirmwareManagerDialog::ZdeleteInstance();
    ZFamilySetupDialogs::ZdeleteVa232Dialogs();
    zdelete<ZConsoleLuaDriverBuilderDialog>();
    zdelete<ZConsole3rdPartyControlConfigDialog>();
    zdelete<ZConsole3rdPartyControlManagerDialog>();
    zdelete<ZConsole3rdPartyTestDialog>();
    // After the test dialog, whose test may use the editor's working copy.
    zdelete<ZConsole3rdPartyDialog>();
    zdelete<ZConsoleBOMWindow>();
    zdelete<ZUserInfoDisplayDialog>();
    ZGenericControlDialogs::Zdelete();
    zdelete<ZConsoleNativeControlStringDialog>();
    zdelete<ZConsolePresetDetailDialog>();
    zdelete<ZConsolePresetManagerDialog>();
    zdelete<ZConsoleNewPresetDialog>();
    zdelete<ZConsoleNewSWDetectedDialog>();
    zdelete<ZConsoleProjectPasswordDialog>();
    zdelete<ZConsoleDocumentDataDialog>();
    zdelete<ZConsoleProjectPrintDialog>();
    zdelete<ZConsoleDeviceUSBUpgradeDialog>();
    zdelete<ZConsolePreferenceDialog>();
    ZFamilySetupDialogs::ZdeleteDanteDialogs();
    zdelete<ZDeviceSetupDialog>();
    // From here the start-up dialogs go in the reverse of their order in ZcreateDialogs; the Lua
    // driver builder, created last, has gone above. A dialog added there needs its line here as
    // well.
    zdelete<ZNetworkInterfaceSelectionDialog>();
    zdelete<ZConsoleGoOnlineDialog>();
    zdelete<ZAsyncCANPanelConfigDialog>();
    zdelete<ZAsyncControlPageSizeDialog>();
    zdelete<ZAsyncUserSelectionDialog>();
    zdelete<ZAsyncUserInputDialog>();
    zdelete<ZAboutDialog>();
}

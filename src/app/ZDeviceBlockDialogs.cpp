/*
 * Hands out the application's dialogs, filled with the caller's data, as plain components for the
 * caller to show. A choice from options takes two calls on one shared dialog: ZgetOptionDialog
 * fills it, and ZgetSelectedOption reads the index afterwards.
 */
#include "app/ZDeviceBlockDialogs.h"
#include "app/ZFamilySetupDialogs.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "app/dialogs/ZConsoleNewPresetDialog.h"

ZDeviceBlockDialogs::ZDeviceBlockDialogs()
{
    ZsetProvider(this);
}

ZDeviceBlockDialogs::~ZDeviceBlockDialogs()
{
    // A provider set since then stays in place.
    if (ZgetProvider() == this)
        ZsetProvider(nullptr);
    // The dialogs go after the provider is withdrawn, so no request made through it can create
    // them again.
    ZConsoleNewPresetDialog::ZdeleteInstance();
    ZConsoleDesignTemplateSelectionDialog::ZdeleteInstance();
    ZFamilySetupDialogs::ZdeleteTolmarCardWarning();
}

juce::Component* ZDeviceBlockDialogs::ZgetNewPresetDialog(ZProjectPresetContainer& presets, unsigned count,
                                                          const juce::String& caption)
{
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    dialog->ZsetupDialog(&presets, count, caption);
    return dialog;
}

juce::Component* ZDeviceBlockDialogs::ZgetOptionDialog(const juce::String& title, const juce::StringArray& options)
{
    auto* dialog = ZAsyncUserSelectionDialog::C_Singleton.get();
    if (dialog != nullptr)
        dialog->ZsetOptionList(title, options, 0);
    return dialog;
}

int ZDeviceBlockDialogs::ZgetSelectedOption()
{
    auto* dialog = ZAsyncUserSelectionDialog::C_Singleton.get();
    // The index belongs to the list set last, so it should be read before another list replaces
    // it.
    return dialog != nullptr ? dialog->selectedIndex : -1;
}

juce::Component* ZDeviceBlockDialogs::ZgetDesignTemplateDialog(ZBaseDevice& device)
{
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    dialog->ZloadDialogData(&device);
    return dialog;
}

juce::Component* ZDeviceBlockDialogs::ZgetCardWarningDialog(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical)
{
    return ZFamilySetupDialogs::ZtolmarCardWarning(design, physical);
}

/*
 * Links the control widgets to the application's dialogs through a static callback that Zinstall
 * sets and Zremove clears. ZopenDialog takes the model behind the widget, fills the dialog chosen
 * by the ID and only then shows it, so a dialog does not appear with the data of an earlier
 * control. The dialogs are shared instances, and false tells the caller that nothing was opened.
 */
#include "app/dialogs/ZControlDialogOpener.h"

#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dialogs/ZConsoleNativeControlStringDialog.h"
#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

namespace
{
template <typename Parameter>
Parameter* zfirstParameter(ZControlBaseComponent& control)
{
    // An empty list and a first parameter of another class both give null, so the caller needs a
    // single test.
    return control.parameterList.isEmpty() ? nullptr : dynamic_cast<Parameter*>(control.parameterList.getFirst());
}

void zshow(juce::Component* dialog, int title, bool escapeCloses, int dialogID)
{
    // The dialog ID is passed along so that the result can be matched to its request; IDs 2 and 3
    // share one dialog and differ only in this.
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(title), true, escapeCloses, dialogID);
}
} // namespace

void ZControlDialogOpener::Zinstall()
{
    ZGUIControlComponent::C_dialogOpener = &ZControlDialogOpener::ZopenDialog;
}

void ZControlDialogOpener::Zremove()
{
    ZGUIControlComponent::C_dialogOpener = nullptr;
}

// Decides by the kind of element, not by its parameter. LEDs and meters only display, so they may
// read but not write; buttons may write, and read only for the listed types: type 8 does both,
// type 7 only writes. Other elements keep both rights.
void ZControlDialogOpener::ZcommandAccess(const ZGUIControlComponent& widget, bool& mayRead, bool& mayWrite)
{
    auto* control = widget.ZgetControlModel();
    mayRead = true;
    mayWrite = true;
    if (dynamic_cast<ZControlLedComponent*>(control) != nullptr ||
        dynamic_cast<ZControlMeterComponent*>(control) != nullptr)
        mayWrite = false;
    else if (auto* button = dynamic_cast<ZControlButtonComponent*>(control))
    {
        // Only the toggle and momentary on/off kinds show a state read back from the device.
        const int t = button->buttonType;
        mayRead = t == 4 || t == 5 || t == 6 || t == 8 || t == 10 || t == 11 || t == 12 || t == 13;
    }
}

bool ZControlDialogOpener::ZopenDialog(int dialogID, ZGUIControlComponent* widget)
{
    // A missing widget and a widget without a model are turned away here, before a dialog instance
    // is fetched.
    auto* control = widget != nullptr ? widget->ZgetControlModel() : nullptr;
    if (control == nullptr)
        return false;
    switch (dialogID)
    {
    case 1:
    {
        auto* project = control->ZgetDSPComponentProjectObject();
        // New presets go into the project's list, so without one the dialog is not set up.
        if (project == nullptr || project->presetList == nullptr)
            return false;
        auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
        dialog->ZsetupDialog(project->presetList.get(), control->ZgetDSPDeviceType() == 0 ? 70u : 200u,
                             ZLabelText::ZgetLabelText(302));
        zshow(dialog, 307, true, dialogID);
        return true;
    }
    case 2:
    case 3:
        ZConsole3rdPartyControlConfigDialog::ZsetupDialog(control);
        zshow(ZConsole3rdPartyControlConfigDialog::ZgetInstance(), 477, true, dialogID);
        return true;
    case 4:
    {
        auto* parameter = zfirstParameter<ZDSP3rdPartyParameterID>(*control);
        auto* dialog = ZConsole3rdPartyDialog::ZgetInstance();
        // Tested before anything is stored in the dialog, so a refused request leaves its earlier
        // control and parameter as they were.
        if (parameter == nullptr || ZConsole3rdPartyDialog::C_3rdPartyScreen == nullptr)
            return false;
        bool mayRead = false, mayWrite = false;
        ZcommandAccess(*widget, mayRead, mayWrite);
        dialog->control = control;
        dialog->parameter = parameter;
        ZConsole3rdPartyDialog::C_3rdPartyScreen->ZloadParameter(control, parameter, mayRead, mayWrite);
        zshow(dialog, 427, false, dialogID);
        return true;
    }
    case 5:
    {
        // Set-up and display both happen in Zshow, and its false is passed on unchanged.
        return ZGenericControlDialogs::Zshow(*control, dialogID);
    }
    case 6:
    {
        auto* dialog = ZConsoleNativeControlStringDialog::ZgetInstance();
        dialog->ZsetupDialog(control);
        zshow(dialog, 660, false, dialogID);
        return true;
    }
    default:
        return false;
    }
}

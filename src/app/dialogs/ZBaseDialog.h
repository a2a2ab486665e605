#pragma once
// What every application dialog shares: the interface through which its screens report a
// user action, the dialog ID and own result listeners, and the one closing rule.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

#include "gui/foundation/ZModalDialog.h"

// Actions a screen reports to its dialog; each dialog gives them their meaning.
enum ZorvanDialogScreenAction : int32_t
{
    Z_DIALOG_SCREEN_ACCEPT = 0,
    Z_DIALOG_SCREEN_CANCEL = 3,
    Z_DIALOG_SCREEN_EDIT = 5,
    Z_DIALOG_SCREEN_COPY = 6,
    Z_DIALOG_SCREEN_NEW = 7
};

class ZDialogScreenListener
{
public:
    virtual ~ZDialogScreenListener() = default;
    virtual void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) = 0;

    // What a screen calls: every listener, last first; a listener may leave during its call.
    static void ZsendDialogScreenAction(juce::Array<ZDialogScreenListener*>& listeners,
                                        ZorvanDialogScreenAction action);
};

class ZBaseDialog : public ZDialogScreenListener
{
public:
    ZBaseDialog() = default;
    ~ZBaseDialog() override = default;

    // Ignores every action unless a dialog gives them a meaning.
    void ZdialogScreenActionHandler(ZorvanDialogScreenAction) override {}

    // Not owned; told (dialog ID, result) when the dialog closes outside a dialog window.
    juce::Array<ZModalDialogResultListener*> resultListeners;
    int32_t dialogID = -1;

    // Ends the enclosing dialog window's modal state with the result or, outside a window,
    // tells the own result listeners, last first.
    void ZcloseDialog(juce::Component& dialogComponent, int result);

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseDialog)
};

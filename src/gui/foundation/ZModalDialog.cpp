#include "gui/foundation/ZModalDialog.h"

juce::Array<ZModalDialogResultListener*> ZModalDialog::C_callbackListener;

ZModalDialogResultListener::~ZModalDialogResultListener()
{
    ZModalDialog::ZremoveDialogResultListener(this);
}

void ZModalDialog::ZaddDialogResultListener(ZModalDialogResultListener* listener)
{
    if (listener != nullptr)
        C_callbackListener.addIfNotAlreadyThere(listener);
}

void ZModalDialog::ZremoveDialogResultListener(ZModalDialogResultListener* listener)
{
    C_callbackListener.removeFirstMatchingValue(listener);
}

void ZModalDialog::ZdialogExitCallback(int result, int dialogID)
{
    for (int i = C_callbackListener.size(); --i >= 0;)
    {
        i = juce::jmin(i, C_callbackListener.size() - 1);
        if (i < 0)
            break;
        C_callbackListener.getUnchecked(i)->ZmodalDialogResultCallback(dialogID, result);
    }
}

void ZModalDialog::ZdisplayModalDialog(juce::Component* content, const juce::String& title, bool resizable,
                                       bool escapeKeyCloses, int dialogID)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::Colours::lightgrey;
    options.content.setNonOwned(content);
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = escapeKeyCloses;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = false;
    juce::DialogWindow* window = options.launchAsync();
    if (window != nullptr && dialogID > 0)
        juce::ModalComponentManager::getInstance()->attachCallback(
            window,
            juce::ModalCallbackFunction::create([dialogID](int result) { ZdialogExitCallback(result, dialogID); }));
    if (content != nullptr)
        content->grabKeyboardFocus();
}

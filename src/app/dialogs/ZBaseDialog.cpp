#include "app/dialogs/ZBaseDialog.h"

void ZDialogScreenListener::ZsendDialogScreenAction(juce::Array<ZDialogScreenListener*>& listeners,
                                                    ZorvanDialogScreenAction action)
{
    for (int i = listeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, listeners.size() - 1);
        if (i < 0)
            break;
        listeners.getUnchecked(i)->ZdialogScreenActionHandler(action);
    }
}

void ZBaseDialog::ZcloseDialog(juce::Component& dialogComponent, int result)
{
    if (auto* window = dialogComponent.findParentComponentOfClass<juce::DialogWindow>())
    {
        window->exitModalState(result);
        return;
    }
    for (int i = resultListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, resultListeners.size() - 1);
        if (i < 0)
            break;
        resultListeners.getUnchecked(i)->ZmodalDialogResultCallback(dialogID, result);
    }
}

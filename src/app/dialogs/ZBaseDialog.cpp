#include "app/dialogs/ZBaseDialog.h"

#include "core/ZCallLastFirst.h"

void ZDialogScreenListener::ZsendDialogScreenAction(juce::Array<ZDialogScreenListener*>& listeners,
                                                    ZorvanDialogScreenAction action)
{
    ZcallLastFirst(listeners, [action](ZDialogScreenListener& l) { l.ZdialogScreenActionHandler(action); });
}

void ZBaseDialog::ZcloseDialog(juce::Component& dialogComponent, int result)
{
    if (auto* window = dialogComponent.findParentComponentOfClass<juce::DialogWindow>())
    {
        window->exitModalState(result);
        return;
    }
    ZcallLastFirst(resultListeners,
                   [this, result](ZModalDialogResultListener& l) { l.ZmodalDialogResultCallback(dialogID, result); });
}

void ZBaseDialog::zdeletePart(const juce::Component* part)
{
    if (part == nullptr)
        return;
    for (auto kept = keptParts.begin(); kept != keptParts.end(); ++kept)
        if (kept->get() == part)
        {
            // Out of the list before it goes.
            const auto going = std::move(*kept);
            keptParts.erase(kept);
            return;
        }
}

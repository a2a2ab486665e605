#pragma once
// The step the target dialogs of a control share when their edits are accepted.
#include "model/controls/ZControlBaseComponent.h"

// Where the person set no range, a control whose binding takes it from a first target of the
// class takes that target's device range and a step of 1, and its parent is marked modified.
// Nothing for a control of another kind, one without targets or a first target of another class.
template <class Target>
void ZtakeFirstTargetRange(ZControlBaseComponent* control)
{
    if (control == nullptr || control->parameterList.isEmpty())
        return;
    auto* first = dynamic_cast<Target*>(control->parameterList.getFirst());
    if (first == nullptr || !control->ZgetBinding().ZtakesRangeFromTarget(*first))
        return;
    bool filled = false;
    if (control->maxValue == ZControlBaseComponent::C_notSetMax)
    {
        control->maxValue = first->dspMax;
        filled = true;
    }
    if (control->minValue == ZControlBaseComponent::C_notSetMin)
    {
        control->minValue = first->dspMin;
        filled = true;
    }
    if (control->stepValue == ZControlBaseComponent::C_notSetStep)
    {
        control->stepValue = 1;
        filled = true;
    }
    if (filled)
        control->ZpropagateParentModifiedState(true);
}

#pragma once

#include "core/ZUtility.h"
#include "objects/ZComponent.h"

#include <juce_core/juce_core.h>

// The steps of one property-sheet edit of a control: the accepted edit marks the page modified.
struct ZControlSheetEdit
{
    ZComponent& control;
    const juce::var& value;

    bool accepted() const
    {
        control.ZpropagateParentModifiedState(true);
        return true;
    }
    // A text field takes the value; an unchanged text is refused.
    bool text(juce::String& field) const
    {
        const juce::String text = value.toString();
        if (text == field)
            return false;
        field = text;
        return accepted();
    }
    // The default colour's name stores an empty colour; refuseUnchanged refuses the colour the field holds.
    bool colour(juce::String& field, bool refuseUnchanged) const
    {
        const juce::String text = value.toString();
        if (refuseUnchanged && text == field)
            return false;
        field = text == ZUtility::C_defaultColourName ? juce::String() : text;
        return accepted();
    }
};

// A sheet row's step for a colour field: the default colour's name stores an empty colour.
template <typename Owner, juce::String Owner::*Colour>
bool ZdefaultColourAsEmpty(Owner& owner)
{
    if (owner.*Colour == ZUtility::C_defaultColourName)
        (owner.*Colour).clear();
    return true;
}

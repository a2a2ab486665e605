#pragma once
// What the property inspector knows of every property ID: its group, the kind of box that edits
// it, whether its options are fixed, whether it stays editable on a multi-selection, and its
// caption and tooltip texts.
#include <juce_core/juce_core.h>

#include "objects/ZorvanPropertyID.h"

class ZPropertyTable
{
public:
    ZPropertyTable() = delete;

    static constexpr int C_groupCount = 43;
    static constexpr int C_kindCount = 16;

    // Box kinds.
    enum : int
    {
        C_kindString = 0,
        C_kindMultiline = 1,
        C_kindInt32 = 2,
        C_kindInt64 = 3,
        C_kindColour = 4,
        C_kindNumberCombo = 5,
        C_kindStringCombo = 6,
        C_kindBooleanCombo = 7,
        C_kindCheckBox = 8,
        C_kindDate = 9,
        C_kindTime = 10,
        C_kindFile = 11,
        C_kindActionButton = 12,
        C_kindActionList = 13,
        C_kindPercentage = 14,
        C_kindLargeText = 15
    };

    static int ZgetGroup(int property);
    static int ZgetKind(int property);
    static bool ZisSystemDefined(int property);
    static bool ZallowsMultipleEdit(int property);
    // In the current language, English where the cell is empty.
    static juce::String ZgetCaption(int property);
    static juce::String ZgetTooltip(int property); // empty for none
    static juce::String ZgetGroupCaption(int group);
    // Row height of a box kind (the action list's grows with its entries).
    static int ZgetRowHeight(int kind);
    // Password properties: shown masked, stored as typed.
    static bool ZisPassword(int property);
};

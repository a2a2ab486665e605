#pragma once
// One row of the bill of materials. The bill-of-material dialog creates the rows and
// shows them; components, points and wires number them and point the texts at their own.
#include <juce_core/juce_core.h>

struct ZBOMData
{
    int itemNumber = -1;
    // The component's name, referred to and not copied: the row must not outlive it.
    const juce::String* name = nullptr;
    int subItemNumber = -1;
    juce::String connection;
};

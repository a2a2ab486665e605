#pragma once
// One row of the bill of materials. The bill-of-materials list (ZBOMList) creates the rows
// and its window shows them; devices, points and wires number them and point the texts at
// their own.
#include <juce_core/juce_core.h>

struct ZBOMData
{
    int itemNumber = -1;
    // Texts referred to and not copied: the row must not outlive the component that filled it.
    const juce::String* name = nullptr;
    const juce::String* manufacturer = nullptr;
    const juce::String* model = nullptr;
    juce::String deviceOptions;
    juce::String connection; // input connections
    // The cable number (1 or more for a cable's row).
    int subItemNumber = -1;
    // Texts of the cable that filled the row.
    const juce::String* wireType = nullptr;
    const juce::String* cableID = nullptr;
    const juce::String* cableLength = nullptr;
    const juce::String* description = nullptr;
};

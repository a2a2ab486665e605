#pragma once

#include <juce_core/juce_core.h>

#include "objects/ZorvanPropertyID.h"

// One property of the property sheet, merged over the selected objects.
struct ZPropertyData
{
    ZorvanPropertyID propertyID = Z_PROPERTY_COMPONENT_ID; // the slot's index, set once
    juce::var value;                                       // first contribution since the last reset
    bool present = false;                                  // added at least once
    bool multiple = false;                                 // added more than once
    bool readOnly = false;                                 // some contribution was read-only
    bool sameValue = false;                                // every contribution equals the stored value
    bool optionsSet = false;
    juce::StringArray optionNames;
    juce::Array<int> optionIDs; // index-aligned with optionNames
    bool rangeSet = false;
    int rangeMinimum = 2147483647;
    int rangeMaximum = -2147483647;
    int rangeSpare = 0;

    void Zreset();
    // Shown with a value: one contribution, or all contributions agree.
    bool ZhasValue() const { return present && (!multiple || sameValue); }
};

// The property sheet: one slot per ZorvanPropertyID. Callers pass only IDs 0 to 212.
class ZPropertyDataList
{
public:
    ZPropertyDataList();
    ~ZPropertyDataList();

    void ZclearAll();
    void ZaddPropertyData(ZorvanPropertyID id, bool readOnly, juce::var value);
    void ZremovePropertyData(ZorvanPropertyID id);
    void ZsetPropertyOptions(ZorvanPropertyID id, const juce::StringArray& names, const juce::Array<int>& ids);

    bool selectionMerged = false; // some property got a second contribution
    ZPropertyData propertyData[Z_PROPERTY_COUNT];

private:
    JUCE_DECLARE_NON_COPYABLE(ZPropertyDataList)
};

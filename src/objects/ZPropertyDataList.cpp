/*
 * Merges the properties of several selected objects into one slot per property ID. Each object
 * adds its values in turn: the first fills the slot, and later ones can only mark it as differing
 * or read-only, or shorten its option list.
 */
#include "objects/ZPropertyDataList.h"

// Leaves the old value in place; with present false, the next contribution overwrites it.
void ZPropertyData::Zreset()
{
    present = false;
    multiple = false;
    readOnly = false;
    sameValue = false;
    optionsSet = false;
    optionNames.clearQuick();
    optionNames.minimiseStorageOverheads();
    optionIDs.clear();
    rangeSet = false;
    rangeMinimum = 2147483647;
    rangeMaximum = -2147483647;
    rangeSpare = 0;
}

namespace
{
bool isValidPropertyID(ZorvanPropertyID id)
{
    // An ID outside the sheet would write past the slots.
    jassert(id >= 0 && id < Z_PROPERTY_COUNT);
    // Repeats the test because jassert does nothing in release builds.
    return id >= 0 && id < Z_PROPERTY_COUNT;
}
} // namespace

ZPropertyDataList::ZPropertyDataList()
{
    for (int i = 0; i < Z_PROPERTY_COUNT; ++i)
        propertyData[i].propertyID = (ZorvanPropertyID) i;
}

ZPropertyDataList::~ZPropertyDataList() = default;

void ZPropertyDataList::ZclearAll()
{
    selectionMerged = false;
    for (auto& slot : propertyData)
        slot.Zreset();
}

void ZPropertyDataList::ZaddPropertyData(ZorvanPropertyID id, bool readOnly, juce::var value)
{
    if (!isValidPropertyID(id))
        return;
    auto& slot = propertyData[id];
    if (readOnly)
        slot.readOnly = true;

    // Contributions 5, 5, 7 store 5, then set multiple, then clear sameValue; a further 5 does not
    // set it again.
    if (!slot.present)
    {
        slot.value = std::move(value);
        slot.present = true;
        slot.sameValue = true;
    }
    else
    {
        slot.multiple = true;
        if (!(slot.value == value))
            slot.sameValue = false;
    }

    if (slot.multiple)
        selectionMerged = true;
}

// selectionMerged stays as it was; ZclearAll resets it.
void ZPropertyDataList::ZremovePropertyData(ZorvanPropertyID id)
{
    if (isValidPropertyID(id))
        propertyData[id].Zreset();
}

void ZPropertyDataList::ZsetPropertyOptions(ZorvanPropertyID id, const juce::StringArray& names,
                                            const juce::Array<int>& ids)
{
    if (!isValidPropertyID(id))
        return;
    auto& slot = propertyData[id];

    // A flag, not an empty list, marks the first call, so options that have shrunk to none are not
    // refilled.
    if (!slot.optionsSet)
    {
        slot.optionsSet = true;
        slot.optionNames = names;
        slot.optionIDs = ids;
        return;
    }

    // Keeps the names common to both lists, in the first list's order and with its IDs: A, B, C
    // with 1, 2, 3 merged with C, A leaves A, C with 1, 3.
    juce::StringArray keptNames;
    juce::Array<int> keptIDs;
    for (int i = 0; i < slot.optionNames.size(); ++i)
    {
        if (names.contains(slot.optionNames[i])) // exact, case-sensitive
        {
            keptNames.add(slot.optionNames[i]);
            keptIDs.add(i < slot.optionIDs.size() ? slot.optionIDs.getUnchecked(i) : 0);
        }
    }
    slot.optionNames = std::move(keptNames);
    slot.optionIDs = std::move(keptIDs);
}

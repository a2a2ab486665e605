/*
 * Checks how a list with one slot per property ID merges what several selected objects report.
 * Values and read-only flags go in through one call and option lists through another, and both
 * land in the slot whose index is the property ID. Removing a property resets its slot's flags,
 * options and range, while the list-wide merge flag lasts until the whole list is cleared.
 */
#include "objects/ZPropertyDataList.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto gain = (ZorvanPropertyID) 60;
constexpr auto mode = (ZorvanPropertyID) 61;
} // namespace

TEST(ZPropertyDataListTest, SlotsKnowTheirIDsAndStartAbsent)
{
    ZPropertyDataList list;
    for (int i = 0; i < Z_PROPERTY_COUNT; ++i)
    {
        EXPECT_EQ(i, (int) list.propertyData[i].propertyID);
        EXPECT_FALSE(list.propertyData[i].present);
        // The minimum lies above the maximum, so a range that nobody has set is an empty interval.
        EXPECT_EQ(2147483647, list.propertyData[i].rangeMinimum);
        EXPECT_EQ(-2147483647, list.propertyData[i].rangeMaximum);
    }
    EXPECT_FALSE(list.selectionMerged);
}

TEST(ZPropertyDataListTest, MergesContributionsOfTheSelection)
{
    struct Case
    {
        const char* what;
        juce::Array<juce::var> values;
        bool multiple;
        bool sameValue;
    };
    // In A B A the last value equals the first, yet sameValue stays false: one mismatch is enough,
    // and a later match does not mend it. An int and a double of equal value count as the same.
    const Case cases[] = {
        {"one object", {5}, false, true},         {"two equal", {5, 5}, true, true},
        {"A B A", {"A", "B", "A"}, true, false},  {"int then equal double", {5, 5.0}, true, true},
        {"int then text", {5, "x"}, true, false},
    };
    for (const auto& c : cases)
    {
        ZPropertyDataList list;
        for (const auto& v : c.values)
            list.ZaddPropertyData(gain, false, v);
        const auto& slot = list.propertyData[gain];
        EXPECT_TRUE(slot.present) << c.what;
        EXPECT_EQ(c.multiple, slot.multiple) << c.what;
        EXPECT_EQ(c.sameValue, slot.sameValue) << c.what;
        EXPECT_EQ(c.multiple, list.selectionMerged) << c.what;
        EXPECT_TRUE(slot.value == c.values[0]) << c.what; // the first contribution stays
        // Only differing values leave the slot without one to show: 5, 5 still has a value, A, B,
        // A has none.
        EXPECT_EQ(!c.multiple || c.sameValue, slot.ZhasValue()) << c.what;
    }
}

TEST(ZPropertyDataListTest, ReadOnlyFromAnyObjectSticks)
{
    ZPropertyDataList list;
    list.ZaddPropertyData(Z_PROPERTY_NAME, false, "a");
    // The read-only report comes in the middle, so keeping just the first or just the last flag
    // would fail here.
    list.ZaddPropertyData(Z_PROPERTY_NAME, true, "a");
    list.ZaddPropertyData(Z_PROPERTY_NAME, false, "a");
    EXPECT_TRUE(list.propertyData[Z_PROPERTY_NAME].readOnly);
}

TEST(ZPropertyDataListTest, OptionsKeepOnlyChoicesAllObjectsOffer)
{
    ZPropertyDataList list;
    list.ZsetPropertyOptions(mode, {"x", "y", "z"}, {1, 2, 3});
    // The second list only filters. Order and IDs stay those of the first call, giving x, z with
    // 1, 3 and not 8, 9.
    list.ZsetPropertyOptions(mode, {"z", "x"}, {9, 8});
    EXPECT_EQ(juce::StringArray({"x", "z"}), list.propertyData[mode].optionNames);
    EXPECT_EQ(juce::Array<int>({1, 3}), list.propertyData[mode].optionIDs);

    list.ZsetPropertyOptions(mode, {"X"}, {}); // case-sensitive: nothing survives
    // optionsSet stays true, which tells an empty intersection from a property that never had
    // options.
    EXPECT_TRUE(list.propertyData[mode].optionsSet);
    EXPECT_TRUE(list.propertyData[mode].optionNames.isEmpty());
    EXPECT_TRUE(list.propertyData[mode].optionIDs.isEmpty());

    ZPropertyDataList shortIDs;
    shortIDs.ZsetPropertyOptions(mode, {"a", "b"}, {5});
    // b has index 1 in the first list, which came with a single ID, so its ID reads as 0. The 7
    // given here is not taken over.
    shortIDs.ZsetPropertyOptions(mode, {"b"}, {7});
    EXPECT_EQ(juce::StringArray({"b"}), shortIDs.propertyData[mode].optionNames);
    EXPECT_EQ(juce::Array<int>({0}), shortIDs.propertyData[mode].optionIDs);
}

TEST(ZPropertyDataListTest, RemoveAndClear)
{
    ZPropertyDataList list;
    list.ZaddPropertyData(gain, true, 1);
    list.ZaddPropertyData(gain, false, 2);
    list.ZsetPropertyOptions(gain, {"a"}, {1});
    list.propertyData[gain].rangeSet = true;
    list.propertyData[gain].rangeMinimum = 0;

    list.ZremovePropertyData(gain);
    const auto& slot = list.propertyData[gain];
    EXPECT_FALSE(slot.present || slot.multiple || slot.readOnly || slot.sameValue || slot.optionsSet || slot.rangeSet);
    EXPECT_TRUE(slot.optionNames.isEmpty());
    EXPECT_EQ(2147483647, slot.rangeMinimum);
    EXPECT_EQ(1, (int) slot.value);    // the value is left as it was
    EXPECT_TRUE(list.selectionMerged); // untouched by a removal

    // After a removal the next contribution is the first again.
    list.ZaddPropertyData(gain, false, 3);
    // sameValue is true again because 3 is not compared with the 1 still lying in value.
    EXPECT_TRUE(slot.present && slot.sameValue && !slot.multiple);
    EXPECT_EQ(3, (int) slot.value);

    list.ZclearAll();
    EXPECT_FALSE(list.selectionMerged);
    EXPECT_FALSE(list.propertyData[gain].present);
}

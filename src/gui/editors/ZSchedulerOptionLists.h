#pragma once
// The option lists of the project scheduler's date, time and recurrence drop-downs: row i of a
// text list is shown, row i of its ID list is the value chosen. Every date and time list ends
// with "N/A" (ID 9999), shown where the drop-down does not apply. Built once at start-up.
#include <juce_core/juce_core.h>

struct ZSchedulerOptionLists
{
    static constexpr int C_notApplicableID = 9999;
    static constexpr int C_firstYear = 2015;
    static constexpr int C_lastYear = 2064;

    inline static juce::StringArray C_yearList, C_monthList, C_dayList, C_hourList, C_minList, C_recurringList;
    inline static juce::Array<int> C_yearID, C_monthID, C_dayID, C_hourID, C_minID, C_recurringID;

    // Fills every list; calling it again gives the same lists.
    static void ZfillLists();
};

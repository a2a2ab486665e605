// The scheduler's option lists as the start-up leaves them: texts and IDs row for row, "N/A"
// with 9999 closing every date and time list, hours and minutes counted from 1.
#include "gui/editors/ZSchedulerOptionLists.h"

#include <gtest/gtest.h>

// Runs one set of checks over a table of five text and ID list pairs, then looks up single rows
// inside them. The recurrence list is compared whole, outside the table, as it has no "N/A" row.
TEST(ZSchedulerOptionLists, TextsAndIDsPairRowForRowFromStartUp)
{
    using L = ZSchedulerOptionLists;
    const struct
    {
        const char* what;
        const juce::StringArray& texts;
        const juce::Array<int>& ids;
        // Counts the closing row too: 2015 to 2064 is 50 years, so 51 rows.
        int rows;
        const char *firstText, *lastRealText;
        int firstID, lastRealID;
    } cases[] = {{"year", L::C_yearList, L::C_yearID, 51, "2015", "2064", 2015, 2064},
                 {"month", L::C_monthList, L::C_monthID, 13, "Jan", "Dec", 1, 12},
                 {"day", L::C_dayList, L::C_dayID, 32, "1", "31", 1, 31},
                 {"hour", L::C_hourList, L::C_hourID, 25, "00", "23", 1, 24},
                 {"minute", L::C_minList, L::C_minID, 61, "00", "59", 1, 60}};
    for (const auto& c : cases)
    {
        // A wrong size ends the whole test here, because the row indexes below are worked out from
        // the expected count.
        ASSERT_EQ(c.texts.size(), c.rows) << c.what;
        ASSERT_EQ(c.ids.size(), c.rows) << c.what;
        EXPECT_EQ(c.texts[0], c.firstText) << c.what;
        EXPECT_EQ(c.ids[0], c.firstID) << c.what;
        // The last real row sits just before the closing one: for 13 month rows, index 11 is
        // "Dec".
        EXPECT_EQ(c.texts[c.rows - 2], c.lastRealText) << c.what;
        EXPECT_EQ(c.ids[c.rows - 2], c.lastRealID) << c.what;
        EXPECT_EQ(c.texts[c.rows - 1], "N/A") << c.what;
        EXPECT_EQ(c.ids[c.rows - 1], 9999) << c.what;
    }
    EXPECT_EQ(L::C_dayList[8], "9"); // no leading zero
    // ID 10 is found at row 9, so an hour's ID is the hour plus one.
    EXPECT_EQ(L::C_hourList[L::C_hourID.indexOf(10)], "09");
    EXPECT_EQ(L::C_minList[L::C_minID.indexOf(6)], "05");
    EXPECT_FALSE(L::C_yearList.contains("2065"));
    EXPECT_EQ(L::C_recurringList, juce::StringArray({"One Time", "Daily", "Weekly", "Monthly", "Yearly"}));
    EXPECT_EQ(L::C_recurringID, juce::Array<int>({1, 2, 3, 4, 5}));
}

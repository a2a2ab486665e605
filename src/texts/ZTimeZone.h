#pragma once
// The time-zone table offered to Varnello-family devices: display name, daylight-saving flag
// text and the POSIX rule text the device receives. Not translated.
#include <juce_core/juce_core.h>

// Static members only; never instantiated.
class ZTimeZone
{
public:
    ZTimeZone() = delete;

    static constexpr int C_rowCount = 100;
    static constexpr int C_columnCount = 3;
    // Row 0 is the custom time zone (its rule is what the user types).
    static constexpr int C_customRow = 0;
    // Columns of a row.
    static constexpr int C_nameColumn = 0;
    static constexpr int C_daylightColumn = 1;
    static constexpr int C_ruleColumn = 2;

    // Row after row: the cell of row r, column c is element 3 * r + c.
    static juce::String C_timeZoneList[C_rowCount * C_columnCount];
    // Fills the table from the built-in data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The cell of a row; the empty text outside the table.
    static juce::String ZgetCell(int row, int column);

    // The selection lists the rows in order; row r has the item ID r + 1.
    static int ZgetItemID(int row) { return row + 1; }
    // The row of an item ID; the custom row for an ID outside the list.
    static int ZgetRow(int itemID);

    // The daylight-saving indicator is on only for a row whose flag is exactly "true".
    static bool ZisDaylightSaving(int row);

    struct ZRuleMatch
    {
        int row;
        juce::String rule;
    };
    // Matches the rule a device reports: the first of rows 1 to 99 whose rule equals it (whole
    // text, case-sensitive) with that rule; else the custom row, keeping the device's rule text
    // (empty when the device reported none), so that applying the screen again sends it back.
    static ZRuleMatch ZmatchDeviceRule(const juce::String& reported);
};

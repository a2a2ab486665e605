#include "texts/ZTimeZone.h"
#include "texts/ZTextTableData.h"

#include "BinaryData.h"

juce::String ZTimeZone::C_timeZoneList[ZTimeZone::C_rowCount * ZTimeZone::C_columnCount];

void ZTimeZone::ZloadBuiltInTexts()
{
    // The table as built into the program from resources/texts/timezones.tsv.
    ZfillBuiltInTable(C_timeZoneList, C_rowCount, C_columnCount, BinaryData::timezones_tsv,
                      BinaryData::timezones_tsvSize);
}

juce::String ZTimeZone::ZgetCell(int row, int column)
{
    if (row < 0 || row >= C_rowCount || column < 0 || column >= C_columnCount)
        return {};
    return C_timeZoneList[row * C_columnCount + column];
}

int ZTimeZone::ZgetRow(int itemID)
{
    return itemID >= 1 && itemID <= C_rowCount ? itemID - 1 : C_customRow;
}

bool ZTimeZone::ZisDaylightSaving(int row)
{
    return ZgetCell(row, C_daylightColumn) == "true";
}

ZTimeZone::ZRuleMatch ZTimeZone::ZmatchDeviceRule(const juce::String& reported)
{
    if (reported.isNotEmpty())
        for (int row = 1; row < C_rowCount; ++row)
            if (C_timeZoneList[row * C_columnCount + C_ruleColumn] == reported)
                return {row, reported};
    return {C_customRow, reported};
}

/*
 * Builds the scheduler's rows by running one template over each date and time range, with a
 * function for the label and an offset for the ID, while the recurrence lists are assigned whole.
 */
#include "gui/editors/ZSchedulerOptionLists.h"

namespace
{
// Rows first..last shown by the text function with the ID value + idOffset, then "N/A".
template <typename Text>
void zfillRange(juce::StringArray& texts, juce::Array<int>& ids, int first, int last, int idOffset, Text text)
{
    // The lists are static and appended to, so a second fill without clearing would double the
    // rows.
    texts.clear();
    ids.clear();
    for (int value = first; value <= last; ++value)
    {
        texts.add(text(value));
        ids.add(value + idOffset);
    }
    texts.add("N/A");
    ids.add(ZSchedulerOptionLists::C_notApplicableID);
}

juce::String zplain(int value)
{
    return juce::String(value);
}

juce::String ztwoDigits(int value)
{
    return juce::String(value).paddedLeft('0', 2);
}
} // namespace

void ZSchedulerOptionLists::ZfillLists()
{
    zfillRange(C_yearList, C_yearID, C_firstYear, C_lastYear, 0, zplain);
    zfillRange(C_monthList, C_monthID, 1, 12, 0,
               [](int month)
               {
                   static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
                   return juce::String(names[month - 1]);
               });
    zfillRange(C_dayList, C_dayID, 1, 31, 0, zplain);
    // The offset keeps out ID 0, which a JUCE ComboBox reserves for no selection: hour 0 shows
    // "00" with ID 1, hour 23 has ID 24.
    zfillRange(C_hourList, C_hourID, 0, 23, 1, ztwoDigits);
    zfillRange(C_minList, C_minID, 0, 59, 1, ztwoDigits);
    C_recurringList = juce::StringArray({"One Time", "Daily", "Weekly", "Monthly", "Yearly"});
    C_recurringID = juce::Array<int>({1, 2, 3, 4, 5});
}

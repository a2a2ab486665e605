#include "texts/ZTooltips.h"
#include "texts/ZWidgetTextRows.h"

juce::String ZTooltips::C_Tooltips[ZTooltips::C_rowCount * ZTooltips::C_languageCount];

const juce::String d_TooltipsUnknownMessage{"*** Unknown Message ***"};

namespace
{
// English texts of the tooltips in use so far.
const ZTextTable::ZEnglishRow c_tooltipRows[] = {
    {0, "Device not Online."}, {37, "Close Window"},    {38, "Maximize Window"},
    {39, "Resume Window"},     {40, "Minimize Window"},
};
} // namespace

juce::String ZTooltips::ZgetTooltip(int id)
{
    return ZTextTable::ZgetText(C_Tooltips, C_rowCount, id, d_TooltipsUnknownMessage);
}

void ZTooltips::ZloadBuiltInTexts()
{
    ZTextTable::ZfillEnglish(C_Tooltips, C_rowCount, c_tooltipRows, sizeof(c_tooltipRows) / sizeof(c_tooltipRows[0]));
    ZTextTable::ZfillEnglish(C_Tooltips, C_rowCount, c_widgetTooltipRows, c_widgetTooltipRowCount);
}

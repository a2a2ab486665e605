#include "texts/ZTooltips.h"

juce::String ZTooltips::C_Tooltips[ZTooltips::C_rowCount * ZTooltips::C_languageCount];
int32_t ZTooltips::C_CurrentLanguage = 0;

const juce::String d_TooltipsUnknownMessage { "*** Unknown Message ***" };

namespace
{
struct ZTooltipRow
{
    int id;
    const char* english;
};

// English texts of the tooltips in use so far.
const ZTooltipRow c_tooltipRows[] = {
    { 0, "Device not Online." },
    { 37, "Close Window" },
    { 38, "Maximize Window" },
    { 39, "Resume Window" },
    { 40, "Minimize Window" },
};

struct ZTooltipTableBuilder
{
    ZTooltipTableBuilder()
    {
        for (const auto& row : c_tooltipRows)
            ZTooltips::C_Tooltips[row.id * ZTooltips::C_languageCount] = juce::String::fromUTF8(row.english);
    }
};
const ZTooltipTableBuilder c_tooltipTableBuilder;
} // namespace

juce::String ZTooltips::ZgetTooltip(int id)
{
    if (id < 0 || id >= C_rowCount)
        return d_TooltipsUnknownMessage;
    const int language = C_CurrentLanguage;
    if (language > 0 && language < C_languageCount)
    {
        const juce::String& cell = C_Tooltips[id * C_languageCount + language];
        if (cell.isNotEmpty())
            return cell;
    }
    return C_Tooltips[id * C_languageCount];
}

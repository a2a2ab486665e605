#include "texts/ZTooltips.h"

#include "texts/ZTextTableData.h"

#include "BinaryData.h"

juce::String ZTooltips::C_Tooltips[ZTooltips::C_rowCount * ZTooltips::C_languageCount];

const juce::String d_TooltipsUnknownMessage{"*** Unknown Message ***"};

juce::String ZTooltips::ZgetTooltip(int id)
{
    return ZTextTable::ZgetText(C_Tooltips, C_rowCount, id, d_TooltipsUnknownMessage);
}

void ZTooltips::ZloadBuiltInTexts()
{
    // The table as built into the program from resources/texts/tooltips.tsv.
    ZfillBuiltInTable(C_Tooltips, C_rowCount, C_languageCount, BinaryData::tooltips_tsv, BinaryData::tooltips_tsvSize);
}

#include "texts/ZLiteral.h"

#include "texts/ZTextTableData.h"

#include "BinaryData.h"

juce::String ZLiteral::C_Literal[ZLiteral::C_rowCount * ZLiteral::C_languageCount];

juce::String ZLiteral::ZgetLiteral(int id)
{
    return ZTextTable::ZgetText(C_Literal, C_rowCount, id, {});
}

void ZLiteral::ZloadBuiltInTexts()
{
    // The table as built into the program from resources/texts/messages.tsv.
    ZfillBuiltInTable(C_Literal, C_rowCount, C_languageCount, BinaryData::messages_tsv, BinaryData::messages_tsvSize);
}

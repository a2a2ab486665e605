#include "texts/ZLiteral.h"

#include "BinaryData.h"

juce::String ZLiteral::C_Literal[ZLiteral::C_rowCount * ZLiteral::C_languageCount];

juce::String ZLiteral::ZgetLiteral(int id)
{
    return ZTextTable::ZgetText(C_Literal, C_rowCount, id, {});
}

void ZLiteral::ZloadBuiltInTexts()
{
    // The messages are generated data: resources/texts/messages.tsv.
    const bool filled = ZTextTable::ZfillFromTSV(C_Literal, C_rowCount, BinaryData::messages_tsv,
                                                 (size_t) BinaryData::messages_tsvSize);
    jassert(filled);
    juce::ignoreUnused(filled);
}

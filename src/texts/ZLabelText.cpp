#include "texts/ZLabelText.h"

#include "texts/ZTextTableData.h"

#include "BinaryData.h"

juce::String ZLabelText::C_LabelText[ZLabelText::C_rowCount * ZLabelText::C_languageCount];

const juce::String d_UnknownLabel{"*** Unknown ***"};

juce::String ZLabelText::ZgetLabelText(int id)
{
    return ZTextTable::ZgetText(C_LabelText, C_rowCount, id, d_UnknownLabel);
}

void ZLabelText::ZloadBuiltInTexts()
{
    // The table as built into the program from resources/texts/labels.tsv.
    ZfillBuiltInTable(C_LabelText, C_rowCount, C_languageCount, BinaryData::labels_tsv, BinaryData::labels_tsvSize);
}

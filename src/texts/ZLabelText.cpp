#include "texts/ZLabelText.h"

#include "BinaryData.h"

juce::String ZLabelText::C_LabelText[ZLabelText::C_rowCount * ZLabelText::C_languageCount];

const juce::String d_UnknownLabel{"*** Unknown ***"};

juce::String ZLabelText::ZgetLabelText(int id)
{
    return ZTextTable::ZgetText(C_LabelText, C_rowCount, id, d_UnknownLabel);
}

void ZLabelText::ZloadBuiltInTexts()
{
    // Generated data: resources/texts/labels.tsv.
    ZTextTable::ZfillBuiltIn(C_LabelText, C_rowCount, BinaryData::labels_tsv, BinaryData::labels_tsvSize);
}

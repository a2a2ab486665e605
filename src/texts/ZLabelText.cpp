#include "texts/ZLabelText.h"

#include "texts/ZTextTableData.h"

#include "BinaryData.h"

juce::String ZLabelText::C_LabelText[ZLabelText::C_rowCount * ZLabelText::C_languageCount];

const juce::String d_UnknownLabel{"*** Unknown ***"};

juce::String ZLabelText::ZgetLabelText(int id)
{
    return ZTextTable::ZgetText(C_LabelText, C_rowCount, id, d_UnknownLabel);
}

juce::String ZLabelText::ZgetRegionName(int region)
{
    if (region == 7)
        return ZgetLabelText(72); // "Others"
    return region >= 1 && region < 7 ? ZgetLabelText(ZLABEL_REGION_FIRST + region - 1) : juce::String();
}

juce::String ZLabelText::ZgetLanguageName(int language)
{
    return language >= 0 && language < C_languageCount ? ZgetLabelText(ZLABEL_LANGUAGE_FIRST + language)
                                                       : juce::String();
}

void ZLabelText::ZloadBuiltInTexts()
{
    // The table as built into the program from resources/texts/labels.tsv.
    ZfillBuiltInTable(C_LabelText, C_rowCount, C_languageCount, BinaryData::labels_tsv, BinaryData::labels_tsvSize);
}

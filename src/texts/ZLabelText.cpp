#include "texts/ZLabelText.h"

juce::String ZLabelText::C_LabelText[ZLabelText::C_rowCount * ZLabelText::C_languageCount];
int32_t ZLabelText::C_CurrentLanguage = 0;

const juce::String d_UnknownLabel { "*** Unknown ***" };

namespace
{
struct ZLabelRow
{
    int id;
    const char* english;
};

// English texts of the rows in use so far.
const ZLabelRow c_labelRows[] = {
    { 79, "Ok" },
    { 80, "Cancel" },
    { 81, "Yes" },
    { 82, "No" },
    { 83, "Application Information" },
    { 85, "Please Select" },
    { 341, "Warning Detected." },
};

struct ZLabelTableBuilder
{
    ZLabelTableBuilder()
    {
        for (const auto& row : c_labelRows)
            ZLabelText::C_LabelText[row.id * ZLabelText::C_languageCount] = juce::String::fromUTF8(row.english);
    }
};
const ZLabelTableBuilder c_labelTableBuilder;
} // namespace

juce::String ZLabelText::ZgetLabelText(int id)
{
    if (id < 0 || id >= C_rowCount)
        return d_UnknownLabel;
    const int language = C_CurrentLanguage;
    if (language > 0 && language < C_languageCount)
    {
        const juce::String& cell = C_LabelText[id * C_languageCount + language];
        if (cell.isNotEmpty())
            return cell;
    }
    return C_LabelText[id * C_languageCount];
}

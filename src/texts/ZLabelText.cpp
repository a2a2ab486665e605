#include "texts/ZLabelText.h"
#include "texts/ZWidgetTextRows.h"

juce::String ZLabelText::C_LabelText[ZLabelText::C_rowCount * ZLabelText::C_languageCount];

const juce::String d_UnknownLabel{"*** Unknown ***"};

namespace
{
// English texts of the rows in use so far.
const ZTextTable::ZEnglishRow c_labelRows[] = {
    {79, "Ok"},
    {80, "Cancel"},
    {81, "Yes"},
    {82, "No"},
    {83, "Application Information"},
    {85, "Please Select"},
    {223, "Change Password"},
    {256, "Reading Current Value"},
    {257, "Loading Netlist"},
    {258, "Reading Netlist"},
    {259, "Loading Schematic"},
    {260, "Reading Schematic"},
    {261, "Loading Preset"},
    {262, "Reading Preset"},
    {269, "Disable"},
    {279, "Load Mini Panel"},
    {280, "Reading Mini Panel"},
    {281, "Loading File"},
    {282, "Reading File"},
    {341, "Warning Detected."},
    {396, "Title :"},
    {397, "Number :"},
    {398, "Date :"},
    {401, "Author :"},
    {488, "Reading 3rd Party Config"},
    {489, "Loading 3rd Party Config"},
    {623, "Loading and Verifying Firmware"},
    {652, "Invalid Preset"},
    {696, "Last Power Off Value"},
    {721, "Enable as Master"},
    {832, "Loading 3rd Party Config"},
};
} // namespace

juce::String ZLabelText::ZgetLabelText(int id)
{
    return ZTextTable::ZgetText(C_LabelText, C_rowCount, id, d_UnknownLabel);
}

void ZLabelText::ZloadBuiltInTexts()
{
    ZTextTable::ZfillEnglish(C_LabelText, C_rowCount, c_labelRows, sizeof(c_labelRows) / sizeof(c_labelRows[0]));
    ZTextTable::ZfillEnglish(C_LabelText, C_rowCount, c_widgetLabelRows, c_widgetLabelRowCount);
}

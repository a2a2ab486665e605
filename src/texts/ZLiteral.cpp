#include "texts/ZLiteral.h"

juce::String ZLiteral::C_Literal[ZLiteral::C_rowCount * ZLiteral::C_languageCount];
int32_t ZLiteral::C_CurrentLanguage = 0;

namespace
{
struct ZLiteralRow
{
    int id;
    const char* english;
};

// English texts of the messages in use so far.
const ZLiteralRow c_literalRows[] = {
    { 25, "Changes will take effect after application is restarted." },
    { 90, "Component name cannot be empty. Please Retry." },
    { 155, "Name already used. Please select a different name." },
    { 192, "Component number of input points has exceed the maximum of :" },
    { 193, "Component number of output points has exceed the maximum of :" },
    { 351, "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again." },
    { 352, "IP and gateway need to be on the same network segment. Please fix the issue and try again." },
    { 401, "Cannot open file : " },
    { 402, "No coefficient data available in file! Please select the correct file and retry." },
    { 403, "Number of coefficient data is : " },
    { 404, " which is larger than the max number of Tap defined in FIR filter. Either increase the number of Tap "
           "or decrease the number of coefficients in file." },
};

struct ZLiteralTableBuilder
{
    ZLiteralTableBuilder()
    {
        for (const auto& row : c_literalRows)
            ZLiteral::C_Literal[row.id * ZLiteral::C_languageCount] = juce::String::fromUTF8(row.english);
    }
};
const ZLiteralTableBuilder c_literalTableBuilder;
} // namespace

juce::String ZLiteral::ZgetLiteral(int id)
{
    if (id < 0 || id >= C_rowCount)
        return {};
    const int language = C_CurrentLanguage;
    if (language > 0 && language < C_languageCount)
    {
        const juce::String& cell = C_Literal[id * C_languageCount + language];
        if (cell.isNotEmpty())
            return cell;
    }
    return C_Literal[id * C_languageCount];
}

#include <gtest/gtest.h>

#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTooltips.h"

namespace
{
struct LanguageGuard
{
    explicit LanguageGuard(int language) { ZTextTable::ZsetCurrentLanguage(language); }
    ~LanguageGuard() { ZTextTable::ZsetCurrentLanguage(0); }
};
} // namespace

TEST(ZTextTables, IdsOutsideTheTablesGiveThePlaceholders)
{
    EXPECT_EQ(ZLabelText::ZgetLabelText(1010), "*** Unknown ***");
    EXPECT_EQ(ZLabelText::ZgetLabelText(-1), "*** Unknown ***");
    EXPECT_EQ(d_UnknownLabel, "*** Unknown ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(237), "*** Unknown Message ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(-1), "*** Unknown Message ***");
    EXPECT_EQ(d_TooltipsUnknownMessage, "*** Unknown Message ***");
    EXPECT_EQ(ZLiteral::ZgetLiteral(496), juce::String());
    EXPECT_EQ(ZLabelText::ZgetLabelText(1009), juce::String());
}

TEST(ZTextTables, EmptyCellsAndBadLanguagesFallBackToEnglish)
{
    // Italian (4) is empty everywhere; 9 and -3 lie outside the columns.
    for (int language : {0, 4, 9, -3})
    {
        LanguageGuard guard(language);
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "Ok") << language;
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_WARNING_DETECTED), "Warning Detected.") << language;
        EXPECT_EQ(ZLiteral::ZgetLiteral(401), "Cannot open file : ") << language;
        EXPECT_EQ(ZTooltips::ZgetTooltip(38), "Maximize Window") << language;
    }
}

TEST(ZTextTables, OneLanguageSettingServesEveryTable)
{
    // German (3) cells put into one row of each table for the test.
    struct Cell
    {
        juce::String* cells;
        int row;
    };
    const Cell cells[] = {{ZLabelText::C_LabelText, ZLABEL_OK},
                          {ZLiteral::C_Literal, 401},
                          {ZTooltips::C_Tooltips, 38}};
    for (const auto& cell : cells)
        cell.cells[cell.row * ZTextTable::C_languageCount + 3] = "(de)";
    {
        LanguageGuard guard(3);
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "(de)");
        EXPECT_EQ(ZLiteral::ZgetLiteral(401), "(de)");
        EXPECT_EQ(ZTooltips::ZgetTooltip(38), "(de)");
        // Rows without a German cell still give their English text.
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_CANCEL), "Cancel");
    }
    EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "Ok");
    EXPECT_EQ(ZLiteral::ZgetLiteral(401), "Cannot open file : ");
    EXPECT_EQ(ZTooltips::ZgetTooltip(38), "Maximize Window");
    for (const auto& cell : cells)
        cell.cells[cell.row * ZTextTable::C_languageCount + 3] = juce::String();
}

// Messages whose English text callers used to carry themselves: the table now holds it.
TEST(ZTextTables, EnglishRowsOfMessagesUsedByTheModel)
{
    struct Row
    {
        char table; // 'L' label, 'M' message
        int id;
        const char* english;
    };
    const Row rows[] = {
        {'L', 223, "Change Password"},
        {'L', 396, "Title :"},
        {'L', 401, "Author :"},
        {'L', 652, "Invalid Preset"},
        {'L', 696, "Last Power Off Value"},
        {'M', 2, "Invalid Project File. Cannot Open. Please retry with a different file."},
        {'M', 213, "Invalid Firmware File Type. (Expected->Actual) : "},
        {'M', 275, "Control object name has already been used. Please select a different name."},
        {'M', 414, "."},
        {'M', 462, "Bytes is larger than system supoorted backup size 50MB. Please backup project file manually."},
        {'M', 475, "Firmware file does not contain Front Panel firmware data."},
    };
    for (const auto& row : rows)
    {
        const juce::String text = row.table == 'L' ? ZLabelText::ZgetLabelText(row.id) : ZLiteral::ZgetLiteral(row.id);
        EXPECT_EQ(text, row.english) << row.table << row.id;
    }
}

TEST(ZTextTables, TheMessageTableIsTheBuiltInData)
{
    // Fragments keep their blanks and line feeds: 233, an address, 234, a name, 235.
    EXPECT_EQ(ZLiteral::ZgetLiteral(233) + "10.0.0.1" + ZLiteral::ZgetLiteral(234) + "DSP 1" +
                  ZLiteral::ZgetLiteral(235),
              "Device Config IP address 10.0.0.1 is being used by device DSP 1\n\nPlease enter another IP Address.");
    EXPECT_EQ(ZLiteral::ZgetLiteral(12), "Device \"");
    EXPECT_EQ(ZLiteral::ZgetLiteral(36), "\nDo you want to proceed?");
    EXPECT_EQ(ZLiteral::ZgetLiteral(100), " to ");
    // Rows without a text, and rows the listing leaves out, are empty in every language.
    for (int language : {0, 1, 6})
    {
        LanguageGuard guard(language);
        for (int empty : {171, 212, 219, 297, 438, 367, 370, 374, 380})
            EXPECT_EQ(ZLiteral::ZgetLiteral(empty), juce::String()) << empty;
        EXPECT_TRUE(ZLiteral::ZgetLiteral(495).isNotEmpty());
    }
    EXPECT_TRUE(ZLiteral::ZgetLiteral(366).isNotEmpty());
    EXPECT_TRUE(ZLiteral::ZgetLiteral(371).isNotEmpty());
    EXPECT_TRUE(ZLiteral::ZgetLiteral(381).isNotEmpty());
}

TEST(ZTextTables, TheTabSeparatedReaderUnescapesAndRefusesBadRows)
{
    juce::String cells[3 * ZTextTable::C_languageCount];
    const char good[] = "id\ten\tzh-Hans\tzh-Hant\tde\tit\tfr\tes\n"
                        "0\tA \\\"quoted\\\" line\\nand a tab\\t.\t\t\tDe\n"
                        "2\tC\\\\D\n";
    EXPECT_TRUE(ZTextTable::ZfillFromTSV(cells, 3, good, sizeof(good) - 1));
    EXPECT_EQ(cells[0], "A \"quoted\" line\nand a tab\t.");
    EXPECT_EQ(cells[3], "De");
    EXPECT_EQ(cells[1], juce::String());
    EXPECT_EQ(cells[2 * ZTextTable::C_languageCount], "C\\D");
    const char bad[] = "header\n3\toutside\nx\tnot a number\n1\ta\tb\tc\td\te\tf\tg\th\n";
    EXPECT_FALSE(ZTextTable::ZfillFromTSV(cells, 3, bad, sizeof(bad) - 1));
    EXPECT_EQ(cells[ZTextTable::C_languageCount], juce::String());
}

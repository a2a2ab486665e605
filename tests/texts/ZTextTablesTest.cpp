/*
 * Checks the text lookups of the label, message and tooltip tables, the tab-separated reader that
 * fills such tables, and the time zone list with its rule matching. The current language is one
 * static setting read by all three text tables, so each test that changes it does so through
 * LanguageGuard, and lookups made without a guard count on English. Expected values are spelled
 * out cell by cell, so an edit to a table's text or a shift of its rows shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTimeZone.h"
#include "texts/ZTooltips.h"

namespace
{
// Selects a language for one scope. The destructor sets 0, English, rather than the value found
// before, so nested guards would leave English behind after the inner one ends.
struct LanguageGuard
{
    explicit LanguageGuard(int language) { ZTextTable::ZsetCurrentLanguage(language); }
    ~LanguageGuard() { ZTextTable::ZsetCurrentLanguage(0); }
};
} // namespace

// Labels and tooltips answer an id outside the table with a placeholder, while messages answer
// with an empty string.
TEST(ZTextTables, IdsOutsideTheTablesGiveThePlaceholders)
{
    EXPECT_EQ(ZLabelText::ZgetLabelText(ZLabelText::C_rowCount), "*** Unknown ***");
    EXPECT_EQ(ZLabelText::ZgetLabelText(-1), "*** Unknown ***");
    EXPECT_EQ(d_UnknownLabel, "*** Unknown ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(237), "*** Unknown Message ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(-1), "*** Unknown Message ***");
    EXPECT_EQ(d_TooltipsUnknownMessage, "*** Unknown Message ***");
    EXPECT_EQ(ZLiteral::ZgetLiteral(ZLiteral::C_rowCount), juce::String());
    // A label id inside the table whose row has no text gives an empty string; the placeholder is
    // kept for ids outside it.
    EXPECT_EQ(ZLabelText::ZgetLabelText(1009), juce::String());
}

TEST(ZTextTables, EmptyCellsAndBadLanguagesFallBackToEnglish)
{
    // Italian (4) is empty everywhere; 9 and -3 lie outside the columns.
    for (int language : {0, 4, 9, -3})
    {
        // Made anew for each pass, so every language starts from English. The value streamed after
        // each check tells which pass failed.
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
    // Cells lie row after row with one column per language, so the German cell of row 38 is at 38
    // * C_languageCount + 3.
    for (const auto& cell : cells)
        cell.cells[cell.row * ZTextTable::C_languageCount + 3] = "(de)";
    {
        LanguageGuard guard(3);
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "(de)");
        EXPECT_EQ(ZLiteral::ZgetLiteral(401), "(de)");
        EXPECT_EQ(ZTooltips::ZgetTooltip(38), "(de)");
        // Rows without a German cell still give their English text.
        EXPECT_EQ(ZLabelText::ZgetLabelText(35), "Clear");
    }
    // The guard ended with the block above, so the same rows read as English although their German
    // cells are still filled.
    EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "Ok");
    EXPECT_EQ(ZLiteral::ZgetLiteral(401), "Cannot open file : ");
    EXPECT_EQ(ZTooltips::ZgetTooltip(38), "Maximize Window");
    // The tables outlive this test, so the cells are emptied again; otherwise later lookups in
    // German would find "(de)".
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
        // Any letter but 'L' is looked up as a message.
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
        // An empty row must not turn into a placeholder or a neighbour's text, whichever language
        // is set.
        for (int empty : {171, 212, 219, 297, 438, 367, 370, 374, 380})
            EXPECT_EQ(ZLiteral::ZgetLiteral(empty), juce::String()) << empty;
        EXPECT_TRUE(ZLiteral::ZgetLiteral(495).isNotEmpty());
    }
    // Rows 366, 371 and 381 border the empty rows 367, 370 and 380, so a table shifted by one row
    // fails here or above.
    EXPECT_TRUE(ZLiteral::ZgetLiteral(366).isNotEmpty());
    EXPECT_TRUE(ZLiteral::ZgetLiteral(371).isNotEmpty());
    EXPECT_TRUE(ZLiteral::ZgetLiteral(381).isNotEmpty());
}

TEST(ZTextTables, TheTabSeparatedReaderUnescapesAndRefusesBadRows)
{
    // Three rows, ids 0 to 2, in one flat array.
    juce::String cells[3 * ZTextTable::C_languageCount];
    // The doubled backslashes put a backslash and a letter into the data, which the reader has to
    // turn into a line feed or tab; the single \t and \n are the real separators. Row 0 leaves two
    // cells empty before "De", which puts it in column 3. Row 1 is left out, which is no error.
    const char good[] = "id\ten\tzh-Hans\tzh-Hant\tde\tit\tfr\tes\n"
                        "0\tA \\\"quoted\\\" line\\nand a tab\\t.\t\t\tDe\n"
                        "2\tC\\\\D\n";
    // The size leaves out the literal's closing zero byte.
    EXPECT_TRUE(ZTextTable::ZfillFromTSV(cells, 3, good, sizeof(good) - 1));
    EXPECT_EQ(cells[0], "A \"quoted\" line\nand a tab\t.");
    EXPECT_EQ(cells[3], "De");
    EXPECT_EQ(cells[1], juce::String());
    EXPECT_EQ(cells[2 * ZTextTable::C_languageCount], "C\\D");
    // Each row breaks one rule: id 3 is past the last row, "x" is no number, and row 1 brings
    // eight cells where the header above names seven languages.
    const char bad[] = "header\n3\toutside\nx\tnot a number\n1\ta\tb\tc\td\te\tf\tg\th\n";
    EXPECT_FALSE(ZTextTable::ZfillFromTSV(cells, 3, bad, sizeof(bad) - 1));
    // This is the English cell of row 1: the refused row must not leave its "a" there.
    EXPECT_EQ(cells[ZTextTable::C_languageCount], juce::String());
}

TEST(ZTextTables, OneSetterServesAllTablesAndBadValuesReadAsEnglish)
{
    // 7 is the first value past the last language, 6. The extremes would index far outside a row
    // if they were used unchecked.
    for (int language : {7, -1, 1000, std::numeric_limits<int32_t>::min()})
    {
        LanguageGuard guard(language);
        // The getter itself reports 0 for a bad value, not just the lookups.
        EXPECT_EQ(ZTextTable::ZgetCurrentLanguage(), 0) << language;
        EXPECT_EQ(ZLiteral::ZgetLiteral(36), "\nDo you want to proceed?") << language;
    }
    LanguageGuard guard(6);
    EXPECT_EQ(ZTextTable::ZgetCurrentLanguage(), 6);
    // The literal is split because a hex escape takes in every hex digit that follows: "\xbfDe"
    // would read D and e as part of the number.
    EXPECT_EQ(ZLiteral::ZgetLiteral(36), juce::String::fromUTF8("\n\xc2\xbf"
                                                                "Desea continuar?"));
    EXPECT_EQ(ZTooltips::ZgetTooltip(0), juce::String::fromUTF8("\xc2\xa1"
                                                                "Dispositivo no OnLine."));
}

// Cells whose exact form matters: blanks, quotes and line feeds at the edges, the cells
// shown in every language, and the fallbacks of cells left empty.
TEST(ZTextTables, GivenCellsInTheirLanguages)
{
    struct Cell
    {
        char table; // 'L' label, 'M' message, 'T' tooltip
        int id;
        int language;
        // A null pointer expects the same text as in English, whereas "" expects an empty cell.
        const char* text; // UTF-8
    };
    const Cell cells[] = {
        {'L', 499, 0, "Change 3rd Party Control Object Name : \""},
        {'L', 517, 0, "Start \"Network View\""},
        {'L', 346, 0, "-   Zoom   +"},
        {'L', 624, 0,
         "FIRMWARE UPDATE IN PROGRESS.\nThis may take up to 10 minutes.\nDO NOT power off the device. When complete,\n"
         "device will come back online.\n \n "},
        {'L', 338, 0, "Card Slot "},
        {'L', 569, 4, "Firma : "},
        {'L', 997, 4, "Quarmi"},
        {'L', 51, 3, "Varlo Processors"},
        {'L', 80, 4, "Cancel"},
        {'L', 35, 3, "Clear"},
        {'L', 1001, 3, "Please load UCI configuration file via Zadudedi software"},
        {'L', 108, 1, ""},
        {'L', 1009, 6, ""},
        {'M', 414, 1,
         ". \xe6\x97\xa0\xe6\xb3\x95\xe5\x9c\xa8\xe5\x8d\xa1\xe4\xb8\xad\xe6\xb7\xbb\xe5\x8a\xa0\xe6\x9b\xb4"
         "\xe5\xa4\x9a\xe6\xa8\xa1\xe6\x8b\x9f\xe7\x82\xb9\xe3\x80\x82"},
        {'M', 414, 3, "."},
        {'M', 401, 5, "Cannot open file : "},
        {'M', 100, 3, " zu "},
        {'M', 218, 5,
         "La fr\xc3\xa9quence d'\xc3\xa9"
         "chantillonnage syst\xc3\xa8me Dante ne correspond pas\n\n"},
        {'M', 235, 2, "\n\nPlease enter another IP Address."},
        {'M', 494, 1, nullptr}, // English-only rows give English
        {'T', 38, 2, "Maximize Window"},
        {'T', 38, 1, "\xe6\x9c\x80\xe5\xa4\xa7\xe5\x8c\x96\xe7\xaa\x97\xe5\x8f\xa3"},
        {'T', 221, 3, nullptr},
        {'T', 24, 5,
         "Version de firmware p\xc3\xa9rim\xc3\xa9"
         "e ! Peut-\xc3\xaatre encore compatible avec le "
         "logiciel, mais mise \xc3\xa0 jour du firmware de l'appareil recommand\xc3\xa9"
         "e"},
    };
    // Reads in whatever language is current at the call, which the loop below relies on.
    const auto look = [](char table, int id)
    {
        return table == 'L'   ? ZLabelText::ZgetLabelText(id)
               : table == 'M' ? ZLiteral::ZgetLiteral(id)
                              : ZTooltips::ZgetTooltip(id);
    };
    for (const auto& cell : cells)
    {
        // Has to be read before the guard: afterwards the lookup would be compared with itself and
        // rows marked null could not fail.
        const juce::String english = look(cell.table, cell.id);
        LanguageGuard guard(cell.language);
        const juce::String expected = cell.text != nullptr ? juce::String::fromUTF8(cell.text) : english;
        EXPECT_EQ(look(cell.table, cell.id), expected) << cell.table << cell.id << " in " << cell.language;
    }
    // The legal notice names our product.
    EXPECT_TRUE(ZLabelText::ZgetLabelText(939).contains("Zorvan Zadudedi"));
}

TEST(ZTimeZones, TableListingAndDaylightIndicator)
{
    EXPECT_EQ(ZTimeZone::ZgetCell(0, ZTimeZone::C_nameColumn), "Custom TimeZone");
    EXPECT_EQ(ZTimeZone::ZgetCell(0, ZTimeZone::C_ruleColumn), juce::String());
    EXPECT_EQ(ZTimeZone::ZgetCell(13, ZTimeZone::C_ruleColumn), ">CST+06:00:00");
    EXPECT_EQ(ZTimeZone::ZgetCell(15, ZTimeZone::C_ruleColumn), "EST+05:00:00EDT+04:00:00,M3.2.0,M11.1.0");
    EXPECT_EQ(ZTimeZone::ZgetCell(36, ZTimeZone::C_nameColumn),
              "(UTC+01:00) Amsterdam, Berlin, Bern, Rme, Stockholm, Vienna");
    EXPECT_EQ(ZTimeZone::ZgetCell(88, ZTimeZone::C_ruleColumn), "AEST-10AEDT-11,M10.1.0,M4.1.0/3");
    EXPECT_EQ(ZTimeZone::ZgetCell(97, ZTimeZone::C_nameColumn), "(UTC+13:00) Nuku'alofa");
    EXPECT_EQ(ZTimeZone::ZgetCell(99, ZTimeZone::C_nameColumn), "(UTC+14:00) Kiritimati");
    // The rows run from 0 to 99, so row 100 gives an empty string.
    EXPECT_EQ(ZTimeZone::ZgetCell(100, 0), juce::String());
    // Item ids are the row plus one, so id 100 is row 99. Id 0 would be row -1 and id 101 row 100,
    // both outside, and fall back to the custom row.
    EXPECT_EQ(ZTimeZone::ZgetItemID(0), 1);
    EXPECT_EQ(ZTimeZone::ZgetRow(100), 99);
    for (int outside : {0, 101, -5})
        EXPECT_EQ(ZTimeZone::ZgetRow(outside), ZTimeZone::C_customRow) << outside;
    // Only an exact "true" turns the indicator on: 95 is "custom", 33 "none" though both
    // rules name a daylight time; 29's rule names none.
    for (const auto& [row, on] : std::vector<std::pair<int, bool>>{
             {0, false}, {95, false}, {33, false}, {29, true}, {36, true}, {10, false}, {100, false}})
        EXPECT_EQ(ZTimeZone::ZisDaylightSaving(row), on) << row;
}

TEST(ZTimeZones, DeviceRulesMatchTheFirstEqualRowOrStayCustom)
{
    struct Case
    {
        const char* reported;
        int row;
    };
    // The whole string has to be equal. The EST rule gives row 15 with its ",M3.2.0,M11.1.0"
    // ending and 16 without it, and a leading ">" moves CST from row 10 to 13. Lower case or a
    // trailing blank matches nothing and gives row 0.
    const Case cases[] = {
        {"CET-01:00:00CEST-02:00:00", 36},
        {"CST+06:00:00", 10},
        {">CST+06:00:00", 13},
        {"EST+05:00:00EDT+04:00:00", 16},
        {"EST+05:00:00EDT+04:00:00,M3.2.0,M11.1.0", 15},
        {"EET-02:00:00EEST-03:00:00", 42},
        {"CST-08:00:00", 75},
        {"LINT-14:00:00", 99},
        {"cet-01:00:00cest-02:00:00", 0},
        {"CET-01:00:00CEST-02:00:00 ", 0},
        {"UTC0", 0},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        const auto match = ZTimeZone::ZmatchDeviceRule(c.reported);
        EXPECT_EQ(match.row, c.row) << c.reported;
        // The custom row keeps what the device reported, so applying the screen sends it back.
        EXPECT_EQ(match.rule, c.reported) << c.reported;
    }
}

TEST(ZTextTables, RegionAndLanguageNamesInTheCurrentLanguage)
{
    struct Case
    {
        int language;
        bool region; // else a language name
        int index;
        const char* text; // UTF-8
    };
    // Regions are named from index 1 to 7, so 0 and 8 are empty, while languages start at 0 and
    // end at 6.
    const Case cases[] = {
        {0, true, 2, "North_America"},
        {3, true, 2, "Nordamerika"},
        {0, true, 7, "Others"},
        {3, true, 7, "Sonstige"},
        {0, true, 0, ""},
        {0, true, 8, ""},
        {0, false, 1, "Simplify Chinese"},
        {3, false, 0, "Englisch"},
        {1, false, 1, "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"},
        {4, false, 4, "Italiano"},
        {0, false, 7, ""},
        {0, false, -1, ""},
    };
    for (const auto& c : cases)
    {
        LanguageGuard guard(c.language);
        const auto name = c.region ? ZLabelText::ZgetRegionName(c.index) : ZLabelText::ZgetLanguageName(c.index);
        // The pointer type makes JUCE decode the bytes as UTF-8, which the Chinese name needs; a
        // plain char pointer is meant for ASCII.
        EXPECT_EQ(name, juce::String(juce::CharPointer_UTF8(c.text)))
            << (c.region ? "region " : "language ") << c.index << " in " << c.language;
    }
}

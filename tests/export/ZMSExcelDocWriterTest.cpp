// The spreadsheet reports: the shared-string table, cell texts, the value rules of the rows, and
// whole workbooks read back by openpyxl and LibreOffice.
#include "../common/ZLogCapture.h"
#include "ZExportReadBack.h"

#include "core/ZSafeFile.h"
#include "export/ZMSExcelDocWriter.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "objects/ZBOMData.h"
#include "texts/ZLabelText.h"

#include <map>

namespace
{
using Cells = std::map<juce::String, juce::String>;

// Each report pairs a packed template resource with the name of a work folder that the template is
// unpacked into. ZprepareTempDocument takes both.
const char* const c_thirdPartyTemplate = "ThirdParty_Excel_xlsx";
const char* const c_thirdPartyFolder = "ThirdParty_Excel_temp";
const char* const c_bomTemplate = "BOM_Excel_xlsx";
const char* const c_bomFolder = "BOM_Excel_temp";

// Expected captions come from the same label table by id, so these tests check which label stands
// in which cell, not how the label is worded.
juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

// Gives a single column letter, so the index must stay within 0 to 25: 14 gives "O", while 26
// would give "[" and not "AA". The widest report here has 15 columns.
juce::String column(int index)
{
    return juce::String::charToString((juce::juce_wchar)('A' + index));
}

// The header cells a report's template shows for the given project texts.
Cells thirdPartyHeader(const juce::String& project, const juce::String& company, const juce::String& author)
{
    // Seven cells above the table: captions in column A, project values in column B. With the
    // fifteen headings of row 7 this makes 22 header texts, the figure that the unique-string
    // check for the one-row report relies on.
    Cells cells{{"A1", label(569)}, {"B1", company}, {"A2", label(298)}, {"B2", project},
                {"A3", label(401)}, {"B3", author},  {"A5", label(564)}};
    const int row7[] = {131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498};
    // The bound repeats the length of row7, so the two must change together. The last heading
    // lands in O7.
    for (int i = 0; i < 15; ++i)
        cells[column(i) + "7"] = label(row7[i]);
    return cells;
}

// Builds the header of one of the two BOM sheets. Both share the cells A1 to B3 and differ in the
// A5 title and the headings: seven for equipment (A7 to G7), five for cables (A7 to E7).
Cells bomHeader(bool equipment, const juce::String& project, const juce::String& company, const juce::String& author)
{
    Cells cells{{"A1", label(569)},
                {"B1", company},
                {"A2", label(298)},
                {"B2", project},
                {"A3", label(401)},
                {"B3", author},
                {"A5", label(equipment ? 566 : 568)}};
    // Both branches name the array type because a bare braced list cannot be an operand of the
    // conditional operator.
    const juce::Array<int> row7 =
        equipment ? juce::Array<int>{506, 131, 111, 152, 831, 555, 567} : juce::Array<int>{556, 557, 147, 558, 559};
    for (int i = 0; i < row7.size(); ++i)
        cells[column(i) + "7"] = label(row7[i]);
    return cells;
}

// The cells in which two readings differ, for failure messages.
juce::String differences(const Cells& read, const Cells& expected)
{
    // The first pass reports missing cells and wrong values, the second only cells that were not
    // expected, so a cell with a wrong value is listed once. Equal maps give an empty string.
    juce::StringArray out;
    for (const auto& [cell, value] : expected)
        if (auto found = read.find(cell); found == read.end() || found->second != value)
            out.add(cell + " [" + (found == read.end() ? juce::String("missing") : found->second) + "] want [" + value +
                    "]");
    for (const auto& [cell, value] : read)
        if (expected.count(cell) == 0)
            out.add(cell + " [" + value + "] extra");
    return out.joinIntoString("; ");
}

// Puts texts into the row from column A on, replacing what the map held there. Empty texts are
// stored too; the comparison at the end drops them.
void addRow(Cells& cells, int row, const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        cells[column(i) + juce::String(row)] = texts[i];
}

// Texts a report must carry through unchanged.
const juce::StringArray& awkwardTexts()
{
    // Nine texts; the workbook test picks them by index modulo this size, so adding one shifts
    // which text lands where. The UTF-8 literal is split before the "e" because a hex escape takes
    // in every hex digit that follows, and "\x9fe" would be read as one escape.
    static const juce::StringArray texts{
        "Tom & Jerry <live>",
        "say \"hi\" it's",
        juce::String(juce::CharPointer_UTF8("Gr\xc3\xbc\xc3\x9f"
                                            "e \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x8e\xb5")),
        juce::String("bell") + juce::String::charToString(7) + "and" + juce::String::charToString(0x1F),
        "_x0041_ stays",
        "two\nlines",
        "  padded  ",
        " ",
        "",
    };
    return texts;
}

// LogCapture is the first base, so it is constructed before the folder member reads the data
// folder's path.
struct ZMSExcelDocWriterTest : ztest::LogCapture, ::testing::Test
{
    // Lies one level below the data folder; the check for folders outside it counts on that depth
    // when it goes up two parents.
    juce::File folder = juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("out");
    void SetUp() override { folder.createDirectory(); }
};
} // namespace

// The writer keeps its string table and counters in static members, so the test prepares a
// document first to start from an empty table. The indices that follow depend on the order of the
// calls.
TEST_F(ZMSExcelDocWriterTest, SharedStringsKeyByTextAndKeepHeaderIndices)
{
    ASSERT_TRUE(ZMSExcelDocWriter::ZprepareTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder));
    EXPECT_EQ(ZMSExcelDocWriter::ZaddHeaderString("Same"), 0);
    EXPECT_EQ(ZMSExcelDocWriter::ZaddHeaderString("Same"), 1); // equal headers keep their own cells
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex("Same"), 0);  // rows share the first
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex(""), 2);
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex(" x"), 3);
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex(""), 2);
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex("a&amp;b"), 4);
    // Counts every call, repeats included: two headers and five row texts make 7. The unique count
    // is the number of entries, 5, because "Same" as a row text and the second "" found existing
    // ones.
    EXPECT_EQ(ZMSExcelDocWriter::C_numOfString, 7);
    EXPECT_EQ(ZMSExcelDocWriter::C_numUniqueString, 5);
    // The entry "a&amp;b" comes out exactly as it was added, so the table expects text that is
    // already escaped; escaping it again here would give "&amp;amp;". Only the entry with a
    // leading space carries xml:space, without which a reader may trim it.
    juce::MemoryOutputStream out;
    ASSERT_TRUE(ZMSExcelDocWriter::ZwriteShareString(out));
    EXPECT_EQ(out.toString(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                              "count=\"7\" uniqueCount=\"5\"><si><t>Same</t></si><si><t>Same</t></si><si><t></t></si>"
                              "<si><t xml:space=\"preserve\"> x</t></si><si><t>a&amp;b</t></si></sst>");
    // A fresh preparation empties the table.
    ASSERT_TRUE(ZMSExcelDocWriter::ZprepareTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder));
    // Index 0 and a count of 1 show that both the entries and the counters were reset, and that
    // this preparation adds no strings of its own.
    EXPECT_EQ(ZMSExcelDocWriter::ZaddStringIndex("Same"), 0);
    EXPECT_EQ(ZMSExcelDocWriter::C_numOfString, 1);
}

// Spreadsheet files write characters that XML cannot hold as _xHHHH_ with four hex digits. Text
// that already looks like such an escape must therefore have its first underscore escaped, or a
// reader would turn "_x0041_" into "A".
TEST_F(ZMSExcelDocWriterTest, CellTextsAreEscapedForXml)
{
    struct Case
    {
        juce::String text, cell;
    };
    // A carriage return is escaped because XML parsers turn a raw one into a line feed; tab and
    // line feed pass as they are. U+FFFE is not allowed in XML at all. "_x41_" and "_xZZZZ_" stay,
    // since neither has four hex digits. Without the extra escape, "_x0041" followed by U+0001
    // would become "_x0041_x0001_", which reads as "A" and then "x0001_".
    const Case cases[] = {
        {"a&b<c>", "a&amp;b&lt;c&gt;"},
        {"\"it's\"", "&quot;it&apos;s&quot;"},
        {juce::String::charToString(1) + "x" + juce::String::charToString(0x1F), "_x0001_x_x001F_"},
        {"a\rb", "a_x000D_b"},
        {"tab\tand\nline", "tab\tand\nline"},
        {"_x0041_", "_x005F_x0041_"},
        // A control character right after "_x0041" would close it with its own escape.
        {juce::String("_x0041") + juce::String::charToString(1), "_x005F_x0041_x0001_"},
        {"_x0041", "_x0041"},
        {"_x41_ and _xZZZZ_", "_x41_ and _xZZZZ_"},
        {juce::String::charToString(0xFFFE), "_xFFFE_"},
        {juce::CharPointer_UTF8("\xc3\xbc\xe4\xb8\xad"), juce::CharPointer_UTF8("\xc3\xbc\xe4\xb8\xad")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZMSExcelDocWriter::ZconvertTextForCell(c.text), c.cell) << c.text;
}

// Checks the conversion from data entries to row texts without writing a workbook. Each call gets
// the entry before it, or null for the first row, because repeated values are blanked by comparing
// the two.
TEST_F(ZMSExcelDocWriterTest, RowValueRules)
{
    // The entries hold the module and parameter names as pointers, so these strings must outlive
    // them. Copying an entry copies the pointers, not the texts.
    const juce::String amp("Amp"), eq("EQ"), gain("Gain"), other("Other");
    ZDSP3rdPartyConfigData first;
    first.index = 1;
    first.deviceName = amp;
    first.moduleName = &eq;
    first.channel = 0;
    first.aux = -1;
    first.parameterName = &gain;
    first.thirdPartyType = 3;
    first.readOnly = false;
    first.maxText = "10";
    first.minText = "-10";
    first.maxRaw = 100;
    first.minRaw = -100;
    first.toggle = true;
    first.name = "Gain1";
    // Differs from the first in index, parameter, type and access, but keeps device and module,
    // which is what triggers the blanks.
    ZDSP3rdPartyConfigData second = first;
    second.index = 2;
    second.parameterName = nullptr;
    second.thirdPartyType = 9;
    second.readOnly = true;
    ZDSP3rdPartyConfigData third = second;
    third.moduleName = &other;

    // Channel 0 and aux -1 appear as 1 and 0, and each maximum stands before its minimum. With no
    // entry before it, the row shows both device and module.
    EXPECT_EQ(ZMSExcel3rdPartyDocWriter::Zget3rdPartyColumns(first, nullptr).joinIntoString("|"),
              "Amp|1|EQ|1|0|Gain|Gain1|" + label(490) + "|" + label(503) + "|10|-10|100|-100|" + label(81) + "|" +
                  label(82));
    // The same device and module as the entry before: blanks; no parameter: a blank.
    const juce::StringArray repeated = ZMSExcel3rdPartyDocWriter::Zget3rdPartyColumns(second, &first);
    // A blank is one space, not an empty string.
    EXPECT_EQ(repeated[0], " ");
    EXPECT_EQ(repeated[2], " ");
    EXPECT_EQ(repeated[5], " ");
    EXPECT_EQ(repeated[7], label(453)); // an unknown data type reads as none
    EXPECT_EQ(repeated[8], label(504));
    // The device repeats but the module differs, so the module name is written again.
    EXPECT_EQ(ZMSExcel3rdPartyDocWriter::Zget3rdPartyColumns(third, &second)[2], "Other");
    // Covers the type numbers looked up in C_typeNameID; the 9 used above is the case that falls
    // back to label 453.
    for (int type : {0, 1, 2, 3})
        EXPECT_EQ(ZMSExcel3rdPartyDocWriter::ZgetDataTypeLabel(type),
                  label(ZDSP3rdPartyConfigData::C_typeNameID[type]));

    const juce::String name("Mixer"), maker("Maker"), model("M1"), wire("Cat5"), id("C-1"), empty;
    ZBOMData device;
    device.itemNumber = 3;
    device.name = &name;
    device.manufacturer = &maker;
    device.model = &model;
    device.connection = "In 1";
    device.subItemNumber = 4;
    device.wireType = &wire;
    device.cableID = &id;
    // An empty text behind a valid pointer; the cable row below must show it as a blank.
    device.cableLength = &empty;
    ZBOMData cable = device;
    cable.connection = "In 2";
    // A negative sub-item number means no cable text, where 4 gives "Cable 4".
    cable.subItemNumber = -1;
    EXPECT_EQ(ZMSExcelBOMDocWriter::ZgetBOMEquipmentColumns(device, nullptr).joinIntoString("|"),
              "3|Mixer|Maker|M1| |In 1|Cable 4");
    // The second connection of the same device leaves the device columns blank and shows only its
    // connection.
    EXPECT_EQ(ZMSExcelBOMDocWriter::ZgetBOMEquipmentColumns(cable, &device).joinIntoString("|"), " | | | | |In 2| ");
    // Four texts only: the number in the sheet's first column is passed to ZaddBOMCableRow
    // separately.
    EXPECT_EQ(ZMSExcelBOMDocWriter::ZgetBOMCableColumns(device).joinIntoString("|"), "Cat5|C-1| | ");
}

// Follows the life of a preparation: generating needs a successful one, a later preparation of
// another report cancels it, and generating uses it up whether or not it succeeds.
TEST_F(ZMSExcelDocWriterTest, GenerationNeedsItsPreparedReport)
{
    const juce::File target = folder.getChildFile("report.xlsx");
    EXPECT_FALSE(ZMSExcelDocWriter::ZprepareTempDocument("No_such_xlsx", c_thirdPartyFolder));
    EXPECT_TRUE(contains("ZMSExcelDocWriter::ZprepareTempDocument: Error unzip resource: No_such_xlsx"));
    // The failed preparation must leave nothing that a workbook could be generated from.
    EXPECT_FALSE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(target));
    // The folder is emptied first: never one outside the data folder.
    const juce::File outside = folder.getParentDirectory().getParentDirectory().getChildFile("keep");
    // This file sits beside the data folder, so "../keep" taken from the data folder names it and
    // ".." names the folder holding it. It must survive all four attempts.
    ASSERT_TRUE(outside.replaceWithText("x"));
    for (const char* name : {"..", "../keep", "", " "})
        EXPECT_FALSE(ZMSExcelDocWriter::ZprepareTempDocument(c_thirdPartyTemplate, name)) << name;
    EXPECT_TRUE(outside.existsAsFile());
    outside.deleteFile();
    // The bill of materials prepared last reset the table the third-party rows referred to.
    ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder, "P",
                                                                        "C", "A"));
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(c_bomTemplate, c_bomFolder, "P", "C", "A"));
    // Generating now would write rows whose indices point into the other report's strings, so it
    // must refuse, and do so before it creates the target.
    EXPECT_FALSE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(target));
    EXPECT_FALSE(target.exists());
    // The refused call above must not have disturbed the BOM preparation.
    EXPECT_TRUE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(target));
    // The unpacked template does not stay in the data folder; another workbook needs a new preparation.
    EXPECT_FALSE(ZMSExcelDocWriter::ZgetTempFolder(c_bomFolder).exists());
    EXPECT_FALSE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(target));
    // The refused second call leaves the workbook from the first in place.
    EXPECT_TRUE(target.existsAsFile());

    // A failure while the workbook replaces the target keeps the old one.
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(c_bomTemplate, c_bomFolder, "P", "C", "A"));
    ZSafeFile::ZFaults faults;
    // Set after the preparation, so it applies to the generation alone. The number depends on how
    // many parts are replaced before the workbook: a template with another worksheet would need 5.
    faults.failRename = 4; // shared strings, two worksheets, then the workbook
    ZSafeFile::ZsetFaults(faults);
    // EXPECT and not ASSERT: an ASSERT would leave the test here on failure, with the fault still
    // set for whatever runs next.
    EXPECT_FALSE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(target));
    ZSafeFile::ZsetFaults({});
    EXPECT_EQ(target.loadFileAsString(), "old");
    // The work folder is removed after a failed generation as well.
    EXPECT_FALSE(ZMSExcelDocWriter::ZgetTempFolder(c_bomFolder).exists());
}

// Writes four workbooks while recording the cells each should hold, then has them all read in one
// run of the outside readers and compares both readings with the record.
TEST_F(ZMSExcelDocWriterTest, WorkbooksReadBackCellForCellInOutsideReaders)
{
    const juce::StringArray& texts = awkwardTexts();
    // The sheets and dimensions run in parallel, in the order of the workbook's worksheets.
    struct Book
    {
        juce::File file;
        std::vector<Cells> sheets;
        std::vector<juce::String> dimensions;
    };
    std::vector<Book> books;

    // Third-party reports with many rows, with none, and with one; the last starts afresh.
    {
        // Each block prepares, adds rows and generates before the next begins, because the reports
        // share the writer's static state.
        Book book{folder.getChildFile("thirdparty-many.xlsx"), {}, {}};
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder,
                                                                            "Hall & <Foyer>", "",
                                                                            juce::CharPointer_UTF8("J\xc3\xb6rg")));
        // The empty company given above is expected as "N/A"; in the next block an empty author
        // becomes "Unknown".
        Cells cells = thirdPartyHeader("Hall & <Foyer>", "N/A", juce::CharPointer_UTF8("J\xc3\xb6rg"));
        const int rows = 60;
        for (int r = 0; r < rows; ++r)
        {
            // The start shifts by one per row, so over 60 rows every text reaches every column.
            // Column B also gets the row number: r = 2 gives the bell text followed by "2", and r
            // = 7 picks the empty text and leaves just "7".
            juce::StringArray row;
            for (int c = 0; c < 15; ++c)
                row.add(texts[(r + c) % texts.size()] + (c == 1 ? juce::String(r) : juce::String()));
            ZMSExcel3rdPartyDocWriter::Zadd3rdPartyRow(row);
            // Data starts at row 8, right below the headings, so 60 rows end at row 67 and the
            // dimension is "A1:O67".
            addRow(cells, 8 + r, row);
        }
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(book.file));
        book.sheets = {cells};
        book.dimensions = {"A1:O" + juce::String(rows + 7)};
        books.push_back(book);
    }
    {
        Book book{folder.getChildFile("thirdparty-none.xlsx"), {}, {}};
        // Generation must replace a file that already exists.
        ASSERT_TRUE(book.file.replaceWithText("an older file"));
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder,
                                                                            "Same", "Same", ""));
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(book.file));
        book.sheets = {thirdPartyHeader("Same", "Same", "Unknown")};
        book.dimensions = {"A1:O7"};
        books.push_back(book);
    }
    {
        Book book{folder.getChildFile("thirdparty-one.xlsx"), {}, {}};
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(c_thirdPartyTemplate, c_thirdPartyFolder,
                                                                            "P", "C", "A"));
        // Fifteen texts but eleven distinct ones, as "1" and "0" occur three times each. The
        // unique count below holds only while none of them equals a header text, since a row would
        // then share the header's entry.
        const juce::StringArray row{"Dev",       "1", "Mod", "1",  "0", "Gain", "G", "Number",
                                    "Read Only", "1", "0",   "10", "0", "Yes",  "No"};
        ZMSExcel3rdPartyDocWriter::Zadd3rdPartyRow(row);
        Cells cells = thirdPartyHeader("P", "C", "A");
        addRow(cells, 8, row);
        ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(book.file));
        book.sheets = {cells};
        book.dimensions = {"A1:O8"};
        books.push_back(book);
        // Only this export's texts: the headers and the row's distinct texts.
        EXPECT_EQ(ZMSExcelDocWriter::C_numUniqueString, 22 + 11);
    }
    // Bills of materials: equal project and company names, empty fallbacks, cables numbered apart.
    {
        Book book{folder.getChildFile("bom-many.xlsx"), {}, {}};
        ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(c_bomTemplate, c_bomFolder, "", "", ""));
        // In this report the empty project, company and author become one, two and three spaces,
        // so the three fallbacks differ from each other.
        Cells equipment = bomHeader(true, " ", "  ", "   "), cables = bomHeader(false, " ", "  ", "   ");
        for (int r = 0; r < 25; ++r)
        {
            juce::StringArray row;
            // The start moves by three per row, so a column sees three of the nine texts and the
            // sheet as a whole sees all of them.
            for (int c = 0; c < 7; ++c)
                row.add(texts[(r * 3 + c) % texts.size()]);
            ZMSExcelBOMDocWriter::ZaddBOMEquipmentRow(row);
            addRow(equipment, 8 + r, row);
            // Every second pass adds a cable, 13 in all, which fill rows 8 to 20 while the
            // equipment rows reach 32. For r = 4 the cable goes to row 10, with "5" in A10 and its
            // four texts in B10 to E10.
            if (r % 2 == 0)
            {
                const juce::StringArray cable{texts[r % texts.size()], "C" + juce::String(r), "3 m", texts[2]};
                ZMSExcelBOMDocWriter::ZaddBOMCableRow(r + 1, cable);
                const int cableRow = 8 + r / 2; // numbered apart from the equipment rows
                cables["A" + juce::String(cableRow)] = juce::String(r + 1);
                for (int c = 0; c < 4; ++c)
                    cables[column(c + 1) + juce::String(cableRow)] = cable[c];
            }
        }
        ASSERT_TRUE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(book.file));
        book.sheets = {equipment, cables};
        book.dimensions = {"A1:G32", "A1:E20"};
        books.push_back(book);
    }

    juce::Array<juce::File> files;
    for (const auto& book : books)
        files.add(book.file);
    juce::String failure;
    const juce::var seen = ztest::readBack("xlsx", files, failure);
    // Nothing below has meaning without the readers' output, so the test stops here with their
    // message.
    ASSERT_TRUE(failure.isEmpty()) << failure;

    for (const auto& book : books)
    {
        // Results are keyed by the full path that was passed in.
        const juce::var result = seen[juce::Identifier(book.file.getFullPathName())];
        const juce::Array<juce::var>* sheets = result["sheets"].getArray();
        ASSERT_NE(sheets, nullptr) << book.file.getFileName();
        // Must hold before the loop, which indexes both lists by the same number.
        ASSERT_EQ(sheets->size(), (int) book.sheets.size());
        for (size_t s = 0; s < book.sheets.size(); ++s)
        {
            const juce::var& sheet = sheets->getReference((int) s);
            const juce::String where = book.file.getFileName() + " " + sheet["name"].toString();
            EXPECT_EQ(sheet["dimension"].toString(), book.dimensions[s]) << where;
            // openpyxl: every cell, nothing more (it shows control characters as their escapes).
            Cells read, expected, shownByOpenpyxl;
            // Without a cell object the reading stays empty and every expected cell is reported as
            // missing. Empty values are dropped on both sides, so an empty text and an absent cell
            // count as equal.
            if (auto* object = sheet["cells"].getDynamicObject())
                for (const auto& property : object->getProperties())
                    if (property.value.toString().isNotEmpty())
                        read[property.name.toString()] = property.value.toString();
            for (const auto& [cell, value] : book.sheets[s])
                if (value.isNotEmpty())
                {
                    expected[cell] = value;
                    juce::String shown;
                    // Walks whole code points, so a character of several UTF-8 bytes is handled as
                    // one. U+0007 becomes "_x0007_" and U+001F "_x001F_"; a literal "_x0041_" is
                    // expected unchanged.
                    for (auto p = value.getCharPointer(); !p.isEmpty();)
                    {
                        const juce::juce_wchar c = p.getAndAdvance();
                        shown << (c < 0x20 && c != '\t' && c != '\n'
                                      ? "_x" + juce::String::toHexString((int) c).toUpperCase().paddedLeft('0', 4) + "_"
                                      : juce::String::charToString(c));
                    }
                    shownByOpenpyxl[cell] = shown;
                }
            EXPECT_TRUE(read == shownByOpenpyxl) << where << ": " << differences(read, shownByOpenpyxl);

            // LibreOffice: the same cells as CSV rows.
            const juce::var csv = result["csv"][juce::Identifier(sheet["name"].toString())];
            ASSERT_TRUE(csv.isArray()) << where;
            // Control characters are compared as absent on both sides: openpyxl above checks them,
            // and Calc's text export does not keep every one of them.
            auto withoutControls = [](const juce::String& value)
            {
                juce::String shown;
                for (auto p = value.getCharPointer(); !p.isEmpty();)
                    if (const juce::juce_wchar c = p.getAndAdvance(); c >= 0x20 || c == '\t' || c == '\n')
                        shown += c;
                return shown;
            };
            // CSV carries no cell addresses, so they are rebuilt from the position: row index 7,
            // column index 0 is "A8". This works only if the empty rows 4 and 6 of the header are
            // kept as CSV rows.
            Cells converted, shownByCalc;
            for (int r = 0; r < csv.size(); ++r)
                for (int c = 0; c < csv[r].size(); ++c)
                    if (csv[r][c].toString().isNotEmpty())
                        converted[column(c) + juce::String(r + 1)] = withoutControls(csv[r][c].toString());
            // Starts from the plain expected texts, not from the form shown by openpyxl, whose
            // spelled-out escapes would not match here.
            for (const auto& [cell, value] : expected)
                shownByCalc[cell] = withoutControls(value);
            EXPECT_TRUE(converted == shownByCalc) << where << ": " << differences(converted, shownByCalc);
        }
    }
}

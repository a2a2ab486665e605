#pragma once
// Spreadsheet reports made from a template workbook among the built-in resources: the template
// is unzipped into a folder of the data folder, its worksheets are cut around their row data,
// the report's texts are collected in a fresh shared-string table, and the shared strings and
// worksheets are written anew before the folder is zipped into the target. Static classes: one
// report at a time, on the message thread.
#include <juce_core/juce_core.h>

#include <string>
#include <unordered_map>

struct ZBOMData;
struct ZDSP3rdPartyConfigData;

class ZMSExcelDocWriter
{
public:
    ZMSExcelDocWriter() = delete;

    // Resets the shared-string table and makes the folder a fresh copy of the template; false
    // (logged) when the template is missing or does not unzip.
    static bool ZprepareTempDocument(const juce::String& templateName, const juce::String& folderName);
    // The table index of the text, added when new. Texts are stored as given (escaped).
    static int ZaddStringIndex(const juce::String& text);
    // Adds a header text under the next index even when the table holds it already, so the
    // template's cells, which refer to fixed indices, show each header.
    static int ZaddHeaderString(const juce::String& text);
    static bool ZwriteShareString(juce::OutputStream& stream);
    // Zips the folder into the target through a temporary sibling; the old target stays on failure.
    static bool ZgenerateExcelFile(const juce::File& target, const juce::String& folderName);

    // A text as a cell holds it: characters XML forbids (and a carriage return) as "_xHHHH_", an
    // underscore that would read as such an escape as "_x005F_", then & " ' < > as entities.
    static juce::String ZconvertTextForCell(const juce::String& text);
    // A blank for a value that is missing or repeats the previous row's: " ".
    static juce::String ZblankIfRepeated(const juce::String* value, const juce::String* previous);
    static juce::File ZgetTempFolder(const juce::String& folderName);

    static const juce::String C_shareStringHeading;
    static const juce::String C_shareStringEnding; // "</sst>"
    static const juce::String C_stringBegin;       // "<si><t>"
    static const juce::String C_stringEnd;         // "</t></si>"

    static int C_numOfString;     // texts added in this export, repeats included
    static int C_numUniqueString; // distinct texts; the next new text's index
    // Full text (UTF-8) to index + 1: texts are never merged by a hash alone.
    static std::unordered_map<std::string, int> C_stringIndexMap;
    static juce::StringArray C_stringArray;
    // Folder of the report prepared last; empty while none is ready for rows.
    static juce::String C_preparedFolder;

protected:
    // Splits a worksheet into the text before its dimension element, the text from <sheetViews>
    // up to </sheetData>, and the rest. 0 on success, 1 no dimension, 2 no sheet data.
    static int zcutSheet(const juce::String& sheet, const juce::String& dimensionMarker, juce::String& start,
                         juce::String& middle, juce::String& end);
    // Writes the worksheet back with its dimension ending in the last row and the rows added.
    static bool zwriteSheet(const juce::File& file, const juce::String& start, const juce::String& dimensionMarker,
                            int lastRow, const juce::String& middle, const juce::StringArray& rows,
                            const juce::String& end);
    static bool zwriteShareStringFile(const juce::File& folder);
    // One data row: "<row r=...>" with a shared-string cell per text from column A on (or from
    // the column after a leading number cell).
    static juce::String zmakeRow(int rowNumber, int span, const juce::StringArray& texts, const int* leadingNumber);
    static bool zisPrepared(const juce::String& folderName, const char* who);
    // Removes the report's unpacked folder when the generation ends, written or not; the next
    // generation needs a new preparation.
    struct ZTempFolderRemover
    {
        juce::String folderName;
        ~ZTempFolderRemover();
    };
};

class ZMSExcel3rdPartyDocWriter : public ZMSExcelDocWriter
{
public:
    // Prepares the report from the template into the folder (the screen's template and folder
    // names) and adds its 22 header texts; false (logged) when it is not ready for rows.
    static bool Zprepare3rdPartyTempDocument(const juce::String& templateName, const juce::String& folderName,
                                             const juce::String& projectName, const juce::String& company,
                                             const juce::String& author);
    // Fifteen texts for columns A to O.
    static void Zadd3rdPartyRow(const juce::StringArray& columns);
    // One row per entry, in order, by the report's value rules.
    static void Zadd3rdPartyEntries(const juce::Array<ZDSP3rdPartyConfigData*>& entries);
    // The fifteen column texts of an entry (the previous entry decides the repeated blanks).
    static juce::StringArray Zget3rdPartyColumns(const ZDSP3rdPartyConfigData& entry,
                                                 const ZDSP3rdPartyConfigData* previous);
    // The label of a third-party data type (0 to 3), "None" for any other.
    static juce::String ZgetDataTypeLabel(int type);
    // False (logged) without a prepared report, or when a part or the target cannot be written.
    static bool Zgenerate3rdPartyExcelFile(const juce::File& target);

    static const juce::String C_sheetDimension; // "<dimension ref=\"A1:O"
    static const juce::String C_sheetDataStart; // "<sheetViews>"
    static const juce::String C_sheetDataEnd;   // "</sheetData>"
    static int C_dataRow;
    static juce::String C_sheetStartString, C_sheetMiddleString, C_sheetEndString;
    static juce::StringArray C_dataList;
};

class ZMSExcelBOMDocWriter : public ZMSExcelDocWriter
{
public:
    // As for the third-party report, with both worksheets and the 20 header texts.
    static bool ZprepareBOMTempDocument(const juce::String& templateName, const juce::String& folderName,
                                        const juce::String& projectName, const juce::String& company,
                                        const juce::String& author);
    // Seven texts for columns A to G.
    static void ZaddBOMEquipmentRow(const juce::StringArray& columns);
    // The cable number in column A and four texts for columns B to E.
    static void ZaddBOMCableRow(int cableNumber, const juce::StringArray& columns);
    // An equipment row per entry and a cable row after each entry with a cable, by the report's
    // value rules.
    static void ZaddBOMEntries(const juce::Array<const ZBOMData*>& entries);
    static juce::StringArray ZgetBOMEquipmentColumns(const ZBOMData& entry, const ZBOMData* previous);
    // Columns B to E of the entry's cable row.
    static juce::StringArray ZgetBOMCableColumns(const ZBOMData& entry);
    static bool ZgenerateBOMExcelFile(const juce::File& target);

    static const juce::String C_equipmentDimension; // "<dimension ref=\"A1:G"
    static const juce::String C_cableDimension;     // "<dimension ref=\"A1:E"
    static const juce::String C_sheetDataStart, C_sheetDataEnd;
    static int C_equipmentRow, C_cableRow;
    static juce::String C_equipemntStartString, C_equipmentMiddleString, C_equipmentEndString;
    static juce::String C_cableStartString, C_cableMiddleString, C_cableEndString;
    static juce::StringArray C_equipmentList, C_cableList;
};

/*
 * Builds two kinds of workbook report by filling static buffers in three stages: prepare, add
 * rows, generate. Preparing unpacks the template, cuts its worksheets and enters the header texts;
 * adding rows turns each text into a shared-string index and keeps the row as finished XML;
 * generating writes the strings and sheets into the folder and zips it. Both report classes share
 * the base's string table and prepared-folder name, so preparing either one discards the strings
 * of the other. The strings are written last-known at generation, so rows must be added before it.
 */
#include "export/ZMSExcelDocWriter.h"

#include "BinaryData.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "core/ZZipFolder.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "objects/ZBOMData.h"
#include "texts/ZLabelText.h"

const juce::String ZMSExcelDocWriter::C_shareStringHeading =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" ";
const juce::String ZMSExcelDocWriter::C_shareStringEnding = "</sst>";
const juce::String ZMSExcelDocWriter::C_stringBegin = "<si><t>";
const juce::String ZMSExcelDocWriter::C_stringEnd = "</t></si>";
int ZMSExcelDocWriter::C_numOfString = 0;
// Also the length of C_stringArray, since both ways of adding a text append one entry and raise
// this by one.
int ZMSExcelDocWriter::C_numUniqueString = 0;
std::unordered_map<std::string, int> ZMSExcelDocWriter::C_stringIndexMap;
// A text's position here is the index the cells refer to, so entries may only be appended, never
// sorted or removed, once a row has been made.
juce::StringArray ZMSExcelDocWriter::C_stringArray;
// Set as the last step of a successful preparation and cleared both when a new one begins and when
// a generation ends.
juce::String ZMSExcelDocWriter::C_preparedFolder;

// Left open after the last column's letter: zcutSheet searches for it, and zwriteSheet completes
// it with the last row number, as in A1:O10.
const juce::String ZMSExcel3rdPartyDocWriter::C_sheetDimension = "<dimension ref=\"A1:O";
const juce::String ZMSExcel3rdPartyDocWriter::C_sheetDataStart = "<sheetViews>";
const juce::String ZMSExcel3rdPartyDocWriter::C_sheetDataEnd = "</sheetData>";
// Rows added so far; the next one gets the sheet row 8 plus this count.
int ZMSExcel3rdPartyDocWriter::C_dataRow = 0;
juce::String ZMSExcel3rdPartyDocWriter::C_sheetStartString;
juce::String ZMSExcel3rdPartyDocWriter::C_sheetMiddleString;
juce::String ZMSExcel3rdPartyDocWriter::C_sheetEndString;
// Finished row elements whose cells already hold string indices, so they are valid only with the
// string table they were made with.
juce::StringArray ZMSExcel3rdPartyDocWriter::C_dataList;

const juce::String ZMSExcelBOMDocWriter::C_equipmentDimension = "<dimension ref=\"A1:G";
const juce::String ZMSExcelBOMDocWriter::C_cableDimension = "<dimension ref=\"A1:E";
const juce::String ZMSExcelBOMDocWriter::C_sheetDataStart = "<sheetViews>";
const juce::String ZMSExcelBOMDocWriter::C_sheetDataEnd = "</sheetData>";
// The two sheets count their rows separately, because an entry without a cable adds to the
// equipment sheet only.
int ZMSExcelBOMDocWriter::C_equipmentRow = 0;
int ZMSExcelBOMDocWriter::C_cableRow = 0;
juce::String ZMSExcelBOMDocWriter::C_equipemntStartString;
juce::String ZMSExcelBOMDocWriter::C_equipmentMiddleString;
juce::String ZMSExcelBOMDocWriter::C_equipmentEndString;
juce::String ZMSExcelBOMDocWriter::C_cableStartString;
juce::String ZMSExcelBOMDocWriter::C_cableMiddleString;
juce::String ZMSExcelBOMDocWriter::C_cableEndString;
juce::StringArray ZMSExcelBOMDocWriter::C_equipmentList;
juce::StringArray ZMSExcelBOMDocWriter::C_cableList;

namespace
{
// Paths relative to the unpacked folder; the parts are written back over the template's own files,
// so the zipped package keeps its layout.
const char* const C_sharedStringsPart = "xl/sharedStrings.xml";
const char* const C_sheet1Part = "xl/worksheets/sheet1.xml";
const char* const C_sheet2Part = "xl/worksheets/sheet2.xml";

// For header texts only, which go into the table as given. Row texts must stay unconverted,
// because zmakeRow converts them and a second pass would escape the entities again.
juce::String zlabel(int id)
{
    return ZMSExcelDocWriter::ZconvertTextForCell(ZLabelText::ZgetLabelText(id));
}

// Rows start at 8: the template holds rows 1 to 7.
constexpr int C_firstDataRow = 8;
} // namespace

// ---------------------------------------------------------------------------------------
// Shared strings and the package

juce::File ZMSExcelDocWriter::ZgetTempFolder(const juce::String& folderName)
{
    // Only joins the names and checks nothing. An empty name gives the data folder itself, so
    // callers that delete must have a checked, non-empty name.
    return juce::File(ZSystemSetting::C_Singleton.dataFolder + "/" + folderName);
}

// Leaves C_preparedFolder empty even on success: the report's own preparation sets it after its
// sheets are cut and its headers entered, so a half-prepared report cannot be generated.
bool ZMSExcelDocWriter::ZprepareTempDocument(const juce::String& templateName, const juce::String& folderName)
{
    // The tables and buffers are static and have no lock, so one thread has to do all the work on
    // them.
    ZASSERT_MODEL_THREAD();
    // Cleared before anything can fail, so an earlier report no longer counts as prepared once its
    // strings are gone.
    C_preparedFolder.clear();
    C_numOfString = 0;
    C_numUniqueString = 0;
    C_stringIndexMap.clear();
    C_stringArray.clear();

    // The folder is deleted with everything in it: only a plain name inside the data folder.
    if (ZSystemSetting::C_Singleton.dataFolder.isEmpty() || !ZUtility::ZisCacheFileName(folderName))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelDocWriter::ZprepareTempDocument: no temporary folder " + folderName);
        return false;
    }
    const juce::File folder = ZgetTempFolder(folderName);
    // Files left from an earlier run would otherwise be zipped into the new workbook, since the
    // whole folder is packed.
    if (folder.exists())
        folder.deleteRecursively();
    const bool created = folder.createDirectory().wasOk();
    int size = 0;
    // A name that is not among the resources gives a null pointer, which the next check reports
    // together with a failed unzip.
    const char* bytes = BinaryData::getNamedResource(templateName.toRawUTF8(), size);
    if (!created || bytes == nullptr || !ZUtility::ZunzipBinaryData(bytes, (size_t) size, folder))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelDocWriter::ZprepareTempDocument: Error unzip resource: " + templateName);
        return false;
    }
    return true;
}

// The map holds index + 1. With 22 entries in the table a new text is stored as 23 and returned as
// 22; adding it again finds 23 and returns 22 once more, raising only the total count.
int ZMSExcelDocWriter::ZaddStringIndex(const juce::String& text)
{
    ++C_numOfString;
    // try_emplace looks up and inserts in one step and leaves an existing entry untouched, so the
    // offered number counts only when the text is new.
    auto [found, added] = C_stringIndexMap.try_emplace(text.toStdString(), C_numUniqueString + 1);
    if (!added)
        return found->second - 1;
    C_stringArray.add(text);
    return C_numUniqueString++;
}

// Appends without looking for an equal text, because a skipped entry would shift every later
// header. If project and company are both "Acme" in the control report, they take indices 2 and 3,
// while a row cell with "Acme" refers to 2.
int ZMSExcelDocWriter::ZaddHeaderString(const juce::String& text)
{
    ++C_numOfString;
    // Rows reuse the first index of an equal text.
    C_stringIndexMap.try_emplace(text.toStdString(), C_numUniqueString + 1);
    C_stringArray.add(text);
    return C_numUniqueString++;
}

// Must run after the last row is added, since both the counts and the entries come from the table
// as it stands now. The texts go out unescaped, because they were converted before they were
// added.
bool ZMSExcelDocWriter::ZwriteShareString(juce::OutputStream& out)
{
    juce::MemoryOutputStream text;
    text << C_shareStringHeading << "count=\"" << C_numOfString << "\" uniqueCount=\"" << C_numUniqueString << "\">";
    for (const juce::String& string : C_stringArray)
    {
        // Readers may trim a text's outer blanks unless told to keep them.
        const bool outerSpace =
            string.isNotEmpty() && (juce::CharacterFunctions::isWhitespace(string[0]) ||
                                    juce::CharacterFunctions::isWhitespace(string.getLastCharacter()));
        // A cell holding the single blank of ZblankIfRepeated depends on this attribute, as do the
        // blank header fallbacks.
        text << (outerSpace ? "<si><t xml:space=\"preserve\">" : C_stringBegin) << string << C_stringEnd;
    }
    text << C_shareStringEnding;
    return out.write(text.getData(), text.getDataSize());
}

// Works in two passes: the "_xHHHH_" escapes first, then the XML entities. The text "_x0041_"
// becomes "_x005F_x0041_", which a spreadsheet shows as the original characters instead of "A".
juce::String ZMSExcelDocWriter::ZconvertTextForCell(const juce::String& text)
{
    juce::String kept;
    kept.preallocateBytes(text.getNumBytesAsUTF8() + 8);
    // Pads to four uppercase hex digits, so a vertical tab (0x0B) becomes "_x000B_" and an
    // underscore "_x005F_".
    auto escape = [&kept](juce::juce_wchar c)
    { kept << "_x" << juce::String::toHexString((int) c).toUpperCase().paddedLeft('0', 4) << "_"; };
    // Tab and newline are the two control characters that pass; a carriage return is escaped
    // because XML parsers turn a plain one into a newline.
    auto isForbidden = [](juce::juce_wchar c)
    { return (c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF); };
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        const bool forbidden = isForbidden(c);
        bool looksEscaped = false;
        // p already stands on the character after c, so this tests for "_x"; the copy q looks
        // further ahead without moving the loop.
        if (c == '_' && *p == 'x')
        {
            auto q = p;
            ++q;
            int digits = 0;
            while (digits < 4 && juce::CharacterFunctions::getHexDigitValue(*q) >= 0)
                ++digits, ++q;
            // Also when the next character's own escape would supply the closing "_".
            looksEscaped = digits == 4 && (*q == '_' || (!q.isEmpty() && isForbidden(*q)));
        }
        if (forbidden || looksEscaped)
            escape(c);
        else
            kept += c;
    }
    return ZXMLUtility::ZconvertTextForXML(kept);
}

// A null previous switches the comparison off, so only missing or empty values become blank. With
// the values A, A, B in successive rows the result is A, blank, B.
juce::String ZMSExcelDocWriter::ZblankIfRepeated(const juce::String* value, const juce::String* previous)
{
    if (value == nullptr || value->isEmpty() || (previous != nullptr && *previous == *value))
        return " ";
    return *value;
}

// Packs the folder as it is, so the shared strings and the worksheets must have been written
// before this call.
bool ZMSExcelDocWriter::ZgenerateExcelFile(const juce::File& target, const juce::String& folderName)
{
    const juce::File folder = ZgetTempFolder(folderName);
    if (!folder.isDirectory())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelDocWriter::ZgenerateExcelFile: directory does not exists: " + folderName);
        return false;
    }
    const ZSafeFile::ZResult result =
        ZSafeFile::ZwriteUnsynced(target, [&folder](juce::OutputStream& out) { return ZzipFolder(folder, out, 9); });
    if (!result.ok())
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelDocWriter::ZgenerateExcelFile: cannot write " + target.getFullPathName() +
                                      ": " + result.error);
    return result.ok();
}

// ---------------------------------------------------------------------------------------
// Worksheets

int ZMSExcelDocWriter::zcutSheet(const juce::String& sheet, const juce::String& dimensionMarker, juce::String& start,
                                 juce::String& middle, juce::String& end)
{
    // The three results are assigned only when the cut succeeds; on 1 or 2 the caller's strings
    // keep what they held.
    const int dimension = sheet.indexOf(dimensionMarker);
    if (dimension < 0)
        return 1;
    const int views = sheet.indexOf("<sheetViews>");
    const int dataEnd = sheet.indexOf("</sheetData>");
    // The markers must come in the order dimension, views, data end, or the pieces cut below would
    // overlap or be out of order.
    if (views < 0 || dataEnd < 0 || views > dataEnd || views < dimension)
        return 2;
    // The template's own dimension element, and whatever else stands between it and <sheetViews>,
    // falls into none of the pieces; zwriteSheet puts a new element there.
    start = sheet.substring(0, dimension);
    // Holds the template's rows 1 to 7 and stops just before </sheetData>, so rows appended after
    // it land inside the sheet data. The closing tag opens the end piece.
    middle = sheet.substring(views, dataEnd);
    end = sheet.substring(dataEnd);
    return 0;
}

bool ZMSExcelDocWriter::zwriteSheet(const juce::File& file, const juce::String& start,
                                    const juce::String& dimensionMarker, int lastRow, const juce::String& middle,
                                    const juce::StringArray& rows, const juce::String& end)
{
    return ZSafeFile::ZwriteUnsynced(file,
                                     [&](juce::OutputStream& out)
                                     {
                                         // Closes the open marker: a last row of 10 turns
                                         // "<dimension ref="A1:O" into "<dimension
                                         // ref="A1:O10"/>".
                                         juce::String head =
                                             start + dimensionMarker + juce::String(lastRow) + "\"/>" + middle;
                                         bool ok = out.write(head.toRawUTF8(), head.getNumBytesAsUTF8());
                                         // After one failed write the rest are skipped and the
                                         // result is false, so a later success cannot hide the
                                         // failure.
                                         for (const juce::String& row : rows)
                                             ok = ok && out.write(row.toRawUTF8(), row.getNumBytesAsUTF8());
                                         return ok && out.write(end.toRawUTF8(), end.getNumBytesAsUTF8());
                                     })
        .ok();
}

bool ZMSExcelDocWriter::zwriteShareStringFile(const juce::File& folder)
{
    return ZSafeFile::ZwriteUnsynced(folder.getChildFile(C_sharedStringsPart),
                                     [](juce::OutputStream& out) { return ZwriteShareString(out); })
        .ok();
}

// Row 8 with span 5 and leading number 2 gives A8 the plain value 2 and B8 to E8 the indices of
// the four texts. Columns are counted as a single letter, so the span must not exceed 26. Making a
// row also adds its texts to the shared table.
juce::String ZMSExcelDocWriter::zmakeRow(int rowNumber, int span, const juce::StringArray& texts,
                                         const int* leadingNumber)
{
    const juce::String r(rowNumber);
    juce::String row;
    row.preallocateBytes(64 + (size_t) span * 40);
    row << "<row r=\"" << r << "\" spans=\"1:" << span << "\" x14ac:dyDescent=\"0.45\">";
    char column = 'A';
    if (leadingNumber != nullptr)
        row << "<c r=\"" << juce::String::charToString(column++) << r << "\"><v>" << *leadingNumber << "</v></c>";
    // The span decides the number of cells, not the list: a text missing from the list reads as an
    // empty string, and surplus texts are ignored.
    for (int i = 0; column < 'A' + span; ++i, ++column)
        row << "<c r=\"" << juce::String::charToString(column) << r << "\" t=\"s\"><v>"
            << ZaddStringIndex(ZconvertTextForCell(texts[i])) << "</v></c>";
    row << "</row>";
    return row;
}

ZMSExcelDocWriter::ZTempFolderRemover::~ZTempFolderRemover()
{
    // The unpacked template is only the workbook's raw material: nothing of it stays behind.
    const juce::File folder = ZgetTempFolder(folderName);
    // Failing to delete is only a warning, as the workbook may already be written; the next
    // preparation deletes the folder again.
    if (folder.isDirectory() && !folder.deleteRecursively())
        ZLogger::Zlog(ZLOG_WARNING, "ZMSExcelDocWriter: cannot remove " + folder.getFullPathName());
    // The string table and cut sheets still exist, but their folder is gone, so a second
    // generation has to be refused.
    C_preparedFolder.clear();
}

// Each report passes the folder name it remembered, so the check fails if the other report was
// prepared since under another name.
bool ZMSExcelDocWriter::zisPrepared(const juce::String& folderName, const char* who)
{
    // The empty test matters before the first preparation, when both names are empty and therefore
    // equal: the remover would then be given an empty name, which means the data folder itself.
    if (C_preparedFolder.isNotEmpty() && C_preparedFolder == folderName)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String(who) + ": no report prepared");
    return false;
}

// ---------------------------------------------------------------------------------------
// Third-party control report

namespace
{
juce::String C_thirdPartyFolder;
juce::String C_bomFolder;
} // namespace

bool ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(const juce::String& templateName,
                                                             const juce::String& folderName,
                                                             const juce::String& projectName,
                                                             const juce::String& company, const juce::String& author)
{
    // Kept for the generation, which takes no folder argument. Storing it before a possible
    // failure does no harm, because C_preparedFolder stays empty then.
    C_thirdPartyFolder = folderName;
    if (!ZprepareTempDocument(templateName, folderName))
        return false;
    C_dataRow = 0;
    C_sheetStartString.clear();
    C_sheetMiddleString.clear();
    C_sheetEndString.clear();
    // Old rows refer to indices of the string table just emptied, so they have to go with it.
    C_dataList.clear();

    const juce::File sheet = ZgetTempFolder(folderName).getChildFile(C_sheet1Part);
    if (!sheet.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet file");
        return false;
    }
    switch (zcutSheet(sheet.loadFileAsString(), C_sheetDimension, C_sheetStartString, C_sheetMiddleString,
                      C_sheetEndString))
    {
    case 1:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet dimension");
        return false;
    case 2:
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet data");
        return false;
    default:
        break;
    }
    // The order fixes the indices the template's cells use: 0 and 1 for these two labels, 2
    // project, 3 company, 4 a label, 5 author, 6 to 21 the labels of the loop. The first new row
    // text therefore gets 22.
    ZaddHeaderString(zlabel(298));
    ZaddHeaderString(zlabel(569));
    ZaddHeaderString(ZconvertTextForCell(projectName));
    // The fallback keeps the entry in place with something to show; leaving it out would move the
    // author and all later labels down by one.
    ZaddHeaderString(company.isEmpty() ? juce::String("N/A") : ZconvertTextForCell(company));
    ZaddHeaderString(zlabel(401));
    ZaddHeaderString(author.isEmpty() ? juce::String("Unknown") : ZconvertTextForCell(author));
    for (int label : {564, 131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498})
        ZaddHeaderString(zlabel(label));
    // Only now is the report ready; every earlier return leaves the name empty.
    C_preparedFolder = folderName;
    return true;
}

void ZMSExcel3rdPartyDocWriter::Zadd3rdPartyRow(const juce::StringArray& columns)
{
    jassert(columns.size() == 15);
    // The first row added becomes row 8, the second row 9; the count rises with each.
    C_dataList.add(zmakeRow(C_firstDataRow + C_dataRow++, 15, columns, nullptr));
}

// A type outside 0 to 3 takes the label of type 0, which also keeps the index within the four
// entries used here.
juce::String ZMSExcel3rdPartyDocWriter::ZgetDataTypeLabel(int type)
{
    const bool known = type >= 0 && type < 4;
    return ZLabelText::ZgetLabelText(ZDSP3rdPartyConfigData::C_typeNameID[known ? type : 0]);
}

juce::StringArray ZMSExcel3rdPartyDocWriter::Zget3rdPartyColumns(const ZDSP3rdPartyConfigData& entry,
                                                                 const ZDSP3rdPartyConfigData* previous)
{
    auto yesNo = [](bool value) { return ZLabelText::ZgetLabelText(value ? 81 : 82); };
    // Device and module names are blanked when equal to the row above, each compared on its own.
    // The parameter name gets no previous value, so it is repeated in full.
    return {ZblankIfRepeated(&entry.deviceName, previous != nullptr ? &previous->deviceName : nullptr),
            juce::String(entry.index),
            ZblankIfRepeated(entry.moduleName, previous != nullptr ? previous->moduleName : nullptr),
            juce::String(entry.channel + 1),
            juce::String(entry.aux + 1),
            ZblankIfRepeated(entry.parameterName, nullptr),
            entry.name,
            ZgetDataTypeLabel(entry.thirdPartyType),
            ZLabelText::ZgetLabelText(entry.readOnly ? 504 : 503),
            entry.maxText,
            entry.minText,
            juce::String(entry.maxRaw),
            juce::String(entry.minRaw),
            yesNo(entry.toggle),
            yesNo(entry.increment)};
}

void ZMSExcel3rdPartyDocWriter::Zadd3rdPartyEntries(const juce::Array<ZDSP3rdPartyConfigData*>& entries)
{
    const ZDSP3rdPartyConfigData* previous = nullptr;
    for (const auto* entry : entries)
    {
        // A null entry takes no row and does not become the previous one, so the next entry is
        // compared with the last row really written.
        if (entry == nullptr)
            continue;
        Zadd3rdPartyRow(Zget3rdPartyColumns(*entry, previous));
        previous = entry;
    }
}

bool ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(const juce::File& target)
{
    ZASSERT_MODEL_THREAD();
    if (!zisPrepared(C_thirdPartyFolder, "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile"))
        return false;
    // Created after the check, so a refused call deletes nothing, and before the first step that
    // can fail, so every later return cleans up.
    const ZTempFolderRemover remover{C_thirdPartyFolder};
    const juce::File folder = ZgetTempFolder(C_thirdPartyFolder);
    if (!folder.isDirectory())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile: directory does not exists: " +
                                      C_thirdPartyFolder);
        return false;
    }
    if (!zwriteShareStringFile(folder))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile: cannot create share string file");
        return false;
    }
    // Seven template rows plus the added ones: three entries fill rows 8 to 10, and 3 + 7 = 10.
    // Without entries the range ends at row 7.
    if (!zwriteSheet(folder.getChildFile(C_sheet1Part), C_sheetStartString, C_sheetDimension, C_dataRow + 7,
                     C_sheetMiddleString, C_dataList, C_sheetEndString))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile: cannot create equipment file");
        return false;
    }
    // The zip is finished before the remover's destructor deletes the folder, since the return
    // value is computed first.
    return ZgenerateExcelFile(target, C_thirdPartyFolder);
}

// ---------------------------------------------------------------------------------------
// Bill of materials

bool ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(const juce::String& templateName, const juce::String& folderName,
                                                   const juce::String& projectName, const juce::String& company,
                                                   const juce::String& author)
{
    C_bomFolder = folderName;
    if (!ZprepareTempDocument(templateName, folderName))
        return false;
    C_equipmentRow = 0;
    C_cableRow = 0;
    for (juce::String* piece : {&C_equipemntStartString, &C_equipmentMiddleString, &C_equipmentEndString,
                                &C_cableStartString, &C_cableMiddleString, &C_cableEndString})
        piece->clear();
    C_equipmentList.clear();
    C_cableList.clear();

    const juce::File folder = ZgetTempFolder(folderName);
    const juce::File equipment = folder.getChildFile(C_sheet1Part), cables = folder.getChildFile(C_sheet2Part);
    if (!equipment.existsAsFile() || !cables.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet file");
        return false;
    }
    const int equipmentCut = zcutSheet(equipment.loadFileAsString(), C_equipmentDimension, C_equipemntStartString,
                                       C_equipmentMiddleString, C_equipmentEndString);
    // The cable sheet is not cut when the equipment sheet failed; the 0 then stands for "no error
    // of its own", so the log names the equipment sheet.
    const int cableCut = equipmentCut != 0 ? 0
                                           : zcutSheet(cables.loadFileAsString(), C_cableDimension, C_cableStartString,
                                                       C_cableMiddleString, C_cableEndString);
    if (equipmentCut == 1 || cableCut == 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate ") +
                                      (equipmentCut == 1 ? "equipment" : "cable") + " dimension");
        return false;
    }
    if (equipmentCut == 2 || cableCut == 2)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet data");
        return false;
    }
    // Both sheets refer to one table: these fifteen labels take indices 0 to 14, project 15,
    // company 16, a label 17, author 18 and the last label 19. Row texts start at 20.
    for (int label : {566, 506, 131, 111, 152, 555, 567, 568, 556, 557, 147, 558, 559, 298, 569})
        ZaddHeaderString(zlabel(label));
    // The empty-value fallbacks differ (one, two, three blanks) so no two headers are equal.
    ZaddHeaderString(projectName.isEmpty() ? juce::String(" ") : ZconvertTextForCell(projectName));
    ZaddHeaderString(company.isEmpty() ? juce::String("  ") : ZconvertTextForCell(company));
    ZaddHeaderString(zlabel(401));
    ZaddHeaderString(author.isEmpty() ? juce::String("   ") : ZconvertTextForCell(author));
    ZaddHeaderString(zlabel(831));
    C_preparedFolder = folderName;
    return true;
}

void ZMSExcelBOMDocWriter::ZaddBOMEquipmentRow(const juce::StringArray& columns)
{
    jassert(columns.size() == 7);
    // The item number in column A is a text here like the other six, so it can be blank on
    // repeated rows.
    C_equipmentList.add(zmakeRow(C_firstDataRow + C_equipmentRow++, 7, columns, nullptr));
}

void ZMSExcelBOMDocWriter::ZaddBOMCableRow(int cableNumber, const juce::StringArray& columns)
{
    jassert(columns.size() == 4);
    // The number goes in as a numeric cell in column A, which is why the span is 5 for four texts.
    C_cableList.add(zmakeRow(C_firstDataRow + C_cableRow++, 5, columns, &cableNumber));
}

// The item number alone decides repetition, so two items of the same model are both shown in full.
// For item 3 with two cables, the first row shows the device and "Cable 1", the second blanks the
// first five columns and shows "Cable 2".
juce::StringArray ZMSExcelBOMDocWriter::ZgetBOMEquipmentColumns(const ZBOMData& entry, const ZBOMData* previous)
{
    const bool repeated = previous != nullptr && previous->itemNumber == entry.itemNumber;
    auto device = [repeated](const juce::String* text)
    { return repeated ? juce::String(" ") : ZblankIfRepeated(text, nullptr); };
    return {repeated ? juce::String(" ") : juce::String(entry.itemNumber),
            device(entry.name),
            device(entry.manufacturer),
            device(entry.model),
            device(&entry.deviceOptions),
            entry.connection,
            entry.subItemNumber >= 1 ? "Cable " + juce::String(entry.subItemNumber) : juce::String(" ")};
}

// A missing wire type becomes an empty text, while the other three become a single blank.
juce::StringArray ZMSExcelBOMDocWriter::ZgetBOMCableColumns(const ZBOMData& entry)
{
    return {entry.wireType != nullptr ? *entry.wireType : juce::String(), ZblankIfRepeated(entry.cableID, nullptr),
            ZblankIfRepeated(entry.cableLength, nullptr), ZblankIfRepeated(entry.description, nullptr)};
}

// Entries of one item must stand next to each other, as each is compared only with the one before
// it. If the second of three entries has no cable, the equipment sheet fills rows 8 to 10 and the
// cable sheet rows 8 and 9.
void ZMSExcelBOMDocWriter::ZaddBOMEntries(const juce::Array<const ZBOMData*>& entries)
{
    const ZBOMData* previous = nullptr;
    for (const auto* entry : entries)
    {
        if (entry == nullptr)
            continue;
        ZaddBOMEquipmentRow(ZgetBOMEquipmentColumns(*entry, previous));
        if (entry->subItemNumber >= 1)
            ZaddBOMCableRow(entry->subItemNumber, ZgetBOMCableColumns(*entry));
        previous = entry;
    }
}

bool ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(const juce::File& target)
{
    ZASSERT_MODEL_THREAD();
    if (!zisPrepared(C_bomFolder, "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile"))
        return false;
    // From here on each return removes the folder and ends the preparation, whether or not the
    // workbook was written.
    const ZTempFolderRemover remover{C_bomFolder};
    const juce::File folder = ZgetTempFolder(C_bomFolder);
    if (!folder.isDirectory())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile: directory does not exists: " + C_bomFolder);
        return false;
    }
    // One table serves both sheets, so it is written once, after the rows of both have been added.
    if (!zwriteShareStringFile(folder))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile: cannot create share string file");
        return false;
    }
    if (!zwriteSheet(folder.getChildFile(C_sheet1Part), C_equipemntStartString, C_equipmentDimension,
                     C_equipmentRow + 7, C_equipmentMiddleString, C_equipmentList, C_equipmentEndString))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile: cannot create equipment file");
        return false;
    }
    // Uses the cable sheet's own count, so its range can end earlier than that of the equipment
    // sheet.
    if (!zwriteSheet(folder.getChildFile(C_sheet2Part), C_cableStartString, C_cableDimension, C_cableRow + 7,
                     C_cableMiddleString, C_cableList, C_cableEndString))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile: cannot create cable file");
        return false;
    }
    return ZgenerateExcelFile(target, C_bomFolder);
}

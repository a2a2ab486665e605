#pragma once
// What the text tables share: the interface language and the look-up with its English
// fallback.
#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// Static members only; never instantiated.
class ZTextTable
{
public:
    ZTextTable() = delete;

    // Columns of every table: 0 English ... 6 Spanish.
    static constexpr int C_languageCount = 7;

    // The column every look-up of the label, message and tooltip tables uses: the one setter
    // of the three. A value outside 0 to 6 (a damaged settings file) is taken as English.
    static void ZsetCurrentLanguage(int32_t language);
    static int32_t ZgetCurrentLanguage();

    // Row id of a table held row after row, C_languageCount cells a row, in the current
    // language; the row's English cell when that cell is empty or the language lies outside
    // the columns; `outside` for an id outside the table.
    static juce::String ZgetText(const juce::String* cells, int rowCount, int id, const juce::String& outside);

    // Fills a table of `columns` cells a row from UTF-8 tab-separated text: a header line,
    // then one line a row: the row number and the cells, with \n, \t and \\ escaped (any
    // other escaped character stands for itself). Rows outside the table and cells past the
    // last column are refused; false when anything was refused.
    static bool ZfillFromTSV(juce::String* cells, int rowCount, const char* data, size_t size,
                             int columns = C_languageCount);
    // The same for a table built into the program, whose data is never refused.
    static void ZfillBuiltIn(juce::String* cells, int rowCount, const char* data, int size,
                             int columns = C_languageCount);
};

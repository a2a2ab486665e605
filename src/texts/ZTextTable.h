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

    // The column every look-up uses. The settings set it when they load or change.
    static void ZsetCurrentLanguage(int32_t language);
    static int32_t ZgetCurrentLanguage();

    // Row id of a table held row after row, C_languageCount cells a row, in the current
    // language; the row's English cell when that cell is empty or the language lies outside
    // the columns; `outside` for an id outside the table.
    static juce::String ZgetText(const juce::String* cells, int rowCount, int id, const juce::String& outside);

    // Fills a table from UTF-8 tab-separated text: a header line, then one line a row:
    // the row number and the seven cells, with \n, \t, \" and \\ escaped. Rows outside
    // the table and cells past the seventh are refused; false when anything was refused.
    static bool ZfillFromTSV(juce::String* cells, int rowCount, const char* data, size_t size);
};

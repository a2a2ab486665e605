#pragma once
// The tooltip table: tooltips in seven languages.
#include "texts/ZTextTable.h"

#include <cstdint>

// Static members only; never instantiated.
class ZTooltips
{
public:
    ZTooltips() = delete;

    static constexpr int C_rowCount = 237;
    static constexpr int C_languageCount = ZTextTable::C_languageCount;

    // Row after row: the cell of tooltip t, language c is element 7 * t + c.
    static juce::String C_Tooltips[C_rowCount * C_languageCount];
    // Fills every column from the built-in table data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The tooltip in the current language, English when that cell is empty,
    // "*** Unknown Message ***" for an ID outside the table.
    static juce::String ZgetTooltip(int id);
};

// What a look-up gives for an ID outside the table.
extern const juce::String d_TooltipsUnknownMessage;

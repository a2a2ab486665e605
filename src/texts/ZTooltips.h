#pragma once
// The tooltip table: tooltips in seven languages.
#include <juce_core/juce_core.h>

#include <cstdint>

// Static members only; never instantiated.
class ZTooltips
{
public:
    ZTooltips() = delete;

    static constexpr int C_rowCount = 237;
    static constexpr int C_languageCount = 7;

    // Row after row: the cell of tooltip t, language c is element 7 * t + c.
    static juce::String C_Tooltips[C_rowCount * C_languageCount];
    // The column every look-up uses (0 English ... 6 Spanish).
    static int32_t C_CurrentLanguage;

    // The tooltip in the current language, English when that cell is empty,
    // "*** Unknown Message ***" for an ID outside the table.
    static juce::String ZgetTooltip(int id);
};

// What a look-up gives for an ID outside the table.
extern const juce::String d_TooltipsUnknownMessage;

#pragma once
// The message table: messages and message fragments in seven languages.
#include <juce_core/juce_core.h>

#include <cstdint>

// Static members only; never instantiated.
class ZLiteral
{
public:
    ZLiteral() = delete;

    static constexpr int C_rowCount = 496;
    static constexpr int C_languageCount = 7;

    // Row after row: the cell of message m, language c is element 7 * m + c.
    static juce::String C_Literal[C_rowCount * C_languageCount];
    // The column every look-up uses (0 English ... 6 Spanish).
    static int32_t C_CurrentLanguage;

    // The message in the current language, English when that cell is empty;
    // the empty text for a number outside the table.
    static juce::String ZgetLiteral(int id);
};

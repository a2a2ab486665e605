#pragma once
// The message table: messages and message fragments in seven languages.
#include "texts/ZTextTable.h"

#include <cstdint>

// Static members only; never instantiated.
class ZLiteral
{
public:
    ZLiteral() = delete;

    // Messages 0 to 495, then those added to them (496: " cannot co-exists with module type ").
    static constexpr int C_rowCount = 497;
    static constexpr int C_languageCount = ZTextTable::C_languageCount;

    // Row after row: the cell of message m, language c is element 7 * m + c.
    static juce::String C_Literal[C_rowCount * C_languageCount];
    // Fills the table from the built-in message data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The message in the current language, English when that cell is empty;
    // the empty text for a number outside the table.
    static juce::String ZgetLiteral(int id);
};

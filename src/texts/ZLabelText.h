#pragma once
// The label table: user-interface captions in seven languages.
#include "texts/ZTextTable.h"

#include <cstdint>

// Label IDs are the table's row numbers, 0 to 1009.
enum ZLabelTextID : int32_t
{
    ZLABEL_OK = 79,
    ZLABEL_CANCEL = 80,
    ZLABEL_YES = 81,
    ZLABEL_NO = 82,
    ZLABEL_APPLICATION_INFORMATION = 83,
    ZLABEL_PLEASE_SELECT = 85,
    ZLABEL_WARNING_DETECTED = 341,
    ZLABEL_LAST = 1009
};

// Static members only; never instantiated.
class ZLabelText
{
public:
    ZLabelText() = delete;

    static constexpr int C_rowCount = 1010;
    static constexpr int C_languageCount = ZTextTable::C_languageCount;

    // Row after row: the cell of row r, language c is element 7 * r + c.
    static juce::String C_LabelText[C_rowCount * C_languageCount];
    // Fills every column from the built-in table data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The label in the current language, English when that cell is empty,
    // "*** Unknown ***" for an ID outside the table.
    static juce::String ZgetLabelText(int id);
};

// What a look-up gives for an ID beyond the table.
extern const juce::String d_UnknownLabel;

#include "texts/ZTextTable.h"

namespace
{
int32_t currentLanguage = 0;
} // namespace

void ZTextTable::ZsetCurrentLanguage(int32_t language)
{
    currentLanguage = language;
}

int32_t ZTextTable::ZgetCurrentLanguage()
{
    return currentLanguage;
}

juce::String ZTextTable::ZgetText(const juce::String* cells, int rowCount, int id, const juce::String& outside)
{
    if (id < 0 || id >= rowCount)
        return outside;
    const int32_t language = currentLanguage;
    if (language > 0 && language < C_languageCount)
    {
        const juce::String& cell = cells[id * C_languageCount + language];
        if (cell.isNotEmpty())
            return cell;
    }
    return cells[id * C_languageCount];
}

void ZTextTable::ZfillEnglish(juce::String* cells, int rowCount, const ZEnglishRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        jassert(rows[i].id >= 0 && rows[i].id < rowCount);
        if (rows[i].id >= 0 && rows[i].id < rowCount)
            cells[rows[i].id * C_languageCount] = juce::String::fromUTF8(rows[i].english);
    }
}

#include "texts/ZTextTable.h"
#include "texts/ZTextTableData.h"

namespace
{
int32_t currentLanguage = 0;
} // namespace

void ZTextTable::ZsetCurrentLanguage(int32_t language)
{
    currentLanguage = language >= 0 && language < C_languageCount ? language : 0;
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

namespace
{
juce::String zunescape(const juce::String& cell)
{
    if (!cell.containsChar('\\'))
        return cell;
    juce::String result;
    for (auto p = cell.getCharPointer(); !p.isEmpty();)
    {
        juce::juce_wchar c = p.getAndAdvance();
        if (c == '\\' && !p.isEmpty())
        {
            const juce::juce_wchar next = p.getAndAdvance();
            c = next == 'n' ? '\n' : next == 't' ? '\t' : next;
        }
        result += c;
    }
    return result;
}
} // namespace

bool ZTextTable::ZfillFromTSV(juce::String* cells, int rowCount, const char* data, size_t size)
{
    return ZfillTableFromTSV(cells, rowCount, C_languageCount, data, size);
}

bool ZfillTableFromTSV(juce::String* cells, int rowCount, int columns, const char* data, size_t size)
{
    const juce::String text = juce::String::fromUTF8(data, (int) size);
    juce::StringArray lines;
    lines.addTokens(text, "\n", {});
    bool ok = true;
    for (int i = 1; i < lines.size(); ++i) // the first line names the columns
    {
        const juce::String& line = lines[i];
        if (line.isEmpty())
            continue;
        juce::StringArray fields;
        fields.addTokens(line, "\t", {});
        const int row = fields[0].getIntValue();
        if (!fields[0].containsOnly("0123456789") || row < 0 || row >= rowCount || fields.size() > columns + 1)
        {
            ok = false;
            continue;
        }
        for (int column = 0; column < columns && column + 1 < fields.size(); ++column)
            cells[row * columns + column] = zunescape(fields[column + 1]);
    }
    return ok;
}

void ZfillBuiltInTable(juce::String* cells, int rowCount, int columns, const char* data, int size)
{
    const bool filled = ZfillTableFromTSV(cells, rowCount, columns, data, (size_t) size);
    jassert(filled);
    juce::ignoreUnused(filled);
}

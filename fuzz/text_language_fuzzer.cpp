// Settings language values: a LANGUAGE attribute of the settings and raw language numbers,
// then look-ups of any IDs in every table. The current language stays a column of the tables;
// a look-up gives the cell of that column, its row's English text, or the unknown-ID text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTooltips.h"

namespace
{
void checkLookUp(const juce::String* cells, int rows, int id, const juce::String& unknown, const juce::String& got)
{
    const int32_t language = ZTextTable::ZgetCurrentLanguage();
    if (language < 0 || language >= ZTextTable::C_languageCount)
        std::abort();
    if (id < 0 || id >= rows)
    {
        if (got != unknown)
            std::abort();
        return;
    }
    const juce::String& cell = cells[id * ZTextTable::C_languageCount + language];
    if (got != (cell.isNotEmpty() ? cell : cells[id * ZTextTable::C_languageCount]))
        std::abort();
}

void lookUpAll(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 2 <= size; i += 2)
    {
        const int id = (int) (int16_t) (data[i] | (data[i + 1] << 8));
        checkLookUp(ZLabelText::C_LabelText, ZLabelText::C_rowCount, id, d_UnknownLabel, ZLabelText::ZgetLabelText(id));
        checkLookUp(ZLiteral::C_Literal, ZLiteral::C_rowCount, id, {}, ZLiteral::ZgetLiteral(id));
        checkLookUp(ZTooltips::C_Tooltips, ZTooltips::C_rowCount, id, d_TooltipsUnknownMessage,
                    ZTooltips::ZgetTooltip(id));
    }
}
} // namespace

extern "C" int zfuzz_text_language_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    // The settings file's attribute: the first line of the input as its value.
    const void* newline = std::memchr(data, '\n', size);
    const size_t attributeLength = newline != nullptr ? (size_t) ((const uint8_t*) newline - data) : size;
    auto element = std::make_unique<juce::XmlElement>("SYSTEM_SETTINGS");
    element->setAttribute("LANGUAGE", juce::String::fromUTF8((const char*) data, (int) attributeLength));
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(*element);
    ZTextTable::ZsetCurrentLanguage(ZSystemSetting::C_Singleton.language);
    lookUpAll(data, size);

    // A raw number, as a damaged or hand-edited value could give.
    int32_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    ZTextTable::ZsetCurrentLanguage(raw);
    lookUpAll(data + 4, size - 4);
    ZTextTable::ZsetCurrentLanguage(0);
    return 0;
}

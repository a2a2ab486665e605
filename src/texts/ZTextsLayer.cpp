#include "texts/ZTextsLayer.h"

#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTimeZone.h"
#include "texts/ZTooltips.h"

namespace ZTexts
{
void Zinitialise()
{
    ZLabelText::ZloadBuiltInTexts();
    ZLiteral::ZloadBuiltInTexts();
    ZTooltips::ZloadBuiltInTexts();
    ZTimeZone::ZloadBuiltInTexts();
    ZTextTable::ZsetCurrentLanguage(0);
}

void Zshutdown()
{
    for (auto& text : ZLabelText::C_LabelText)
        text = {};
    for (auto& text : ZLiteral::C_Literal)
        text = {};
    for (auto& text : ZTooltips::C_Tooltips)
        text = {};
    for (auto& text : ZTimeZone::C_timeZoneList)
        text = {};
}
} // namespace ZTexts

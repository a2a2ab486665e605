#include "texts/ZTextsLayer.h"

#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTooltips.h"

namespace ZTexts
{
void Zinitialise()
{
    ZLabelText::ZloadBuiltInTexts();
    ZLiteral::ZloadBuiltInTexts();
    ZTooltips::ZloadBuiltInTexts();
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
}
} // namespace ZTexts

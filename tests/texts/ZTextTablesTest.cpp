#include <gtest/gtest.h>

#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
struct LanguageGuard
{
    LanguageGuard(int language)
    {
        ZLabelText::C_CurrentLanguage = language;
        ZLiteral::C_CurrentLanguage = language;
        ZTooltips::C_CurrentLanguage = language;
    }
    ~LanguageGuard()
    {
        ZLabelText::C_CurrentLanguage = 0;
        ZLiteral::C_CurrentLanguage = 0;
        ZTooltips::C_CurrentLanguage = 0;
    }
};
} // namespace

TEST(ZTextTables, IdsOutsideTheTablesGiveThePlaceholders)
{
    EXPECT_EQ(ZLabelText::ZgetLabelText(1010), "*** Unknown ***");
    EXPECT_EQ(ZLabelText::ZgetLabelText(-1), "*** Unknown ***");
    EXPECT_EQ(d_UnknownLabel, "*** Unknown ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(237), "*** Unknown Message ***");
    EXPECT_EQ(ZTooltips::ZgetTooltip(-1), "*** Unknown Message ***");
    EXPECT_EQ(d_TooltipsUnknownMessage, "*** Unknown Message ***");
    EXPECT_EQ(ZLiteral::ZgetLiteral(496), juce::String());
    EXPECT_EQ(ZLabelText::ZgetLabelText(1009), juce::String());
}

TEST(ZTextTables, EmptyCellsAndBadLanguagesFallBackToEnglish)
{
    // Italian (4) is empty everywhere; 9 and -3 lie outside the columns.
    for (int language : { 0, 4, 9, -3 })
    {
        LanguageGuard guard(language);
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "Ok") << language;
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_WARNING_DETECTED), "Warning Detected.") << language;
        EXPECT_EQ(ZLiteral::ZgetLiteral(401), "Cannot open file : ") << language;
        EXPECT_EQ(ZTooltips::ZgetTooltip(38), "Maximize Window") << language;
    }
}

TEST(ZTextTables, TranslatedCellWinsInItsLanguage)
{
    const int cell = ZLABEL_OK * ZLabelText::C_languageCount + 3;
    const juce::String saved = ZLabelText::C_LabelText[cell];
    ZLabelText::C_LabelText[cell] = "OK (de)";
    {
        LanguageGuard guard(3);
        EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "OK (de)");
    }
    EXPECT_EQ(ZLabelText::ZgetLabelText(ZLABEL_OK), "Ok");
    ZLabelText::C_LabelText[cell] = saved;
}

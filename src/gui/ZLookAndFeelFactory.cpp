#include "gui/ZLookAndFeelFactory.h"

#include "gui/ZLookAndFeel.h"
#include "gui/ZTouchLookAndFeel.h"

void ZLookAndFeelFactory::ZcreateLookAndFeels()
{
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    ZSystemSetting::ZreplaceLookAndFeel(s.lookAndFeel, new ZLookAndFeel());
    ZSystemSetting::ZreplaceLookAndFeel(s.touchLookAndFeel, new ZTouchLookAndFeel_V2());
    ZSystemSetting::ZreplaceLookAndFeel(s.touchSmallLabelLookAndFeel, new ZTouchSmallLabelLookAndFeel());
    ZSystemSetting::ZreplaceLookAndFeel(s.touchMediumLabelLookAndFeel, new ZTouchMediumLabelLookAndFeel());
    ZSystemSetting::ZreplaceLookAndFeel(s.touchLargeLabelLookAndFeel, new ZTouchLargeLabelLookAndFeel());
}

void ZLookAndFeelFactory::ZapplyLanguageFonts()
{
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    ZLookAndFeel* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel();
    const int language = s.language;
    if (lookAndFeel == nullptr || language < 0 || language >= ZSystemSetting::C_languageCount)
        return;

    if (s.selectedFonts[language].isNotEmpty())
    {
        if (s.selectedFonts[language] != lookAndFeel->typefaceName
            && ! lookAndFeel->ZsetDefaultFontTypeFaceName(s.selectedFonts[language])
            && lookAndFeel->ZpickPerferredFonts())
            s.selectedFonts[language] = lookAndFeel->typefaceName;

        if (s.fontSizes[language] != lookAndFeel->fontSizeIndex)
        {
            lookAndFeel->fontSizeIndex = s.fontSizes[language];
            ZLookAndFeel::ZapplyFontSizeIndex(lookAndFeel->fontSizeIndex);
        }
    }
    else if (lookAndFeel->ZpickPerferredFonts())
    {
        s.selectedFonts[language] = lookAndFeel->typefaceName;
        s.fontSizes[language] = lookAndFeel->fontSizeIndex;
    }
}

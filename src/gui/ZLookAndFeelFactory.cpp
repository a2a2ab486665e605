/*
 * Holds the look-and-feels in static owning pointers and keeps the main one's typeface and size in
 * step with the saved settings. ZapplyLanguageFonts does nothing until the main one has been
 * built. A usable saved choice goes from the settings to the object; otherwise the object's own
 * pick is written back.
 */
#include "gui/ZLookAndFeelFactory.h"

#include "gui/ZLookAndFeel.h"
#include "gui/ZTouchLookAndFeel.h"
#include "core/ZSystemSetting.h"

std::unique_ptr<juce::LookAndFeel> ZLookAndFeelFactory::C_lookAndFeel;
std::unique_ptr<juce::LookAndFeel> ZLookAndFeelFactory::C_touchLookAndFeel;
std::unique_ptr<juce::LookAndFeel> ZLookAndFeelFactory::C_touchSmallLabelLookAndFeel;
std::unique_ptr<juce::LookAndFeel> ZLookAndFeelFactory::C_touchMediumLabelLookAndFeel;
std::unique_ptr<juce::LookAndFeel> ZLookAndFeelFactory::C_touchLargeLabelLookAndFeel;

void ZLookAndFeelFactory::ZcreateLookAndFeels()
{
    ZreplaceLookAndFeel(C_lookAndFeel, new ZLookAndFeel());
    ZreplaceLookAndFeel(C_touchLookAndFeel, new ZTouchLookAndFeel_V2());
    ZreplaceLookAndFeel(C_touchSmallLabelLookAndFeel, new ZTouchSmallLabelLookAndFeel());
    ZreplaceLookAndFeel(C_touchMediumLabelLookAndFeel, new ZTouchMediumLabelLookAndFeel());
    ZreplaceLookAndFeel(C_touchLargeLabelLookAndFeel, new ZTouchLargeLabelLookAndFeel());
}

void ZLookAndFeelFactory::ZreplaceLookAndFeel(std::unique_ptr<juce::LookAndFeel>& member, juce::LookAndFeel* object)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the object and leave the
    // member dangling.
    if (member.get() != object)
        member.reset(object);
}

void ZLookAndFeelFactory::ZdeleteLookAndFeels()
{
    for (auto* member : {&C_lookAndFeel, &C_touchLookAndFeel, &C_touchSmallLabelLookAndFeel,
                         &C_touchMediumLabelLookAndFeel, &C_touchLargeLabelLookAndFeel})
        member->reset();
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
        // The tests run left to right: a fresh pick happens only if the saved name differs and is
        // not installed, and the saved name is replaced only if that pick succeeds.
        if (s.selectedFonts[language] != lookAndFeel->typefaceName &&
            !lookAndFeel->ZsetDefaultFontTypeFaceName(s.selectedFonts[language]) && lookAndFeel->ZpickPerferredFonts())
            s.selectedFonts[language] = lookAndFeel->typefaceName;

        // Must follow the typeface step, since a pick there sets its own size index. If it leaves
        // 2 and the saved index is 1, 1 is applied.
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

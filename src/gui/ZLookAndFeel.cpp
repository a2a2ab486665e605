#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"

#include "core/ZLogger.h"

const juce::String ZLookAndFeel::C_preferredFonts[7][3] = {
    {"Arial Unicode MS", "Arial", "Times New Roman"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial", "Courier New", "Times New Roman"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
};
const int32_t ZLookAndFeel::C_preferredFontSize[7][3] = {
    {1, 2, 2}, {1, 2, 0}, {1, 2, 0}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2},
};
float ZLookAndFeel::C_fontScaleFactor = 1.0f;
float ZLookAndFeel::C_fontSizeHuge = 30.0f;
float ZLookAndFeel::C_fontSizeTitle = 18.0f;
float ZLookAndFeel::C_fontSizeLarge = 15.0f;
float ZLookAndFeel::C_fontSizeMedium = 12.0f;
float ZLookAndFeel::C_fontSizeSmall = 11.0f;
float ZLookAndFeel::C_fontSizeTinny = 10.0f;

ZLookAndFeel::ZLookAndFeel() : installedTypefaceNames(juce::Font::findAllTypefaceNames())
{
    zinitialise();
}

ZLookAndFeel::ZLookAndFeel(const juce::StringArray& installedNames) : installedTypefaceNames(installedNames)
{
    zinitialise();
}

ZLookAndFeel::~ZLookAndFeel() = default;

void ZLookAndFeel::zinitialise()
{
    typefaceName = {};
    fontSizeIndex = 1;
    if (!ZpickPerferredFonts())
        ZLogger::Zlog(ZLOG_WARNING, "ZLookAndFeel::ZLookAndFeel: Preferred font not found. Use system default font");
}

int ZLookAndFeel::zcurrentLanguage()
{
    return ZSystemSetting::C_Singleton.language;
}

ZLookAndFeel* ZLookAndFeel::ZgetSettingsLookAndFeel()
{
    return dynamic_cast<ZLookAndFeel*>(ZLookAndFeelFactory::C_lookAndFeel.get());
}

bool ZLookAndFeel::ZpickPerferredFonts()
{
    const int language = zcurrentLanguage();
    if (installedTypefaceNames.isEmpty() || language < 0 || language >= 7)
        return false;
    for (int k = 0; k < 3; ++k)
    {
        const juce::String& name = C_preferredFonts[language][k];
        if (!installedTypefaceNames.contains(name, false))
            continue;
        ZLogger::Zlog(ZLOG_INFO, "ZLookAndFeel::zpickPerferredFonts: Pick preferred font for language :" +
                                     juce::String(language) + " Font name :" + name);
        typefaceName = name;
        fontSizeIndex = C_preferredFontSize[language][k];
        ZapplyFontSizeIndex(fontSizeIndex);
        setDefaultSansSerifTypefaceName(typefaceName);
        return true;
    }
    return false;
}

bool ZLookAndFeel::ZsetDefaultFontTypeFaceName(const juce::String& name)
{
    const int language = zcurrentLanguage();
    if (installedTypefaceNames.isEmpty() || !installedTypefaceNames.contains(name, false))
        return false;
    ZLogger::Zlog(ZLOG_INFO, "ZLookAndFeel::ZsetDefaultFontTypeFaceName: Switching font for language :" +
                                 juce::String(language) + " Font name :" + name);
    typefaceName = name;
    setDefaultSansSerifTypefaceName(typefaceName);
    return true;
}

void ZLookAndFeel::ZapplyFontSizeIndex(int index)
{
    static const float scales[6] = {1.3f, 1.0f, 0.9f, 0.8f, 1.2f, 1.1f};
    if (index >= 0 && index < 6)
        C_fontScaleFactor = scales[index];
    C_fontSizeHuge = 30.0f * C_fontScaleFactor;
    C_fontSizeTitle = 18.0f * C_fontScaleFactor;
    C_fontSizeLarge = 15.0f * C_fontScaleFactor;
    C_fontSizeMedium = 12.0f * C_fontScaleFactor;
    C_fontSizeSmall = 11.0f * C_fontScaleFactor;
    C_fontSizeTinny = 10.0f * C_fontScaleFactor;
}

juce::Typeface::Ptr ZLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    return juce::LookAndFeel_V3::getTypefaceForFont(font);
}

juce::Font ZLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    const int scaledHeight = static_cast<int>(static_cast<float>(buttonHeight) * C_fontScaleFactor);
    return juce::Font(juce::jmin(static_cast<float>(scaledHeight) * 0.6f, 15.0f));
}

juce::Font ZLookAndFeel::getPopupMenuFont()
{
    return juce::Font(17.0f * C_fontScaleFactor);
}

juce::Font ZLookAndFeel::getMenuBarFont(juce::MenuBarComponent& menuBar, int, const juce::String&)
{
    return juce::Font(static_cast<float>(menuBar.getHeight()) * 0.7f * C_fontScaleFactor);
}

int ZLookAndFeel::getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText)
{
    const juce::Font font = getMenuBarFont(menuBar, itemIndex, itemText);
    return juce::jmax(40, font.getStringWidth(itemText) + menuBar.getHeight());
}

juce::Font ZLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(static_cast<float>(box.getHeight()) * 0.8f * C_fontScaleFactor);
}

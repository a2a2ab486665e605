#pragma once
// The application's look-and-feel: the preferred typeface per interface language,
// a global font scale with six shared font sizes, and scaled control fonts.
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZSystemSetting.h"

class ZLookAndFeel : public juce::LookAndFeel_V3
{
public:
    // Reads the installed typefaces from the font system and picks the preferred one.
    ZLookAndFeel();
    // The same with a given list of installed typeface names.
    explicit ZLookAndFeel(const juce::StringArray& installedNames);
    ~ZLookAndFeel() override;

    // Makes the first installed preferred typeface of the current language the default.
    bool ZpickPerferredFonts();
    // Makes an installed typeface the default; false when it is not installed.
    bool ZsetDefaultFontTypeFaceName(const juce::String& name);
    // The font-size rule: index 0-5 sets the scale, then the six sizes follow the scale.
    static void ZapplyFontSizeIndex(int index);
    // The first font collection (.ttc/.otc) under the folders that draws Chinese, or null. The
    // font system lists single-font files only, so collections are read from their file.
    static juce::Typeface::Ptr ZloadCollectionTypeface(const juce::Array<juce::File>& folders);
    // The folders searched for font collections: the system's and the user's font folders.
    static juce::Array<juce::File> ZdefaultFontFolders();
    // The program's main look-and-feel (built at start-up), or null.
    static ZLookAndFeel* ZgetSettingsLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    int getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    static const juce::String C_preferredFonts[7][3];
    static const int32_t C_preferredFontSize[7][3];
    static float C_fontScaleFactor;
    static float C_fontSizeHuge;
    static float C_fontSizeTitle;
    static float C_fontSizeLarge;
    static float C_fontSizeMedium;
    static float C_fontSizeSmall;
    static float C_fontSizeTinny;

    juce::StringArray installedTypefaceNames;
    juce::String typefaceName;
    int32_t fontSizeIndex = 1;
    // Where a Chinese interface looks for a font collection when no preferred typeface is installed.
    juce::Array<juce::File> collectionFolders = ZdefaultFontFolders();
    juce::Typeface::Ptr collectionTypeface;

private:
    void zinitialise();
    bool zpickCollectionTypeface(int language);
    static int zcurrentLanguage();
};

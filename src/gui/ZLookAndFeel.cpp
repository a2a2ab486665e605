/*
 * Chooses a typeface and font scale for the current interface language and derives the fonts of
 * buttons, menus and combo boxes from the scale. Construction matches the language's preferred
 * names against the installed list and, for languages 1 and 2, can fall back to a typeface read
 * from a collection file. The chosen name and size index belong to each object, but the scale and
 * the six sizes are static, so the last call to ZapplyFontSizeIndex counts for all objects.
 */
#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"

#include "core/ZLogger.h"

#include <ft2build.h>
#include FT_FREETYPE_H

const juce::String ZLookAndFeel::C_preferredFonts[7][3] = {
    {"Arial Unicode MS", "Arial", "Times New Roman"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial", "Courier New", "Times New Roman"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
};
// Each entry is the size index for the typeface at the same place in C_preferredFonts, so both
// tables must keep the same order. For language 0, finding only Arial gives index 2, which is
// scale 0.9.
const int32_t ZLookAndFeel::C_preferredFontSize[7][3] = {
    {1, 2, 2}, {1, 2, 0}, {1, 2, 0}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2},
};
// These are the sizes at scale 1.0; ZapplyFontSizeIndex repeats the same base figures, so a change
// here needs one there.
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
    // The cast gives null both for an empty slot and for a look-and-feel of another class.
    return dynamic_cast<ZLookAndFeel*>(ZLookAndFeelFactory::C_lookAndFeel.get());
}

bool ZLookAndFeel::ZpickPerferredFonts()
{
    const int language = zcurrentLanguage();
    // The language is a row number, so anything outside 0 to 6 must stop here. An empty list also
    // ends the search before the collection fallback is tried.
    if (installedTypefaceNames.isEmpty() || language < 0 || language >= 7)
        return false;
    for (int k = 0; k < 3; ++k)
    {
        const juce::String& name = C_preferredFonts[language][k];
        // The false makes the match case-sensitive, so "arial" does not count as "Arial".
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
    return zpickCollectionTypeface(language);
}

bool ZLookAndFeel::zpickCollectionTypeface(int language)
{
    if (language != 1 && language != 2)
        return false;
    // A loaded collection is kept for later calls; a failed search leaves null, so the next call
    // scans the folders again.
    if (collectionTypeface == nullptr)
        collectionTypeface = ZloadCollectionTypeface(collectionFolders);
    if (collectionTypeface == nullptr)
        return false;
    typefaceName = collectionTypeface->getName();
    ZLogger::Zlog(ZLOG_INFO, "ZLookAndFeel::zpickPerferredFonts: Pick font collection for language :" +
                                 juce::String(language) + " Font name :" + typefaceName);
    fontSizeIndex = 1;
    ZapplyFontSizeIndex(fontSizeIndex);
    setDefaultSansSerifTypefaceName(typefaceName);
    return true;
}

juce::Array<juce::File> ZLookAndFeel::ZdefaultFontFolders()
{
    juce::Array<juce::File> folders{juce::File("/usr/share/fonts"), juce::File("/usr/local/share/fonts")};
    auto dataHome = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {}).trim();
    // A blank or relative XDG_DATA_HOME counts as unset and becomes .local/share under the home
    // folder. With /data the folder added is /data/fonts.
    if (dataHome.isEmpty() || !juce::File::isAbsolutePath(dataHome))
        dataHome = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                       .getChildFile(".local/share")
                       .getFullPathName();
    folders.add(juce::File(dataHome).getChildFile("fonts"));
    folders.add(juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".fonts"));
    return folders;
}

namespace
{
// True when FreeType opens the first font of the bytes (the font system does not check).
bool zopensAsFont(const juce::MemoryBlock& data)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    // FreeType reads the bytes in place, so data must outlive the face. A font without a family
    // name is refused too, because typefaces are matched by name here.
    const bool opened = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data.getData()),
                                           static_cast<FT_Long>(data.getSize()), 0, &face) == 0 &&
                        face != nullptr && face->family_name != nullptr;
    // The face belongs to the library and has to be closed before it.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return opened;
}
} // namespace

juce::Typeface::Ptr ZLookAndFeel::ZloadCollectionTypeface(const juce::Array<juce::File>& folders)
{
    constexpr juce::int64 maximumBytes = 64 * 1024 * 1024;
    const juce::juce_wchar probe = 0x4e2d; // a common Chinese character
    juce::Array<juce::File> files;
    for (const auto& folder : folders)
        if (folder.isDirectory())
            folder.findChildFiles(files, juce::File::findFiles, true, "*.ttc;*.otc");
    // A folder scan promises no order; sorting by full path makes the same set of files give the
    // same pick each time.
    std::sort(files.begin(), files.end(),
              [](const juce::File& a, const juce::File& b) { return a.getFullPathName() < b.getFullPathName(); });
    for (const auto& file : files)
    {
        juce::MemoryBlock data;
        // The size is tested before loading, so an oversized file is not read into memory:
        // 67108864 bytes still pass, one more does not. FreeType checks the bytes before the font
        // system receives them.
        if (file.getSize() <= 0 || file.getSize() > maximumBytes || !file.loadFileAsData(data) || !zopensAsFont(data))
            continue;
        juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
        if (typeface == nullptr || typeface->getName().isEmpty())
            continue;
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions(juce::String::charToString(probe), glyphs, offsets);
        juce::Path outline;
        // Glyph 0 is the missing-character glyph, so the probe must map above 0 and also yield a
        // non-empty outline. A collection that cannot draw it is passed over.
        if (!glyphs.isEmpty() && glyphs[0] > 0 && typeface->getOutlineForGlyph(glyphs[0], outline) &&
            !outline.isEmpty())
            return typeface;
    }
    return nullptr;
}

// Changes the typeface only. The size index and the shared scale stay as they are, so the caller
// applies a size separately, as ZapplyLanguageFonts does.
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
    // An index outside 0 to 5 keeps the present scale. The sizes are worked out from fixed base
    // figures, so repeated calls do not compound: index 4 makes the medium size 12 * 1.2 = 14.4
    // however often it is applied.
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
    // The collection's typeface came from a file, so it is matched by name here instead of being
    // looked up in the font system. The default sans-serif name leads to it only while it is also
    // the chosen typeface.
    if (collectionTypeface != nullptr)
    {
        const juce::String& name = font.getTypefaceName();
        if (name == collectionTypeface->getName() ||
            (name == juce::Font::getDefaultSansSerifFontName() && typefaceName == collectionTypeface->getName()))
            return collectionTypeface;
    }
    return juce::LookAndFeel_V3::getTypefaceForFont(font);
}

juce::Font ZLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // The scaled height is cut to a whole number, and the cap of 15 is not scaled. At scale 1.2 a
    // height of 20 gives 24 and a 14.4 font; at scale 1.0 a height of 30 gives 18, capped to 15.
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
    // The bar's height serves as padding around the text, with 40 as the least width: a text 10
    // wide in a bar 24 high gives 34, so 40 is used.
    return juce::jmax(40, font.getStringWidth(itemText) + menuBar.getHeight());
}

juce::Font ZLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(static_cast<float>(box.getHeight()) * 0.8f * C_fontScaleFactor);
}

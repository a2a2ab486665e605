// Started in each language (settings file, look-and-feel, default look-and-feel as the
// application does), a real message box shows the captions of that language's column of the
// label table; the CJK typeface has a glyph for every character of the Chinese columns.
#include <gtest/gtest.h>

#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "gui/harness/ZGuiHarness.h"
#include "texts/ZTextTable.h"

#include <map>
#include <set>

namespace
{
// The CJK typeface the test machine provides (scripts/setup.sh installs it) and its file.
const char* const c_cjkTypeface = "WenQuanYi Micro Hei";
const char* const c_cjkFontFile = "wqy-microhei.ttc";

juce::File textsFolder()
{
    return juce::File(Z_SOURCE_DIR).getChildFile("resources/texts");
}

juce::String unescapeCell(const juce::String& cell)
{
    return cell.replace("\\\\", juce::String::charToString(0xe000))
        .replace("\\n", "\n")
        .replace("\\t", "\t")
        .replace(juce::String::charToString(0xe000), "\\");
}

// The cells of one table as the file holds them: row -> seven cells.
std::map<int, juce::StringArray> readTable(const juce::String& name)
{
    std::map<int, juce::StringArray> rows;
    juce::StringArray lines;
    lines.addLines(textsFolder().getChildFile(name + ".tsv").loadFileAsString());
    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray fields;
        fields.addTokens(lines[i], "\t", {});
        if (fields.size() < 8)
            continue;
        juce::StringArray cells;
        for (int c = 1; c < 8; ++c)
            cells.add(unescapeCell(fields[c]));
        rows[fields[0].getIntValue()] = cells;
    }
    return rows;
}

// Starts the settings in a language the way the application does: from the settings file.
void startIn(int language)
{
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::ZinitializeApplication(); // finds (or makes) the data folder
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.language = language;
    ZSystemSetting::ZsaveSystemXML();
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::ZinitializeApplication();
    ASSERT_EQ(s.language, language);
    ASSERT_EQ(ZTextTable::ZgetCurrentLanguage(), language);
    ZLookAndFeelFactory::ZcreateLookAndFeels();
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    juce::LookAndFeel::setDefaultLookAndFeel(ZLookAndFeel::ZgetSettingsLookAndFeel());
}

void stop()
{
    ZSystemSetting::C_Singleton.ZgetSettingsFile().deleteFile();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    ZLookAndFeelFactory::ZdeleteLookAndFeels();
    ZSystemSetting::ZsingletonInitialization();
}

// Puts back what a fresh process has however the test ends: the default look-and-feel, the
// text language, the font sizes and the typefaces found for the default font's name.
struct FreshLook
{
    ~FreshLook()
    {
        stop();
        ZTextTable::ZsetCurrentLanguage(0);
        ZLookAndFeel::ZapplyFontSizeIndex(1);
        juce::Typeface::clearTypefaceCache();
        // drawText keeps its last 128 layouts keyed by the font's name, each holding the
        // typeface it was laid out in: drawing as many other texts pushes out those of the
        // language typefaces.
        juce::Image image(juce::Image::ARGB, 8, 8, true);
        juce::Graphics g(image);
        for (int i = 0; i < 128; ++i)
            g.drawText(juce::String(i), 0, 0, 8, 8, juce::Justification::centred, false);
    }
};

struct RealWindows
{
    RealWindows() : previous(ZMessageBox::ZsetPrompter(&windows)) {}
    ~RealWindows() { ZMessageBox::ZsetPrompter(previous); }
    ZWindowPrompter windows;
    ZPrompter* previous;
};

// Characters of a text the typeface draws as its missing-glyph shape (or not at all).
juce::String missingGlyphs(juce::Typeface& typeface, const juce::String& text)
{
    juce::Path missing;
    typeface.getOutlineForGlyph(0x10fffd, missing); // a code point no font covers
    juce::String result;
    std::set<juce::juce_wchar> seen;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (juce::CharacterFunctions::isWhitespace(c) || !seen.insert(c).second)
            continue;
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions(juce::String::charToString(c), glyphs, offsets);
        juce::Path path;
        if (glyphs.isEmpty() || !typeface.getOutlineForGlyph(glyphs[0], path) || path.isEmpty() || path == missing)
            result += c;
    }
    return result;
}
} // namespace

TEST(ZMessageBoxLanguageWindow, EachLanguageShowsItsCaptions)
{
    const auto labels = readTable("labels");
    const auto caption = [&](int id, int language)
    {
        const juce::StringArray& cells = labels.at(id);
        return cells[language].isNotEmpty() ? cells[language] : cells[0];
    };
    FreshLook fresh;
    RealWindows real;
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        startIn(language);
        ztest::ZModalAnswerer answerer(caption(82, language));
        EXPECT_EQ(ZMessageBox::ZshowYesNoCancelMessage("?"), 2) << language;
        EXPECT_TRUE(answerer.answered) << language;
        EXPECT_EQ(answerer.title, caption(85, language)) << language;
        EXPECT_EQ(answerer.buttonsShown.joinIntoString(","),
                  caption(81, language) + "," + caption(82, language) + "," + caption(80, language))
            << language;
        // The default typeface draws the captions (Chinese ones from the font collection).
        if ((language != 1 && language != 2) ||
            ZLookAndFeel::ZloadCollectionTypeface(ZLookAndFeel::ZdefaultFontFolders()) != nullptr)
        {
            auto typeface = juce::Font(14.0f).getTypefacePtr();
            ASSERT_NE(typeface, nullptr);
            EXPECT_EQ(missingGlyphs(*typeface, caption(80, language) + caption(81, language) + caption(85, language)),
                      juce::String())
                << language;
        }
        stop();
    }
}

TEST(ZMessageBoxLanguageWindow, ChineseTypefaceHasEveryGlyphOfTheChineseColumns)
{
    // JUCE lists only .ttf, .otf, .pfb and .pcf files by name; the CJK font is a collection
    // (.ttc), so it is read from its file.
    juce::Array<juce::File> found;
    juce::File("/usr/share/fonts").findChildFiles(found, juce::File::findFiles, true, c_cjkFontFile);
    if (found.isEmpty())
        GTEST_SKIP() << c_cjkFontFile << " is not installed (scripts/setup.sh installs it)";
    juce::MemoryBlock data;
    ASSERT_TRUE(found.getFirst().loadFileAsData(data));
    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), c_cjkTypeface);
    for (int language : {1, 2})
    {
        juce::String text;
        for (const char* table : {"labels", "messages", "tooltips"})
            for (const auto& [row, cells] : readTable(table))
                text += cells[language];
        EXPECT_GT(text.length(), 0) << language;
        EXPECT_EQ(missingGlyphs(*typeface, text), juce::String()) << language;
    }
    // The check itself: a typeface without Chinese misses them.
    auto latin = juce::Typeface::createSystemTypefaceFor(juce::Font("DejaVu Sans", 12.0f, 0));
    if (latin != nullptr && latin->getName() == "DejaVu Sans")
    {
        EXPECT_EQ(missingGlyphs(*latin, juce::String::fromUTF8("a\xe4\xbd\xa0")),
                  juce::String::fromUTF8("\xe4\xbd\xa0"));
    }
}

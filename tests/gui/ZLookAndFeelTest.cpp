/*
 * Checks how a look-and-feel picks its typeface for the current language, turns a size step into
 * font heights, and is built, fitted to the saved settings and deleted through its factory. The
 * scale and the sizes are statics of ZLookAndFeel, and language, saved typefaces and steps sit in
 * the ZSystemSetting singleton, so state leaks from test to test unless the fixture resets it. The
 * order matters: the language is set first, the look-and-feel is constructed next and reads it,
 * and ZapplyLanguageFonts then brings in the saved typeface and step.
 */
#include <gtest/gtest.h>

#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"
#include "gui/ZTouchLookAndFeel.h"

class ZLookAndFeelTest : public ::testing::Test
{
protected:
    // Resets the settings and the static sizes, because the tests overwrite both and a
    // look-and-feel's constructor can change the sizes as well.
    void SetUp() override
    {
        ZSystemSetting::ZsingletonInitialization();
        ZLookAndFeel::C_fontScaleFactor = 1.0f;
        ZLookAndFeel::ZapplyFontSizeIndex(1);
    }
    // The factory's holders are static and outlive the fixture, so an installed look-and-feel has
    // to be dropped here, or the next test would start with it as the main one.
    void TearDown() override
    {
        ZLookAndFeelFactory::ZdeleteLookAndFeels();
        ZSystemSetting::ZsingletonInitialization();
        ZLookAndFeel::ZapplyFontSizeIndex(1);
    }

    // Installs a look-and-feel with the given typefaces as the main one.
    ZLookAndFeel* install(const juce::StringArray& names)
    {
        // The factory's holder takes over the new object. The returned pointer is only for looking
        // at it and is dead once ZdeleteLookAndFeels has run.
        auto* lookAndFeel = new ZLookAndFeel(names);
        ZLookAndFeelFactory::ZreplaceLookAndFeel(ZLookAndFeelFactory::C_lookAndFeel, lookAndFeel);
        return lookAndFeel;
    }
};

TEST_F(ZLookAndFeelTest, PicksThePreferredTypefaceOfTheLanguage)
{
    struct Case
    {
        int language;
        juce::StringArray installed;
        const char* typeface;
        // The expected step, and below it the large size that the step gives: 15 times the scale,
        // so 19.5 for step 0 (1.3), 15 for step 1 (1.0) and 13.5 for step 2 (0.9).
        int index;
        float large;
    };
    // The first two rows install the same pair, and only the language decides which one wins, not
    // the order in the list. The last two have no typeface that suits the language: the name stays
    // empty and the step stays 1.
    const Case cases[] = {
        {0, {"Arial", "Arial Unicode MS"}, "Arial Unicode MS", 1, 15.0f},
        {3, {"Arial", "Arial Unicode MS"}, "Arial", 2, 13.5f},
        {1, {"Hannotate SC"}, "Hannotate SC", 0, 19.5f},
        {6, {"Courier"}, "Courier", 2, 13.5f},
        {0, {"Helvetica"}, "", 1, 15.0f},
        {0, {}, "", 1, 15.0f},
    };
    for (const auto& c : cases)
    {
        // The constructor below changes the shared sizes. Without this reset the row for language
        // 1, which ends at 19.5, would leak into the rows after it.
        ZLookAndFeel::ZapplyFontSizeIndex(1);
        ZSystemSetting::C_Singleton.language = c.language;
        ZLookAndFeel lookAndFeel(c.installed);
        EXPECT_EQ(lookAndFeel.typefaceName, c.typeface) << c.language;
        EXPECT_EQ(lookAndFeel.fontSizeIndex, c.index) << c.language;
        EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeLarge, c.large) << c.language;
    }
}

TEST_F(ZLookAndFeelTest, FontSizeRule)
{
    // Each size is a base height times the scale of the step: at 1.3 huge is 30 × 1.3 = 39 and
    // tinny 10 × 1.3 = 13; at step 3, with 0.8, small is 11 × 0.8 = 8.8.
    ZLookAndFeel::ZapplyFontSizeIndex(0);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontScaleFactor, 1.3f);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeHuge, 39.0f);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeTinny, 13.0f);
    ZLookAndFeel::ZapplyFontSizeIndex(3);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeSmall, 8.8f);
    // An index outside 0-5 keeps the scale and recomputes the sizes from it.
    ZLookAndFeel::C_fontSizeTitle = 1.0f;
    // Step 3 left the scale at 0.8, so the title size, spoilt with 1 just above, has to come back
    // as 18 × 0.8 = 14.4.
    ZLookAndFeel::ZapplyFontSizeIndex(7);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontScaleFactor, 0.8f);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeTitle, 14.4f);
}

TEST_F(ZLookAndFeelTest, SavedTypefaceNoLongerInstalledIsReplacedByThePreferredOne)
{
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.language = 3;
    s.selectedFonts[3] = "Gone Sans";
    s.fontSizes[3] = 2;
    ZLookAndFeel* lookAndFeel = install({"Courier New"});
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    EXPECT_EQ(lookAndFeel->typefaceName, "Courier New");
    EXPECT_EQ(s.selectedFonts[3], "Courier New");
    // Storing the substitute must not mark the settings as modified, since the user changed
    // nothing.
    EXPECT_FALSE(s.modified);
}

TEST_F(ZLookAndFeelTest, SavedTypefaceAndSizeAreApplied)
{
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.language = 0;
    s.selectedFonts[0] = "Times New Roman";
    s.fontSizes[0] = 4;
    ZLookAndFeel* lookAndFeel = install({"Arial", "Times New Roman"});
    // The constructor goes by the language alone and takes Arial. The saved name counts only once
    // ZapplyLanguageFonts runs.
    EXPECT_EQ(lookAndFeel->typefaceName, "Arial");
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    EXPECT_EQ(lookAndFeel->typefaceName, "Times New Roman");
    EXPECT_EQ(lookAndFeel->fontSizeIndex, 4);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeLarge, 18.0f);

    // A stored step of 7 keeps the scale but still rewrites the sizes.
    s.fontSizes[0] = 7;
    // Zeroed so that the 18 below (15 × 1.2, the scale kept from step 4) can only come from a
    // fresh computation.
    ZLookAndFeel::C_fontSizeLarge = 0.0f;
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontScaleFactor, 1.2f);
    EXPECT_FLOAT_EQ(ZLookAndFeel::C_fontSizeLarge, 18.0f);
}

TEST_F(ZLookAndFeelTest, NoSavedTypefaceStoresThePick)
{
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.language = 5;
    install({"Times New Roman"});
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    // With nothing saved for the language, the typeface and step picked by the constructor are
    // written into the settings.
    EXPECT_EQ(s.selectedFonts[5], "Times New Roman");
    EXPECT_EQ(s.fontSizes[5], 2);
}

TEST_F(ZLookAndFeelTest, ControlFonts)
{
    ZLookAndFeel lookAndFeel(juce::StringArray{});
    juce::TextButton button;
    EXPECT_FLOAT_EQ(lookAndFeel.getTextButtonFont(button, 30).getHeight(), 15.0f);
    ZLookAndFeel::ZapplyFontSizeIndex(3);
    // The button font does not simply follow the scale: at step 3 a plain 15 × 0.8 would give 12,
    // not 14.4.
    EXPECT_NEAR(lookAndFeel.getTextButtonFont(button, 30).getHeight(), 14.4f, 1e-4);
    ZLookAndFeel::ZapplyFontSizeIndex(5);
    EXPECT_NEAR(lookAndFeel.getTextButtonFont(button, 21).getHeight(), 13.8f, 1e-4);
}

TEST_F(ZLookAndFeelTest, FactoryBuildsTheFiveLookAndFeels)
{
    ZLookAndFeelFactory::ZcreateLookAndFeels();
    using F = ZLookAndFeelFactory;
    EXPECT_NE(dynamic_cast<ZLookAndFeel*>(F::C_lookAndFeel.get()), nullptr);
    EXPECT_EQ(ZLookAndFeel::ZgetSettingsLookAndFeel(), F::C_lookAndFeel.get());
    auto* touch = dynamic_cast<ZTouchLookAndFeel_V2*>(F::C_touchLookAndFeel.get());
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->findColour(juce::ComboBox::backgroundColourId), juce::Colour(0x50505050));
    EXPECT_EQ(touch->findColour(juce::ScrollBar::thumbColourId), juce::Colour(0xff9090ff));
    EXPECT_NE(dynamic_cast<ZTouchSmallLabelLookAndFeel*>(F::C_touchSmallLabelLookAndFeel.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZTouchMediumLabelLookAndFeel*>(F::C_touchMediumLabelLookAndFeel.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZTouchLargeLabelLookAndFeel*>(F::C_touchLargeLabelLookAndFeel.get()), nullptr);

    juce::Label label;
    EXPECT_FLOAT_EQ(F::C_touchMediumLabelLookAndFeel->getLabelFont(label).getHeight(), 24.0f);
    juce::ComboBox box;
    box.setSize(100, 30);
    touch->positionComboBoxText(box, label);
    // In a box 100 wide and 30 high the text starts at 10 and leaves 30 free at the right: 100 -
    // 10 - 30 = 60. The call also sets the label's font, checked next.
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(10, 0, 60, 30));
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 18.0f);

    // Building again replaces every one.
    const juce::LookAndFeel* first = F::C_touchLargeLabelLookAndFeel.get();
    F::ZcreateLookAndFeels();
    EXPECT_NE(F::C_touchLargeLabelLookAndFeel.get(), first);

    F::ZdeleteLookAndFeels();
    EXPECT_EQ(F::C_lookAndFeel, nullptr);
    EXPECT_EQ(F::C_touchLargeLabelLookAndFeel, nullptr);
    // The settings look-and-feel is the one held in C_lookAndFeel, so it is null after deletion
    // and callers have to allow for that.
    EXPECT_EQ(ZLookAndFeel::ZgetSettingsLookAndFeel(), nullptr);
}

TEST_F(ZLookAndFeelTest, StartUpFitsTheFontsToTheSavedLanguage)
{
    // As the application starts: the settings are read first, then the look-and-feels are built.
    ZSystemSetting& s = ZSystemSetting::C_Singleton;
    s.language = 5;
    ZLookAndFeelFactory::ZcreateLookAndFeels();
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    auto* main = ZLookAndFeel::ZgetSettingsLookAndFeel();
    ASSERT_NE(main, nullptr);
    // The typefaces installed differ between machines, so the saved values are compared with what
    // the main look-and-feel chose, not with fixed names.
    EXPECT_EQ(s.selectedFonts[5], main->typefaceName);
    EXPECT_EQ(s.fontSizes[5], main->fontSizeIndex);
}

TEST_F(ZLookAndFeelTest, ChineseFallsBackToAFontCollectionThatDrawsChinese)
{
    const juce::String chinese = juce::String::fromUTF8("\xe4\xb8\xad\xe6\x96\x87");

    // A damaged collection or none at all: nothing loaded.
    const juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("fonts-" + juce::Uuid().toString());
    ASSERT_TRUE(folder.getChildFile("empty").createDirectory());
    // create() also makes the missing parent folder "damaged". The text written next gives the
    // file the right extension but no font data.
    ASSERT_TRUE(folder.getChildFile("damaged/broken.ttc").create());
    ASSERT_TRUE(folder.getChildFile("damaged/broken.ttc").replaceWithText("not a font collection"));
    EXPECT_EQ(ZLookAndFeel::ZloadCollectionTypeface({folder.getChildFile("damaged"), folder.getChildFile("empty")}),
              nullptr);
    folder.deleteRecursively();

    auto installed = ZLookAndFeel::ZloadCollectionTypeface(ZLookAndFeel::ZdefaultFontFolders());
    // A machine without such a collection skips the rest. The check on damaged and empty folders
    // has already run by then and needs no installed font.
    if (installed == nullptr)
        GTEST_SKIP() << "no Chinese font collection installed (scripts/setup.sh installs one)";
    for (int language : {1, 2})
    {
        ZSystemSetting::C_Singleton.language = language;
        ZLookAndFeel lookAndFeel({"DejaVu Sans"});
        EXPECT_EQ(lookAndFeel.typefaceName, installed->getName()) << language;
        // This font names no particular typeface, so the look-and-feel itself has to answer with
        // the one from the collection.
        auto typeface = lookAndFeel.getTypefaceForFont(juce::Font(14.0f));
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), installed->getName());
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions(chinese, glyphs, offsets);
        ASSERT_EQ(glyphs.size(), 2);
        for (int glyph : glyphs)
        {
            // A glyph number alone does not show that anything is drawn; a glyph with an empty
            // outline would leave a blank on screen.
            juce::Path outline;
            EXPECT_TRUE(typeface->getOutlineForGlyph(glyph, outline) && !outline.isEmpty()) << language;
        }
    }
    // Other languages keep the font system's typefaces.
    ZSystemSetting::C_Singleton.language = 3;
    // The installed list is the same as in the loop, so the language alone switches the collection
    // off.
    ZLookAndFeel german({"DejaVu Sans"});
    EXPECT_EQ(german.collectionTypeface, nullptr);
    EXPECT_EQ(german.typefaceName, "");
}

// Text drawn from its cached image gives the pixels of drawing it in place: boxes of several
// placements, texts that overflow their box with and without an ellipsis, a clip that cuts
// the text, and later paints after the text, the colour or the box changed.
#include "gui/foundation/ZCachedText.h"

#include "gui/harness/ZGuiHarness.h"

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    juce::String text;
    juce::Rectangle<int> box;
    juce::Justification justification;
    bool ellipsis;
    juce::Colour colour;
};

juce::Image zpaint(const TextCase& c, juce::Rectangle<int> clip, ZCachedText* cached)
{
    juce::Image image(juce::Image::ARGB, 240, 60, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff57578e));
    g.reduceClipRegion(clip);
    const juce::Font font(15.0f);
    if (cached != nullptr)
        cached->Zdraw(g, c.text, font, c.colour, c.box, c.justification, c.ellipsis);
    else
    {
        g.setColour(c.colour);
        g.setFont(font);
        g.drawText(c.text, c.box, c.justification, c.ellipsis);
    }
    return image;
}

} // namespace

TEST(ZCachedTextTest, DrawsThePixelsOfDrawingTheTextInPlace)
{
    // Typefaces and drawn glyphs are cached by the font's name, which names no typeface for the
    // default font: an earlier test under another default look-and-feel leaves its own there.
    juce::Typeface::clearTypefaceCache();
    const TextCase cases[] = {
        {"Mac Addr. :", {3, 20, 90, 15}, juce::Justification::right, true, juce::Colours::lightgrey},
        {"192.168.1.20 (FIXED IP)", {98, 35, 223 - 97, 15}, juce::Justification::left, true, juce::Colours::white},
        {"Manufacturer with a name far too long for its box",
         {98, 5, 120, 15},
         juce::Justification::left,
         true,
         juce::Colours::white},
        {"Overflowing without ellipsis",
         {10, 40, 60, 13},
         juce::Justification::centred,
         false,
         juce::Colour(0x80ffff00)},
        {"OFF", {6, 3, 26, 13}, juce::Justification::centred, false, juce::Colours::white},
        {"gjpqy |", {150, 30, 40, 20}, juce::Justification::bottomRight, true, juce::Colours::black},
    };
    for (const auto& c : cases)
        for (const auto clip : {juce::Rectangle<int>(0, 0, 240, 60), c.box.withTrimmedLeft(c.box.getWidth() / 3),
                                c.box.withHeight(7), juce::Rectangle<int>(0, 0, 2, 2)})
        {
            ZCachedText cached;
            const auto expected = zpaint(c, clip, nullptr);
            // The first paint makes the image, the second draws the one kept.
            EXPECT_LE(ztest::ZworstChannelDifference(expected, zpaint(c, clip, &cached)), 1)
                << c.text << " in " << clip.toString();
            EXPECT_LE(ztest::ZworstChannelDifference(expected, zpaint(c, clip, &cached)), 1)
                << c.text << " in " << clip.toString();
        }
}

TEST(ZCachedTextTest, FollowsChangesOfTextColourAndBox)
{
    ZCachedText cached;
    TextCase c{"ON", {6, 3, 26, 13}, juce::Justification::centred, false, juce::Colours::white};
    const juce::Rectangle<int> all(0, 0, 240, 60);
    (void) zpaint(c, all, &cached);
    for (const auto& change : {TextCase{"OFF", c.box, c.justification, false, c.colour},
                               TextCase{"OFF", c.box, c.justification, false, juce::Colours::red},
                               TextCase{"OFF", {40, 20, 60, 20}, c.justification, false, juce::Colours::red},
                               TextCase{"", {40, 20, 60, 20}, c.justification, false, juce::Colours::red}})
        EXPECT_LE(ztest::ZworstChannelDifference(zpaint(change, all, nullptr), zpaint(change, all, &cached)), 1)
            << change.text;
}

// The typeface of the default font's name changes when the font is chosen anew (the font
// stays equal by name): the text is laid out again in the new typeface.
TEST(ZCachedTextTest, FollowsAChangeOfTheDefaultTypeface)
{
    juce::Typeface::clearTypefaceCache();
    const TextCase c{"Mac Addr. :", {3, 20, 90, 15}, juce::Justification::left, false, juce::Colours::white};
    const juce::Rectangle<int> all(0, 0, 240, 60);
    ZCachedText cached;
    const auto before = zpaint(c, all, &cached);

    juce::LookAndFeel_V4 serif;
    serif.setDefaultSansSerifTypefaceName("DejaVu Serif");
    struct Restore
    {
        ~Restore()
        {
            juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
            juce::Typeface::clearTypefaceCache();
        }
    } restore;
    juce::LookAndFeel::setDefaultLookAndFeel(&serif);
    if (juce::Font(15.0f).getTypefacePtr()->getName() != "DejaVu Serif")
        GTEST_SKIP() << "DejaVu Serif is not installed";
    ZCachedText fresh;
    const auto expected = zpaint(c, all, &fresh);
    ASSERT_GT(ztest::ZworstChannelDifference(before, expected), 100);
    EXPECT_LE(ztest::ZworstChannelDifference(expected, zpaint(c, all, &cached)), 1);
}

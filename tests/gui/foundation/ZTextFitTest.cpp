// Texts drawn whole in fixed boxes: the row captions of the device set-up screens fit their
// 120-pixel column in every language, and a fitted text is drawn entire, never cut.
#include <gtest/gtest.h>

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextFit.h"
#include "gui/harness/ZGuiHarness.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

TEST(ZTextFit, SetUpRowCaptionsFitTheirColumnInEveryLanguage)
{
    // IP, mask, gateway, DHCP, DNS, clock, network time, time zone, custom time zone, daylight.
    const int captions[] = {22, 231, 232, 233, 686, 350, 687, 688, 689, 690};
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        ZTextTable::ZsetCurrentLanguage(language);
        for (const int id : captions)
            EXPECT_TRUE(ZTextFit::Zfits(ZLabelText::ZgetLabelText(id), ZLookAndFeel::C_fontSizeLarge, 120))
                << "language " << language << ": \"" << ZLabelText::ZgetLabelText(id) << "\"";
    }
    ZTextTable::ZsetCurrentLanguage(0);
}

TEST(ZTextFit, ATooLongTextIsDrawnWholeInASmallerFont)
{
    // Typefaces and drawn glyphs are cached by the font's name, which names no typeface for the
    // default font: an earlier test under another default look-and-feel leaves its own there.
    juce::Typeface::clearTypefaceCache();
    const juce::String text = "Custom Time Zone :";
    const float height = ZLookAndFeel::C_fontSizeLarge;
    // A box four fifths as wide as the text at the full size.
    const int width = (int) (juce::Font(height).getStringWidthFloat(text) * 0.8f);
    const juce::Rectangle<int> box(0, 0, width, 20);
    const auto font = ZTextFit::ZfittingFont(text, height, box.getWidth());
    EXPECT_LT(font.getHeight(), height);
    EXPECT_LE(font.getStringWidthFloat(text), (float) width);

    // Drawn in the box, and drawn freely in a wide image in the same font: the same pixels.
    const auto render = [&](int width, bool fitted)
    {
        juce::Image image(juce::Image::ARGB, width, 20, true);
        juce::Graphics g(image);
        g.setColour(juce::Colours::black);
        if (fitted)
            ZTextFit::ZdrawText(g, text, box, height, juce::Justification::centredLeft);
        else
        {
            g.setFont(font);
            g.drawSingleLineText(text, 0, 15);
        }
        return image;
    };
    const auto inBox = render(200, true);
    const auto free = render(200, false);
    const auto ink = [](juce::Colour c) { return c.getAlpha() > 0; };
    EXPECT_EQ(ztest::ZcountPixels(free, {width, 0, 200 - width, 20}, ink), 0) << "the whole text lies in the box";
    // Anti-aliasing at another sub-pixel height may differ a little; a cut or an ellipsis loses
    // whole letters.
    const int whole = ztest::ZcountPixels(free, {0, 0, 200, 20}, ink);
    EXPECT_NEAR(ztest::ZcountPixels(inBox, {0, 0, 200, 20}, ink), whole, whole / 10)
        << "the text in the box lost or gained ink (cut or ellipsis)";
}

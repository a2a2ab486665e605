#pragma once
// Texts drawn whole in a fixed box: the font shrinks (to a floor) until the text fits, instead
// of the text being cut with an ellipsis.
#include <juce_gui_basics/juce_gui_basics.h>

namespace ZTextFit
{
// The smallest share of the given font height a fitted text may take.
constexpr float C_minimumScale = 0.6f;

// The font, at most the given height, in which the text fits the width; the floor font when
// even that is too wide.
inline juce::Font ZfittingFont(const juce::String& text, float fontHeight, int width)
{
    juce::Font font(fontHeight);
    const float floor = fontHeight * C_minimumScale;
    while (font.getHeight() > floor && font.getStringWidthFloat(text) > (float) width)
        font.setHeight(juce::jmax(floor, font.getHeight() - 0.5f));
    return font;
}

// Whether the text fits the width at no less than the floor font.
inline bool Zfits(const juce::String& text, float fontHeight, int width)
{
    return ZfittingFont(text, fontHeight, width).getStringWidthFloat(text) <= (float) width;
}

// Draws the text in the box in the fitting font; a text too wide even then is squeezed
// horizontally (to the floor share) rather than cut where it can be.
inline void ZdrawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float fontHeight,
                      juce::Justification justification)
{
    const auto font = ZfittingFont(text, fontHeight, box.getWidth());
    g.setFont(font);
    if (font.getStringWidthFloat(text) <= (float) box.getWidth())
        g.drawText(text, box, justification, false);
    else
        g.drawFittedText(text, box, justification, 1, C_minimumScale);
}
} // namespace ZTextFit

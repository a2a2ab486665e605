#pragma once
// One line of text that is painted on every frame but seldom changes: it is laid out and
// rasterised once into a small image that covers just its glyphs, and later paints only draw
// that image. The pixels are those of Graphics::drawText with the same font and colour (a
// level apart at most where anti-aliased glyph edges overlap).
#include <juce_graphics/juce_graphics.h>

class ZCachedText
{
public:
    // As g.setColour(colour); g.setFont(font); g.drawText(text, box, justification, ellipsis).
    // The image is made again when any of the arguments or the font's typeface changes; a
    // context that does not draw at one pixel per unit draws the text directly.
    void Zdraw(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
               juce::Rectangle<int> box, juce::Justification justification, bool ellipsis);

private:
    void zrebuild();

    juce::String text;
    juce::Font font;
    juce::Typeface::Ptr typeface;
    juce::Colour colour;
    juce::Rectangle<int> box;
    int justification = 0;
    bool ellipsis = false;
    bool built = false;
    juce::Image image;
    juce::Point<int> origin;
};

#include "gui/foundation/ZCachedText.h"

void ZCachedText::Zdraw(juce::Graphics& g, const juce::String& newText, const juce::Font& newFont,
                        juce::Colour newColour, juce::Rectangle<int> newBox, juce::Justification newJustification,
                        bool newEllipsis)
{
    g.setColour(newColour);
    g.setFont(newFont);
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.drawText(newText, newBox, newJustification, newEllipsis);
        return;
    }
    // drawText paints nothing for an empty text or a box outside the clip.
    if (newText.isEmpty() || !g.getInternalContext().clipRegionIntersects(newBox))
        return;
    // Fonts compare by name: the default font's name finds another typeface once the font is
    // chosen anew.
    const auto newTypeface = newFont.getTypefacePtr();
    if (!built || newText != text || newFont != font || newTypeface != typeface || newColour != colour ||
        newBox != box || newJustification.getFlags() != justification || newEllipsis != ellipsis)
    {
        text = newText;
        font = newFont;
        typeface = newTypeface;
        colour = newColour;
        box = newBox;
        justification = newJustification.getFlags();
        ellipsis = newEllipsis;
        zrebuild();
    }
    if (!image.isValid())
        return;
    // An image is drawn with the alpha of the current colour: opaque here, as the text's own
    // alpha is in the image already.
    g.setColour(juce::Colours::black);
    g.drawImageAt(image, origin.x, origin.y);
    g.setColour(colour);
}

void ZCachedText::zrebuild()
{
    built = true;
    image = {};
    // The same arrangement as drawText makes.
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, (float) box.getWidth(), ellipsis);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), (float) box.getX(), (float) box.getY(), (float) box.getWidth(),
                         (float) box.getHeight(), juce::Justification(justification));
    juce::Path outlines;
    glyphs.createPath(outlines);
    if (outlines.isEmpty())
        return;
    // Glyphs are placed on whole rows and may snap to whole columns, and anti-aliasing reaches
    // a pixel further: two pixels of room on every side. A whole-pixel origin keeps each glyph
    // at the sub-pixel position it has when drawn in place.
    const auto area = outlines.getBounds().getSmallestIntegerContainer().expanded(2);
    origin = area.getPosition();
    image = juce::Image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics target(image);
    target.setColour(colour);
    target.setFont(font);
    glyphs.draw(target, juce::AffineTransform::translation((float) -origin.x, (float) -origin.y));
}

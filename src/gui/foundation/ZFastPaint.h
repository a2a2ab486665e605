#pragma once
// Shortcuts for shapes painted on every frame that give exactly the pixels of the framework's
// general calls: plain spans are filled as rectangles, and only what is really curved goes
// through the path rasteriser.
#include <juce_graphics/juce_graphics.h>

namespace ZFastPaint
{
// As g.setColour(colour) then g.fillRoundedRectangle(area.toFloat(), cornerSize). The rows
// between the corner bands are whole-pixel spans when the context draws at one pixel per unit;
// drawn smaller, corners under half a pixel are left square.
void ZfillRoundedRectangle(juce::Graphics& g, juce::Rectangle<int> area, float cornerSize, juce::Colour colour);

// As g.drawRoundedRectangle(area, cornerSize, thickness), with corners under half a pixel at a
// reduced drawing scale left square (four plain bands instead of a stroked outline).
void ZdrawRoundedRectangle(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness);

// Whether a detail `size` units long comes out at most `pixels` long, drawn smaller than 1:1.
bool ZisWithinPixels(const juce::Graphics& g, float size, float pixels);

// The rectangle of the shape's height and area, centred on its bounds: the stand-in for a
// shape drawn a pixel or two large, which puts the same ink at the same place.
juce::Rectangle<float> ZsameAreaRectangle(const juce::Path& shape);
} // namespace ZFastPaint

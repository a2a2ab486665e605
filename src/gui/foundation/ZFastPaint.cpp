#include "gui/foundation/ZFastPaint.h"

#include <cmath>

namespace ZFastPaint
{
bool ZisWithinPixels(const juce::Graphics& g, float size, float pixels)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return scale < 1.0f && size * scale <= pixels;
}

void ZdrawRoundedRectangle(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness)
{
    if (ZisWithinPixels(g, cornerSize, 0.5f))
        g.drawRect(area.expanded(thickness * 0.5f), thickness);
    else
        g.drawRoundedRectangle(area, cornerSize, thickness);
}

juce::Rectangle<float> ZsameAreaRectangle(const juce::Path& shape)
{
    const auto bounds = shape.getBounds();
    if (bounds.getHeight() <= 0.0f)
        return {};
    // The shoelace sum over the flattened outline, each sub-path closed.
    double twiceArea = 0.0;
    float startX = 0.0f, startY = 0.0f, lastX = 0.0f, lastY = 0.0f;
    const auto edge = [&twiceArea](float x1, float y1, float x2, float y2)
    { twiceArea += (double) x1 * y2 - (double) x2 * y1; };
    juce::PathFlatteningIterator it(shape, {}, 0.1f);
    while (it.next())
    {
        if (it.subPathIndex == 0)
        {
            edge(lastX, lastY, startX, startY);
            startX = it.x1;
            startY = it.y1;
        }
        edge(it.x1, it.y1, it.x2, it.y2);
        lastX = it.x2;
        lastY = it.y2;
    }
    edge(lastX, lastY, startX, startY);
    const float width = juce::jmin(bounds.getWidth(), (float) (std::abs(twiceArea) * 0.5) / bounds.getHeight());
    return bounds.withSizeKeepingCentre(width, bounds.getHeight());
}

void ZfillRoundedRectangle(juce::Graphics& g, juce::Rectangle<int> area, float cornerSize, juce::Colour colour)
{
    g.setColour(colour);
    const auto r = area.toFloat();
    if (ZisWithinPixels(g, cornerSize, 0.5f))
    {
        g.fillRect(r);
        return;
    }
    // The path's corner curves reach this far in; its straight edges lie on whole pixels only
    // when a unit is one pixel.
    const int bandX = (int) std::ceil(juce::jmin(cornerSize, r.getWidth() * 0.5f));
    const int bandY = (int) std::ceil(juce::jmin(cornerSize, r.getHeight() * 0.5f));
    if (area.getWidth() <= 0 || area.getHeight() <= 0 || cornerSize < 0.0f || 2 * bandX > area.getWidth() ||
        2 * bandY > area.getHeight() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.fillRoundedRectangle(r, cornerSize);
        return;
    }
    const auto clip = g.getClipBounds();
    if (!clip.intersects(area))
        return;
    juce::Path p;
    p.addRoundedRectangle(r, cornerSize);
    // The rasteriser takes a little off the last column before the clip's right edge: when that
    // edge is the shape's own, the column goes through the path like the corner bands (clipped
    // to the same right edge as a whole fill); everything else is whole pixels.
    const int rows = area.getHeight() - 2 * bandY;
    const bool lastColumnByPath = clip.getRight() == area.getRight();
    const juce::Rectangle<int> pathParts[] = {{clip.getX(), area.getY(), clip.getWidth(), bandY},
                                              {clip.getX(), area.getBottom() - bandY, clip.getWidth(), bandY},
                                              {area.getRight() - 1, area.getY() + bandY, lastColumnByPath ? 1 : 0,
                                               rows}};
    for (const auto& part : pathParts)
    {
        if (part.isEmpty())
            continue;
        juce::Graphics::ScopedSaveState state(g);
        if (g.reduceClipRegion(part))
            g.fillPath(p);
    }
    const juce::Rectangle<int> middle(area.getX(), area.getY() + bandY, area.getWidth() - (lastColumnByPath ? 1 : 0),
                                      rows);
    if (!middle.isEmpty())
        g.fillRect(middle);
}
} // namespace ZFastPaint

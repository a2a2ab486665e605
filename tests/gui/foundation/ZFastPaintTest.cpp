// The rounded-rectangle fill with plain rows gives exactly the pixels of the general fill, for
// whole and clipped areas, opaque and translucent colours, and shapes too small to split; the
// stand-ins used at small drawing scales put the general drawing's ink in the same pixels.
#include "gui/foundation/ZFastPaint.h"
#include "gui/harness/ZGuiHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::Image zpaint(juce::Rectangle<int> area, juce::Rectangle<int> clip, juce::Colour colour, bool fast)
{
    juce::Image image(juce::Image::ARGB, 360, 200, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff203040));
    g.reduceClipRegion(clip);
    if (fast)
        ZFastPaint::ZfillRoundedRectangle(g, area, 5.0f, colour);
    else
    {
        g.setColour(colour);
        g.fillRoundedRectangle(area.toFloat(), 5.0f);
    }
    return image;
}
} // namespace

TEST(ZFastPaintTest, RoundedRectangleMatchesTheGeneralFillPixelForPixel)
{
    const juce::Rectangle<int> areas[] = {{0, 0, 120, 40}, {3, 17, 314, 141}, {5, 3, 30, 13},
                                          {2, 2, 9, 9},    {7, 4, 11, 6},     {0, 0, 360, 200}};
    for (const auto& area : areas)
        for (const auto clip : {juce::Rectangle<int>(0, 0, 360, 200), area, area.withTrimmedLeft(4).withTrimmedTop(7),
                                area.withWidth(area.getWidth() + 1)})
            for (const auto colour : {juce::Colour(0xff57578e), juce::Colour(0x80ff0000)})
            {
                const auto expected = zpaint(area, clip, colour, false);
                const auto actual = zpaint(area, clip, colour, true);
                int differing = 0;
                for (int y = 0; y < expected.getHeight(); ++y)
                    for (int x = 0; x < expected.getWidth(); ++x)
                        differing += expected.getPixelAt(x, y) != actual.getPixelAt(x, y) ? 1 : 0;
                EXPECT_EQ(differing, 0) << area.toString() << " clipped to " << clip.toString() << " colour "
                                        << colour.toDisplayString(true);
            }
}

namespace
{
// Paints with `draw` into a transparent image at a drawing scale below 1:1, from a fractional
// origin, so that shapes straddle pixels.
juce::Image zpaintScaled(float scale, juce::Point<float> origin, const std::function<void(juce::Graphics&)>& draw)
{
    juce::Image image(juce::Image::ARGB, 64, 48, true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::translation(origin).scaled(scale));
    draw(g);
    return image;
}

// The alpha summed over the image: its ink.
int zink(const juce::Image& image)
{
    int total = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            total += image.getPixelAt(x, y).getAlpha();
    return total;
}
} // namespace

// Drawn a pixel or two large, square corners, rectangle outlines and same-area stand-ins for
// small shapes put the ink of the general drawing in the same pixels, give or take a little at
// the corners.
TEST(ZFastPaintTest, SmallScaleStandInsPutTheSameInkInTheSamePixels)
{
    juce::Path pin; // an input pin: a bar with a rounded nose
    pin.startNewSubPath(0.0f, 0.0f);
    pin.lineTo(11.25f, 0.0f);
    pin.quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    pin.lineTo(0.0f, 8.0f);
    pin.closeSubPath();
    const auto standIn = ZFastPaint::ZsameAreaRectangle(pin);
    // 11.25 x 8, and a nose reaching halfway to its control point: 2/3 x 1.875 x 8.
    EXPECT_NEAR(standIn.getWidth() * standIn.getHeight(), 100.0f, 0.5f);
    EXPECT_EQ(standIn.getCentre(), pin.getBounds().getCentre());
    juce::Path triangle;
    triangle.addTriangle(0.0f, 0.0f, 15.0f, 4.0f, 0.0f, 8.0f);
    EXPECT_NEAR(ZFastPaint::ZsameAreaRectangle(triangle).getWidth(), 7.5f, 0.01f);

    const juce::Rectangle<int> body(7, 5, 100, 130);
    struct Case
    {
        const char* name;
        std::function<void(juce::Graphics&)> general, fast;
    };
    const Case cases[] = {
        {"body", [&](juce::Graphics& g) { g.fillRoundedRectangle(body.toFloat(), 5.0f); },
         [&](juce::Graphics& g) { ZFastPaint::ZfillRoundedRectangle(g, body, 5.0f, juce::Colours::black); }},
        {"border", [&](juce::Graphics& g) { g.drawRoundedRectangle(body.toFloat().reduced(1.0f), 3.0f, 1.0f); },
         [&](juce::Graphics& g) { ZFastPaint::ZdrawRoundedRectangle(g, body.toFloat().reduced(1.0f), 3.0f, 1.0f); }},
        {"outline", [&](juce::Graphics& g) { g.drawRoundedRectangle(body.toFloat(), 5.0f, 5.0f); },
         [&](juce::Graphics& g) { ZFastPaint::ZdrawRoundedRectangle(g, body.toFloat(), 5.0f, 5.0f); }},
        {"pin", [&](juce::Graphics& g) { g.fillPath(pin, juce::AffineTransform::translation(20.0f, 30.0f)); },
         [&](juce::Graphics& g) { g.fillRect(standIn + juce::Point<float>(20.0f, 30.0f)); }},
    };
    for (const auto& c : cases)
        for (const float scale : {0.06f, 0.08f, 0.1f})
            for (const auto origin : {juce::Point<float>(0.0f, 0.0f), juce::Point<float>(3.3f, 1.7f)})
            {
                const auto general = zpaintScaled(scale, origin, c.general);
                const auto fast = zpaintScaled(scale, origin, c.fast);
                const int ink = zink(general);
                ASSERT_GT(ink, 0) << c.name;
                EXPECT_LE(ztest::ZworstChannelDifference(general, fast), 32) << c.name << " at " << scale;
                EXPECT_LE(std::abs(zink(fast) - ink), ink / 10 + 8) << c.name << " at " << scale;
            }
}

// The knob and cap looks that a slider thumb keeps as an image give the pixels of drawing them
// in place: every look, at ordinary and clamped sizes, in custom colours and over opaque and
// translucent ground, pressed or not, and again after the size or the colours changed.
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/foundation/ZGUIConstant.h"

#include "gui/harness/ZGuiHarness.h"

#include <gtest/gtest.h>

namespace
{
// Paints the thumb alone over a ground colour, from its kept image. For the reference, a cap is
// painted under a scale a hair away from 1, which makes it draw its look in place as on a scaled
// display; a knob is drawn by hand as the look's rules say, at 1.
juce::Image zpaint(ZControlSliderThumb& thumb, juce::Colour ground, bool inPlace)
{
    juce::Image image(juce::Image::ARGB, 90, 90, true);
    juce::Graphics g(image);
    g.fillAll(ground);
    const bool knob = thumb.thumbType == Z_THUMB_KNOB || thumb.thumbType == Z_THUMB_SIMPLE_KNOB;
    if (!inPlace)
        thumb.paint(g);
    else if (!knob)
    {
        g.addTransform(juce::AffineTransform::scale(1.00001f));
        thumb.paint(g);
    }
    else
    {
        const float W = (float) juce::jmax(thumb.width, 17), H = (float) juce::jmax(thumb.height, 17);
        g.setColour(thumb.thumbType == Z_THUMB_KNOB ? juce::Colour(0xff555555) : thumb.outlineColour);
        g.fillEllipse(2, 2, W - 4, H - 4);
        if (thumb.thumbType == Z_THUMB_KNOB)
            g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2f4f4f), 0, 0, juce::Colours::black, W, H, true));
        else
            g.setColour(thumb.fillColour);
        g.fillEllipse(8, 8, W - 16, H - 16);
        g.setColour(juce::Colour(0xff008000));
        g.fillEllipse(thumb.ZgetIndicatorArea(thumb.valueFraction).toFloat());
        if (thumb.pressed)
        {
            g.setColour(ZGUIConstant::C_controlButtonPressedCoverColour);
            g.fillEllipse(0, 0, (float) thumb.width, (float) thumb.height);
        }
    }
    return image;
}

} // namespace

TEST(ZControlSliderThumbTest, KeptLooksMatchDrawingInPlace)
{
    struct LookCase
    {
        ZorvanThumbType type;
        int width, height;
    };
    const LookCase cases[] = {{Z_THUMB_KNOB, 54, 54},
                              {Z_THUMB_KNOB, 12, 12},
                              {Z_THUMB_SIMPLE_KNOB, 70, 40},
                              {Z_THUMB_VERTICAL_CAP, 32, 22},
                              {Z_THUMB_VERTICAL_CAP, 9, 3},
                              {Z_THUMB_HORIZONTAL_CAP, 20, 60},
                              {Z_THUMB_HORIZONTAL_CAP, 3, 10},
                              {Z_THUMB_SIMPLE_VERTICAL_CAP, 30, 12},
                              {Z_THUMB_SIMPLE_HORIZONTAL_CAP, 2, 2}};
    for (const auto& c : cases)
        for (const auto ground : {juce::Colour(0xff203040), juce::Colour(0x60a0a0a0)})
            for (const bool pressed : {false, true})
            {
                ZControlSliderThumb thumb(c.type, nullptr, false);
                thumb.ZsetSize(c.width, c.height);
                thumb.valueFraction = 0.3f;
                thumb.pressed = pressed;
                thumb.fillColour = juce::Colours::orange;
                thumb.outlineColour = juce::Colours::cyan;
                const auto what = juce::String((int) c.type) + " " + juce::String(c.width) + "x" +
                                  juce::String(c.height) + (pressed ? " pressed" : "");
                const auto expected = zpaint(thumb, ground, true);
                EXPECT_LE(ztest::ZworstChannelDifference(expected, zpaint(thumb, ground, false)), 2) << what;
                EXPECT_LE(ztest::ZworstChannelDifference(expected, zpaint(thumb, ground, false)), 2) << what;
                // A new size or new colours make the image again.
                thumb.ZsetSize(c.width + 7, c.height + 5);
                thumb.fillColour = juce::Colours::purple;
                thumb.outlineColour = juce::Colours::yellow;
                EXPECT_LE(ztest::ZworstChannelDifference(zpaint(thumb, ground, true), zpaint(thumb, ground, false)), 2)
                    << what << " resized";
            }
}

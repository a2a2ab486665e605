#pragma once
// The handle kinds of the dial, slider and fader widget and the cursor shown over a handle that
// cannot be operated.
#include <juce_gui_basics/juce_gui_basics.h>

enum : int32_t
{
    Z_THUMB_VERTICAL_CAP = 7,
    Z_THUMB_HORIZONTAL_CAP = 8,
    Z_THUMB_KNOB = 9,
    Z_THUMB_LEVEL_MARK = 10,
    Z_THUMB_COMPACT = 11,
    Z_THUMB_UP_ARROW = 12,
    Z_THUMB_DOWN_ARROW = 13,
    Z_THUMB_STEP_1X = 14,
    Z_THUMB_STEP_5X = 15,
    Z_THUMB_STEP_10X = 16,
    Z_THUMB_SIMPLE_VERTICAL_CAP = 18,
    Z_THUMB_SIMPLE_HORIZONTAL_CAP = 19,
    Z_THUMB_SIMPLE_KNOB = 20
};

// The shared stop cursor.
juce::MouseCursor ZsliderStopCursor();

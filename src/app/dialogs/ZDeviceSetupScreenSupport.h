#pragma once
// Steps the set-up tabs share: the online and logged-on checks, the 1-to-32-character name
// check, the on/off toggle captions and the drawing of texts and group boxes.
#include "proxy/ZPhysicalDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zsetup
{
// The proxy's online flag, or the device's own without proxy; false without a device.
bool ZisOnline(ZPhysicalDevice* device);
// The device's set-up password check passes.
bool ZisLoggedOn(ZPhysicalDevice* device);
// False (with the warning box shown and the stored name put back) for 0 or more than 32
// characters; prefix is "Bluetooth ", "USB ", "Channel n ".
bool ZcheckName(juce::TextEditor& editor, const juce::String& prefix, const juce::String& storedName);

// "Enabled" (940) or "Disabled" (941).
juce::String ZstateWord(bool on);
// Sets the caption (repainted only when it changed).
void ZsetCaption(juce::Button& button, const juce::String& caption);
// A toggle's caption and, when coloured, its blue (on) or grey (off) face with white text.
void ZshowToggle(juce::TextButton& button, const juce::String& prefix, bool on, bool coloured);
// The background of an editor or box: enabled or disabled field colour.
void ZsetFieldColour(juce::Component& field, bool enabled);

// Draws text left-justified with an ellipsis.
void ZdrawText(juce::Graphics& g, const juce::String& text, int x, int y, int w, int h, float size,
               juce::Colour colour, juce::Justification justification = juce::Justification::centredLeft);
// A group box outline.
void ZdrawGroup(juce::Graphics& g, int x, int y, int w, int h);
} // namespace zsetup

#pragma once
// Steps the Bluetooth, USB, amplifier and resource tabs share: reading the device's Tolmar
// identity under its lock, sending one setting on the proxy's pooled lane (never on the
// message thread), the 1-to-32-character name check and the on/off toggle captions.
#include "ids/ZTolmarDeviceID.h"
#include "proxy/ZPhysicalDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ZTolmarZWPIODeviceProxy;

namespace zsetup
{
// The bound device's proxy when it is a ZWP I/O proxy, else null.
ZTolmarZWPIODeviceProxy* ZzwpProxyOf(ZPhysicalDevice* device);
// The proxy's online flag, or the device's own without proxy; false without a device.
bool ZisOnline(ZPhysicalDevice* device);
// The device's set-up password check passes.
bool ZisLoggedOn(ZPhysicalDevice* device);
// Runs read on a copy-free view of the proxy's Tolmar identity under its lock; false (read not
// run) without a proxy or Tolmar identity.
bool ZreadTolmarIdentity(ZPhysicalDevice* device, const std::function<void(const ZTolmarDeviceID&)>& read);
// Runs write on the proxy's Tolmar identity under its lock; false without one.
bool ZwriteTolmarIdentity(ZPhysicalDevice* device, const std::function<void(ZTolmarDeviceID&)>& write);
// Queues a "Set" (or "SetStr" when text) of target to value on the proxy's pooled lane.
void ZsendSetting(ZTolmarZWPIODeviceProxy& proxy, const juce::String& target, const juce::String& value,
                  bool text = false);
// Queues a pooled read command of the proxy (after anything queued before it).
void ZqueueRead(ZTolmarZWPIODeviceProxy& proxy, int command);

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

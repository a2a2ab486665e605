#pragma once
// The checks a project's Lua-driven devices need when the project is opened (defined with the
// Lua-driven device class).
#include <juce_core/juce_core.h>

class ZBaseContainer;

namespace ZLuaDeviceChecks
{
// Every Lua-driven device element of a PROJECT element names an installed driver; false with the
// reasons appended to messages when one is missing.
bool ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages);
// After a project loaded: every Lua device of the container has its driver; one whose custom
// driver now has another ID follows it (its component ID added to moved). False, with the
// reasons appended to messages, when a driver is missing.
bool ZcheckLoadedDevices(ZBaseContainer& project, juce::String& messages, juce::Array<juce::uint16>& moved);
} // namespace ZLuaDeviceChecks

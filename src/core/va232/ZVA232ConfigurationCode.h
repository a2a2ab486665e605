#pragma once
// The code VA232 gateways expect in every configuration they are sent: a setting of its own
// ("VA232_CONFIG_CODE" in Settings.xml), read and written with the other settings. It is a key,
// so it is never logged. Any thread.
#include <juce_core/juce_core.h>

namespace ZVA232ConfigurationCode
{
// The built-in code, used while the setting is empty or not six ASCII digits.
inline constexpr const char* C_defaultCode = "000000";
// The stored setting (empty: none).
juce::String ZgetSetting();
void ZsetSetting(const juce::String& code);
// The code a configuration carries: the setting when it is six ASCII digits, else the default.
juce::String ZgetCode();
} // namespace ZVA232ConfigurationCode

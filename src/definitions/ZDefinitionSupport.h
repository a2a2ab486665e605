#pragma once
// The settings that the definition loaders read and write.
#include <juce_core/juce_core.h>

namespace ZDefinitionSupport
{
// The per-user data folder, without a trailing separator (settings initialised first when needed).
juce::String ZgetDataFolder();
// Records an installed custom Lua driver in the settings and saves them.
void ZrecordInstalledCustomDriver(juce::uint32 driverID);
// The installed custom Lua drivers recorded in the settings.
juce::Array<juce::uint32> ZgetInstalledCustomDrivers();
// The version of the official Lua driver list in use.
void ZsetLuaDriverListVersion(const juce::String& version);
} // namespace ZDefinitionSupport

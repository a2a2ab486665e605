/*
 * Forwards the loaders' calls to the ZSystemSetting singleton or, for recording a driver, to its
 * static method; both getters return by value, so callers cannot change the settings through the
 * result.
 */
#include "definitions/ZDefinitionSupport.h"

#include "core/ZSystemSetting.h"

namespace ZDefinitionSupport
{
juce::String ZgetDataFolder()
{
    return ZSystemSetting::C_Singleton.dataFolder;
}

void ZrecordInstalledCustomDriver(juce::uint32 driverID)
{
    ZSystemSetting::ZaddLocallyInstalledLuaDriverID(driverID);
}

juce::Array<juce::uint32> ZgetInstalledCustomDrivers()
{
    return ZSystemSetting::C_Singleton.installedLuaDriverIDs;
}

void ZsetLuaDriverListVersion(const juce::String& version)
{
    ZSystemSetting::C_Singleton.luaDriverListVersion = version;
}
} // namespace ZDefinitionSupport

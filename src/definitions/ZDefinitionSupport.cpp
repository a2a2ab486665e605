#include "definitions/ZDefinitionSupport.h"

#include "core/ZSystemSetting.h"

namespace ZDefinitionSupport
{
juce::String ZgetDataFolder()
{
    if (!ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    return ZSystemSetting::C_Singleton.dataFolder;
}

void ZrecordInstalledCustomDriver(juce::uint32 driverID)
{
    if (!ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::ZaddLocallyInstalledLuaDriverID(driverID);
}

juce::Array<juce::uint32> ZgetInstalledCustomDrivers()
{
    if (!ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    return ZSystemSetting::C_Singleton.installedLuaDriverIDs;
}

void ZsetLuaDriverListVersion(const juce::String& version)
{
    if (!ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::C_Singleton.luaDriverListVersion = version;
}
} // namespace ZDefinitionSupport

/*
 * Joins the settings singleton's data folder, read afresh on each call, with a device ID and tail;
 * temporary names take the same path.
 */
#include "core/ZDeviceFiles.h"

#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"

juce::File ZDeviceFiles::ZgetDeviceFile(juce::uint64 deviceID, const juce::String& tail)
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder + "/" + juce::String(deviceID) + tail);
}

juce::File ZDeviceFiles::ZgetDeviceTemporaryFile(juce::uint64 deviceID, const juce::String& name)
{
    return ZgetDeviceFile(deviceID, ZSafeFile::C_temporaryPrefix + name);
}

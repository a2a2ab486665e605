#include "proxy/ZTolmarDSPPhysicalDevice.h"

#include "core/ZUtility.h"

ZTolmarDSPPhysicalDevice::ZTolmarDSPPhysicalDevice(ZDeviceProxy* proxy) : ZTolmarPhysicalDevice(proxy) {}

ZTolmarDSPPhysicalDevice::~ZTolmarDSPPhysicalDevice() = default;

ZTolmarDSPDeviceProxy* ZTolmarDSPPhysicalDevice::ZgetTolmarDSPDeviceProxy() const
{
    return dynamic_cast<ZTolmarDSPDeviceProxy*>(ZgetDeviceProxy());
}

ZTolmarDeviceID* ZTolmarDSPPhysicalDevice::zgetIdentity() const
{
    const auto* proxy = ZgetTolmarDSPDeviceProxy();
    return proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceNetlistHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceNetlistHash : ZUtility::C_stringEmpty;
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceSchematicHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceSchematicHash : ZUtility::C_stringEmpty;
}

juce::String ZTolmarDSPPhysicalDevice::ZgetPhysicalDevicePresetHash(unsigned short preset) const
{
    const auto* identity = zgetIdentity();
    if (identity == nullptr)
        return {};
    const auto found = identity->devicePresetHashMap.find((short) preset);
    return found != identity->devicePresetHashMap.end() ? found->second : juce::String();
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalZtouchConfigFileHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceZtouchConfigHash : ZUtility::C_stringEmpty;
}

int ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceSamplingRate() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceSamplingRate : 0;
}

bool ZTolmarDSPPhysicalDevice::ZhasDanteOptionCardInstalled() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr && identity->deviceCardDefinitionID[0] != 0;
}

void ZTolmarDSPPhysicalDevice::ZsetDeviceSamplingRate(ZorvanDSPSamplingRate rate)
{
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandSetSamplingRate, (int) rate);
}

void ZTolmarDSPPhysicalDevice::ZreadProjectBackupFile(const juce::String& localPath)
{
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandReadProjectBackup, localPath);
}

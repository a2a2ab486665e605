#pragma once
// A physical device registry filled with device proxies, for the benchmarks of the registry and
// of the device cache file it writes, and the data folder that file goes to.
#include "core/ZSystemSetting.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <memory>
#include <vector>

// A device proxy with an identity of any kind: its number, a name, a model name and a MAC
// address drawn from the number, and a definition cache of its own.
class ZBenchDeviceProxy : public ZDeviceProxy
{
public:
    ZBenchDeviceProxy(std::unique_ptr<ZDeviceID> identity, juce::uint64 id, const juce::String& namePrefix)
        : ZDeviceProxy(std::move(identity))
    {
        ZobjectInitialize();
        deviceIdentity->deviceID = id;
        deviceIdentity->deviceName = namePrefix + juce::String((juce::int64) id);
        deviceIdentity->deviceModelName = "Model " + juce::String((int) (id % 7));
        for (int i = 0; i < 6; ++i)
            deviceIdentity->deviceMacAddress[i] = (unsigned char) (id >> (8 * (i % 4)));
    }
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return &definition; }
    const unsigned char* ZgetDeviceDante1MacAddress() const { return nullptr; }

private:
    mutable ZTolmarDeviceDefinition definition;
};

// A registry that knows `devices` proxies numbered from firstID, the identity of device i made by
// makeIdentity(i); they leave it (and its device cache file stops) before they are destroyed.
struct ZBenchDeviceRegistry
{
    template <typename MakeIdentity>
    ZBenchDeviceRegistry(int devices, juce::uint64 firstID, const juce::String& namePrefix, MakeIdentity makeIdentity)
    {
        registry.ZregisterProxyClass<ZBenchDeviceProxy>(
            {"ZVarnelloDSPDeviceProxy", 320002, true, ZPhysicalDeviceManager::Z_PARK_BY_MAC_NAME, "Varnello DSP"});
        for (int i = 0; i < devices; ++i)
        {
            proxies.push_back(
                std::make_unique<ZBenchDeviceProxy>(makeIdentity(i), firstID + (juce::uint64) i, namePrefix));
            registry.ZproxyAddedHandler(proxies.back().get());
        }
    }
    ~ZBenchDeviceRegistry()
    {
        registry.ZsetDeviceListSaving(false);
        for (auto& proxy : proxies)
            registry.ZproxyRemovedHandler(proxy.get());
    }

    ZPhysicalDeviceManager registry;
    std::vector<std::unique_ptr<ZBenchDeviceProxy>> proxies;

    JUCE_DECLARE_NON_COPYABLE(ZBenchDeviceRegistry)
};

// The data folder the device cache file is written to: the run's own (under the temporary
// folder of the benchmark's HOME) unless one is set.
inline juce::File ZbenchDataFolder()
{
    if (ZSystemSetting::C_Singleton.dataFolder.isEmpty())
    {
        const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("data");
        folder.createDirectory();
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    }
    return juce::File(ZSystemSetting::C_Singleton.dataFolder);
}
